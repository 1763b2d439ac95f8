/*
 * Drives controllers by hand against small scene objects and checks what reaches the target. In
 * the usual path a controller is given a target, an interpolator holding one constant value and a
 * key range, then Update samples the value and writes it to the target, and ReadTargetValue
 * fetches it back. The UV and morph controllers take two steps: Update leaves a change pending,
 * and UpdateBeforeDraw writes it into the geometry. Further tests load old-format blocks assembled
 * field by field, or put controllers through save, load and clone.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "AnimationTestSupport.h"
#include "engine/animation/NiAlphaController.h"
#include "engine/animation/NiBlendColorInterpolator.h"
#include "engine/animation/NiBlendFloatInterpolator.h"
#include "engine/animation/NiBlendPoint3Interpolator.h"
#include "engine/animation/NiBoolInterpolator.h"
#include "engine/animation/NiColorExtraDataController.h"
#include "engine/animation/NiColorInterpolator.h"
#include "engine/animation/NiFloatExtraDataController.h"
#include "engine/animation/NiFloatInterpolator.h"
#include "engine/animation/NiFloatKey.h"
#include "engine/animation/NiFlipController.h"
#include "engine/animation/NiFloatsExtraDataController.h"
#include "engine/animation/NiGeomMorpherController.h"
#include "engine/animation/NiLightColorController.h"
#include "engine/animation/NiMaterialColorController.h"
#include "engine/animation/NiMorphData.h"
#include "engine/animation/NiPoint3Interpolator.h"
#include "engine/animation/NiTextureTransformController.h"
#include "engine/animation/NiUVController.h"
#include "engine/animation/NiUVData.h"
#include "engine/animation/NiVisController.h"
#include "engine/main/NiColorExtraData.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiFloatExtraData.h"
#include "engine/main/NiFloatsExtraData.h"
#include "engine/main/NiMaterialProperty.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiPixelData.h"
#include "engine/main/NiPointLight.h"
#include "engine/main/NiSourceTexture.h"
#include "engine/main/NiTexMapTransform.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriShapeData.h"
#include "engine/main/NifTestSupport.h"

using niftest::SceneFile;

namespace
{
// controller drives target from interpolator over keys from 0 to 1.
template <class Controller> void Drive(Controller* controller, NiObjectNET* target, NiInterpolator* interpolator)
{
    controller->SetTarget(target);
    controller->SetInterpolatorAt(interpolator, 0);
    // The range must contain the times passed to Update. Most tests use 0.5, the middle, so a
    // constant interpolator yields its value there without any clamping of time.
    controller->SetLoKeyTime(0.0f);
    controller->SetHiKeyTime(1.0f);
}
} // namespace

// Runs each selector on a fresh material, so the revision counted for one case cannot include the
// write of another.
TEST(NiSceneControllerTest, MaterialColoursClampAndSelect)
{
    struct Case
    {
        std::uint16_t field;
        // Null marks a selector that names no colour; the loop uses it to choose between the two
        // sets of expectations.
        const char* name;
    };
    // Selectors 0 to 3 each pick one colour. 4 is the first value past the end and 7 lies further
    // out; both must be ignored.
    const Case cases[] = {{0, "AMB"}, {1, "DIFF"}, {2, "SPEC"}, {3, "SELF_ILLUM"}, {4, nullptr}, {7, nullptr}};
    for (const Case& c : cases)
    {
        NiRefPtr<NiMaterialProperty> material = new NiMaterialProperty;
        NiRefPtr<NiMaterialColorController> controller = new NiMaterialColorController;
        controller->SetColorField(c.field);
        // One component is above 1, one below 0 and one in range, so (1.5, -0.2, 0.3) must arrive
        // as (1, 0, 0.3).
        Drive(controller.Get(), material, new NiPoint3Interpolator(NiPoint3(1.5f, -0.2f, 0.3f)));
        // Taken after the set-up and before Update, so that the difference checked below counts
        // the controller's write alone.
        const std::uint32_t revision = material->GetRevisionID();
        controller->Update(0.5f);
        if (c.name)
            EXPECT_STREQ(c.name, controller->ControllerName());
        else
            EXPECT_EQ(nullptr, controller->ControllerName());
        // The order matches the selector values, which lets c.field index the array. Selectors 4
        // and 7 would run past its end, but they leave the loop through the continue before it is
        // indexed.
        const NiColor* colors[] = {&material->GetAmbientColor(), &material->GetDiffuseColor(),
                                   &material->GetSpecularColor(), &material->GetEmittance()};
        // The 9s show whether the read writes its argument: a selector without a colour must
        // replace them with 0, not leave them.
        NiPoint3 read(9, 9, 9);
        controller->ReadTargetValue(read);
        if (!c.name)
        {
            EXPECT_EQ(revision, material->GetRevisionID());
            EXPECT_EQ(NiPoint3(0, 0, 0), read);
            continue;
        }
        EXPECT_EQ(NiColor(1.0f, 0.0f, 0.3f), *colors[c.field]) << c.name;
        // One changed colour raises the revision by exactly one, even though two of its components
        // were clamped.
        EXPECT_EQ(revision + 1, material->GetRevisionID());
        EXPECT_EQ(NiPoint3(1.0f, 0.0f, 0.3f), read);
    }
}

TEST(NiSceneControllerTest, LightColourModes)
{
    for (const bool ambient : {true, false})
    {
        // A new light for each mode keeps the colours written in ambient mode out of the diffuse
        // case.
        NiRefPtr<NiPointLight> light = new NiPointLight;
        NiRefPtr<NiLightColorController> controller = new NiLightColorController;
        controller->SetAmbient(ambient);
        // The green part of 2.0 is over the limit and must arrive as 1.0; the other two parts pass
        // unchanged.
        Drive(controller.Get(), light, new NiPoint3Interpolator(NiPoint3(0.5f, 2.0f, 0.25f)));
        const std::uint32_t revision = light->GetRevisionID();
        controller->Update(0.5f);
        const NiColor color(0.5f, 1.0f, 0.25f);
        const NiColor black(0, 0, 0);
        EXPECT_STREQ(ambient ? "Ambient" : "Diffuse", controller->ControllerName());
        // The mode decides which colours carry the value, and the rest are set to black. Ambient
        // mode gives ambient (0.5, 1, 0.25) with black diffuse and specular; the other mode swaps
        // that round, with diffuse and specular sharing the value.
        EXPECT_EQ(ambient ? color : black, light->GetAmbientColor());
        EXPECT_EQ(ambient ? black : color, light->GetDiffuseColor());
        EXPECT_EQ(ambient ? black : color, light->GetSpecularColor());
        // All three colours are written in both modes, black ones included, and each write adds
        // one to the revision.
        EXPECT_EQ(revision + 3, light->GetRevisionID());
    }
    // A target that is not a light is left alone.
    NiRefPtr<NiLightColorController> controller = new NiLightColorController;
    NiRefPtr<NiNode> node = new NiNode;
    EXPECT_FALSE(controller->AcceptsInterpTarget(node));
}

TEST(NiSceneControllerTest, VisibilityAlphaAndExtraData)
{
    NiRefPtr<NiNode> node = new NiNode;
    NiRefPtr<NiVisController> vis = new NiVisController;
    // The value means visible while the node stores culled, so false has to turn culling on, and
    // reading back has to invert it again.
    Drive(vis.Get(), node, new NiBoolInterpolator(false));
    vis->Update(0.5f);
    EXPECT_TRUE(node->GetAppCulled());
    // Starts as the opposite of the expected result, so a read that wrote nothing would fail the
    // check.
    bool visible = true;
    vis->ReadTargetValue(visible);
    EXPECT_FALSE(visible);

    NiRefPtr<NiMaterialProperty> material = new NiMaterialProperty;
    NiRefPtr<NiAlphaController> alpha = new NiAlphaController;
    Drive(alpha.Get(), material, new NiFloatInterpolator(0.25f));
    alpha->Update(0.5f);
    EXPECT_EQ(0.25f, material->GetAlpha());

    const float values[] = {1, 2, 3};
    // The plain pointer is read again at the end of the test, long after the node received the
    // object, so it relies on the node still holding it.
    auto* floats = new NiFloatsExtraData;
    floats->SetArray(3, values);
    node->AddExtraData("weights", floats);
    node->AddExtraData("speed", new NiFloatExtraData(1.0f));
    node->AddExtraData("tint", new NiColorExtraData);

    NiRefPtr<NiFloatExtraDataController> speed = new NiFloatExtraDataController;
    // The controller finds its value by name among the node's extra data. The name must match the
    // one given to AddExtraData.
    speed->SetDataName("speed");
    Drive(speed.Get(), node, new NiFloatInterpolator(4.0f));
    speed->Update(0.5f);
    EXPECT_EQ(4.0f, static_cast<NiFloatExtraData*>(node->FindExtraData("speed"))->GetValue());
    NiRefPtr<NiBlendInterpolator> blend = speed->MakeBlendInterpolator(0, true, false, 0, 2);
    // The blend interpolator must be of exactly the class that fits the controller's value type; a
    // derived or more general class would fail this test.
    EXPECT_TRUE(NiIsExactly(NiBlendFloatInterpolator::ms_kClassInfo, blend));

    NiRefPtr<NiColorExtraDataController> tint = new NiColorExtraDataController;
    tint->SetDataName("tint");
    Drive(tint.Get(), node, new NiColorInterpolator(NiColorA(0.1f, 0.2f, 0.3f, 0.4f)));
    tint->Update(0.5f);
    EXPECT_EQ(NiColorA(0.1f, 0.2f, 0.3f, 0.4f), static_cast<NiColorExtraData*>(node->FindExtraData("tint"))->GetValue());
    blend = tint->MakeBlendInterpolator(0, true, false, 0, 2);
    EXPECT_TRUE(NiIsExactly(NiBlendColorInterpolator::ms_kClassInfo, blend));

    // Index -1 and an index past the array change nothing and read 0.
    NiRefPtr<NiFloatsExtraDataController> weights = new NiFloatsExtraDataController;
    weights->SetDataName("weights");
    Drive(weights.Get(), node, new NiFloatInterpolator(7.0f));
    // Index 1 comes last because the name checked after the loop, weights[1], is built from the
    // index still set then.
    for (const std::int32_t index : {-1, 3, 1})
    {
        weights->SetFloatsExtraDataIndex(index);
        // The indices -1, 3 and 1 give the times 0.1, 0.5 and 0.3, so no pass repeats an earlier
        // time and all of them stay inside the key range.
        weights->Update(0.2f + 0.1f * static_cast<float>(index));
        float read = -5.0f;
        weights->ReadTargetValue(read);
        // The preset -5 must be overwritten in every case: with 7 for the valid index and with 0
        // for the two outside the array of three.
        EXPECT_EQ(index == 1 ? 7.0f : 0.0f, read) << index;
    }
    // The neighbours of element 1 keep their first values, which shows that the two bad indices
    // did not spill into the array.
    EXPECT_EQ(1.0f, floats->GetValue(0));
    EXPECT_EQ(7.0f, floats->GetValue(1));
    EXPECT_EQ(3.0f, floats->GetValue(2));
    EXPECT_STREQ("weights[1]", weights->ControllerName());
}

// Mixes controllers with and without an interpolator, so an empty interpolator link is saved and
// loaded as well as a filled one.
TEST(NiSceneControllerTest, ValueControllersSaveAndLoad)
{
    auto* material = new NiMaterialColorController;
    material->SetColorField(2);
    material->SetInterpolatorAt(new NiPoint3Interpolator(NiPoint3(1, 2, 3)), 0);
    auto* light = new NiLightColorController;
    light->SetAmbient(true);
    auto* floats = new NiFloatsExtraDataController;
    floats->SetDataName("weights");
    floats->SetFloatsExtraDataIndex(2);
    auto* speed = new NiFloatExtraDataController;
    speed->SetDataName("speed");
    auto* tint = new NiColorExtraDataController;
    tint->SetInterpolatorAt(new NiColorInterpolator(NiColorA(1, 0, 0, 1)), 0);
    auto* vis = new NiVisController;
    vis->SetInterpolatorAt(new NiBoolInterpolator(true), 0);
    // The vector takes references to the plain pointers created above and keeps the controllers
    // alive to the end of the test, where material is used once more.
    std::vector<NiRefPtr<NiTimeController>> controllers = {material, light, floats, speed,
                                                           tint,     vis,   new NiAlphaController};
    for (NiTimeController* controller : controllers)
    {
        animtest::ExpectRoundTrip(controller);
        NiRefPtr<NiObject> clone = controller->Clone();
        EXPECT_TRUE(clone->IsEqual(controller)) << controller->GetTypeRecord()->GetName();
    }
    animtest::ExpectDamageHandled(niftest::SaveToBytes(material));
}

TEST(NiSceneControllerTest, OldMaterialColourTakesItsFieldFromTheFlags)
{
    // 10.0.1.0: the selector (2, specular) sits in the stored controller flags from bit 4
    // (bit 5 once the play-backwards bit is made room for), and the keys hang off the
    // controller.
    SceneFile file(0x0A000100, {"NiMaterialColorController", "NiPosData"});
    // 0x000C | (2 << 4) is 0x002C. Loading must take the 2 out of these flags as the colour
    // selector. Link(1) points at the second block, the position data.
    animtest::OldController(file, -1, -1, 0x000C | (2 << 4)).Link(1);
    // A single linear key: time 0, value (0.5, 0.25, 1).
    file.Raw().U32(0).U32(1).U32(LINKEY).F32(0).F32(0.5f).F32(0.25f).F32(1);
    NiRefPtr<NiObject> loaded = animtest::LoadTop(file.Finish({0}).Bytes());
    ASSERT_TRUE(loaded);
    auto* controller = static_cast<NiMaterialColorController*>(loaded.Get());
    EXPECT_EQ(2, controller->GetColorField());
    EXPECT_STREQ("SPEC", controller->ControllerName());
    NiPoint3 value;
    // The old controller refers to key data directly, so loading has to create an interpolator
    // from those keys. Evaluating it at the key's own time must return the stored value exactly.
    ASSERT_TRUE(controller->InterpolatorAt(0));
    ASSERT_TRUE(controller->InterpolatorAt(0)->EvaluatePoint3(0.0f, nullptr, value));
    EXPECT_EQ(NiPoint3(0.5f, 0.25f, 1.0f), value);
}

TEST(NiSceneControllerTest, FlipSelectsTextures)
{
    NiRefPtr<NiTexturingProperty> property = new NiTexturingProperty;
    property->SetMap(NiTexturingProperty::BASE_INDEX, new NiTexturingProperty::Map(nullptr, 0));
    property->SetShaderTexture(1, new NiTexturingProperty::ShaderMap);
    std::vector<NiRefPtr<NiSourceTexture>> textures;
    // Four separate objects with equal content. The checks compare pointers, so identical pixels
    // do not matter.
    for (int i = 0; i < 4; ++i)
        textures.push_back(NiSourceTexture::Create(new NiPixelData(1, 1, NiPixelLayout::Rgba8888, 1)));

    struct Case
    {
        float value;
        std::uint32_t index;
    };
    // The value is cut to a whole index, but one just short of the next whole number moves up:
    // 2.995 gives 3 and 2.98 gives 2. 7.5 gives 3, which is 7 modulo 4. A negative value loses its
    // sign, so -3 gives 3, where a mathematical modulo would give 1, and -0.5 gives 0.
    const Case cases[] = {{2.995f, 3}, {2.98f, 2}, {7.5f, 3}, {-3.0f, 3}, {0.0f, 0}, {-0.5f, 0}};
    // The same cases run on the base map and on shader map 1, which the controller addresses as
    // 1025.
    for (const std::uint32_t affected : {std::uint32_t{NiTexturingProperty::BASE_INDEX}, 1025u})
    {
        for (const Case& c : cases)
        {
            // The controller is new for each case but the property is shared, so the map still
            // shows the previous case's texture until Update replaces it.
            NiRefPtr<NiFlipController> flip = new NiFlipController;
            flip->SetAffectedMap(affected);
            for (std::uint32_t i = 0; i < textures.size(); ++i)
                flip->SetTextureAt(i, textures[i]);
            Drive(flip.Get(), property, new NiFloatInterpolator(c.value));
            flip->Update(0.5f);
            EXPECT_EQ(c.index, flip->GetIndex()) << c.value;
            NiTexturingProperty::Map* map =
                affected == 1025u ? property->GetShaderMap(1) : property->GetMap(NiTexturingProperty::BASE_INDEX);
            EXPECT_EQ(textures[c.index].Get(), map->GetTexture()) << c.value;
        }
    }
    NiRefPtr<NiFlipController> flip = new NiFlipController;
    flip->SetAffectedMap(1025);
    EXPECT_STREQ("1025", flip->ControllerName());
    NiRefPtr<NiBlendInterpolator> blend = flip->MakeBlendInterpolator(0, true, false, 0, 2);
    // The values are texture indices, so averaging them makes no sense: an even mix of 0 and 2
    // would show texture 1, which neither input asked for. The blend therefore takes the input
    // with the highest weight.
    EXPECT_TRUE(blend->GetOnlyUseHighestWeight());
    // Without textures nothing is selected.
    Drive(flip.Get(), property, new NiFloatInterpolator(1.0f));
    flip->Update(0.5f);
    EXPECT_EQ(0u, flip->GetIndex());

    NiRefPtr<NiFlipController> saved = new NiFlipController;
    saved->SetAffectedMap(1025);
    // Slot 0 is skipped on purpose. The loaded controller must still count two textures, so the
    // empty slot has to be stored to keep texture 1 at its index.
    saved->SetTextureAt(1, textures[1]);
    saved->SetInterpolatorAt(new NiFloatInterpolator(1.0f), 0);
    NiRefPtr<NiObject> loaded = animtest::ExpectRoundTrip(saved);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(2u, static_cast<NiFlipController*>(loaded.Get())->GetTextureCount());
}

TEST(NiSceneControllerTest, OldFlipBuildsStepKeys)
{
    // 10.0.1.0: start 1, a quarter second per texture, three textures (left unlinked).
    SceneFile file(0x0A000100, {"NiFlipController"});
    animtest::OldController(file, -1, -1).U32(0).F32(1.0f).F32(0.25f).U32(3).Link(-1).Link(-1).Link(-1);
    NiRefPtr<NiObject> loaded = animtest::LoadTop(file.Finish({0}).Bytes());
    ASSERT_TRUE(loaded);
    auto* flip = static_cast<NiFlipController*>(loaded.Get());
    EXPECT_EQ(1.0f, flip->GetLoKeyTime());
    // The end is the start plus one step per texture: 1 + 3 x 0.25 = 1.75. Unlinked textures count
    // too.
    EXPECT_EQ(1.75f, flip->GetHiKeyTime());
    EXPECT_EQ(3u, flip->GetTextureCount());
    float value = -1.0f;
    NiInterpolator* keys = flip->InterpolatorAt(0);
    ASSERT_TRUE(keys);
    // The steps begin at 1.0, 1.25 and 1.5 with the values 0, 1 and 2. 1.3 therefore gives a plain
    // 1 with no blend towards 2, and the last step holds up to the end at 1.75.
    for (const auto& [time, expected] : {std::pair{1.1f, 0.0f}, {1.3f, 1.0f}, {1.6f, 2.0f}, {1.75f, 2.0f}})
    {
        ASSERT_TRUE(keys->EvaluateFloat(time, nullptr, value));
        EXPECT_EQ(expected, value) << time;
    }
}

TEST(NiSceneControllerTest, TextureTransformsOneMap)
{
    NiRefPtr<NiTexturingProperty> property = new NiTexturingProperty;
    property->SetMap(NiTexturingProperty::BASE_INDEX, new NiTexturingProperty::Map(nullptr, 0));
    struct Case
    {
        std::uint32_t operation;
        const char* name;
    };
    const Case cases[] = {{0, "0-0-TT_TRANSLATE_U"}, {1, "0-0-TT_TRANSLATE_V"}, {2, "0-0-TT_ROTATE"},
                          {3, "0-0-TT_SCALE_U"},     {4, "0-0-TT_SCALE_V"}};
    // Five controllers in turn work on the same map, each changing one part of its transform. The
    // values differ (0.75, 1.75 up to 4.75), so a part written to the wrong place shows up below.
    for (const Case& c : cases)
    {
        NiRefPtr<NiTextureTransformController> controller = new NiTextureTransformController;
        controller->SetAffectedMap(false, NiTexturingProperty::BASE_INDEX);
        controller->SetOperation(c.operation);
        Drive(controller.Get(), property, new NiFloatInterpolator(0.75f + static_cast<float>(c.operation)));
        controller->Update(0.5f);
        EXPECT_STREQ(c.name, controller->ControllerName());
        float read = 0.0f;
        controller->ReadTargetValue(read);
        EXPECT_EQ(0.75f + static_cast<float>(c.operation), read) << c.name;
    }
    // All five parts went into the one transform the first update attached.
    const NiTexMapTransform* transform = property->GetMap(NiTexturingProperty::BASE_INDEX)->GetTextureTransform();
    ASSERT_TRUE(transform);
    EXPECT_EQ(0.75f, transform->m_kTranslate.u);
    EXPECT_EQ(1.75f, transform->m_kTranslate.v);
    EXPECT_EQ(2.75f, transform->m_fRotate);
    EXPECT_EQ(3.75f, transform->m_kScale.u);
    EXPECT_EQ(4.75f, transform->m_kScale.v);
    // None of the five operations sets the centre, so it must still have the value the new
    // transform started with.
    EXPECT_EQ(0.5f, transform->m_kCenter.u);

    // A missing map writes nothing.
    NiRefPtr<NiTextureTransformController> shader = new NiTextureTransformController;
    shader->SetAffectedMap(true, 3);
    Drive(shader.Get(), property, new NiFloatInterpolator(1.0f));
    shader->Update(0.5f);
    float read = 9.0f;
    shader->ReadTargetValue(read);
    // With no map to read from, the argument keeps its old value. This differs from the material
    // colour controller, whose read gives 0 when nothing is selected.
    EXPECT_EQ(9.0f, read);
    NiRefPtr<NiTextureTransformController> saved = new NiTextureTransformController;
    saved->SetAffectedMap(true, 3);
    saved->SetOperation(NiTextureTransformController::TT_ROTATE);
    animtest::ExpectRoundTrip(saved);
}

namespace
{
// Tiling keys of one channel: value at time 0 and 1.
NiUVData* Tiling(NiUVData::Channel channel, float from, float to)
{
    auto* data = new NiUVData;
    // The keys are linear, so the tiling at time 0.5 is the mean of from and to. Channels that get
    // no keys here stay empty.
    data->ReplaceKeys(channel, animtest::MakeKeys<NiFloatKey>(KEY_FLOAT, LINKEY, {{{0.0f}, from}, {{1.0f}, to}}), 2,
                      LINKEY);
    return data;
}

// A one-set geometry with u = v = the given coordinates.
NiRefPtr<NiTriShape> Strip(const std::vector<float>& coordinates)
{
    const auto count = static_cast<std::uint16_t>(coordinates.size());
    // Both arrays are passed on to the geometry data and not freed here. Each must hold count
    // entries, one per vertex.
    auto* positions = new NiPoint3[count];
    auto* uvs = new NiFloatPair[count];
    for (std::uint16_t i = 0; i < count; ++i)
        uvs[i] = NiFloatPair(coordinates[i], coordinates[i]);
    return new NiTriShape(new NiTriShapeData(count, positions, nullptr, nullptr, uvs, 1, 0, 0, nullptr));
}
} // namespace

// Tiling scales about 0.5 and edits the stored coordinates, so each step has to be measured
// against the tiling applied before it.
TEST(NiSceneControllerTest, UVTilingScalesAboutTheCentre)
{
    NiRefPtr<NiTriShape> shape = Strip({0.25f, 0.5f});
    NiRefPtr<NiUVController> controller = new NiUVController;
    controller->SetUVData(Tiling(NiUVData::U_TILING, 1.0f, 3.0f));
    // No key range is set by hand: SetUVData takes 0 and 1 from the first and last key.
    EXPECT_EQ(0.0f, controller->GetLoKeyTime());
    EXPECT_EQ(1.0f, controller->GetHiKeyTime());
    controller->SetTarget(shape);
    // Nothing pending yet.
    EXPECT_FALSE(controller->UpdateBeforeDraw());
    controller->Update(0.5f);
    ASSERT_TRUE(controller->UpdateBeforeDraw());
    const NiFloatPair* uv = shape->GetModelData()->GetTextures();
    // Halfway between 1 and 3 the tiling is 2: 0.25 becomes (0.25 - 0.5) x 2 + 0.5 = 0, while 0.5
    // is the centre and stays put.
    EXPECT_FLOAT_EQ(0.0f, uv[0].u);
    EXPECT_FLOAT_EQ(0.5f, uv[1].u);
    // V has no keys: tiling 1, offset 0, unchanged.
    EXPECT_FLOAT_EQ(0.25f, uv[0].v);
    // Back to tiling 1 undoes the change.
    controller->Update(0.0f);
    ASSERT_TRUE(controller->UpdateBeforeDraw());
    // The step from tiling 2 to 1 scales by one half: (0 - 0.5) x 0.5 + 0.5 = 0.25. The pointer uv
    // is not fetched again, so the coordinates must be edited in place.
    EXPECT_FLOAT_EQ(0.25f, uv[0].u);

    // A texture set the geometry lacks keeps the change pending.
    controller->SetTextureSet(1);
    controller->Update(0.25f);
    EXPECT_FALSE(controller->UpdateBeforeDraw());
}

TEST(NiSceneControllerTest, UVTilingOfZeroKeepsTheCoordinates)
{
    NiRefPtr<NiTriShape> shape = Strip({0.25f, 0.75f});
    NiRefPtr<NiUVController> controller = new NiUVController;
    controller->SetUVData(Tiling(NiUVData::U_TILING, 0.0f, 2.0f));
    controller->SetTarget(shape);
    controller->Update(0.0f);
    // Returns true although no coordinate moves. Applying a tiling of 0 would collapse every
    // coordinate to 0.5, and no later factor could spread them out again.
    ASSERT_TRUE(controller->UpdateBeforeDraw());
    const NiFloatPair* uv = shape->GetModelData()->GetTextures();
    EXPECT_EQ(0.25f, uv[0].u);
    EXPECT_EQ(0.75f, uv[1].u);
    // Later tilings still work from the last applied one.
    controller->Update(1.0f);
    ASSERT_TRUE(controller->UpdateBeforeDraw());
    // The tiling is now 2 and the last one applied is still 1, as the 0 was not used: 0.25 becomes
    // (0.25 - 0.5) x 2 + 0.5 = 0, and 0.75 becomes 1.
    EXPECT_FLOAT_EQ(0.0f, uv[0].u);
    EXPECT_FLOAT_EQ(1.0f, uv[1].u);

    NiRefPtr<NiUVController> saved = new NiUVController;
    saved->SetUVData(Tiling(NiUVData::V_TILING, 1.0f, 2.0f));
    saved->SetTextureSet(1);
    animtest::ExpectRoundTrip(saved);
}

namespace
{
// Targets of two vertices each: target t moves vertex v to (t + 1, v, 0) x scale.
NiMorphData* Morphs(std::uint32_t targets, std::uint32_t vertices, bool relative)
{
    auto* data = new NiMorphData;
    // Must come before the vertices are filled in, as it sets how many targets and vertices there
    // are to write to.
    data->SetTargets(targets, vertices);
    data->SetRelativeTargets(relative);
    for (std::uint32_t t = 0; t < targets; ++t)
    {
        for (std::uint32_t v = 0; v < vertices; ++v)
            data->GetTargetVerts(t)[v] = NiPoint3(static_cast<float>(t + 1), static_cast<float>(v), 0.0f);
    }
    data->SetTargetName(0, "Base");
    if (targets > 1)
        data->SetTargetName(1, "Smile");
    return data;
}
} // namespace

TEST(NiSceneControllerTest, MorphWeightsAndTargets)
{
    struct Case
    {
        const char* name;
        bool relative;
        float first;
        float second;
        float x;
    };
    // x of a vertex: 1 x weight 0 + 2 x weight 1.
    const Case cases[] = {
        {"relative base weighs 1", true, 0.25f, 1.0f, 3.0f},
        {"absolute base as keyed", false, 0.25f, 1.0f, 2.25f},
        {"negligible weight", false, 0.0005f, 0.0f, 0.0f},
        {"small negative weight counts", false, -0.001f, 0.0f, -0.001f},
    };
    for (const Case& c : cases)
    {
        // The geometry has three vertices, the morph data two: only two are morphed.
        NiRefPtr<NiTriShape> shape = Strip({0, 0, 0});
        // A marker on the vertex the morph data does not cover; it must come through unchanged.
        shape->GetModelData()->GetVertices()[2] = NiPoint3(7, 7, 7);
        NiRefPtr<NiGeomMorpherController> morpher = new NiGeomMorpherController;
        // The morph data comes before the interpolators because its targets determine how many
        // there are, one per target.
        morpher->SetMorphData(Morphs(2, 2, c.relative));
        morpher->SetInterpolatorAt(new NiFloatInterpolator(c.first), 0);
        morpher->SetInterpolatorAt(new NiFloatInterpolator(c.second), 1);
        morpher->SetTarget(shape);
        morpher->SetLoKeyTime(0.0f);
        morpher->SetHiKeyTime(1.0f);
        morpher->Update(0.5f);
        ASSERT_TRUE(morpher->UpdateBeforeDraw()) << c.name;
        // The first call uses up the pending change, so a second one without an Update in between
        // has nothing to do.
        EXPECT_FALSE(morpher->UpdateBeforeDraw()) << c.name;
        const NiPoint3* vertices = shape->GetModelData()->GetVertices();
        EXPECT_FLOAT_EQ(c.x, vertices[0].x) << c.name;
        EXPECT_EQ(NiPoint3(7, 7, 7), vertices[2]) << c.name;
    }

    NiRefPtr<NiGeomMorpherController> morpher = new NiGeomMorpherController;
    morpher->SetMorphData(Morphs(2, 2, false));
    EXPECT_EQ(2, morpher->InterpolatorCount());
    // Target names are matched without regard to case: sMILE finds Smile, the target at index 1.
    // Unknown and null names both give INVALID_INDEX.
    EXPECT_EQ(1, morpher->InterpolatorIndexByName("sMILE"));
    EXPECT_EQ(NiInterpController::INVALID_INDEX, morpher->InterpolatorIndexByName("frown"));
    EXPECT_EQ(NiInterpController::INVALID_INDEX, morpher->InterpolatorIndexByName(nullptr));
    NiRefPtr<NiNode> node = new NiNode;
    morpher->SetTarget(node);
    // A plain node has no vertices to morph, so it is refused and the target stays null.
    EXPECT_EQ(nullptr, morpher->GetTarget());

    // Only target 1 gets an interpolator, so the round trip also covers an empty place in the
    // list.
    morpher->SetInterpolatorAt(new NiFloatInterpolator(0.5f), 1);
    morpher->SetMorphFlags(NiGeomMorpherController::UPDATE_NORMALS_MASK);
    morpher->SetAlwaysUpdate(true);
    animtest::ExpectRoundTrip(morpher);
    NiRefPtr<NiObject> clone = morpher->Clone();
    EXPECT_TRUE(clone->IsEqual(morpher));
    // The clone must own a copy of the interpolator. Sharing it would pass the equality check
    // above, but a change to one controller would then show in the other.
    EXPECT_NE(morpher->InterpolatorAt(1), static_cast<NiGeomMorpherController*>(clone.Get())->InterpolatorAt(1));
}
