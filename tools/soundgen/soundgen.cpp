// Writes the sample sounds of the data set: short effect tones as WAV and OGG (the message
// boxes' among them, in sound/messagebox), and two music pieces as OGG that loop without a
// click (every voice completes whole cycles over the piece and every note's envelope is zero
// at the piece's ends). Beside them the meeting's speech: the airport manager's lines in
// speech/manager and the first avatar preset's in speech/morostin, each a run of syllable
// tones of its own length, so that a test can tell one line's speech from another's by time;
// and the narrator's quest texts in speech/quest.
// Two environment loops (environment/...) that a location may play: engines humming over the
// apron, and wind; their drones complete whole cycles, so they loop without a click too.
//
//   soundgen <output folder>   writes <output folder>/sound/..., music/..., speech/... and
//                              environment/...
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
constexpr int Rate = 22050;
constexpr double Pi = 3.14159265358979323846;

using Samples = std::vector<float>; // mono, -1 .. 1

double NoteFrequency(int semitonesFromA4)
{
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// A tone with a short attack and an exponential decay, added into out at start.
void AddTone(Samples& out, double startSeconds, double seconds, double frequency, double gain, double decay)
{
    const std::size_t start = static_cast<std::size_t>(startSeconds * Rate);
    const std::size_t length = static_cast<std::size_t>(seconds * Rate);
    const double attack = 0.004 * Rate;
    for (std::size_t i = 0; i < length && start + i < out.size(); ++i)
    {
        const double t = static_cast<double>(i) / Rate;
        double envelope = std::exp(-decay * t);
        if (i < attack)
            envelope *= i / attack;
        // The last 10 ms fade to zero so each note ends silent.
        const double tail = static_cast<double>(length - i) / (0.010 * Rate);
        if (tail < 1.0)
            envelope *= tail;
        out[start + i] += static_cast<float>(gain * envelope * std::sin(2.0 * Pi * frequency * t));
    }
}

// A drone of whole cycles over the piece, so its end meets its start.
void AddDrone(Samples& out, double frequency, double gain)
{
    const double seconds = static_cast<double>(out.size()) / Rate;
    const double cycles = std::round(frequency * seconds);
    const double exact = cycles / seconds;
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        const double t = static_cast<double>(i) / Rate;
        const double swell = 0.75 + 0.25 * std::cos(2.0 * Pi * t / seconds);
        out[i] += static_cast<float>(gain * swell * std::sin(2.0 * Pi * exact * t));
    }
}

void Put16(std::FILE* f, std::uint16_t v)
{
    const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    std::fwrite(b, 1, 2, f);
}

void Put32(std::FILE* f, std::uint32_t v)
{
    Put16(f, static_cast<std::uint16_t>(v));
    Put16(f, static_cast<std::uint16_t>(v >> 16));
}

std::int16_t ToPcm(float s)
{
    const float clamped = s < -1.0f ? -1.0f : (s > 1.0f ? 1.0f : s);
    return static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
}

bool WriteWav(const std::filesystem::path& path, const Samples& samples)
{
    std::FILE* f = std::fopen(path.string().c_str(), "wb");
    if (!f)
        return false;
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    Put32(f, 36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    Put32(f, 16);
    Put16(f, 1); // PCM
    Put16(f, 1); // mono
    Put32(f, Rate);
    Put32(f, Rate * 2);
    Put16(f, 2);
    Put16(f, 16);
    std::fwrite("data", 1, 4, f);
    Put32(f, dataBytes);
    for (float s : samples)
        Put16(f, static_cast<std::uint16_t>(ToPcm(s)));
    return std::fclose(f) == 0;
}

bool WritePages(std::FILE* f, ogg_stream_state& stream, bool flush)
{
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page))
    {
        if (std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), f) !=
                static_cast<std::size_t>(page.header_len) ||
            std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), f) !=
                static_cast<std::size_t>(page.body_len))
            return false;
    }
    return true;
}

bool WriteOgg(const std::filesystem::path& path, const Samples& samples, float quality)
{
    std::FILE* f = std::fopen(path.string().c_str(), "wb");
    if (!f)
        return false;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, Rate, quality) != 0)
    {
        vorbis_info_clear(&info);
        std::fclose(f);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "soundgen");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x534B5952); // fixed serial: the same input gives the same file

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    bool ok = WritePages(f, stream, true);

    constexpr std::size_t Step = 1024;
    std::size_t at = 0;
    bool ended = false;
    while (ok && !ended)
    {
        const std::size_t count = std::min(Step, samples.size() - at);
        if (count == 0)
            vorbis_analysis_wrote(&dsp, 0);
        else
        {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            for (std::size_t i = 0; i < count; ++i)
                buffer[0][i] = samples[at + i];
            vorbis_analysis_wrote(&dsp, static_cast<int>(count));
            at += count;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1)
        {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet))
            {
                ogg_stream_packetin(&stream, &packet);
                ok = ok && WritePages(f, stream, false);
                if (packet.e_o_s)
                    ended = true;
            }
        }
        if (count == 0)
            ended = true;
    }
    ok = ok && WritePages(f, stream, true);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return std::fclose(f) == 0 && ok;
}

Samples Silence(double seconds)
{
    return Samples(static_cast<std::size_t>(seconds * Rate), 0.0f);
}

// A melody of equal steps over a drone; every note ends before the piece does.
Samples Music(double seconds, const std::vector<int>& melody, int droneNote, double noteDecay)
{
    Samples out = Silence(seconds);
    AddDrone(out, NoteFrequency(droneNote), 0.12);
    const double step = seconds / static_cast<double>(melody.size());
    for (std::size_t i = 0; i < melody.size(); ++i)
        AddTone(out, step * static_cast<double>(i), step, NoteFrequency(melody[i]), 0.35, noteDecay);
    return out;
}

// A spoken line: syllables of a fifth of a second round the voice's pitch, filling its length.
Samples Speech(double seconds, int voiceNote)
{
    Samples out = Silence(seconds);
    static const int kContour[] = {0, 2, -1, 3, 1, -2, 0, 4};
    const double syllable = 0.2;
    int i = 0;
    for (double at = 0.0; at + syllable <= seconds + 1e-9; at += syllable, ++i)
        AddTone(out, at, syllable, NoteFrequency(voiceNote + kContour[i % 8]), 0.4, 8.0);
    return out;
}

struct SpeechLine
{
    const char* folder;
    const char* name;
};
// Line i lasts 0.4 + 0.2 * i seconds: no two lines are as long.
const SpeechLine kSpeech[] = {
    {"manager", "welcome"},         {"manager", "report"},          {"manager", "leader"},
    {"manager", "tip01"},           {"manager", "tip02"},           {"manager", "tip03"},
    {"manager", "newname"},         {"manager", "goodbye"},         {"manager", "leadername"},
    {"manager", "leadernone"},      {"manager", "imagebad"},        {"manager", "imageok"},
    {"manager", "imagegood"},       {"manager", "maintenancebad"},  {"manager", "maintenanceok"},
    {"manager", "maintenancegood"}, {"manager", "employeebad"},     {"manager", "employeeok"},
    {"manager", "employeegood"},    {"manager", "bankrupt"},        {"manager", "gamewon"},
    {"manager", "gamelost"},        {"manager", "sabotage"},        {"manager", "sabotagepayment"},
    {"manager", "endmission"},      {"morostin", "askreport"},      {"morostin", "askleader"},
    {"morostin", "asktip"},         {"morostin", "newname"},        {"morostin", "goodbye"},
    {"quest", "hangar"},            {"quest", "missiontest"},       {"quest", "month"},
};

bool WriteSpeech(const std::filesystem::path& root)
{
    std::error_code error;
    std::filesystem::create_directories(root / "speech" / "manager", error);
    std::filesystem::create_directories(root / "speech" / "morostin", error);
    std::filesystem::create_directories(root / "speech" / "quest", error);
    bool ok = true;
    double seconds = 0.4;
    for (const SpeechLine& line : kSpeech)
    {
        // The manager speaks an octave below the player; the quests' narrator between them.
        const std::string folder = line.folder;
        const int voice = folder == "manager" ? -17 : folder == "quest" ? -11 : -5;
        ok = ok && WriteWav(root / "speech" / line.folder / (std::string(line.name) + ".wav"), Speech(seconds, voice));
        seconds += 0.2;
    }
    return ok;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: soundgen <output folder>\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    std::error_code error;
    std::filesystem::create_directories(root / "sound" / "messagebox", error);
    std::filesystem::create_directories(root / "music", error);
    std::filesystem::create_directories(root / "environment", error);

    Samples click = Silence(0.06);
    AddTone(click, 0.0, 0.06, 2000.0, 0.6, 60.0);

    Samples photo = Silence(0.15);
    AddTone(photo, 0.0, 0.05, 3000.0, 0.5, 40.0);
    AddTone(photo, 0.06, 0.09, 1500.0, 0.5, 30.0);

    Samples build = Silence(0.3);
    AddTone(build, 0.0, 0.15, NoteFrequency(-5), 0.5, 12.0);
    AddTone(build, 0.15, 0.15, NoteFrequency(2), 0.5, 12.0);

    Samples objective = Silence(0.6);
    AddTone(objective, 0.0, 0.2, NoteFrequency(3), 0.4, 6.0);
    AddTone(objective, 0.15, 0.2, NoteFrequency(7), 0.4, 6.0);
    AddTone(objective, 0.3, 0.3, NoteFrequency(10), 0.4, 5.0);

    // The message boxes: a rising pair of notes asks, a falling pair warns.
    Samples question = Silence(0.3);
    AddTone(question, 0.0, 0.15, NoteFrequency(0), 0.45, 10.0);
    AddTone(question, 0.12, 0.18, NoteFrequency(7), 0.45, 10.0);

    Samples warning = Silence(0.35);
    AddTone(warning, 0.0, 0.15, NoteFrequency(5), 0.5, 8.0);
    AddTone(warning, 0.14, 0.21, NoteFrequency(-1), 0.5, 8.0);

    const Samples theme1 = Music(4.0, {-9, -5, -2, 3, 2, -2, -5, -2}, -21, 3.0);
    const Samples theme2 = Music(6.0, {-4, 0, 3, 0, -1, 3, 5, 3, 0}, -16, 2.5);

    Samples apron = Silence(3.0);
    AddDrone(apron, 110.0, 0.2);
    AddDrone(apron, 166.0, 0.12);
    Samples wind = Silence(5.0);
    AddDrone(wind, 311.0, 0.06);
    AddDrone(wind, 467.0, 0.04);

    const bool ok = WriteWav(root / "sound" / "mouseclick.wav", click) &&
                    WriteWav(root / "sound" / "photo.wav", photo) &&
                    WriteWav(root / "sound" / "buildobject.wav", build) &&
                    WriteOgg(root / "sound" / "missionobjectiveok.ogg", objective, 0.0f) &&
                    WriteWav(root / "sound" / "messagebox" / "question.wav", question) &&
                    WriteWav(root / "sound" / "messagebox" / "warning.wav", warning) &&
                    WriteOgg(root / "music" / "theme1.ogg", theme1, 0.0f) &&
                    WriteOgg(root / "music" / "theme2.ogg", theme2, 0.0f) &&
                    WriteOgg(root / "environment" / "apron.ogg", apron, 0.0f) &&
                    WriteOgg(root / "environment" / "wind.ogg", wind, 0.0f) && WriteSpeech(root);
    if (!ok)
    {
        std::fprintf(stderr, "soundgen: could not write the sounds below %s\n", argv[1]);
        return 1;
    }
    return 0;
}
