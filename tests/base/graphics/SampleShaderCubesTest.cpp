#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/graphics/GraphicsEngineHost.h"
#include "base/graphics/ShaderHelper.h"
#include "engine/dx9renderer/SceneDrawFixture.h"
#include "engine/main/Engine.h"
#include "engine/main/NiLight.h"
#include "engine/main/NiSceneStream.h"
#include "engine/shaders/NiD3DRenderPass.h"
#include "engine/shaders/NiD3DShader.h"
#include "platform/win32/Win32.h"
#include "support/GoldenFile.h"
#include "tests/engine/main/ReportingEngineHost.h"

namespace
{
namespace fs = std::filesystem;

// The scene files need the engine's create functions.
class EngineEnvironment : public testing::Environment
{
public:
    void SetUp() override { EngineStartup(); }
    void TearDown() override { EngineShutdown(); }
};
[[maybe_unused]] testing::Environment* const g_engine =
    testing::AddGlobalTestEnvironment(new EngineEnvironment);

struct Cube
{
    const char* fileName;
    NiRefPtr<NiNode> (*build)();
    const char* shader;
    bool programs; // with vertex and pixel programs 2.0, the pass runs the GLSL programs
};

const Cube kCubes[] = {{"cube_unlit.nif", &scenegen::BuildUnlitCube, "UnlitTextured", true},
                       {"cube_lit.nif", &scenegen::BuildLitCube, "LitTextured", true},
                       {"cube_glow.nif", &scenegen::BuildGlowCube, "Glow", false}};

// The sample cubes drawn with the sample shaders, compiled and loaded as the start-up does
// it: the shader folder's texts and programs copied into the scene's folder, which then
// holds the ".NSB" files.
class SampleShaderCubes : public scenedraw::SceneDraw
{
protected:
    void SetUpShaders()
    {
        for (const fs::directory_entry& entry :
             fs::directory_iterator(fs::path(SKYROUTE_SOURCE_DIR) / "data" / "shader"))
            fs::copy_file(entry.path(), fs::current_path() / entry.path().filename());
        const std::string folder =
            win32::WideToNarrow(win32::FromFileSystemPath(fs::current_path().string())) + "\\";
        ShaderHelper helper;
        ASSERT_TRUE(helper.SetupShaderSystem({String(folder.c_str())}));
        for (const char* name : {"UnlitTextured", "LitTextured", "Glow"})
            ASSERT_TRUE(fs::exists(std::string(name) + ".NSB")) << name;
    }

    // Written before the renderer exists, so that it prepares only what the files hold.
    static void Save(const Cube& cube)
    {
        NiSceneStream out;
        out.AddTopLevelObject(cube.build());
        EXPECT_TRUE(out.Save(cube.fileName));
    }

    // As the game reads a scene: the shape finds its shader by name as it loads.
    static NiRefPtr<NiNode> Load(const Cube& cube)
    {
        NiSceneStream in;
        EXPECT_TRUE(in.Load(cube.fileName)) << in.GetErrorText();
        return in.GetTopLevelObjectCount() ? NiRefPtr<NiNode>(static_cast<NiNode*>(in.GetTopLevelObject(0)))
                                           : nullptr;
    }

    // Per cube: what loading it makes on the device, then its frame.
    void DrawCubes(const D3DCapabilityProfile& profile, bool programs, const char* golden)
    {
        for (const Cube& cube : kCubes)
            Save(cube);
        RecordingDevice& device = Make(profile);
        ASSERT_NE(m_spRenderer, nullptr);
        SetUpShaders();
        std::vector<std::string> transcript;
        for (const Cube& cube : kCubes)
        {
            SCOPED_TRACE(cube.fileName);
            device.Transcript().Clear();
            device.AddNote(std::string("load ") + cube.fileName);
            NiRefPtr<NiNode> scene = Load(cube);
            ASSERT_NE(scene, nullptr);
            NiTriShape* shape = scenedraw::FirstShape(scene);
            ASSERT_NE(shape, nullptr);
            ASSERT_NE(shape->GetShader(), nullptr);
            ASSERT_STREQ(shape->GetShader()->GetName(), cube.shader);
            auto* shader = dynamic_cast<NiD3DShader*>(shape->GetShader());
            if (programs && cube.programs)
            {
                ASSERT_NE(shader, nullptr);
                ASSERT_NE(shader->GetPass(0), nullptr);
                EXPECT_NE(shader->GetPass(0)->GetVertexShaderProgram(), nullptr);
                EXPECT_NE(shader->GetPass(0)->GetPixelShaderProgram(), nullptr);
            }
            else if (shader && shader->GetPass(0))
            {
                EXPECT_EQ(shader->GetPass(0)->GetVertexShaderProgram(), nullptr);
                EXPECT_EQ(shader->GetPass(0)->GetPixelShaderProgram(), nullptr);
            }
            const std::vector<std::string> loading = device.GetTranscript();
            transcript.insert(transcript.end(), loading.begin(), loading.end());
            Look(scene);
            std::vector<std::string> frame = Frame(device);
            // Light slots are effect indices from a process-wide counter: name the sun's.
            if (const auto* sun = dynamic_cast<const NiLight*>(scene->FindByName("Sun")))
            {
                const std::string slot = " " + std::to_string(sun->GetIndex()) + " ";
                for (std::string& line : frame)
                    if (line.rfind("SetLight" + slot, 0) == 0 || line.rfind("LightEnable" + slot, 0) == 0)
                        line.replace(line.find(slot), slot.size(), " SUN ");
            }
            transcript.insert(transcript.end(), frame.begin(), frame.end());
        }
        EXPECT_TRUE(testsupport::MatchesGolden("base/graphics", golden, transcript));
    }

    // The graphics' libraries and parsers; reports go into the transcript.
    testsupport::ReportingEngineHost<GraphicsEngineHost> m_kShaderHost{&scenedraw::NoteReport};
};

TEST_F(SampleShaderCubes, ShaderModel3DrawsUnlitAndLitThroughTheirProgramsAndGlowFixedFunction)
{
    DrawCubes(d3d9::ShaderModel3Profile(), true, "sample_cubes_sm3.txt");
}

TEST_F(SampleShaderCubes, ShaderModel1FallsBackToTheFixedFunctionImplementation)
{
    // The lit shader has no implementation for this device: the shape keeps the name and
    // the renderer's default shader draws it.
    DrawCubes(d3d9::ShaderModel1Profile(), false, "sample_cubes_sm1.txt");
}
} // namespace
