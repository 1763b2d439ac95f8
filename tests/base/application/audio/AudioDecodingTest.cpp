/*
 * Loads WAV and OGG files through OpenALAudioDevice and checks the format, the buffers and the
 * decoded samples. Short sounds go into one static buffer whose users BufferRefTable counts; long
 * ones are decoded piece by piece by FillBuffer, which the tests call directly instead of waiting
 * for playback. The result of each call is then read from the sound's chunk memory. WAV files are
 * built from a WavSpec, so a case can spoil one header field, while the OGG cases rely on
 * generated sample sounds.
 */
#include <gtest/gtest.h>

#include <AL/al.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "AudioTestSupport.h"
#include "base/application/audio/BufferRefTable.h"
#include "base/application/audio/OpenALAudioDevice.h"
#include "base/application/audio/OpenALSound.h"
#include "base/application/audio/VorbisLibrary.h"
#include "base/utils/ErrorImpl.h"
#include "base/utils/StringConversion.h"

using namespace audiotest;

namespace
{
class AudioDecodingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Chosen before the device is constructed, so that the device opens on this output.
        UseNullOutput();
        m_device = std::make_unique<OpenALAudioDevice>();
        ASSERT_TRUE(m_device->Initialize(0, nullptr));
    }

    OpenALSound* Load(const WString& path)
    {
        const int32 handle = m_device->CreateSound(path, 0);
        // Gives null when loading fails. The device keeps the sound, so the pointer must not be
        // deleted by the caller or used after ReleaseSound.
        return handle ? dynamic_cast<OpenALSound*>(m_device->FindSound(handle)) : nullptr;
    }

    std::unique_ptr<OpenALAudioDevice> m_device;
};

// A global, because the listener is a plain function with no object to write to. It holds only the
// latest record.
WString g_lastDebugRecord;
void CaptureDebug(const WString& record)
{
    g_lastDebugRecord = record;
}

// Puts a little-endian 16-bit sample together from two bytes, so it works at any offset and on any
// byte order.
uint16 SampleAt(const uint8* memory, uint32 byte)
{
    return static_cast<uint16>(memory[byte] | (memory[byte + 1] << 8));
}

// Letter case does not matter, the whole extension must match, and only a dot in the last path
// part counts: dir.ogg\file has no type.
TEST(SoundTypeTest, ExtensionDecidesTheType)
{
    const struct
    {
        const char16_t* path;
        SoundType type;
    } cases[] = {
        {u"a\\b\\theme.OGG", SoundTypeOgg}, {u"click.wav", SoundTypeWav},
        {u"x.Mp3", SoundTypeMp3},           {u"x.wave", SoundTypeNone},
        {u"noextension", SoundTypeNone},    {u"dir.ogg\\file", SoundTypeNone},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetSoundType(c.path), c.type) << ToNarrow(c.path);
}

// The limit between the two kinds lies somewhere between the 500,000 and 600,000 bytes used here,
// for 44,100 Hz stereo.
TEST_F(AudioDecodingTest, ShortWavIsOneSharedStaticBufferAndLongWavStreams)
{
    WavSpec stereo;
    stereo.channels = 2;
    stereo.rate = 44100;
    OpenALSound* small = Load(WriteSoundFile("small.wav", WavFile(stereo, CountingData(500000))));
    ASSERT_NE(small, nullptr);
    EXPECT_FALSE(small->IsStreamed());
    ASSERT_NE(small->GetStaticBuffer(), 0u);
    EXPECT_EQ(BufferRefTable::GetCount(small->GetStaticBuffer()), 1);

    // A second sound of the same path shares the buffer until both are gone.
    const uint32 buffer = small->GetStaticBuffer();
    const int32 clone = m_device->CreateSound(small->GetPath(), SoundFlagPositional);
    ASSERT_NE(clone, 0);
    auto* cloned = dynamic_cast<OpenALSound*>(m_device->FindSound(clone));
    EXPECT_EQ(cloned->GetStaticBuffer(), buffer);
    EXPECT_TRUE(cloned->IsPositional());
    EXPECT_EQ(BufferRefTable::GetCount(buffer), 2);
    // The first owner goes first, so the clone alone has to keep the buffer alive. small is not
    // used after this, which is why the buffer id was copied beforehand.
    m_device->ReleaseSound(small->GetHandle());
    EXPECT_EQ(BufferRefTable::GetCount(buffer), 1);
    m_device->ReleaseSound(clone);
    EXPECT_EQ(BufferRefTable::GetCount(buffer), 0);

    const WString longPath = WriteSoundFile("long.wav", WavFile(stereo, CountingData(600000)));
    OpenALSound* streamed = Load(longPath);
    ASSERT_NE(streamed, nullptr);
    EXPECT_TRUE(streamed->IsStreamed());
    // A quarter of a second: 44,100 frames of 4 bytes are 176,400 bytes a second, and a quarter of
    // that is 44,100 bytes.
    EXPECT_EQ(streamed->GetChunkSize(), 44100u);
    EXPECT_EQ(streamed->GetStreamBufferCount(), 4);
    // Streams are never shared.
    OpenALSound* second = Load(longPath);
    ASSERT_NE(second, nullptr);
    // Each stream decodes at its own position, so two sounds of one file need separate buffers.
    EXPECT_NE(second->GetStreamBuffers()[0], streamed->GetStreamBuffers()[0]);
}

TEST_F(AudioDecodingTest, LongWavStreamsInChunksAndWrapsWhenLooping)
{
    WavSpec stereo;
    stereo.channels = 2;
    stereo.rate = 44100;
    OpenALSound* sound = Load(WriteSoundFile("stream.wav", WavFile(stereo, CountingData(600000))));
    ASSERT_NE(sound, nullptr);
    // The same buffer can be refilled again and again because the sound is not playing and has
    // nothing queued.
    const uint32 buffer = sound->GetStreamBuffers()[0];

    // 13 full chunks, a short one of the remaining 26,700 bytes, then nothing.
    for (int i = 0; i < 13; ++i)
        ASSERT_TRUE(sound->FillBuffer(buffer));
    ASSERT_TRUE(sound->FillBuffer(buffer));
    // The test data counts upwards, so the sample at byte b is b / 2 cut to 16 bits. The short
    // chunk starts at byte 573,300, which gives 286,650 and after the mask 24,506.
    EXPECT_EQ(SampleAt(sound->GetChunkMemory(), 0), (13u * 44100u / 2u) & 0xFFFF);
    EXPECT_FALSE(sound->FillBuffer(buffer));

    // Looping: the 26,700 bytes at the end run straight into the start of the data.
    sound->SetStateFlag(SoundStateLooping, true);
    // Starts again from the beginning and fills the four stream buffers, which stand for chunks 0
    // to 3; the loop below therefore counts from 4.
    EXPECT_EQ(sound->Prefill(), 4);
    for (int i = 4; i < 13; ++i)
        ASSERT_TRUE(sound->FillBuffer(buffer));
    ASSERT_TRUE(sound->FillBuffer(buffer));
    const uint8* chunk = sound->GetChunkMemory();
    // Offset 26,698 holds the last sample of the data and 26,700 the first one again. The other
    // 17,400 bytes of the chunk come from the start, so its last sample is the one at byte 17,398.
    EXPECT_EQ(SampleAt(chunk, 26698), (599998u / 2u) & 0xFFFF);
    EXPECT_EQ(SampleAt(chunk, 26700), 0u);
    EXPECT_EQ(SampleAt(chunk, 44098), (17398u / 2u) & 0xFFFF);
}

// Each file must give handle 0 and a debug record that names it, so a failed load can be traced to
// its file.
TEST_F(AudioDecodingTest, BadWavFilesFailToLoadWithADebugRecord)
{
    ERROR()->SetDebugLog(true);
    ERROR()->SetDebugListener(NewCallback<FunctionCallback1Param<void, const WString&>>(&CaptureDebug));
    const std::string pcm = CountingData(4000);
    WavSpec fmt50;
    fmt50.fmtLength = 50;
    WavSpec floatTag;
    floatTag.formatTag = 3;
    WavSpec zeroAlign;
    zeroAlign.zeroBlockAlign = true;
    WavSpec tinyRate; // a quarter second rounds down to no whole frame
    // A quarter of 3 bytes rounds down to 0, so a chunk would hold nothing.
    tinyRate.avgBytesPerSec = 3;
    WavSpec threeChannels;
    threeChannels.channels = 3;
    WavSpec rearMask;
    rearMask.formatTag = 0xFFFE;
    rearMask.fmtLength = 40;
    rearMask.channels = 2;
    // Three speaker bits for two channels. The same kind of block with mask 0x3 loads in the chunk
    // walk test below.
    rearMask.channelMask = 0x7;
    WavSpec shortFmt;
    shortFmt.fmtLength = 8;

    // The last two rows hold intact WAV bytes, so it is the extension alone that makes them fail.
    const struct
    {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty.wav", ""},
        {"text.wav", "This is not a sound file at all, just some words."},
        {"headeronly.wav", WavFile(WavSpec{}, pcm).substr(0, 30)},
        {"truncated.wav", WavFile(WavSpec{}, pcm, 8000)},
        {"fmt50.wav", WavFile(fmt50, pcm)},
        {"float.wav", WavFile(floatTag, pcm)},
        {"zeroalign.wav", WavFile(zeroAlign, pcm)},
        {"tinyrate.wav", WavFile(tinyRate, pcm)},
        {"threechannels.wav", WavFile(threeChannels, pcm)},
        {"rearmask.wav", WavFile(rearMask, pcm)},
        {"shortfmt.wav", WavFile(shortFmt, pcm)},
        {"nodata.wav", WavFile(WavSpec{}, "")},
        {"riff.txt.ogg", "RIFF....WAVEfmt "},
        {"sound.mp3", WavFile(WavSpec{}, pcm)},
        {"sound.wave", WavFile(WavSpec{}, pcm)},
    };
    for (const auto& c : cases)
    {
        const WString path = WriteSoundFile(c.name, c.bytes);
        // Cleared before each load, so a record left by the previous file cannot satisfy the
        // check.
        g_lastDebugRecord.clear();
        EXPECT_EQ(m_device->CreateSound(path, 0), 0) << c.name;
        // The record names the file as it is on disk.
        const WString shown = ToWString16(win32::DisplayPath(path));
        EXPECT_NE(g_lastDebugRecord.find(shown), WString::npos) << c.name;
    }
    g_lastDebugRecord.clear();
    // A path that does not exist has to leave a record as well, not just a null handle.
    EXPECT_EQ(m_device->CreateSound(u"C:\\no\\such\\file.wav", 0), 0);
    EXPECT_NE(g_lastDebugRecord.find(u"could not be loaded"), WString::npos);
    // ERROR() outlives the test, so the listener and the flag are put back. The test has no ASSERT
    // that could return before this point.
    ERROR()->SetDebugListener(nullptr);
    ERROR()->SetDebugLog(false);
}

TEST_F(AudioDecodingTest, WavChunkWalkSkipsOddChunksAndReadsExtensibleBlocks)
{
    // RIFF chunks start on even offsets, and the pad byte is not counted in the length of 3. A
    // walk that trusted the length alone would read the next chunk header one byte too early.
    std::string junk = "junk";
    Put32(junk, 3);
    junk += "abc";
    junk += '\0'; // the pad byte after an odd length
    const std::string pcm = CountingData(4000);
    OpenALSound* padded = Load(WriteSoundFile("padded.wav", WavFile(WavSpec{}, pcm, 0, junk)));
    ASSERT_NE(padded, nullptr);
    EXPECT_EQ(padded->GetFormat(), alGetEnumValue("AL_FORMAT_MONO16"));

    WavSpec extensible;
    extensible.formatTag = 0xFFFE;
    extensible.fmtLength = 40;
    extensible.channels = 2;
    // Two speaker bits for two channels, so the extensible block is accepted and maps to the
    // ordinary 16-bit stereo format.
    extensible.channelMask = 0x3;
    OpenALSound* stereo = Load(WriteSoundFile("extensible.wav", WavFile(extensible, pcm)));
    ASSERT_NE(stereo, nullptr);
    EXPECT_EQ(stereo->GetFormat(), alGetEnumValue("AL_FORMAT_STEREO16"));

    // An odd byte count still loads: the last partial frame is left out.
    EXPECT_NE(Load(WriteSoundFile("odd.wav", WavFile(WavSpec{}, CountingData(4001)))), nullptr);
}

TEST_F(AudioDecodingTest, GeneratedMusicStreamsAndLoopsWithoutAGap)
{
    OpenALSound* music = Load(SampleSound("music/theme1.ogg"));
    ASSERT_NE(music, nullptr) << "the sample sounds are made by the sample_audio target";
    EXPECT_TRUE(music->IsStreamed());
    EXPECT_EQ(music->GetFormat(), AL_FORMAT_MONO16);
    EXPECT_EQ(music->GetChunkSize(), 11024u); // 22,050 Hz mono: rate / 2 rounded down to even

    // Decode the piece once to learn its length and its first samples.
    const uint32 buffer = music->GetStreamBuffers()[0];
    const uint32 chunk = music->GetChunkSize();
    std::string once;
    // Appends a full chunk each time, even for the last one, which may be only partly filled. The
    // tail of once can therefore lie beyond the music, and the comparisons below stay within one
    // pass.
    while (music->FillBuffer(buffer))
        once.append(reinterpret_cast<const char*>(music->GetChunkMemory()), chunk);
    ASSERT_GT(once.size(), 0u);

    // Looping from the end: the next chunk wraps straight to the start.
    music->SetStateFlag(SoundStateLooping, true);
    std::string looped;
    // 40 chunks of 11,024 bytes make 440,960 bytes, which is more than the two passes of 176,400
    // bytes needed below.
    for (int i = 0; i < 40; ++i)
    {
        ASSERT_TRUE(music->FillBuffer(buffer));
        looped.append(reinterpret_cast<const char*>(music->GetChunkMemory()), chunk);
    }
    // Every looping chunk is full, and each pass is the same 4 seconds of audio. The
    // decoder cross-laps the first block after a rewind, so the comparison starts past it.
    const std::size_t length = 4 * 22050 * 2;
    const std::size_t lap = 8192;
    ASSERT_GT(looped.size(), 2 * length);
    // Compares the second pass with the first, and the next line compares the first pass with the
    // decoding made without looping.
    EXPECT_EQ(looped.compare(length + lap, length - lap, looped, lap, length - lap), 0);
    EXPECT_EQ(looped.compare(lap, length - lap, once, lap, length - lap), 0);

    // Around the seam the wave moves no more than it does anywhere else.
    auto sample = [&](std::size_t i)
    {
        int16 v;
        // Copying the bytes avoids reading an int16 through a char pointer.
        std::memcpy(&v, looped.data() + 2 * i, 2);
        return static_cast<int>(v);
    };
    int largestStep = 0;
    // Takes the largest jump between neighbours over the 88,200 samples of the first pass. The
    // limit comes from the music itself, so no fixed threshold is needed.
    for (std::size_t i = 1; i < length / 2; ++i)
        largestStep = std::max(largestStep, std::abs(sample(i) - sample(i - 1)));
    const std::size_t seam = length / 2;
    // Looks at 64 steps around sample 88,200, where the end of the first pass meets the start of
    // the second.
    for (std::size_t i = seam - 32; i < seam + 32; ++i)
        EXPECT_LE(std::abs(sample(i + 1) - sample(i)), largestStep) << "at sample " << i;
}

// Music is read from disk once, when it opens: the stream decodes the same samples after
// the file is gone.
TEST_F(AudioDecodingTest, OggStreamsFromTheBytesReadWhenItOpened)
{
    const std::string bytes = testsupport::ReadFile(SampleSoundFile("music/theme1.ogg"));
    const auto decode = [](OpenALSound* music)
    {
        std::string all;
        while (music->FillBuffer(music->GetStreamBuffers()[0]))
            all.append(reinterpret_cast<const char*>(music->GetChunkMemory()), music->GetChunkSize());
        return all;
    };
    OpenALSound* kept = Load(WriteSoundFile("kept.ogg", bytes));
    OpenALSound* gone = Load(WriteSoundFile("gone.ogg", bytes));
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(gone, nullptr);
    // Both sounds are already open. If decoding went back to the disk, this one would now find an
    // empty file and differ from kept.
    testsupport::WriteFile(testsupport::TempRoot() + "/sounds/gone.ogg", "");
    const std::string expected = decode(kept);
    EXPECT_GT(expected.size(), 0u);
    EXPECT_EQ(decode(gone), expected);
}

TEST_F(AudioDecodingTest, BrokenOggFilesFailToLoad)
{
    const std::string real = testsupport::ReadFile(SampleSoundFile("music/theme1.ogg"));
    // Makes sure that the 200-byte prefix used below is a real cut and not the whole file.
    ASSERT_GT(real.size(), 400u);
    // text.ogg begins with the right four letters, so checking only the marker would let it
    // through.
    const struct
    {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"truncated.ogg", real.substr(0, 200)},
        {"text.ogg", "OggS is how it starts, but this is only text."},
        {"empty.ogg", ""},
        {"wave.ogg", WavFile(WavSpec{}, CountingData(4000))},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m_device->CreateSound(WriteSoundFile(c.name, c.bytes), 0), 0) << c.name;
}

TEST_F(AudioDecodingTest, WithoutTheDecodingLibraryOggFailsAndWavStillLoads)
{
    // An earlier test may have loaded the library already, so it is dropped before the name
    // changes.
    VorbisLibrary::Unload();
    VorbisLibrary::SetModuleName("libvorbisfile-missing.so.3");
    EXPECT_EQ(m_device->CreateSound(SampleSound("music/theme2.ogg"), 0), 0);
    EXPECT_FALSE(VorbisLibrary::IsLoaded());
    // WAV decoding does not depend on the library, so this load must succeed while it is absent.
    EXPECT_NE(m_device->CreateSound(SampleSound("sound/mouseclick.wav"), 0), 0);

    // The library is looked for again at the next OGG file.
    VorbisLibrary::SetModuleName(nullptr);
    // The same path failed above, so this also shows that a failure is not remembered.
    EXPECT_NE(m_device->CreateSound(SampleSound("music/theme2.ogg"), 0), 0);
    EXPECT_TRUE(VorbisLibrary::IsLoaded());
}
} // namespace
