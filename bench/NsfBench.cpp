// About 5 MB of shader text (sample-like shaders repeated under new names) scanned, parsed
// and built in memory, then the same with every shader written as a binary file to a
// temporary folder; beside a plain pass that counts the text's line feeds (the floor).
// Counter "MB/s" on each row; the floor's row is the reference. Target: at least 10 MB/s
// without writing.
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/shaders/NSBShader.h"
#include "engine/shaders/NSFParseContext.h"
#include "platform/win32/Win32.h"

namespace
{
// A lower limit: Text adds whole shaders until it is reached, so the text ends up to one copy
// longer.
constexpr std::size_t kTextSize = 5u * 1024u * 1024u;

// Each '@' stands for the copy's number, which keeps the shader names distinct. The character
// can't be used for anything else here, as every one is replaced.
const char* const kTemplate = R"(// shader @
NSFShader Unlit@
{
    "The base map, unlit."
    Global_Attributes
    {
        Attrib_Point3 LightDirection Artist 0.0, -0.6, 0.8
        Attrib_Color LightDiffuse Artist 1.0, 0.95, 0.9
    }
    PackingDef PosTex
    {
        PD_Stream 0
        PDP_Position 0 PDT_Float3 PDTESS_Default PDU_Position 0
        PDP_TexCoord0 7 PDT_Float2 PDTESS_Default PDU_TexCoord 0
    }
    Implementation GLSL
    {
        Requirements { VSVersion = v2.0 PSVersion = v2.0 UsesNiRenderState = true }
        PackingDef PosTex
        Pass Main
        {
            RenderStates { Lighting = false ZEnable = ZB_TRUE ZWriteEnable = true SrcBlend = One }
            VS_ConstantMap
            {
                CM_Defined WorldViewProjTranspose 0 0
                CM_Global LightDirection 7 1
                CM_Constant Tint 11 1 1.0, 0.5, 0.25, 1.0
            }
            VSProgram "unlit.vert.glsl"
            PSProgram "unlit.frag.glsl"
            Sampler 0 Base { TSS_Texture = NTM_Base TSAMP_MinFilter = TEXF_Linear TSAMP_AddressU = TADDR_Wrap }
        }
    }
    Implementation FixedFunction
    {
        Pass Main
        {
            Stage 0 Base
            {
                TSS_Texture = NTM_Base
                TSS_ColorOp = TOP_SelectArg1
                TSS_ColorArg1 = TA_Texture
                TSS_AlphaOp = TOP_SelectArg1
                TSS_AlphaArg1 = TA_Texture
            }
        }
    }
}
)";

// Built on the first call and kept for the whole run, so all the rows work on the same text. The
// benchmarks fetch it before their loops to keep the building untimed.
const std::string& Text()
{
    static const std::string text = [] {
        std::string made;
        const std::string pattern(kTemplate);
        for (int number = 0; made.size() < kTextSize; ++number)
        {
            std::string copy = pattern;
            const std::string name = std::to_string(number);
            // Searching from the start again is fine because the digits put in hold no '@', so the
            // loop ends. Copy 12 declares "Unlit12".
            for (std::size_t at; (at = copy.find('@')) != std::string::npos;)
                copy.replace(at, 1, name);
            made += copy;
        }
        return made;
    }();
    return text;
}

// Call this after the timed loop, when the iteration count is final.
void Rate(benchmark::State& state)
{
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Text().size()));
    // The library multiplies the value by the iterations and divides by the time, so 5 MB per
    // iteration at 0.25 s each shows 20. A megabyte is 1024 * 1024 bytes here.
    state.counters["MB/s"] = benchmark::Counter(static_cast<double>(Text().size()) / (1024.0 * 1024.0),
                                                benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Floor_CountLines(benchmark::State& state)
{
    const std::string& text = Text();
    for (auto _ : state)
    {
        std::size_t lines = 0;
        for (const char c : text)
            lines += c == '\n' ? 1 : 0;
        // Without this use of the result the compiler could drop the whole count.
        benchmark::DoNotOptimize(lines);
    }
    Rate(state);
}

void BM_ParseAndBuild(benchmark::State& state)
{
    const std::string& text = Text();
    std::size_t shaders = 0;
    for (auto _ : state)
    {
        // A new context per iteration starts without the shaders of the last one. Its destruction
        // falls inside the loop and is timed too.
        NSFParseContext context("bench.nsf");
        if (context.Parse(text.data(), text.size()) != 0)
            state.SkipWithError("the generated text failed to parse");
        shaders = context.GetShaderCount();
    }
    state.counters["shaders"] = static_cast<double>(shaders);
    Rate(state);
}

void BM_ParseBuildAndWrite(benchmark::State& state)
{
    const std::string& text = Text();
    // mkdtemp changes this array in place, so afterwards it holds the real folder name for both
    // the conversion and the final removal.
    char folder[] = "/tmp/nsfbenchXXXXXX";
    if (!mkdtemp(folder))
    {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string directory = win32::WideToNarrow(win32::FromFileSystemPath(folder)) + "\\";
    for (auto _ : state)
    {
        NSFParseContext context("bench.nsf");
        context.Parse(text.data(), text.size());
        for (std::size_t i = 0; i < context.GetShaderCount(); ++i)
        {
            const NSBShader* shader = context.GetShader(i);
            // The names are the same in each iteration, so from the second one on the files
            // already exist when they are saved.
            shader->Save((directory + shader->GetName() + ".NSB").c_str());
        }
    }
    Rate(state);
    std::error_code ignored;
    // Runs after the loop, so it is untimed. The error code overload reports a failed removal
    // there instead of throwing, and the row stands.
    std::filesystem::remove_all(folder, ignored);
}
} // namespace

BENCHMARK(BM_Floor_CountLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseAndBuild)->Unit(benchmark::kMillisecond);
// The count is fixed at 3, so the library doesn't raise it to fill its usual minimum time, which
// would write all the files many more times.
BENCHMARK(BM_ParseBuildAndWrite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
