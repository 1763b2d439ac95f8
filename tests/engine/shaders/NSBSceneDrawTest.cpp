#include <gtest/gtest.h>

#include "NSBTestSupport.h"
#include "engine/dx9renderer/SceneDrawFixture.h"
#include "engine/main/NiAlphaProperty.h"
#include "engine/shaders/NSBShaderLib.h"
#include "engine/shaders/NiD3DTimeSyncController.h"
#include "platform/win32/Win32.h"
#include "support/GoldenFile.h"

using scenedraw::FirstShape;
using scenedraw::SceneDraw;

namespace
{
// The binary library over one additive shader saved into the scene's folder, known to
// the shader registry.
NiRefPtr<NSBShaderLib> AdditiveLibrary(NiDX9Renderer* renderer, NSBShader& shader)
{
    const std::string folder = win32::WideToNarrow(win32::FromFileSystemPath(std::filesystem::current_path().string())) + "\\";
    EXPECT_TRUE(shader.Save((folder + "Additive.nsb").c_str()));
    const char* directories[] = {folder.c_str()};
    NSBShaderLib* made = nullptr;
    EXPECT_TRUE(NSBShaderLib::Create(renderer, 1, directories, false, made));
    NiRefPtr<NSBShaderLib> library = made;
    if (library)
        NiShaderRegistry::GetRegistry()->AddShaderLibrary(library);
    return library;
}
} // namespace

TEST_F(SceneDraw, AnAdditiveShaderFromAFileDrawsTheTexturedCube)
{
    RecordingDevice& device = Make(d3d9::ShaderModel3Profile());
    NiRefPtr<NSBShaderLib> library = AdditiveLibrary(m_spRenderer, *nsbtest::BuildAdditiveShader("Additive"));
    ASSERT_NE(library, nullptr);
    NiRefPtr<NiNode> cube = scenegen::BuildTexturedCube();
    NiTriShape* shape = FirstShape(cube);
    ASSERT_NE(shape, nullptr);
    ASSERT_TRUE(NiShaderRegistry::ApplyShaderByName(shape, "Additive", 0xFFFFFFFFu));
    auto* alpha = static_cast<NiAlphaProperty*>(shape->GetProperty(NiProperty::ALPHA));
    ASSERT_NE(alpha, nullptr);
    EXPECT_TRUE(alpha->GetAlphaBlending());
    EXPECT_FALSE(alpha->GetAlphaTesting());
    EXPECT_EQ(shape->GetControllers(), nullptr);
    Look(cube);
    EXPECT_TRUE(testsupport::MatchesGolden("engine/shaders", "nsb_additive_cube.txt", Frame(device)));
}

TEST_F(SceneDraw, ATimeKeyGivesTheCubeTheTimeControllerAndMarksItsAncestors)
{
    Make(d3d9::ShaderModel3Profile());
    NiRefPtr<NSBShader> timed = nsbtest::BuildAdditiveShader("Timed");
    timed->GetImplementationAt(0)->GetVertexConstantMap()->AddEntry("time", 0x20000000, 0, 0, 1, nullptr, 0, 0,
                                                                    nullptr, true);
    NiRefPtr<NSBShaderLib> library = AdditiveLibrary(m_spRenderer, *timed);
    ASSERT_NE(library, nullptr);
    NiRefPtr<NiNode> cube = scenegen::BuildTexturedCube();
    NiTriShape* shape = FirstShape(cube);
    ASSERT_NE(shape, nullptr);
    ASSERT_TRUE(NiShaderRegistry::ApplyShaderByName(shape, "Timed", 0xFFFFFFFFu));
    EXPECT_NE(dynamic_cast<NiD3DTimeSyncController*>(shape->GetControllers()), nullptr);
    EXPECT_TRUE(shape->GetFlags() & 2);
    EXPECT_TRUE(cube->GetFlags() & 2);
}

TEST_F(SceneDraw, OnlyTheFiveTimeNamesInAnyCaseGiveTheTimeController)
{
    Make(d3d9::ShaderModel3Profile());
    const struct
    {
        const char* key;
        bool timed;
    } cases[] = {{"time", true},           {"SIN_TIME", true},         {"cos_time", true},
                 {"Tan_Time", true},       {"time_sin_cos_tan", true}, {"times", false},
                 {"sin_tim", false},       {"time_sin_cos_ta", false}, {"sun_time", false},
                 {"time_sin_cos_tanx", false}};
    int index = 0;
    for (const auto& row : cases)
    {
        const std::string name = "TimeKey" + std::to_string(index++);
        NiRefPtr<NSBShader> shader = nsbtest::BuildAdditiveShader(name.c_str());
        shader->GetImplementationAt(0)->GetPixelConstantMap()->AddEntry(row.key, 0x20000000, 0, 0, 1, nullptr, 0, 0,
                                                                         nullptr, true);
        NiRefPtr<NSBShaderLib> library = AdditiveLibrary(m_spRenderer, *shader);
        ASSERT_NE(library, nullptr);
        NiRefPtr<NiNode> cube = scenegen::BuildTexturedCube();
        NiTriShape* shape = FirstShape(cube);
        ASSERT_NE(shape, nullptr);
        ASSERT_TRUE(NiShaderRegistry::ApplyShaderByName(shape, name.c_str(), 0xFFFFFFFFu)) << row.key;
        EXPECT_EQ(row.timed, dynamic_cast<NiD3DTimeSyncController*>(shape->GetControllers()) != nullptr) << row.key;
    }
}
