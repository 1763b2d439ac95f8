// The multiple-choice dialog's definition read by its quest command against the XML front
// reading the same tags into plain values, in the same run; the row reports both times
// ("path_us", "plain_us") and their ratio.
//  - A dialog of 100 entries of five types, each with its id, texts, flags and two children,
//    read from a parsed file: the command's load (entry objects, type lookup, every optional
//    key looked up) against one read of each tag the file holds.
//
// Pin to the measuring cores (taskset -c 0-1) and compare the "min" rows of
// --benchmark_repetitions=5.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/utils/XMLFile.h"
#include "bench/BenchClock.h"
#include "bench/BenchReport.h"
#include "game/quests/OpenMultipleChoiceDialog.h"
#include "platform/win32/Win32.h"

namespace
{
constexpr int kEntries = 100;
const char* const kTypes[] = {"dialog", "text", "quest", "sabotagecost", "choice"};

std::string DialogFile()
{
    std::string text = "<command><text.st>t</text.st><caption.st>c</caption.st><folder.st>meeting</folder.st>"
                       "<questonclose.st>bye</questonclose.st><dialog><size.ul>" +
                       std::to_string(kEntries) + "</size.ul>\n";
    for (int i = 0; i < kEntries; ++i)
    {
        const std::string tag = "dialogentry" + std::to_string(i);
        text += "<" + tag + "><type.st>" + kTypes[i % 5] + "</type.st><id.ul>" + std::to_string(i) +
                "</id.ul><text.st>line_" + std::to_string(i) + "</text.st><buttontext.st>go</buttontext.st>"
                "<restart.b>0</restart.b><quest.st>q</quest.st><datatype.st>long</datatype.st><value.st>1</value.st>"
                "<children><size.ul>2</size.ul><vector><0.ul>" + std::to_string((i + 1) % kEntries) +
                "</0.ul><1.ul>" + std::to_string((i + 2) % kEntries) + "</1.ul></vector></children></" + tag + ">\n";
    }
    return text + "</dialog></command>\n";
}

// Every tag of the file read once, as a reader that knows the layout would.
uint32 ReadPlain(XMLFile& file)
{
    String text, caption, folder, onClose;
    file.Read("text", &text);
    file.Read("caption", &caption);
    file.Read("folder", &folder);
    file.Read("questonclose", &onClose);
    file.EnterTag("dialog");
    uint32 size = 0, sum = 0;
    file.Read("size", &size);
    for (uint32 i = 0; i < size; ++i)
    {
        file.EnterTag(("dialogentry" + std::to_string(i)).c_str());
        String type, entryText, button, quest, datatype, value;
        bool restart = false;
        uint32 id = 0, children = 0, child = 0;
        file.Read("type", &type);
        file.Read("id", &id);
        file.Read("text", &entryText);
        file.Read("buttontext", &button);
        file.Read("restart", &restart);
        file.Read("quest", &quest);
        file.Read("datatype", &datatype);
        file.Read("value", &value);
        file.EnterTag("children");
        file.Read("size", &children);
        file.EnterTag("vector");
        for (uint32 d = 0; d < children; ++d)
            file.Read(std::to_string(d).c_str(), &child);
        file.LeaveTag();
        file.LeaveTag();
        file.LeaveTag();
        sum += id + child + static_cast<uint32>(entryText.size());
    }
    file.LeaveTag();
    return sum;
}

void BM_DialogLoadAgainstPlainReads(benchmark::State& state)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "dialogbench.xml";
    std::ofstream(path) << DialogFile();
    const std::u16string system = win32::FromFileSystemPath(path.string());
    XMLFile file;
    if (!file.Open(WString(system.begin(), system.end()), XMLFile::MODE_READ))
    {
        state.SkipWithError("the dialog file did not open");
        return;
    }
    double path_s = 0.0, plain = 0.0;
    for (auto _ : state)
    {
        auto start = bench::Clock::now();
        file.EnterTag("command");
        OpenMultipleChoiceDialog command;
        const bool loaded = command.Load(&file);
        file.LeaveTag();
        benchmark::DoNotOptimize(loaded);
        path_s += bench::Seconds(start);
        if (!loaded || command.m_Entries.size() != kEntries)
        {
            state.SkipWithError("the dialog did not load");
            return;
        }

        start = bench::Clock::now();
        file.EnterTag("command");
        benchmark::DoNotOptimize(ReadPlain(file));
        file.LeaveTag();
        plain += bench::Seconds(start);
    }
    bench::ReportAgainst(state, path_s, plain, 1e6, "path_us", "plain_us");
}
BENCHMARK(BM_DialogLoadAgainstPlainReads)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
