/*
 * Takes an additive shader the whole way from a saved file to a drawn frame. The helpers save it
 * into the working folder, load the folder as a library, register that library and apply the
 * shader to a cube by name. The tests then look at the alpha property, the controllers and the
 * recorded frame. Constant map entries with certain names must give the shape a time controller.
 */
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
    // The file name is the same on each call, so a later call overwrites the earlier file. The
    // shader is looked up by the name stored inside the file, not by the file's name.
    const std::string folder = win32::WideToNarrow(win32::FromFileSystemPath(std::filesystem::current_path().string())) + "\\";
    EXPECT_TRUE(shader.Save((folder + "Additive.nsb").c_str()));
    const char* directories[] = {folder.c_str()};
    NSBShaderLib* made = nullptr;
    // The checks here are of the EXPECT kind because the ASSERT kind returns without a value,
    // which a function with a result does not allow. A failed creation therefore continues and
    // ends as a null library.
    EXPECT_TRUE(NSBShaderLib::Create(renderer, 1, directories, false, made));
    NiRefPtr<NSBShaderLib> library = made;
    if (library)
        NiShaderRegistry::GetRegistry()->AddShaderLibrary(library);
    return library;
}

// A textured cube given a shader named name whose vertex or pixel constant map holds one
// entry for key, through the registry; the library stays with the caller.
struct KeyedCube
{
    // Null when the library could not be made. The remaining fields are then unset, so the tests
    // check library, shape and applied in that order.
    NiRefPtr<NSBShaderLib> library;
    NiRefPtr<NiNode> cube;
    // A plain pointer into the cube's tree, valid as long as the cube is held beside it.
    NiTriShape* shape = nullptr;
    bool applied = false;
};

KeyedCube ApplyShaderWithKey(NiDX9Renderer* renderer, const std::string& name, const char* key, bool pixelMap)
{
    KeyedCube made;
    NiRefPtr<NSBShader> shader = nsbtest::BuildAdditiveShader(name.c_str());
    // The key is added before the save, so it reaches the applied shader by way of the file and
    // the loader.
    auto* implementation = shader->GetImplementationAt(0);
    (pixelMap ? implementation->GetPixelConstantMap() : implementation->GetVertexConstantMap())
        ->AddEntry(key, 0x20000000, 0, 0, 1, nullptr, 0, 0, nullptr, true);
    made.library = AdditiveLibrary(renderer, *shader);
    if (!made.library)
        return made;
    made.cube = scenegen::BuildTexturedCube();
    made.shape = FirstShape(made.cube);
    made.applied = made.shape && NiShaderRegistry::ApplyShaderByName(made.shape, name.c_str(), 0xFFFFFFFFu);
    return made;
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
    // The counterpart of the tests below: without a time key, applying the shader adds no
    // controller.
    EXPECT_EQ(shape->GetControllers(), nullptr);
    // The scene has to be set up with the cube before the frame is recorded and compared with the
    // stored text.
    Look(cube);
    EXPECT_TRUE(testsupport::MatchesGolden("engine/shaders", "nsb_additive_cube.txt", Frame(device)));
}

// The flag is expected on the shape and also on the node above it, so applying the shader must
// reach past the shape that received the controller.
TEST_F(SceneDraw, ATimeKeyGivesTheCubeTheTimeControllerAndMarksItsAncestors)
{
    Make(d3d9::ShaderModel3Profile());
    const KeyedCube timed = ApplyShaderWithKey(m_spRenderer, "Timed", "time", false);
    ASSERT_NE(timed.library, nullptr);
    ASSERT_NE(timed.shape, nullptr);
    ASSERT_TRUE(timed.applied);
    EXPECT_NE(dynamic_cast<NiD3DTimeSyncController*>(timed.shape->GetControllers()), nullptr);
    EXPECT_TRUE(timed.shape->GetFlags() & 2);
    EXPECT_TRUE(timed.cube->GetFlags() & 2);
}

TEST_F(SceneDraw, OnlyTheFiveTimeNamesInAnyCaseGiveTheTimeController)
{
    Make(d3d9::ShaderModel3Profile());
    // The refused keys are near misses: "times" is a letter too long, "sin_tim" a letter too
    // short, and "sun_time" has the length of "sin_time" with one letter changed. A comparison of
    // beginnings or lengths alone would accept some of them.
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
        // Each row has its own shader name, TimeKey0 to TimeKey9, so that the lookup by name
        // cannot return the shader of an earlier row. The key goes into the pixel map here, while
        // the test above uses the vertex map.
        const KeyedCube keyed = ApplyShaderWithKey(m_spRenderer, "TimeKey" + std::to_string(index++), row.key, true);
        ASSERT_NE(keyed.library, nullptr);
        ASSERT_NE(keyed.shape, nullptr);
        ASSERT_TRUE(keyed.applied) << row.key;
        EXPECT_EQ(row.timed, dynamic_cast<NiD3DTimeSyncController*>(keyed.shape->GetControllers()) != nullptr) << row.key;
    }
}
