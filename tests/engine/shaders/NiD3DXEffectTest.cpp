/*
 * Exercises effect files from lookup and compilation to drawing, with renderers and devices that
 * record their calls. Some tests feed a small source that fails to compile and check the reports,
 * while another hands a fake effect straight to the library, so no compiler is involved. The
 * router tests cover the state manager that stands between an effect and the device. Reports and
 * transcripts are drained as they are taken, so each check sees what happened since the last one.
 * The shader registry and the effect file cache are global, so a test that fills them has to empty
 * them again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FakeEffect.h"
#include "ShaderConstantTestSupport.h"
#include "ShaderPassTestSupport.h"
#include "engine/dx9renderer/SceneDrawFixture.h"
#include "engine/shaders/NiD3DXEffectFile.h"
#include "engine/shaders/NiD3DXEffectFileCache.h"
#include "engine/shaders/NiD3DXEffectShaderLib.h"
#include "engine/shaders/NiD3DXEffectStateRouter.h"
#include "platform/d3d9/D3DX9.h"
#include "platform/win32/Win32.h"
#include "support/GoldenFile.h"

using scenedraw::FirstShape;
using scenedraw::SceneDraw;
using shadertest::ReportRegistry;

namespace
{
// A folder holding one small effect source; its path in the system's form.
std::string EffectFolder(const std::string& name)
{
    const std::string folder = testsupport::MakeTempFolder(name);
    testsupport::WriteFile(folder + "/water.fx",
                           "float4x4 WVP : WorldViewProjection;\n"
                           "technique WaterHigh { pass P0 { } }\n");
    // The trailing backslash lets callers append a bare file name, as in folder + "water.fx".
    return win32::WideToNarrow(win32::FromFileSystemPath(folder)) + "\\";
}

// Counted device calls of one kind in the renderer's transcript.
std::size_t CountCalls(const std::vector<std::string>& lines, const std::string& call)
{
    // Searching backwards from position 0 can match only at the start of a line, so this is a
    // prefix test. The added space ends the call's name: "SetRenderState 27 1" counts, but a
    // longer name that begins with SetRenderState does not.
    std::size_t count = 0;
    for (const std::string& line : lines)
        count += line.rfind(call + " ", 0) == 0 ? 1 : 0;
    return count;
}

// Holds one reference to the router for the length of a test. GetInstance adds none for its
// caller, which is why the constructor calls AddRef and the destructor gives that reference back.
class EffectRouter : public shadertest::PassFixture
{
public:
    EffectRouter() : m_pkRouter(NiD3DXEffectStateRouter::GetInstance(m_kRenderer.Get())) { m_pkRouter->AddRef(); }
    ~EffectRouter() override { m_pkRouter->Release(); }
    NiD3DXEffectStateRouter* m_pkRouter;
};
} // namespace

TEST(EffectShaderLib, EffectFilesThatCannotCompileAreReportedAndMakeNoLibrary)
{
    ReportRegistry reports;
    testsupport::RecordingRenderer renderer(d3d9::ShaderModel3Profile());
    const std::string folder = EffectFolder("fx_library");
    const char* directories[] = {folder.c_str()};
    // A pointer that is neither null nor valid shows that Create itself writes null on failure. It
    // is compared but never dereferenced.
    NiD3DXEffectShaderLib* library = reinterpret_cast<NiD3DXEffectShaderLib*>(1);
    EXPECT_FALSE(NiD3DXEffectShaderLib::Create(nullptr, 1, directories, true, library));
    EXPECT_EQ(library, nullptr);
    EXPECT_TRUE(ReportRegistry::Take().empty());

    // With a renderer the directory is searched and water.fx reaches the compiler, so the failure
    // now leaves one report, where the null renderer left none.
    EXPECT_FALSE(NiD3DXEffectShaderLib::Create(renderer.Get(), 1, directories, true, library));
    EXPECT_EQ(library, nullptr);
    EXPECT_EQ(NiD3DXEffectFileCache::GetInstance(false), nullptr) << "nothing keeps the device";
    const std::vector<std::string> made = ReportRegistry::Take();
    ASSERT_EQ(made.size(), 1u);
    // Only the fixed start of the report and the file name are compared, because the rest of the
    // text comes from the compiler.
    EXPECT_EQ(made[0].rfind("Failed to compile D3D Effect using Temp Device:\n ", 0), 0u) << made[0];
    EXPECT_NE(made[0].find("water.fx"), std::string::npos) << made[0];
}

TEST(EffectShaderLib, BadEffectFileNamesAreRefusedBeforeTheCompiler)
{
    ReportRegistry reports;
    const std::string folder = EffectFolder("fx_names");
    // The cases follow the order of the checks. The dot in "fx.dir\water" belongs to a folder and
    // does not count as an extension. "lake.FX" passes the extension check in capitals and fails
    // later, in the directory search, hence its two reports.
    const struct
    {
        std::string path;
        std::vector<std::string> reports;
    } cases[] = {
        {"", {"Missing D3D Effect file name\n"}},
        {folder + "water.nsb", {"Invalid D3D Effect file " + folder + "water.nsb\n"}},
        {folder + "fx.dir\\water", {"Invalid D3D Effect file " + folder + "fx.dir\\water\n"}},
        {folder + "lake.FX",
         {"Invalid or no D3D Effect directory\n", "Failed to find D3D Effect file " + folder + "lake.FX\n"}},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(NiD3DXEffectShaderLib::CreateEffectFromFile(nullptr, c.path.c_str()), nullptr) << c.path;
        EXPECT_EQ(ReportRegistry::Take(), c.reports) << c.path;
    }
    // Without a device the compiler that only describes effects is asked, and fails as well.
    EXPECT_EQ(NiD3DXEffectShaderLib::CreateEffectFromFile(nullptr, (folder + "water.fx").c_str()), nullptr);
    const std::vector<std::string> described = ReportRegistry::Take();
    ASSERT_EQ(described.size(), 1u);
    EXPECT_EQ(described[0].rfind("Failed to compile D3D Effect using Temp Device:", 0), 0u);
}

TEST_F(SceneDraw, ACubeNamingAnEffectTechniqueIsDrawnWithTheDefaultShader)
{
    RecordingDevice& device = Make(d3d9::ShaderModel3Profile());
    const std::string folder = EffectFolder("fx_cube");
    const char* directories[] = {folder.c_str()};
    NiRefPtr<NiNode> cube = scenegen::BuildTexturedCube();
    NiTriShape* shape = FirstShape(cube);
    ASSERT_NE(shape, nullptr);
    Look(cube);
    Frame(device);
    // The first frame's calls are dropped, so the golden file starts with what Create and
    // ApplyShaderByName put in the transcript.
    device.Transcript().Clear();
    NiD3DXEffectShaderLib* library = nullptr;
    EXPECT_FALSE(NiD3DXEffectShaderLib::Create(m_spRenderer, 1, directories, true, library));
    // The failed Create left no library that knows this technique, so the name is refused. The
    // frame below shows that the shape is still drawn.
    EXPECT_FALSE(NiShaderRegistry::ApplyShaderByName(shape, "WaterHigh", 0xFFFFFFFFu));
    std::vector<std::string> lines;
    // Reports of several lines are split; the temporary folder differs from run to run.
    for (std::string text : device.GetTranscript())
    {
        // The search restarts from the beginning after each replacement. It ends because the
        // replacement text does not contain the folder's path.
        for (std::size_t at = text.find(folder); at != std::string::npos; at = text.find(folder))
            text.replace(at, folder.size(), "<shaders>\\");
        // Each newline closes one entry and the remainder is added after the loop: "a\nb" gives
        // "a" and "b", while "a\n" gives "a" and an empty line.
        for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n'))
        {
            lines.push_back(text.substr(0, end));
            text.erase(0, end + 1);
        }
        lines.push_back(text);
    }
    const std::vector<std::string>& frame = Frame(device);
    lines.insert(lines.end(), frame.begin(), frame.end());
    EXPECT_TRUE(testsupport::MatchesGolden("engine/shaders", "effect_technique_cube.txt", lines));
}

TEST_F(SceneDraw, ACubeNamingAFakeEffectsTechniqueDrawsThroughTheEffect)
{
    RecordingDevice& device = Make(d3d9::ShaderModel3Profile());
    shadertest::FakeEffect::Parameter wvp;
    wvp.m_kName = "WVP";
    wvp.m_kSemantic = "WorldViewProjection";
    wvp.m_eClass = D3DXPC_MATRIX_ROWS;
    wvp.m_uiRows = wvp.m_uiColumns = 4;
    shadertest::FakeEffect::Parameter base;
    base.m_kName = "BaseMap";
    base.m_eClass = D3DXPC_OBJECT;
    base.m_eType = D3DXPT_TEXTURE2D;
    // This parameter has no semantic; the annotation is what ties it to the base texture.
    base.m_kAnnotations = {shadertest::FakeEffect::Text("NTM", "base")};
    shadertest::FakeEffect::Technique technique;
    technique.m_kName = "WaterHigh";
    // The annotation gives the technique a second name. The shape below asks for "Water", not for
    // "WaterHigh".
    technique.m_kAnnotations = {shadertest::FakeEffect::Text("shadername", "Water")};
    // The two numbers are Direct3D version tokens for vertex and pixel shader 2.0: the high word
    // tells the kind, the low word holds major and minor version.
    technique.m_kPasses = {{"P0", 0xFFFE0200u, 0xFFFF0200u, {}}};
    // The plain pointer is kept to read the recorded calls later. It is used only while file still
    // holds the effect, and the test does not delete it.
    auto* effect = new shadertest::FakeEffect({wvp, base}, {technique});
    NiRefPtr<NiD3DXEffectFile> file = new NiD3DXEffectFile("shaders\\water.fx");
    file->SetEffect(effect, true);
    NiRefPtr<NiD3DXEffectShaderLib> library = new NiD3DXEffectShaderLib(m_spRenderer);
    ASSERT_TRUE(library->InsertEffectFile(file));
    NiShaderRegistry::GetRegistry()->AddShaderLibrary(library);

    NiRefPtr<NiNode> cube = scenegen::BuildTexturedCube();
    NiTriShape* shape = FirstShape(cube);
    ASSERT_NE(shape, nullptr);
    ASSERT_TRUE(NiShaderRegistry::ApplyShaderByName(shape, "Water", 0xFFFFFFFFu));
    Look(cube);
    // Discards the calls made while the library and the shape were set up, so that the list below
    // belongs to the frame alone.
    effect->TakeCalls();
    std::vector<std::string> lines = Frame(device);
    // Device calls and effect calls are written as two blocks. The golden file therefore fixes the
    // order within each block, but not how the two interleave.
    lines.push_back("# the effect's calls");
    for (const std::string& call : effect->TakeCalls())
        lines.push_back("# " + call);
    EXPECT_TRUE(testsupport::MatchesGolden("engine/shaders", "effect_water_cube.txt", lines));

    // The registry outlives the test, so the library must be taken out of it. The test's own
    // references go next, and the cache is destroyed last, once they are gone.
    NiShaderRegistry::GetRegistry()->RemoveAllShaderLibraries();
    cube = nullptr;
    library = nullptr;
    file = nullptr;
    NiD3DXEffectFileCache::Destroy();
}

TEST_F(EffectRouter, AnswersItsInterfacesOnly)
{
    void* object = nullptr;
    EXPECT_EQ(m_pkRouter->QueryInterface(IID_ID3DXEffectStateManager, &object), D3D_OK);
    EXPECT_EQ(object, static_cast<ID3DXEffectStateManager*>(m_pkRouter));
    EXPECT_EQ(m_pkRouter->QueryInterface(IID_IUnknown, &object), D3D_OK);
    // object still holds the pointer from the previous query, so the null checked next must have
    // been written by the refusal.
    EXPECT_EQ(m_pkRouter->QueryInterface(IID_ID3DXEffect, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    // The fixture's reference and the two successful queries make three; the refused query added
    // none. Two releases bring the count back to the fixture's one, which its destructor needs.
    EXPECT_EQ(m_pkRouter->Release(), 2u);
    EXPECT_EQ(m_pkRouter->Release(), 1u);
    EXPECT_EQ(NiD3DXEffectStateRouter::GetInstance(m_kRenderer.Get()), m_pkRouter);
}

TEST_F(EffectRouter, StateChangesReachTheDeviceOnlyWhenTheCacheSaysTheyChange)
{
    m_kRenderer.TakeTranscript();
    // Picks the opposite of the cached value, so the first call is a real change whatever state
    // the renderer started in. The second call repeats it and must be swallowed.
    const std::uint32_t blend = Cache().GetRenderState(D3DRS_ALPHABLENDENABLE) ? 0u : 1u;
    EXPECT_EQ(m_pkRouter->SetRenderState(D3DRS_ALPHABLENDENABLE, blend), D3D_OK);
    EXPECT_EQ(m_pkRouter->SetRenderState(D3DRS_ALPHABLENDENABLE, blend), D3D_OK);
    // The cache numbers sampler states from zero while Direct3D numbers them from one, hence the
    // minus one: D3DSAMP_MAGFILTER is 5 and sits at index 4.
    const std::uint32_t filter = Cache().GetSamplerState(1, D3DSAMP_MAGFILTER - 1) == 2u ? 1u : 2u;
    EXPECT_EQ(m_pkRouter->SetSamplerState(1, D3DSAMP_MAGFILTER, filter), D3D_OK);
    EXPECT_EQ(m_pkRouter->SetSamplerState(1, D3DSAMP_MAGFILTER, filter), D3D_OK);
    EXPECT_EQ(Cache().GetSamplerState(1, D3DSAMP_MAGFILTER - 1), filter);
    const std::vector<std::string> lines = m_kRenderer.TakeTranscript();
    EXPECT_EQ(CountCalls(lines, "SetRenderState"), 1u);
    EXPECT_EQ(CountCalls(lines, "SetSamplerState"), 1u);
    // State 0 would become index -1 in the cache, so it must be refused before any lookup.
    EXPECT_EQ(m_pkRouter->SetSamplerState(1, static_cast<D3DSAMPLERSTATETYPE>(0), 1), D3DERR_INVALIDCALL);

    // The highest stage the effect bound tells the shader which stages to clear.
    EXPECT_EQ(m_pkRouter->GetHighestStage(), -1);
    // Stage 2 comes before stage 0 to show that the maximum is kept and not the last stage. A null
    // texture counts as well, and -1 stands for no stage at all.
    m_pkRouter->SetTexture(2, nullptr);
    m_pkRouter->SetTexture(0, nullptr);
    EXPECT_EQ(m_pkRouter->GetHighestStage(), 2);
    m_pkRouter->ResetHighestStage();
    EXPECT_EQ(m_pkRouter->GetHighestStage(), -1);

    // Constants go through the register cache, which refuses registers past the device's.
    const float values[4] = {1.0f, 2.0f, 3.0f, 4.0f};
    EXPECT_EQ(m_pkRouter->SetVertexShaderConstantF(0, values, 1), D3D_OK);
    EXPECT_EQ(m_pkRouter->SetVertexShaderConstantF(100000, values, 1), D3DERR_INVALIDCALL);
}
