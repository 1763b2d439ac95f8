/*
 * Tests how shader programs are made from files and buffers, kept by name, rebuilt after device
 * loss, and how they write constants. The factory picks a creator by file extension, finds the
 * file in its program directories and hands it over; the creator makes the shader through the
 * renderer and the program is then found by name. The Programs fixture sets up creators, renderer
 * and a temporary folder, and takes them down again because the factories are global. Results are
 * checked through collected reports, the renderer's transcript of device calls and the constant
 * register cache.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/dx9renderer/NiDX9StateCache.h"
#include "engine/dx9renderer/RecordingRendererSupport.h"
#include "engine/shaders/NiD3DAssemblyProgramCreator.h"
#include "engine/shaders/NiD3DCompiledProgramCreator.h"
#include "engine/shaders/NiD3DConstantMapEntry.h"
#include "engine/shaders/NiD3DConstantRegisterCache.h"
#include "engine/shaders/NiD3DHLSLProgramCreator.h"
#include "engine/shaders/NiD3DPixelProgram.h"
#include "engine/shaders/NiD3DProgramFactory.h"
#include "engine/shaders/NiD3DShaderFactory.h"
#include "engine/shaders/NiD3DShaderFramework.h"
#include "engine/shaders/NiD3DVertexProgram.h"
#include "platform/d3d9/D3DGlslCode.h"
#include "platform/win32/Win32.h"
#include "tests/engine/main/ReportingEngineHost.h"
#include "tests/support/TestSupport.h"

namespace nid3dprogramtest
{
namespace
{
using Entry = NiD3DConstantMapEntry;

// Global because the engine host takes a plain function, which cannot carry a fixture pointer.
// Reports() and the fixture's destructor empty it.
std::vector<std::string> g_reports;

// Marks recoverable reports with a leading "r ", so that the expected texts check the severity
// too.
int Keep(const char* message, std::uint32_t, bool recoverable)
{
    g_reports.push_back((recoverable ? "r " : "") + std::string(message));
    return 0;
}

const char* const kVertexText = "#version 120\nvoid main() { gl_Position = ftransform(); }\n";
const char* const kFragmentText = "#version 120\nvoid main() { gl_FragColor = vec4(1.0); }\n";

struct Programs : testing::Test
{
    Programs()
    {
        // The factory is given the addresses of fixture members. The destructor body unregisters
        // them, which happens before the members themselves are destroyed.
        for (const char* extension : {"vsh", "psh", "glsl"})
            NiD3DProgramFactory::RegisterCreator(extension, &assembly);
        for (const char* extension : {"vso", "pso"})
            NiD3DProgramFactory::RegisterCreator(extension, &compiled);
        NiD3DProgramFactory::RegisterCreator("hlsl", &hlsl);
        NiD3DShaderFactory::BindRenderer(renderer.Get());
        // One folder in two spellings: fsFolder is used to write files, folder is the backslash
        // form that the engine receives and repeats in its reports.
        fsFolder = testsupport::MakeTempFolder("programs");
        folder = win32::WideToNarrow(win32::FromFileSystemPath(fsFolder));
    }
    ~Programs() override
    {
        // Unbinding comes first, while the renderer still exists; as the first member declared it
        // is also the last destroyed.
        NiD3DShaderFactory::BindRenderer(nullptr);
        NiD3DProgramFactory::Destroy();
        NiD3DProgramFactory::UnregisterAllCreators();
        g_reports.clear();
    }

    // Writes a file into the program folder; its engine path.
    std::string Write(const std::string& name, const std::string& bytes)
    {
        // The file is written through the file system path, while the path returned is the one the
        // engine would build.
        testsupport::WriteFile(fsFolder + "/" + name, bytes);
        return folder + "\\" + name;
    }
    std::vector<std::string> Reports()
    {
        std::vector<std::string> taken;
        // Swapping empties the global list, so each call returns only what was reported since the
        // last one.
        taken.swap(g_reports);
        return taken;
    }
    std::vector<std::string> ShaderCreations()
    {
        std::vector<std::string> made;
        // Takes the whole transcript and keeps just the shader creations; the other lines are gone
        // afterwards, and a second call sees only newer ones.
        for (const std::string& line : renderer.TakeTranscript())
            if (line.find("CreateVertexShader") != std::string::npos ||
                line.find("CreatePixelShader") != std::string::npos)
                made.push_back(line);
        return made;
    }

    testsupport::RecordingRenderer renderer{d3d9::ShaderModel3Profile()};
    testsupport::ReportingEngineHost<> reports{&Keep};
    NiRefPtr<NiD3DShaderFactory> factory = new NiD3DShaderFactory;
    NiD3DAssemblyProgramCreator assembly;
    NiD3DCompiledProgramCreator compiled;
    NiD3DHLSLProgramCreator hlsl;
    std::string folder;
    std::string fsFolder;
};
} // namespace

// Runs without the fixture, since Startup itself has to register the creators and make the shader
// factory.
TEST(ProgramCreators, FrameworkRegistersOneCreatorPerKindOfFile)
{
    NiD3DShaderFramework::Startup();
    // The extension is what follows the last dot, in either case: a.vert.glsl counts as glsl, and
    // the dot in dir.v2 does not disturb b.VSO. A text without a dot is taken as the extension
    // itself.
    const struct
    {
        const char* text;
        const std::type_info* creator;
    } cases[] = {
        {"x.PSH", &typeid(NiD3DAssemblyProgramCreator)},    {"psh", &typeid(NiD3DAssemblyProgramCreator)},
        {"hlsl", &typeid(NiD3DHLSLProgramCreator)},         {"a.vert.glsl", &typeid(NiD3DAssemblyProgramCreator)},
        {"dir.v2\\b.VSO", &typeid(NiD3DCompiledProgramCreator)}, {"x.fx", nullptr},
    };
    for (const auto& c : cases)
    {
        // The factory returns a base pointer; typeid on the object it points to gives the actual
        // creator class.
        NiD3DProgramCreator* creator = NiD3DProgramFactory::FindCreator(c.text);
        if (!c.creator)
            EXPECT_EQ(creator, nullptr) << c.text;
        else
            EXPECT_TRUE(creator && typeid(*creator) == *c.creator) << c.text;
    }
    EXPECT_FALSE(NiD3DProgramFactory::RegisterCreator("vert.glsl", NiD3DProgramFactory::FindCreator("glsl")));
    EXPECT_FALSE(NiD3DProgramFactory::RegisterCreator(nullptr, nullptr));
    EXPECT_NE(NiD3DShaderFactory::GetFactory(), nullptr);
    // Has to undo both registrations, or creators and factory would carry over into later tests in
    // the same process.
    NiD3DShaderFramework::Shutdown();
    EXPECT_EQ(NiD3DProgramFactory::FindCreator("psh"), nullptr);
    EXPECT_EQ(NiD3DShaderFactory::GetFactory(), nullptr);
}

TEST_F(Programs, FilesAreFoundInTheProgramDirectoriesByName)
{
    Write("lit.vert.glsl", kVertexText);
    NiD3DProgramFactory* programs = NiD3DProgramFactory::GetInstance();
    ASSERT_NE(programs, nullptr);
    programs->AddProgramDirectory("no/such/place/");
    // Added last, so it is searched first. That is why the missing directory added before it
    // causes no report when the file is found.
    programs->AddProgramDirectory(folder.c_str());
    std::string path;
    // Only the file name matters: the directories in the request are dropped and the name is
    // looked up in the program folder.
    ASSERT_TRUE(NiD3DProgramFactory::ResolveProgramFile("gone\\away\\lit.vert.glsl", path));
    EXPECT_EQ(path, folder + "\\lit.vert.glsl");
    EXPECT_TRUE(Reports().empty()) << "the newest directory is searched first";

    EXPECT_FALSE(NiD3DProgramFactory::ResolveProgramFile("other.vsh", path));
    // A miss leaves one recoverable report per directory, newest first. The slashes given to
    // AddProgramDirectory appear as backslashes.
    EXPECT_EQ(Reports(), (std::vector<std::string>{
                             "r Shader program file not found other.vsh in directory " + folder + "\n",
                             "r Shader program file not found other.vsh in directory no\\such\\place\\\n"}));
    // Without a factory the lookup fails with a report of its own. The fixture's destructor calls
    // Destroy again, so a second call must be harmless.
    NiD3DProgramFactory::Destroy();
    EXPECT_FALSE(NiD3DProgramFactory::ResolveProgramFile("other.vsh", path));
    EXPECT_EQ(Reports(), std::vector<std::string>{"No valid shader program factory\n"});
}

TEST_F(Programs, OtherProgramFilesFailWithTheirReasons)
{
    NiD3DProgramFactory::GetInstance()->AddProgramDirectory(folder.c_str());
    Write("water.hlsl", "float4 main() : POSITION { return 0; }\n");
    Write("water.vsh", "vs_1_1\nmov oPos, v0\n");
    // The length is given because the bytes include zeros, at which a string built from the bare
    // literal would end.
    Write("water.vso", std::string("\x01\x01\xFE\xFF\xFF\xFF\x00\x00", 8));
    const std::string refused = std::string(": ") + d3d9::kGlslOnlyText + "\n";
    const struct
    {
        const char* file;
        // The full list in order. A missing file gives two reports, a recoverable one from the
        // lookup and then one naming the file; an empty file name fails without any.
        std::vector<std::string> reports;
    } cases[] = {
        {"water.hlsl", {"Failed to compile shader main in file water.hlsl\nError: " + folder + "\\water.hlsl" +
                        refused + "\n"}},
        {"water.vsh", {"Failed to assemble shader water.vsh\nError: " + folder + "\\water.vsh" + refused + "\n"}},
        {"water.vso", {"Failed to create vertex shader\nError 0x8876086c\n", "Failed CreateVertexShader call on w\n"}},
        {"", {}},
        {"gone.vsh", {"r Shader program file not found gone.vsh in directory " + folder + "\n",
                      "Failed to find shader program file gone.vsh\n"}},
        {"gone.vso", {"r Shader program file not found gone.vso in directory " + folder + "\n",
                      "Failed to find shader program file gone.vso\n"}},
    };
    for (const auto& c : cases)
    {
        // The cases share the name "w", so a failed attempt that left a program behind would be
        // found under it by the next one.
        EXPECT_EQ(NiD3DProgramFactory::CreateVertexProgram(c.file, "w", nullptr, nullptr, nullptr, 0, false), nullptr)
            << c.file;
        EXPECT_EQ(Reports(), c.reports) << c.file;
    }
    EXPECT_EQ(NiD3DProgramFactory::GetInstance()->FindVertexProgram("w"), nullptr);
    // The creator is chosen before the file is looked for: water.fx does not exist either, yet
    // only the missing creator is reported.
    EXPECT_EQ(NiD3DProgramFactory::CreatePixelProgram("water.fx", "w", nullptr, nullptr), nullptr);
    EXPECT_EQ(Reports(), std::vector<std::string>{"No shader program creator for water.fx\n"});
}

TEST_F(Programs, AGlslPairIsMadeOnceAndSharedByName)
{
    NiD3DProgramFactory::GetInstance()->AddProgramDirectory(folder.c_str());
    Write("lit.vert.glsl", kVertexText);
    Write("lit.frag.glsl", kFragmentText);
    // Drops what the setup recorded, so that the creations counted below belong to this test.
    renderer.TakeTranscript();
    NiRefPtr<NiD3DVertexProgram> vertex =
        NiD3DProgramFactory::CreateVertexProgram("shaders\\lit.vert.glsl", "lit", nullptr, nullptr, nullptr, 3, true);
    NiRefPtr<NiD3DPixelProgram> pixel =
        NiD3DProgramFactory::CreatePixelProgram("lit.frag.glsl", "lit", nullptr, nullptr);
    ASSERT_NE(vertex, nullptr);
    ASSERT_NE(pixel, nullptr);
    // The name decides: the existing program comes back, and the different usage and processing
    // flag are ignored, as the checks on usage 3 below confirm. Vertex and pixel programs are kept
    // apart, so both can be called "lit".
    EXPECT_EQ(NiD3DProgramFactory::CreateVertexProgram("lit.vert.glsl", "lit", nullptr, nullptr, nullptr, 0, false),
              vertex.Get());
    EXPECT_EQ(NiD3DProgramFactory::CreatePixelProgram("lit.frag.glsl", "lit", nullptr, nullptr), pixel.Get());
    EXPECT_TRUE(Reports().empty());
    const std::vector<std::string> made = ShaderCreations();
    // Four requests led to two device shaders, the vertex one first.
    ASSERT_EQ(made.size(), 2u);
    // The transcript gives the length and a digest of the text, which proves that the file's
    // contents reached the device unchanged.
    EXPECT_NE(made[0].find("CreateVertexShader glsl " + std::to_string(std::string(kVertexText).size()) + " " +
                           d3d9::GlslDigest(kVertexText)),
              std::string::npos)
        << made[0];
    EXPECT_NE(made[1].find("CreatePixelShader glsl " + std::to_string(std::string(kFragmentText).size()) + " " +
                           d3d9::GlslDigest(kFragmentText)),
              std::string::npos)
        << made[1];
    EXPECT_STREQ(vertex->GetName(), "lit");
    // Keeps the path as first requested, not the place where the file was found.
    EXPECT_STREQ(vertex->GetFileName(), "shaders\\lit.vert.glsl");
    EXPECT_EQ(vertex->GetUsage(), 3u);
    EXPECT_TRUE(vertex->GetSoftwareVertexProcessing());
    EXPECT_EQ(vertex->GetCreator(), &assembly);

    // Device loss: dropped through the renderer, made again from the kept code.
    vertex->ReleaseShader();
    EXPECT_EQ(vertex->GetVertexShader(), nullptr);
    EXPECT_TRUE(vertex->RecreateShader());
    EXPECT_NE(vertex->GetVertexShader(), nullptr);
    // Counts since the last call to ShaderCreations: the release adds none and the rebuild exactly
    // one.
    EXPECT_EQ(ShaderCreations().size(), 1u);

    // A program that goes leaves the factory.
    vertex = nullptr;
    // Dropping the test's pointer was enough, so the factory keeps no reference of its own. The
    // pixel program is still found because the test still holds it.
    EXPECT_EQ(NiD3DProgramFactory::GetInstance()->FindVertexProgram("lit"), nullptr);
    EXPECT_EQ(NiD3DProgramFactory::GetInstance()->FindPixelProgram("lit"), pixel.Get());
}

TEST_F(Programs, FromBuffersAndOnCardsWithoutShaderModelTwo)
{
    // The length leaves out the terminating zero. With no file behind it, the program has a name
    // but no file name.
    NiRefPtr<NiD3DPixelProgram> pixel(
        assembly.CreatePixelProgramFromBuffer(kFragmentText, static_cast<std::uint32_t>(std::strlen(kFragmentText)),
                                              "inline", nullptr, nullptr));
    ASSERT_NE(pixel, nullptr);
    EXPECT_EQ(pixel->GetFileName(), nullptr);
    EXPECT_EQ(assembly.CreatePixelProgramFromBuffer(nullptr, 0, "x", nullptr, nullptr), nullptr);
    // The HLSL creator does not take GLSL text. With no path to name, its report says "memory"
    // instead.
    EXPECT_EQ(hlsl.CreatePixelProgramFromBuffer(kFragmentText, 10, "x", nullptr, nullptr), nullptr);
    EXPECT_EQ(compiled.CreatePixelProgramFromBuffer("GLSL", 4, "x", nullptr, nullptr), nullptr)
        << "a tag without its text";
    // In call order: one report for the null buffer, one for the HLSL attempt, and two for the
    // bare tag, from the failed device call and from the creator.
    EXPECT_EQ(Reports(),
              (std::vector<std::string>{"Invalid shader buffer\n",
                                        "Failed to assemble shader main from memory\nError: memory" +
                                            std::string(": ") + d3d9::kGlslOnlyText + "\n\n",
                                        "Failed to create pixel shader\nError 0x8876086c\n",
                                        "Failed CreatePixelShader call on x\n"}));
}

TEST_F(Programs, RegisterWritesFollowTheEntryKind)
{
    NiRefPtr<NiD3DVertexProgram> program = new NiD3DVertexProgram(renderer.Get());
    NiD3DConstantRegisterCache& registers = *renderer.Get()->GetRenderState()->GetConstantRegisterCache();
    // Leaves room for exactly two registers, so longer writes starting here run past the end.
    const std::uint32_t last = registers.GetCapacity(NiD3DConstantRegisterCache::VERTEX_FLOAT) - 2;
    float values[48];
    // Counting from 1 makes each value show its origin: row r of the data starts with 4 * r + 1,
    // and no value can be mistaken for an untouched zero register.
    for (int i = 0; i < 48; ++i)
        values[i] = static_cast<float>(i + 1);
    const auto entry = [](std::uint32_t type, std::uint32_t reg, std::uint32_t count)
    {
        NiRefPtr<Entry> made = new Entry;
        made->SetFlags(Entry::CONSTANT | type);
        made->SetShaderRegister(reg);
        made->SetRegisterCount(count);
        return made;
    };
    // Returns the first component of a register, enough to tell which row was written there.
    const auto value = [&](std::uint32_t reg)
    {
        float f;
        std::memcpy(&f, registers.GetRegister(NiD3DConstantRegisterCache::VERTEX_FLOAT, reg), 4);
        return f;
    };

    // A 4 x 4 matrix is one write of four registers: past the end nothing is written.
    EXPECT_FALSE(program->SetVertexShaderConstant(entry(Entry::TYPE_MATRIX4, last, 4), values, 0));
    EXPECT_EQ(value(last), 0.0f);
    // Three vectors go one by one: the two that fit are written before the third fails.
    EXPECT_FALSE(program->SetVertexShaderConstant(entry(Entry::TYPE_POINT4, last, 3), values, 0));
    EXPECT_EQ(value(last), 1.0f);
    // The second vector starts at values[4], which holds 5.
    EXPECT_EQ(value(last + 1), 5.0f);
    // Two 3 x 4 matrices: six registers.
    EXPECT_TRUE(program->SetVertexShaderConstant(entry(Entry::TYPE_MATRIX3, 10, 6), values, 0));
    // Register 15 is the sixth from 10 and takes the row starting at values[20], which is 21. Each
    // matrix uses three registers of four floats.
    EXPECT_EQ(value(15), 21.0f);

    // The array form takes element i from index[i]; failed writes are passed over.
    const std::uint16_t indices[] = {2, 0};
    // Two elements of four registers each, matching the entry's count of 8. Element 2 starts at
    // values[32] and uses the array up to its last float, so a larger index would read past the
    // end.
    EXPECT_TRUE(program->SetVertexShaderConstantArray(entry(Entry::TYPE_MATRIX4, 20, 8), values, 2, 4, indices));
    // Register 20 gets element 2, beginning with 33; register 24 gets element 0, beginning with 1.
    EXPECT_EQ(value(20), 33.0f);
    EXPECT_EQ(value(24), 1.0f);
    // Both matrices fall past the end, yet the call returns true, so the result does not tell
    // whether the registers were written.
    EXPECT_TRUE(program->SetVertexShaderConstantArray(entry(Entry::TYPE_MATRIX4, last, 8), values, 2, 4, indices));
    // Fails although the registers exist: the array form does not accept the vector type.
    EXPECT_FALSE(program->SetVertexShaderConstantArray(entry(Entry::TYPE_POINT4, 20, 8), values, 2, 4, indices));
    // A vertex program takes no pixel constants.
    EXPECT_FALSE(program->SetPixelShaderConstant(entry(Entry::TYPE_POINT4, 0, 1), values, 0));
}
} // namespace nid3dprogramtest
