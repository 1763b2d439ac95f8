/*
 * Exercises how a graphic object changes the look of a scene graph that is already built: alpha
 * flags under opacity, hiding of blended parts, shader switches, colours in the render key and the
 * colour-picking draw. Opacity and blended-part tests run CollectAlphaStates first, because those
 * operations work on what that pass gathered. Shader tests fill a shared catalogue by number and
 * swap the shader registry, so their fixture puts both back. Picking tests pass colours through
 * the global shader constant PickColor, which must be registered before a draw reads it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "WearerTestSupport.h"
#include "base/graphics/CShaderSystem.h"
#include "base/graphics/PickingTarget.h"
#include "engine/dx9renderer/SceneDrawFixture.h"
#include "engine/main/NiBillboardNode.h"
#include "engine/main/NiIntegerExtraData.h"
#include "engine/main/NiShader.h"
#include "engine/main/RecordingRenderer.h"
#include "engine/shaders/NiD3DShaderFactory.h"
#include "support/GoldenFile.h"

namespace graphicobjectrendertest
{
using wearertest::Alpha;
using wearertest::Node;
using wearertest::Shape;
using wearertest::Wearer;

namespace
{
constexpr uint16 kBlend = NiAlphaProperty::ALPHA_BLEND_MASK;
constexpr uint16 kTest = NiAlphaProperty::TEST_ENABLE_MASK;
constexpr uint16 kNoSort = NiAlphaProperty::NO_SORTER_MASK;

// The object must carry an alpha property, since the result is dereferenced unchecked; parts that
// may have none are tested through GetProperty instead.
uint16 FlagsOf(NiAVObject* object)
{
    return static_cast<NiAlphaProperty*>(object->GetProperty(NiProperty::ALPHA))->GetFlags();
}

// Shaders by number in the catalogue, set on geometry by a factory without a renderer.
class RenderState : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pPrevious = NiShaderRegistry::GetRegistry();
        m_spSetter = new wearertest::ShaderSetter;
        NiShaderRegistry::SetRegistry(m_spSetter);
    }
    void TearDown() override
    {
        // Provide writes into the shared catalogue, so it is emptied here; otherwise a number left
        // over from one test would make a deliberately absent shader appear present in the next.
        SHADERSYSTEM()->ReleaseShaders();
        m_spSetter = nullptr;
        NiShaderRegistry::SetRegistry(m_pPrevious);
    }
    NiShader* Provide(int32 number)
    {
        NiShader* shader = new NiShader(("shader" + std::to_string(number)).c_str(), 0);
        SHADERSYSTEM()->m_Shaders[static_cast<std::size_t>(number)] = shader;
        return shader;
    }
    // An attachment record over a node of one shape, hung below the wearer's root.
    static NiGeometry* Attach(Wearer& wearer, uint32 key, int32 shader)
    {
        NiNode* node = Node(("limb" + std::to_string(key)).c_str(), static_cast<NiNode*>(wearer.m_spRoot.Get()));
        AttachmentRecord& record = wearer.m_kAttachments[key];
        record.m_spAttachedNode = node;
        record.m_spAttachPoint = static_cast<NiNode*>(wearer.m_spRoot.Get());
        // Sets both numbers without applying a shader to the mesh, so GetShader on the returned
        // shape stays null until a switch or restore reaches this attachment.
        record.m_iShader = record.m_iAppliedShader = shader;
        return Shape("limb mesh", node);
    }

    NiShaderRegistry* m_pPrevious = nullptr;
    NiRefPtr<NiShaderRegistry> m_spSetter;
};
} // namespace

TEST(GraphicObjectRender, OpacityBlendsEveryPartAndGivesTheLoadedBitsBack)
{
    Wearer wearer;
    NiNode* root = Node("root");
    NiTriShape* opaque = Shape("opaque", root);
    Alpha(opaque, kTest);
    NiTriShape* glass = Shape("glass", root);
    Alpha(glass, kBlend);
    NiTriShape* bare = Shape("bare", root);
    NiTriShape* hidden = Shape("hidden", root);
    hidden->SetAppCulled(true);
    auto* billboard = new NiBillboardNode;
    root->AttachChild(billboard);
    NiTriShape* leaf = Shape("leaf", billboard);
    wearer.Use(root);

    wearer.CollectAlphaStates();
    // Counts opaque, glass and bare; the culled shape and the one below the billboard are skipped
    // and, as checked below, get no alpha property.
    ASSERT_EQ(wearer.m_kAlphaStates.size(), 3u);
    EXPECT_EQ(FlagsOf(bare), 0x20EC);
    EXPECT_EQ(wearer.m_kAlphaStates[2].m_bBlend, 0);
    EXPECT_EQ(leaf->GetProperty(NiProperty::ALPHA), nullptr);
    EXPECT_EQ(hidden->GetProperty(NiProperty::ALPHA), nullptr);
    EXPECT_EQ(wearer.m_bAnyBlended, 1);
    // One blended part is enough to list every collected one: there are three entries though only
    // glass was loaded with the blend bit.
    EXPECT_EQ(wearer.m_kBlendedGeometry.size(), 3u);

    struct Step
    {
        float opacity;
        uint16 opaque, glass, bare;
        bool transparent, changed;
    };
    // At 0.5 opaque trades its test bit for blend plus no-sort, glass stays as loaded because it
    // already blends, and bare gains just the blend bit. At 1.0 the loaded bits return. Repeating
    // 1.0 reports no change, while 1.5 reports one although the flags stay those of a fully opaque
    // object.
    const Step steps[] = {
        {0.5f, kBlend | kNoSort, kBlend, 0x20EC | kBlend, true, true},
        {1.0f, kTest, kBlend, 0x20EC, false, true},
        {1.0f, kTest, kBlend, 0x20EC, false, false},
        {1.5f, kTest, kBlend, 0x20EC, false, true},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.opacity);
        wearer.m_uiChangeFlags = 0;
        wearer.SetOpacity(step.opacity);
        EXPECT_EQ(FlagsOf(opaque), step.opaque);
        EXPECT_EQ(FlagsOf(glass), step.glass);
        EXPECT_EQ(FlagsOf(bare), step.bare);
        EXPECT_EQ((wearer.m_uiFlags & GraphicObject::kFlagTransparent) != 0, step.transparent);
        EXPECT_EQ(wearer.m_uiChangeFlags, step.changed ? GraphicObject::kChangeOpacity : 0u);
    }
}

TEST(GraphicObjectRender, BlendedPartsHideInModeOneAndReturnInModeZeroUnlessAGroupHidesThem)
{
    Wearer wearer;
    NiNode* root = Node("root");
    NiTriShape* opaque = Shape("opaque", root);
    NiTriShape* glass = Shape("glass", root);
    Alpha(glass, kBlend);
    // The suffix is what puts this shape in group 5 when RebuildGroups runs; without that group,
    // at(5) below would throw.
    NiTriShape* visor = Shape("visor:5", root);
    Alpha(visor, kBlend);
    wearer.Use(root);
    wearer.CollectAlphaStates();
    wearer.RebuildGroups();
    wearer.m_kGroups.at(5).m_ucHideCount = 1;

    // The count covers the whole list, opaque included, so 3 is returned although only glass and
    // visor get culled.
    EXPECT_EQ(wearer.SetBlendedPartsMode(1), 3u);
    EXPECT_FALSE(opaque->GetAppCulled());
    EXPECT_TRUE(glass->GetAppCulled());
    EXPECT_TRUE(visor->GetAppCulled());
    EXPECT_EQ(wearer.SetBlendedPartsMode(0), 3u);
    EXPECT_FALSE(opaque->GetAppCulled());
    EXPECT_FALSE(glass->GetAppCulled());
    // Group 5 still has a hide count of 1, so leaving mode 1 must not reveal the visor.
    EXPECT_TRUE(visor->GetAppCulled());

    // Without blended parts there is nothing to switch.
    Wearer plain;
    NiNode* plainRoot = Node("plain");
    NiTriShape* part = Shape("part", plainRoot);
    plain.Use(plainRoot);
    plain.CollectAlphaStates();
    // Culled by hand as a marker: a mode 0 call that touched this part would show it again.
    part->SetAppCulled(true);
    EXPECT_TRUE(plain.m_kBlendedGeometry.empty());
    EXPECT_EQ(plain.SetBlendedPartsMode(0), 0u);
    EXPECT_TRUE(part->GetAppCulled());
}

TEST_F(RenderState, AReducedVariantWithoutShaderChangesNothingAttachmentsIncluded)
{
    Wearer wearer;
    NiNode* root = Node("root");
    NiTriShape* own = Shape("own", root);
    wearer.Use(root);
    NiShader* full = Provide(102);
    Provide(22);
    Provide(23);
    // This attachment has a reduced shader at hand, 23 for 22, so its staying at 22 shows that the
    // wearer's own missing variant stops the whole switch.
    NiGeometry* limb = Attach(wearer, 4, 22);
    NiShaderRegistry::ApplyShader(own, full);
    wearer.m_iShader = wearer.m_iAppliedShader = 102;
    wearer.m_uiFlags |= GraphicObject::kFlagShaderDirty;

    wearer.SwitchShaderDetail(true);
    EXPECT_EQ(wearer.m_iAppliedShader, 102);
    EXPECT_EQ(own->GetShader(), full);
    EXPECT_EQ(wearer.m_kAttachments.at(4).m_iAppliedShader, 22);
    EXPECT_EQ(limb->GetShader(), nullptr);
    EXPECT_EQ(wearer.m_uiFlags & GraphicObject::kFlagShaderDirty, 0u);
}

TEST_F(RenderState, DetailSwitchesAndRestoreMoveEachOwnerThatHasItsShader)
{
    Wearer wearer;
    NiNode* root = Node("root");
    NiTriShape* own = Shape("own", root);
    wearer.Use(root);
    wearer.m_iShader = wearer.m_iAppliedShader = 22;
    NiShader* full = Provide(22);
    NiShader* reduced = Provide(23);
    Provide(15);
    Provide(25);
    NiShader* fur = Provide(26);
    NiGeometry* keeps = Attach(wearer, 1, 15); // 16 has no shader
    NiGeometry* moves = Attach(wearer, 2, 25);

    wearer.SwitchShaderDetail(true);
    EXPECT_EQ(wearer.m_iAppliedShader, 23);
    EXPECT_EQ(own->GetShader(), reduced);
    EXPECT_EQ(wearer.m_kAttachments.at(1).m_iAppliedShader, 15);
    EXPECT_EQ(keeps->GetShader(), nullptr);
    EXPECT_EQ(wearer.m_kAttachments.at(2).m_iAppliedShader, 26);
    EXPECT_EQ(moves->GetShader(), fur);

    // Without the shadow shader the restore still runs, and says so.
    NiTriShape* shadow = Shape("shadow");
    NiRefPtr<NiAVObject> holdShadow = shadow;
    wearer.m_pShadowA = shadow;
    // False reports the missing shader 32, yet the wearer still returns from 23 to 22 and the
    // second attachment from 26 to 25.
    EXPECT_FALSE(wearer.RestoreShaders());
    EXPECT_EQ(wearer.m_iAppliedShader, 22);
    EXPECT_EQ(own->GetShader(), full);
    EXPECT_EQ(wearer.m_kAttachments.at(2).m_iAppliedShader, 25);
    EXPECT_EQ(shadow->GetShader(), nullptr);
    NiShader* shadowShader = Provide(32);
    EXPECT_TRUE(wearer.RestoreShaders());
    EXPECT_EQ(shadow->GetShader(), shadowShader);
}

TEST(GraphicObjectRender, AColourAlreadyStoredLeavesTheKeyAlone)
{
    Wearer wearer;
    const NiColorA colour(0.25f, 0.5f, 0.75f, 1.0f);
    wearer.m_akColors[1] = colour;
    wearer.m_kRenderKey.m_auiColors.fill(0xDEADBEEF);
    wearer.m_uiRenderKeyHash = 0xC0FFEE;
    const RenderStateKey before = wearer.m_kRenderKey;

    wearer.SetColor(1, colour);
    // Valid indices run from 0 to 4, so -1 and 5 lie just outside each end and have to be ignored.
    wearer.SetColor(-1, NiColorA(1, 1, 1, 1));
    wearer.SetColor(5, NiColorA(1, 1, 1, 1));
    EXPECT_EQ(std::memcmp(&before, &wearer.m_kRenderKey, sizeof before), 0);
    EXPECT_EQ(wearer.m_uiRenderKeyHash, 0xC0FFEEu);

    // Differs from the stored colour in alpha alone, so the equality test has to cover the fourth
    // component too.
    wearer.SetColor(1, NiColorA(0.25f, 0.5f, 0.75f, 0.5f));
    EXPECT_EQ(wearer.m_akColors[1], NiColorA(0.25f, 0.5f, 0.75f, 0.5f));
}

namespace
{
// The colour-picking pass on the renderer: a wearer with its own part, a billboard, a
// hidden part, an attached node (two parts, one deeper) and a part that carries its id.
class PickDraw : public scenedraw::SceneDraw
{
protected:
    static NiNode* PickScene(Wearer& wearer)
    {
        NiNode* root = Node("root");
        Shape("own", root);
        auto* billboard = new NiBillboardNode;
        root->AttachChild(billboard);
        Shape("leaf", billboard);
        Shape("hidden", root)->SetAppCulled(true);
        // The ID on this node gives a picking colour to the mesh directly below it. The brim hangs
        // one node deeper and draws with the wearer's colour instead.
        NiNode* hat = Node("hat", root);
        hat->AddExtraData("ID", new NiIntegerExtraData(10));
        Shape("hat mesh", hat);
        Shape("brim", Node("brim node", hat));
        Shape("plate", root)->AddExtraData("ID", new NiIntegerExtraData(11));
        wearer.Use(root);
        return root;
    }
};

// Draws only record the shape and the pick colour it draws with.
class PickRecorder : public RecordingRenderer
{
public:
    // The colour is not an argument of the draw, so it is read from the global constant at this
    // moment; a missing constant fails the test and leaves the call unrecorded.
    void DrawShape(NiTriShape* shape) override
    {
        std::uint32_t size = 0;
        const void* data = nullptr;
        ASSERT_TRUE(NiD3DShaderFactory::QueryGlobalShaderConstant("PickColor", size, data));
        const auto* c = static_cast<const float*>(data);
        char line[96];
        std::snprintf(line, sizeof line, "%s %.4f %.4f %.4f %.1f", shape->GetName(), c[0], c[1], c[2], c[3]);
        m_kCalls.push_back(line);
    }
};
} // namespace

TEST_F(PickDraw, WithoutATargetEveryVisiblePartDrawsAndNoColourIsSet)
{
    RecordingDevice& device = Make(d3d9::ShaderModel3Profile());
    // 9.0 lies outside the range of the picking colours, so a write to PickColor during the draw
    // would show.
    const float unset[4] = {9.0f, 9.0f, 9.0f, 9.0f};
    ASSERT_TRUE(NiD3DShaderFactory::AddGlobalShaderConstant("PickColor", 7, sizeof unset, unset));
    Wearer wearer;
    NiRefPtr<NiNode> root = PickScene(wearer);
    Look(root);
    device.Transcript().Clear();
    m_spRenderer->BeginScene();
    wearer.DrawForPicking(m_spCamera, nullptr, NiColorA(0.5f, 0.5f, 0.5f, 1.0f));
    m_spRenderer->EndScene();
    EXPECT_TRUE(testsupport::MatchesGolden("base/graphics", "pick_draw_without_target.txt", device.GetTranscript()));

    std::uint32_t size = 0;
    const void* data = nullptr;
    ASSERT_TRUE(NiD3DShaderFactory::QueryGlobalShaderConstant("PickColor", size, data));
    EXPECT_EQ(static_cast<const float*>(data)[0], 9.0f);
    // No picking shader exists, so none was taken as applied.
    EXPECT_EQ(wearer.m_iAppliedShader, 0);
}

TEST_F(PickDraw, PartsOfAnAttachmentGetColoursOfTheirOwn)
{
    const float unset[4] = {};
    ASSERT_TRUE(NiD3DShaderFactory::AddGlobalShaderConstant("PickColor", 7, sizeof unset, unset));
    Wearer wearer;
    NiRefPtr<NiNode> root = PickScene(wearer);
    NiRefPtr<PickRecorder> renderer = new PickRecorder;
    PickingTarget target;

    // The target hands out 4 and then 8, which land in blue: 4/255 prints as 0.0157 and 8/255 as
    // 0.0314. Own and brim keep the colour passed in, so the next free number is 12.
    DrawPickGeometry(renderer, root, &target, NiColorA(0.5f, 0.25f, 0.125f, 1.0f));
    const std::vector<std::string> expected = {
        "own 0.5000 0.2500 0.1250 1.0",
        "hat mesh 0.0000 0.0000 0.0157 1.0",
        "brim 0.5000 0.2500 0.1250 1.0",
        "plate 0.0000 0.0000 0.0314 1.0",
    };
    EXPECT_EQ(renderer->m_kCalls, expected);
    // Nodes are keyed by the colour number they were given, 4 and 8, not by their ID of 10 or 11.
    EXPECT_EQ(target.m_kNodes.at(4)->GetName(), std::string("hat mesh"));
    EXPECT_EQ(target.m_kNodes.at(8)->GetName(), std::string("plate"));
    EXPECT_EQ(target.m_uiNextColor, 12u);
}

TEST(PickingTarget, ColoursCountUpInStepsOfFourAcrossTheChannels)
{
    PickingTarget target;
    // 0x0102FC splits into 1, 2 and 252 for red, green and blue. Adding 4 gives 0x010300, so blue
    // wraps to 0 and green carries to 3.
    target.m_uiNextColor = 0x0102FC;
    const NiColorA first = target.NextColor(nullptr);
    const NiColorA second = target.NextColor(nullptr);
    EXPECT_EQ(first, NiColorA(1.0f / 255.0f, 2.0f / 255.0f, 252.0f / 255.0f, 1.0f));
    EXPECT_EQ(second, NiColorA(1.0f / 255.0f, 3.0f / 255.0f, 0.0f, 1.0f));
    EXPECT_EQ(target.m_kNodes.size(), 2u);
}
} // namespace graphicobjectrendertest
