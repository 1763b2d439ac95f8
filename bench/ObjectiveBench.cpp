// What the objectives and their news cost against flat loops doing the same work.
//
// BM_MessageSystemSaveLoad: the news queue's profile block of 10,000 messages written and
// read back through MessageSystem::Save and Load (ids through a table), against a flat loop
// writing and reading the same tags and values through XMLFile's typed calls into plain
// arrays. Aim: ratio <= 1.3.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PlainRead.h"
#include "base/utils/ErrorImpl.h"
#include "base/utils/ToWString.h"
#include "base/utils/XMLFile.h"
#include "bench/BenchClock.h"
#include "bench/BenchReport.h"
#include "game/events/MessageSystem.h"
#include "platform/win32/Win32.h"

namespace
{
constexpr uint32 kMessages = 10000;

WString SystemPath(const std::string& fsPath)
{
    const std::u16string path = win32::FromFileSystemPath(fsPath);
    return WString(path.begin(), path.end());
}

struct NewsSetup
{
    std::string folder;
    MessageSystem::IdTable numbers; // object id -> number in the file
    MessageSystem::IdTable ids;     // and back

    NewsSetup()
    {
        folder = (std::filesystem::temp_directory_path() /
                  ("skyroute_objective_" + std::to_string(static_cast<long>(::getpid()))))
                     .string();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        SetLogFolder(SystemPath(folder) + u"\\");
        MessageSystem* news = MESSAGESYSTEM();
        news->m_bSpeech = false;
        news->ClearMessages();
        for (uint32 i = 0; i < kMessages; ++i)
        {
            WStringList parameters;
            for (uint32 p = 0; p < i % 4; ++p)
                parameters.push_back(u"value " + ToWString(i + p));
            const uint32 object = i % 3 == 0 ? 0 : 30001 + i % 500;
            news->AddMessage(i % 2 ? u"advisor_finance" : u"manager", u"label" + ToWString(i % 50), parameters,
                             object, i % 5 == 0);
        }
        for (uint32 i = 0; i < 500; ++i)
        {
            numbers[30001 + i] = i + 1;
            ids[i + 1] = 30001 + i;
        }
    }
    WString Path(const char* name) const { return SystemPath(folder + "/" + name); }
};

NewsSetup& GetNewsSetup()
{
    static NewsSetup setup;
    return setup;
}

uint32 Mapped(uint32 id, const MessageSystem::IdTable& table)
{
    if (id == 0)
        return 0;
    const auto found = table.find(id);
    return found == table.end() ? 0 : found->second;
}

// The plain side: the same values in arrays, written and read with the file's typed calls.
struct PlainNews
{
    std::vector<WString> labels, reporters, dates;
    std::vector<uint32> objects;
    std::vector<bool> jumps;
    std::vector<WStringList> parameters;

    void Take(const std::deque<MessageSystem::tMessage>& queue)
    {
        for (const MessageSystem::tMessage& message : queue)
        {
            labels.push_back(message.m_sLabel);
            reporters.push_back(message.m_sReporter);
            dates.push_back(message.m_sDate);
            objects.push_back(message.m_uObjectId);
            jumps.push_back(message.m_bCameraJump);
            parameters.push_back(message.m_Parameters);
        }
    }
    bool Save(XMLFile& file, const MessageSystem::IdTable& numbers) const
    {
        bool ok = file.EnterTag("messagesystem") && XML::Write<uint32>("size", file, uint32(labels.size()));
        std::string name;
        for (std::size_t i = 0; ok && i < labels.size(); ++i)
        {
            name = std::to_string(i);
            ok = file.EnterTag(name.c_str()) && XML::Write<WString>("label", file, labels[i]) &&
                 XML::Write<WString>("reporter", file, reporters[i]) && XML::Write<WString>("date", file, dates[i]) &&
                 XML::Write<uint32>("objectid", file, Mapped(objects[i], numbers)) &&
                 XML::Write<bool>("camerajump", file, jumps[i]) &&
                 XML::Write<uint32>("size", file, uint32(parameters[i].size()));
            for (std::size_t p = 0; ok && p < parameters[i].size(); ++p)
                ok = XML::Write<WString>(std::to_string(p).c_str(), file, parameters[i][p]);
            ok = ok && file.LeaveTag();
        }
        return ok && file.LeaveTag();
    }
    bool Load(XMLFile& file, const MessageSystem::IdTable& ids)
    {
        *this = PlainNews();
        uint32 size = 0;
        bool ok = file.EnterTag("messagesystem") && file.Read("size", &size);
        std::string name;
        for (uint32 i = 0; ok && i < size; ++i)
        {
            name = std::to_string(i);
            WString label, reporter, date;
            uint32 object = 0;
            uint32 count = 0;
            bool jump = false;
            ok = file.EnterTag(name.c_str()) && file.Read("label", &label) && file.Read("reporter", &reporter) &&
                 file.Read("date", &date) && file.Read("objectid", &object) && file.Read("camerajump", &jump) &&
                 file.Read("size", &count);
            WStringList values;
            for (uint32 p = 0; ok && p < count; ++p)
            {
                WString value;
                ok = file.Read(std::to_string(p).c_str(), &value);
                values.push_back(std::move(value));
            }
            ok = ok && file.LeaveTag();
            labels.push_back(std::move(label));
            reporters.push_back(std::move(reporter));
            dates.push_back(std::move(date));
            objects.push_back(Mapped(object, ids));
            jumps.push_back(jump);
            parameters.push_back(std::move(values));
        }
        return ok && file.LeaveTag();
    }
};

template <class Save, class Load>
bool RoundTrip(const WString& path, Save save, Load load)
{
    XMLFile out;
    if (!out.Open(path, XMLFile::MODE_STREAM) || !save(out) || !out.Close())
        return false;
    XMLFile in;
    const bool read = in.Open(path, XMLFile::MODE_READ) && load(in);
    in.Close();
    return read;
}

void BM_MessageSystemSaveLoad(benchmark::State& state)
{
    NewsSetup& setup = GetNewsSetup();
    MessageSystem* news = MESSAGESYSTEM();
    PlainNews plain;
    plain.Take(news->GetMessages());
    const WString newsPath = setup.Path("news.xml");
    const WString plainPath = setup.Path("plain.xml");
    double path = 0.0;
    double flat = 0.0;
    for (auto _ : state)
    {
        bench::Clock::time_point start = bench::Clock::now();
        if (!RoundTrip(
                newsPath, [&](XMLFile& file) { return news->Save(file, &setup.numbers); },
                [&](XMLFile& file) { return news->Load(file, &setup.ids); }))
            state.SkipWithError("the news round trip failed");
        path += bench::Seconds(start);
        start = bench::Clock::now();
        if (!RoundTrip(
                plainPath, [&](XMLFile& file) { return plain.Save(file, setup.numbers); },
                [&](XMLFile& file) { return plain.Load(file, setup.ids); }))
            state.SkipWithError("the plain round trip failed");
        flat += bench::Seconds(start);
    }
    if (news->GetMessages().size() != kMessages || plain.labels.size() != kMessages)
        state.SkipWithError("a side lost messages");
    std::vector<std::uint8_t> newsBytes, plainBytes;
    if (!bench::PlainRead(setup.folder + "/news.xml", newsBytes) ||
        !bench::PlainRead(setup.folder + "/plain.xml", plainBytes) || newsBytes != plainBytes)
        state.SkipWithError("the two sides wrote different files");
    bench::ReportAgainst(state, path, flat);
    state.counters["messages"] = kMessages;
}
} // namespace

BENCHMARK(BM_MessageSystemSaveLoad)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
