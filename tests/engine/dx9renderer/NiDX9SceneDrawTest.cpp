/*
 * Draws small generated scenes and compares the recorded device calls with golden files, or looks
 * into the transcript and the vertex buffer directly. The order is fixed: Make chooses the device
 * profile and gives the device, Look takes the scene, and Frame draws it and hands back the
 * recorded lines. Two tests call BeginScene and EndScene themselves to reach drawing calls on
 * their own, and clear the transcript just before.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/dx9renderer/NiDX9GroupData.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiImageProcessor.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiParticles.h"
#include "engine/main/NiParticlesData.h"
#include "engine/main/NiPlaceholderTextures.h"
#include "engine/main/NiScreenTexture.h"
#include "engine/main/NiShader.h"
#include "engine/main/NiShaderRegistry.h"
#include "engine/main/NiSourceTexture.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiViewFrustum.h"
#include "engine/shaders/NiD3DShaderFramework.h"
#include "platform/d3d9/D3DTranscript.h"
#include "RendererTestSupport.h"
#include "SceneDrawFixture.h"
#include "support/GoldenFile.h"
#include "support/TestSupport.h"
#include "tools/scenegen/SceneBuilders.h"

using scenedraw::FirstShape;
using scenedraw::SceneDraw;

TEST_F(SceneDraw, TexturedCubeWithTheDefaultShader)
{
    RecordingDevice& device = Make(d3d9::ShaderModel3Profile());
    NiRefPtr<NiNode> cube = scenegen::BuildTexturedCube();
    Look(cube);
    EXPECT_TRUE(testsupport::MatchesGolden("engine/dx9renderer", "textured_cube.txt", Frame(device)));
}

TEST_F(SceneDraw, ACubeNamingAnUnknownShaderIsReportedAndDrawnWithTheDefaultShader)
{
    RecordingDevice& device = Make(d3d9::ShaderModel3Profile());
    NiRefPtr<NiNode> cube = scenegen::BuildTexturedCube();
    NiTriShape* shape = FirstShape(cube);
    ASSERT_NE(shape, nullptr);
    Look(cube);
    // The first frame packs the cube; the second draws it as the known cube's frames do.
    Frame(device);
    // Drops the calls of the packing frame, so the lines collected below begin with what the
    // unknown shader causes.
    device.Transcript().Clear();
    shape->SetShader(new NiShader("NoSuchShader", 3));
    // The failed lookup returns false, and whatever it records in the transcript becomes the first
    // part of the golden text.
    EXPECT_FALSE(NiShaderRegistry::ApplyShaderByName(shape, "NoSuchShader", 3));
    // This is a copy and not a reference, so the lines of the failed lookup are kept whatever the
    // next frame does to the transcript. The lines of the frame are then added behind them.
    std::vector<std::string> lines = device.GetTranscript();
    const std::vector<std::string>& frame = Frame(device);
    lines.insert(lines.end(), frame.begin(), frame.end());
    EXPECT_TRUE(testsupport::MatchesGolden("engine/dx9renderer", "unknown_shader.txt", lines));
}

TEST_F(SceneDraw, SkinnedArmInSoftwareWithoutFourBlendMatrices)
{
    // The device profile and not the scene decides how the arm is skinned, so changing the profile
    // here would change what the test covers.
    RecordingDevice& device = Make(d3d9::FixedFunctionProfile());
    NiRefPtr<NiNode> arm = scenegen::BuildSkinnedArm();
    Look(arm);
    EXPECT_TRUE(testsupport::MatchesGolden("engine/dx9renderer", "skinned_arm_software.txt", Frame(device)));
}

TEST_F(SceneDraw, ParticlesAsQuads)
{
    RecordingDevice& device = Make(d3d9::ShaderModel3Profile());
    NiRefPtr<NiNode> particles = scenegen::BuildParticleShape();
    Look(particles);
    EXPECT_TRUE(testsupport::MatchesGolden("engine/dx9renderer", "particles.txt", Frame(device)));
}

TEST_F(SceneDraw, ScreenTextureWithAWrappedRectangle)
{
    RecordingDevice& device = Make(d3d9::ShaderModel3Profile());
    NiRefPtr<NiScreenTexture> overlay = new NiScreenTexture;
    auto* texturing = new NiTexturingProperty;
    texturing->SetBaseMap(NiSourceTexture::Create(scenegen::kCheckerFileName));
    overlay->SetTexturingProperty(texturing);
    NiScreenTexture::ScreenRect rect;
    rect.m_sPixTop = 10;
    rect.m_sPixLeft = -20; // wraps to the right edge
    rect.m_usPixWidth = 32;
    rect.m_usPixHeight = 16;
    rect.m_usTexLeft = 8;
    rect.m_kColor = NiColorA(1.0f, 1.0f, 1.0f, 0.5f);
    overlay->AddScreenRect(rect);
    NiRefPtr<NiNode> empty = new NiNode;
    // An empty node gives Look a scene without adding geometry, which leaves the overlay as the
    // only thing drawn.
    Look(empty);
    device.Transcript().Clear();
    m_spRenderer->BeginScene();
    m_spRenderer->DrawScreenTexture(overlay);
    m_spRenderer->EndScene();
    EXPECT_TRUE(testsupport::MatchesGolden("engine/dx9renderer", "screen_texture.txt", device.GetTranscript()));

    // The first corner sits at the wrapped left edge, half a pixel up and left.
    auto* groupData = static_cast<NiDX9GroupData*>(overlay->GetRendererData());
    // Checked after the draw, by which time the overlay must have its renderer data.
    ASSERT_NE(groupData, nullptr);
    const NiDX9GroupData::Stream& stream = *groupData->GetStream(0);
    void* bytes = nullptr;
    // Locks only the range that belongs to this stream, so the returned pointer starts at its
    // first vertex and the first two floats are x and y. The lock must be matched by the Unlock at
    // the end.
    ASSERT_EQ(stream.m_pkBuffer->Lock(stream.m_uiOffset, stream.m_uiSize, &bytes, D3DLOCK_READONLY), D3D_OK);
    const auto* corner = static_cast<const float*>(bytes);
    // A left edge of -20 wraps on a 640 wide screen to 620, and half a pixel less is 619.5. The
    // top goes from 10 to 9.5 in the same way. Halves are exact in a float, so plain equality
    // works.
    EXPECT_EQ(corner[0], 619.5f);
    EXPECT_EQ(corner[1], 9.5f);
    stream.m_pkBuffer->Unlock();
}

TEST_F(SceneDraw, NothingOfNoParticlesAndNoPartitionBeyondTheBlendMatrices)
{
    // No fixed-function blend matrices, but vertex shaders: the default shader's partitions
    // need more than the device offers and are left out of a batch; the cube still draws.
    RecordingDevice& device = Make(d3d9::MixedVertexProcessingProfile());
    NiRefPtr<NiNode> arm = scenegen::BuildSkinnedArm();
    NiRefPtr<NiNode> cube = scenegen::BuildTexturedCube();
    NiRefPtr<NiNode> particles = scenegen::BuildParticleShape();
    NiRefPtr<NiNode> root = new NiNode;
    for (NiNode* child : {arm.Get(), cube.Get(), particles.Get()})
        root->AttachChild(child);
    Look(root);
    auto* quads = static_cast<NiParticles*>(particles->GetAt(0));
    ASSERT_TRUE(NiIsOfClass(NiParticles::ms_kClassInfo, quads));
    // The shape stays in the scene with its data and only the active count is zero, so
    // DrawParticles is really called and has to skip the draw itself.
    quads->GetModelData()->SetActiveVertexCount(0);

    NiGeometry* skinned = nullptr;
    // Stops at the first child with a skin instance. The cast gives null for an empty slot or a
    // child that is no geometry, and the test for null comes before the skin is asked for.
    for (std::uint32_t i = 0; i < arm->GetChildCount() && !skinned; ++i)
        if (auto* geometry = dynamic_cast<NiGeometry*>(arm->GetAt(i)); geometry && geometry->GetSkinInstance())
            skinned = geometry;
    ASSERT_NE(skinned, nullptr);
    // Must come after the scene is set up, because the count below takes in every draw call in the
    // transcript.
    device.Transcript().Clear();
    m_spRenderer->BeginScene();
    m_spRenderer->DrawParticles(quads);
    // Both shapes are drawn with the state of the skinned one. The cube comes second, so it also
    // shows that leaving out the arm does not end the batch.
    m_spRenderer->BeginBatch(skinned->GetPropertyState(), skinned->GetEffectState());
    m_spRenderer->BatchShape(static_cast<NiTriShape*>(skinned));
    m_spRenderer->BatchShape(FirstShape(cube));
    m_spRenderer->EndBatch();
    m_spRenderer->EndScene();
    const std::vector<std::string>& lines = device.GetTranscript();
    // Searching backwards from position 0 can match only at the start of the line, so this counts
    // lines that begin with the call name.
    const auto draws = std::count_if(lines.begin(), lines.end(),
                                     [](const std::string& l) { return l.rfind("DrawIndexedPrimitive", 0) == 0; });
    EXPECT_EQ(draws, 1) << "only the cube";
    // The count alone would also pass if another shape were drawn in place of the cube, so a line
    // with this run of numbers is ruled out as well.
    EXPECT_TRUE(std::none_of(lines.begin(), lines.end(),
                             [](const std::string& l) { return l.find("0 0 64 0 32") != std::string::npos; }));
}
