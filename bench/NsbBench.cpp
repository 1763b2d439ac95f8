// 100 generated binary shader files (2 to 4 implementations, 2 or 3 passes each, with
// states, constant maps and stages) loaded by NSBShaderLib::Create from a temporary
// folder, beside reading the same files with plain open/read/close (the floor). Counters:
// "create_ms", "read_ms" and "vs_read" (the goal: within 2x of the read) in wall time, and
// "vs_read_cpu" of the thread's CPU time, which a loaded machine disturbs less. The merging
// of the torn-down library's freed blocks is settled untimed, as in NifStreamBench.
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <time.h>
#include <unistd.h>

#include "PlainRead.h"
#include "engine/main/NiRefPtr.h"
#include "engine/shaders/NSBShader.h"
#include "engine/shaders/NSBShaderLib.h"
#include "platform/win32/Win32.h"

namespace
{
// Folder writes this many files and lists them, so the timed creation and the plain reads cover
// the same set.
constexpr int kFiles = 100;

// The number settles the name and how many implementations there are, so the files differ in size
// but are the same on every run.
NiRefPtr<NSBShader> Generate(int number)
{
    NiRefPtr<NSBShader> shader = new NSBShader;
    const std::string name = "Generated" + std::to_string(number);
    shader->SetName(name.c_str());
    shader->SetDescription("a generated shader");
    // One array serves three uses: the colour, the matrix and the passes' "Scale" entry. It must
    // keep its 16 floats for the matrix.
    const float m16[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    shader->GetAttributeList().AddAttribDesc_Float("Scale", false, 1.0f, 0.0f, 4.0f);
    shader->GetAttributeList().AddAttribDesc_ColorA("Tint", false, m16);
    shader->GetGlobalAttributeList().AddAttribDesc_Matrix4("gTransform", false, m16);
    NSBPackingDef* packing = shader->GetPackingDef("Default", true);
    // The last entry differs from the others: registers 0 to 2 pass (reg, 2) as third and fourth
    // arguments, register 3 passes (5, 1).
    for (std::uint32_t reg = 0; reg < 4; ++reg)
        packing->AddPackingEntry(0, reg, reg == 3 ? 5 : reg, reg == 3 ? 1 : 2, 0, 14, 0);
    // Files 0, 1 and 2 get 2, 3 and 4 implementations, then the pattern repeats.
    const int implementations = 2 + number % 3;
    for (int i = 0; i < implementations; ++i)
    {
        const std::string implementationName = "Implementation" + std::to_string(i);
        NSBImplementationDesc* implementation =
            shader->GetImplementation(implementationName.c_str(), true, static_cast<std::uint32_t>(i));
        implementation->SetPackingDef("Default");
        // The index lands in the second lowest byte, so implementations 0, 1 and 2 ask for
        // 0xFFFF0000, 0xFFFF0100 and 0xFFFF0200, a different version each.
        implementation->GetRequirements()->SetPSVersion(0xFFFF0000u | (static_cast<std::uint32_t>(i) << 8));
        implementation->GetRenderStateGroup()->SetState(2, 1, false);
        NSBConstantMap* vertexMap = implementation->GetVertexConstantMap();
        vertexMap->AddEntry("WorldViewProj", 0x20000000, 11, 0, 4, nullptr, 0, 0, nullptr, true);
        vertexMap->AddEntry("Tint", 0x3000000A, 0, 4, 1, nullptr, 0, 0, nullptr, true);
        // Even implementations get 2 passes and odd ones 3, so a file with 4 implementations holds
        // 2 + 3 + 2 + 3 = 10 passes.
        for (int p = 0; p < 2 + i % 2; ++p)
        {
            NSBPassDesc* pass = implementation->GetPass(static_cast<std::uint32_t>(p), true);
            pass->SetVertexShaderProgramFile(NSBPassDesc::PROGRAM_DX9, "generated.vsh");
            pass->SetPixelShaderProgramFile(NSBPassDesc::PROGRAM_DX9, "generated.psh");
            pass->GetRenderStateGroup()->SetState(5, 1, false);
            pass->GetRenderStateGroup()->SetState(6, 1, false);
            pass->GetPixelConstantMap()->AddEntry("Scale", 0x10000004, 0, 0, 1, nullptr, 4, 4, m16, true);
            for (std::uint32_t s = 0; s < 2; ++s)
            {
                NSBStageDesc* stage = pass->GetStage(s, true);
                stage->SetTextureFlags(0x00010000u + s);
                stage->GetStageStateGroup()->SetState(0, 3, false);
                stage->GetSamplerStateGroup()->SetState(4, 2, false);
            }
        }
    }
    return shader;
}

// Owns the temporary folder for one call of the benchmark function: the constructor writes the
// files before the timed loop, the destructor removes them after it.
struct Folder
{
    Folder()
    {
        // This has to be a writable array, because mkdtemp puts the chosen name in place of the
        // X's.
        char pattern[] = "/tmp/nsbbench.XXXXXX";
        path = mkdtemp(pattern);
        // The same folder in Windows spelling. The closing backslash lets file names be appended
        // directly.
        system = win32::WideToNarrow(win32::FromFileSystemPath(path)) + "\\";
        for (int i = 0; i < kFiles; ++i)
        {
            const std::string file = system + "Generated" + std::to_string(i) + ".nsb";
            Generate(i)->Save(file.c_str());
            files.push_back(file);
            fsFiles.push_back(path + "/Generated" + std::to_string(i) + ".nsb");
        }
    }
    ~Folder()
    {
        // The files go first, since rmdir removes only an empty directory.
        for (const std::string& file : files)
            win32::DeleteFile(win32::NarrowToWide(file));
        ::rmdir(path.c_str());
    }
    std::string path;
    std::string system;
    // The same files in the same order under two spellings: files for the engine's calls, fsFiles
    // for the plain reads.
    std::vector<std::string> files;
    std::vector<std::string> fsFiles;
};

// CPU time used by the calling thread, which leaves out waiting and the work of other threads.
// Only the difference of two calls is of use.
double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The row's own time also covers the teardown and the reads, because the loop never pauses the
// timer. The comparison is in the counters, which are summed by hand from clock readings around
// each part.
void BM_LoadLibrary(benchmark::State& state)
{
    Folder folder;
    using Clock = std::chrono::steady_clock;
    double createSeconds = 0;
    double readSeconds = 0;
    double createCpu = 0;
    double readCpu = 0;
    std::size_t bytes = 0;
    for (auto _ : state)
    {
        // The CPU clock is read outside the wall clock at both ends of each part, so the cost of
        // reading it never enters the wall times.
        const double startCpu = ThreadSeconds();
        const Clock::time_point start = Clock::now();
        NSBShaderLib* library = nullptr;
        const char* directories[] = {folder.system.c_str()};
        NSBShaderLib::Create(nullptr, 1, directories, false, library);
        NiRefPtr<NSBShaderLib> held = library;
        benchmark::DoNotOptimize(library);
        const Clock::time_point created = Clock::now();
        const double createdCpu = ThreadSeconds();
        // Tearing the library down is not part of its creation, nor of the floor's reads.
        held = nullptr;
        // This must come before the middle clocks are read; otherwise the reads' own allocations
        // could pay for merging the library's freed blocks.
        bench::SettleFrees();
        const double middleCpu = ThreadSeconds();
        const Clock::time_point middle = Clock::now();
        for (const std::string& file : folder.fsFiles)
        {
            // A new buffer for each file, so the floor includes allocating room for the content.
            std::vector<std::uint8_t> content;
            bench::PlainRead(file, content);
            bytes += content.size();
            benchmark::DoNotOptimize(content.data());
        }
        const Clock::time_point end = Clock::now();
        createCpu += createdCpu - startCpu;
        readCpu += ThreadSeconds() - middleCpu;
        createSeconds += std::chrono::duration<double>(created - start).count();
        readSeconds += std::chrono::duration<double>(end - middle).count();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["create_ms"] = createSeconds * 1000 / runs;
    state.counters["read_ms"] = readSeconds * 1000 / runs;
    // The ratio of the sums equals the ratio of the means, as the run count cancels out: 30 ms
    // over 20 ms gives 1.5. A zero divisor reports 0.
    state.counters["vs_read"] = readSeconds > 0 ? createSeconds / readSeconds : 0;
    state.counters["vs_read_cpu"] = readCpu > 0 ? createCpu / readCpu : 0;
    state.counters["bytes"] = static_cast<double>(bytes) / runs;
}
BENCHMARK(BM_LoadLibrary)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
