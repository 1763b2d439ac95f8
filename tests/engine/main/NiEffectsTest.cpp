/*
 * Checks lights and texture effects, and the line and particle geometry that receives them, on
 * objects built in memory or loaded from small hand-written byte streams. Effects are attached to
 * a node, RefreshEffects gathers them into effect states for the geometry below, and Entries
 * flattens a state's linked lists so their order can be compared. Transform tests set local values
 * first and read world values after Update. Stream tests load, compare with IsEqual and save
 * again, so that fields and bytes both have to agree.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GeometryTestSupport.h"
#include "NifTestSupport.h"
#include "engine/main/NiAmbientLight.h"
#include "engine/main/NiDirectionalLight.h"
#include "engine/main/NiDynamicEffectState.h"
#include "engine/main/NiLines.h"
#include "engine/main/NiLinesData.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiParticleMeshes.h"
#include "engine/main/NiParticleMeshesData.h"
#include "engine/main/NiParticles.h"
#include "engine/main/NiParticlesData.h"
#include "engine/main/NiPointLight.h"
#include "engine/main/NiRotQuat.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiSpotLight.h"
#include "engine/main/NiTextureEffect.h"
#include "engine/main/NiTriShape.h"

namespace nieffectstest
{
using geomtest::Load;
using geomtest::Near;
using geomtest::NewArray;
using niftest::SceneFile;

namespace
{
// Walks the linked list in its own order, so a comparison checks the order as well as the members.
// A null head gives an empty vector. The pointers are borrowed: the caller's references keep the
// effects alive.
std::vector<NiDynamicEffect*> Entries(const NiDynamicEffectState::Item* item)
{
    std::vector<NiDynamicEffect*> effects;
    for (; item; item = item->m_pkNext)
        effects.push_back(item->m_pkEffect);
    return effects;
}

// The mode is set before the effect is handed out because the effect state picks a list by mode at
// the moment the effect is added.
NiRefPtr<NiTextureEffect> TextureEffect(std::uint32_t mode)
{
    NiRefPtr<NiTextureEffect> effect = new NiTextureEffect;
    effect->SetTextureMode(mode);
    return effect;
}

// A point light block with the switch byte written only where the version has it.
niftest::NifBuilder PointLightFile(std::uint32_t version, bool on)
{
    // The switch byte sits before the floats, so a reader that wrongly takes or skips it shifts
    // the rest of the block by one byte. The dimmer of 0.5 and the linear attenuation of 1 would
    // then come out wrong, which is how the test notices.
    SceneFile file(version, {"NiPointLight"});
    file.Named("lamp").SceneObject({});
    if (version >= 0x0A010066)
        file.Raw().U8(on ? 1 : 0);
    file.Raw().U32(0);
    file.Raw().F32(0.5f).F32(1).F32(1).F32(1).F32(1).F32(1).F32(1).F32(1).F32(1).F32(1);
    // The middle value is the one read back as the linear attenuation.
    file.Raw().F32(0).F32(1).F32(0);
    return file.Finish({0});
}

// Particle data of four particles in the given version: radius 2 (one value before
// 10.0.1.13), no sizes, rotations absent.
niftest::NifBuilder ParticleFile(std::uint32_t version, const char* className)
{
    SceneFile file(version, {className});
    file.Block(className);
    // 0x4000 marks the data as STATIC in the file. The loader keeps that for newer files and
    // overrides it for older ones.
    geomtest::WriteGeometryData(file.Raw(), version, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, {},
                                0x4000);
    if (version >= 0x0A00010D)
        file.Raw().U8(1).F32(2).F32(2).F32(2).F32(2);
    else
        file.Raw().F32(2);
    // Three of the four particles are active, so a reader that mixes up the active count and the
    // vertex count is caught. The two zero bytes say that sizes and rotations are absent.
    file.Raw().U16(3).U8(0).U8(0);
    return file.Finish({0});
}
} // namespace

TEST(NiEffectsTest, StatesOrderLightsAndSortTextureEffectsByMode)
{
    NiRefPtr<NiPointLight> a = new NiPointLight;
    NiRefPtr<NiSpotLight> b = new NiSpotLight;
    NiRefPtr<NiAmbientLight> c = new NiAmbientLight;
    NiRefPtr<NiDynamicEffectState> state = new NiDynamicEffectState;
    // The ambient light goes in first and the spot light twice. The expected list a, b, c shows
    // that the ambient light is kept behind the others, that point and spot keep their order of
    // adding, and that a repeated add is dropped.
    state->AddEffect(c);
    state->AddEffect(a);
    state->AddEffect(b);
    state->AddEffect(b);
    EXPECT_EQ((std::vector<NiDynamicEffect*>{a, b, c}), Entries(state->GetLightList()));
    // Lights alone do not count as texture effects.
    EXPECT_FALSE(state->HasTextureEffects());

    NiRefPtr<NiTextureEffect> projected = TextureEffect(NiTextureEffect::PROJECTED_LIGHT);
    NiRefPtr<NiTextureEffect> shadow = TextureEffect(NiTextureEffect::PROJECTED_SHADOW);
    NiRefPtr<NiTextureEffect> environment = TextureEffect(NiTextureEffect::ENVIRONMENT_MAP);
    NiRefPtr<NiTextureEffect> fog = TextureEffect(NiTextureEffect::FOG_MAP);
    for (NiTextureEffect* effect : {projected.Get(), shadow.Get(), environment.Get(), fog.Get()})
        state->AddEffect(effect);
    EXPECT_EQ(std::vector<NiDynamicEffect*>{projected}, Entries(state->GetProjectedLightList()));
    EXPECT_EQ(std::vector<NiDynamicEffect*>{shadow}, Entries(state->GetProjectedShadowList()));
    EXPECT_EQ(environment.Get(), state->GetEnvironmentMap());
    // Still three: the texture effects went to their own places and not into the light list.
    EXPECT_EQ(3u, Entries(state->GetLightList()).size());
    // Fog is left for last to show that it alone keeps HasTextureEffects true. The answer turns
    // false once the fourth effect is gone.
    for (NiDynamicEffect* effect : {projected.Get(), shadow.Get(), environment.Get()})
        state->RemoveEffect(effect);
    EXPECT_TRUE(state->HasTextureEffects());
    state->RemoveEffect(fog);
    EXPECT_FALSE(state->HasTextureEffects());
}

TEST(NiEffectsTest, WorldUpdatesMoveDirectionsProjectionsAndRevisions)
{
    NiRotMatrix turn;
    turn.SetRotationZ(0.5f);
    NiRefPtr<NiPointLight> point = new NiPointLight;
    NiRefPtr<NiSpotLight> spot = new NiSpotLight;
    NiRefPtr<NiDirectionalLight> sun = new NiDirectionalLight;
    NiRefPtr<NiTextureEffect> sphere = TextureEffect(NiTextureEffect::ENVIRONMENT_MAP);
    sphere->SetTextureCoordGen(NiTextureEffect::SPHERE_MAP);
    // Deliberately far from the identity, so that it would show in the world projection checked
    // below if a sphere map used it.
    sphere->SetModelProjectionMatrix(NiRotMatrix(2, 3, 4, 5, 6, 7, 8, 9, 1));
    NiRefPtr<NiTextureEffect> parallel = TextureEffect(NiTextureEffect::PROJECTED_LIGHT);
    parallel->SetModelProjectionTranslation(NiPoint3(1, 1, 1));
    // The model plane is z = 1, with its normal along Z. The turn about Z leaves that normal
    // alone, so the world plane differs in its constant alone.
    parallel->SetModelClippingPlane(NiPlaneEq(NiPoint3(0, 0, 1), NiPoint3(0, 0, 1)));
    for (NiAVObject* object : std::vector<NiAVObject*>{point, spot, sun, sphere, parallel})
    {
        object->SetRotate(turn);
        object->SetTranslate(NiPoint3(0, 0, 4));
        object->SetScale(2.0f);
        // The world direction, projection and clipping plane are derived here from the values set
        // above, so the setters have to come first.
        object->Update(0.0f);
    }
    EXPECT_EQ(2u, point->GetRevisionID());
    // After the same single Update the spot light is one revision ahead of the point light, the
    // sun and the sphere map.
    EXPECT_EQ(3u, spot->GetRevisionID());
    EXPECT_EQ(2u, sun->GetRevisionID());
    EXPECT_EQ(2u, sphere->GetRevisionID());
    // The world direction is the first column of the world rotation, which is the light's own X
    // axis after the turn. It stays of unit length although the object is scaled by 2.
    EXPECT_TRUE(Near(turn.GetColumn(0), spot->GetWorldDirection()));
    EXPECT_TRUE(Near(turn.GetColumn(0), sun->GetWorldDirection()));

    // A sphere map ignores the model projection.
    const NiRotMatrix& p = sphere->GetWorldProjectionMatrix();
    // The rows are half the third column and minus half the second, and the translation is 0.5. A
    // unit vector's components of -1 to 1 thus land in 0 to 1: -1 gives 0 and 1 gives 1 in the
    // first row. The scale of 2 leaves no trace.
    EXPECT_TRUE(Near(turn.GetColumn(2) * 0.5f, p.GetRow(0)));
    EXPECT_TRUE(Near(turn.GetColumn(1) * -0.5f, p.GetRow(1)));
    EXPECT_EQ(NiPoint3::ZERO, p.GetRow(2));
    EXPECT_EQ(NiPoint3(0.5f, 0.5f, 0), sphere->GetWorldProjectionTranslation());

    // A parallel projection maps the world back into the effect's frame.
    const NiPoint3 worldPoint = parallel->GetWorldPlacement().Apply(NiPoint3(1, 2, 3));
    const NiPoint3 projected =
        parallel->GetWorldProjectionMatrix() * worldPoint + parallel->GetWorldProjectionTranslation();
    EXPECT_TRUE(Near(NiPoint3(2, 3, 4), projected));
    EXPECT_TRUE(Near(NiPoint3(0, 0, 1), parallel->GetWorldClippingPlane().m_kNormal));
    // The model plane z = 1 is scaled by 2 and moved by 4 along Z: 2 * 1 + 4 = 6.
    EXPECT_NEAR(6.0f, parallel->GetWorldClippingPlane().m_fConstant, 1e-5f);
}

TEST(NiEffectsTest, AttachingTwiceEntersBothListsOnce)
{
    NiRefPtr<NiNode> node = new NiNode;
    NiRefPtr<NiPointLight> light = new NiPointLight;
    node->AttachEffect(light);
    node->AttachEffect(light);
    // The same link is asked for from the light's side. Node and light each hold a list of the
    // other, and both must stay at one entry whichever side makes the call.
    light->AttachAffectedNode(node);
    EXPECT_EQ(1u, node->GetEffectList().GetSize());
    EXPECT_EQ(1u, light->GetAffectedNodeList().GetSize());
    // Detaching from the light's side has to clear the node's list too, or the node would keep an
    // effect that no longer names it.
    light->DetachAllAffectedNodes();
    EXPECT_TRUE(node->GetEffectList().IsEmpty());
}

TEST(NiEffectsTest, LightsStreamWithTheirSwitchFromItsVersion)
{
    for (const auto& [version, on, expected] :
         {std::tuple{0x0A010065u, false, true}, std::tuple{0x0A010066u, false, false},
          std::tuple{0x0A010066u, true, true}})
    {
        SCOPED_TRACE(version);
        NiSceneStream stream;
        ASSERT_TRUE(Load(stream, PointLightFile(version, on))) << stream.GetErrorText();
        const auto* light = static_cast<NiPointLight*>(stream.GetTopLevelObject(0));
        EXPECT_EQ(expected, light->GetSwitch());
        EXPECT_EQ(0.5f, light->GetDimmer());
        EXPECT_EQ(1.0f, light->GetLinearAttenuation());
    }

    NiRefPtr<NiSpotLight> spot = new NiSpotLight;
    spot->SetSpotAngle(0.75f);
    spot->SetDiffuseColor(NiColor(0.25f, 0.5f, 1));
    NiRefPtr<NiTextureEffect> effect = TextureEffect(NiTextureEffect::FOG_MAP);
    effect->SetTextureCoordGen(NiTextureEffect::DIFFUSE_CUBE_MAP);
    for (NiObject* object : std::vector<NiObject*>{spot, effect})
    {
        // IsEqual compares the loaded fields, and the second save then compares raw bytes, which
        // also catches a difference that IsEqual does not look at. The clone has to pass the same
        // comparison without going through a stream.
        const std::vector<std::uint8_t> bytes = niftest::SaveToBytes(object);
        NiSceneStream stream;
        ASSERT_TRUE(stream.Load(bytes.data(), bytes.size()));
        EXPECT_TRUE(stream.GetTopLevelObject(0)->IsEqual(object));
        EXPECT_EQ(bytes, niftest::SaveToBytes(stream.GetTopLevelObject(0)));
        NiRefPtr<NiObject> clone = object->Clone();
        EXPECT_TRUE(clone->IsEqual(object));
    }
}

TEST(NiLinesAndParticlesTest, OnlyLightsReachThem)
{
    NiRefPtr<NiNode> node = new NiNode;
    NiRefPtr<NiSpotLight> spot = new NiSpotLight;
    NiRefPtr<NiTextureEffect> environment = TextureEffect(NiTextureEffect::ENVIRONMENT_MAP);
    node->AttachEffect(spot);
    node->AttachEffect(environment);
    NiRefPtr<NiLines> lines = new NiLines(4, NewArray<NiPoint3>({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}),
                                          nullptr, nullptr, 0, 0, nullptr);
    NiRefPtr<NiParticles> particles =
        new NiParticles(new NiParticlesData(2, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
    NiRefPtr<NiTriShape> shape = new NiTriShape;
    node->AttachChild(lines);
    node->AttachChild(particles);
    node->AttachChild(shape);
    // Effect states are built here, after effects and children are attached, and the call is
    // repeated below once the set of effects has changed.
    node->RefreshEffects();
    // The plain shape does see the environment map, so its absence from lines and particles below
    // comes from filtering and not from a failed attachment.
    ASSERT_TRUE(shape->GetEffectState()->HasTextureEffects());
    for (NiGeometry* geometry : std::vector<NiGeometry*>{lines, particles})
    {
        EXPECT_FALSE(geometry->GetEffectState()->HasTextureEffects());
        EXPECT_EQ(std::vector<NiDynamicEffect*>{spot}, Entries(geometry->GetEffectState()->GetLightList()));
    }
    node->DetachEffect(environment);
    node->RefreshEffects();
    // These compare pointers. With no texture effect left there is nothing to filter out, so lines
    // and particles use the very state object that the shape uses.
    EXPECT_EQ(shape->GetEffectState(), lines->GetEffectState());
    EXPECT_EQ(shape->GetEffectState(), particles->GetEffectState());

    const std::uint8_t* flags = static_cast<NiLinesData*>(lines->GetModelData())->GetFlags();
    // No flags were passed in, so the data made its own: a 1 at vertices 0 and 2 starts the
    // segments 0-1 and 2-3.
    EXPECT_EQ((std::vector<std::uint8_t>{1, 0, 1, 0}), std::vector<std::uint8_t>(flags, flags + 4));
    // Particle data stays VOLATILE whatever this update would settle on for other geometry.
    particles->UpdateConsistency(true);
    EXPECT_EQ(NiGeometryData::VOLATILE, particles->GetModelData()->GetConsistency());
}

TEST(NiLinesAndParticlesTest, RemovingParticlesMovesTheLastOne)
{
    std::vector<NiPoint3> positions;
    for (int i = 0; i < 50; ++i)
        positions.emplace_back(static_cast<float>(i), 0.0f, 0.0f);
    std::vector<float> radii(50, 1.0f);
    radii[49] = 7.0f;
    NiRefPtr<NiParticlesData> data =
        new NiParticlesData(50, NewArray(positions), nullptr, nullptr, NewArray(radii), nullptr, nullptr);
    EXPECT_EQ(NiGeometryData::VOLATILE, data->GetConsistency());
    // A count above the 50 particles allocated is held at 50.
    data->SetActiveVertexCount(100);
    EXPECT_EQ(50, data->GetActiveVertexCount());
    // Removing the last particle moves nothing: the count drops and slot 49 still holds its old
    // position.
    data->RemoveParticle(49);
    EXPECT_EQ(49, data->GetActiveVertexCount());
    EXPECT_EQ(NiPoint3(49, 0, 0), data->GetVertices()[49]);
    // The last active particle, 48, is copied into slot 3 and the count falls to 48. Particle
    // indices are therefore not stable across a removal.
    data->RemoveParticle(3);
    EXPECT_EQ(48, data->GetActiveVertexCount());
    EXPECT_EQ(NiPoint3(48, 0, 0), data->GetVertices()[3]);
    // An index outside the active particles is ignored.
    data->RemoveParticle(60);
    EXPECT_EQ(48, data->GetActiveVertexCount());

    // Each particle mesh follows its particle and goes with it.
    NiRefPtr<NiParticleMeshesData> meshes = new NiParticleMeshesData;
    meshes->Replace(3, NewArray<NiPoint3>({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}), nullptr, nullptr, nullptr, 0,
                    0);
    meshes->SetSizes(NewArray<float>({1, 2, -3}));
    meshes->SetActiveVertexCount(3);
    NiRefPtr<NiNode> a = new NiNode;
    NiRefPtr<NiNode> b = new NiNode;
    NiRefPtr<NiNode> c = new NiNode;
    // Child i of the mesh root belongs to particle i, so the order of attaching pairs a, b and c
    // with particles 0, 1 and 2.
    for (NiNode* mesh : {a.Get(), b.Get(), c.Get()})
        meshes->GetMeshRoot()->AttachChild(mesh);
    meshes->UpdateMeshes();
    EXPECT_EQ(NiPoint3(3, 0, 0), c->GetTranslate());
    // The particle's size is -3, and the mesh takes its absolute value as scale.
    EXPECT_EQ(3.0f, c->GetScale());
    // The child list repeats the swap made in the arrays: c moves from slot 2 to slot 0 along with
    // its particle, and a is detached.
    meshes->RemoveParticle(0);
    EXPECT_EQ(c.Get(), meshes->GetMeshRoot()->GetAt(0));
    EXPECT_EQ(nullptr, a->GetParent());
    // Lowering the active count also drops the surplus children: of c and b, c remains.
    meshes->SetActiveVertexCount(1);
    EXPECT_EQ(1u, meshes->GetMeshRoot()->GetChildCount());

    NiRefPtr<NiNode> scene = new NiNode;
    NiRefPtr<NiParticleMeshes> shape = new NiParticleMeshes(meshes);
    scene->AttachChild(shape);
    shape->SetTranslate(NiPoint3(0, 0, 5));
    // The update carries the shape's world transform to the mesh root. The mesh c sits at (3, 0,
    // 0) below it and so ends at (3, 0, 5).
    scene->Update(0.0f);
    EXPECT_EQ(NiPoint3(0, 0, 5), meshes->GetMeshRoot()->GetTranslate());
    EXPECT_TRUE(Near(NiPoint3(3, 0, 5), c->GetWorldTranslate()));
}

TEST(NiLinesAndParticlesTest, ParticleFilesOfEveryAge)
{
    struct Case
    {
        std::uint32_t version;
        const char* className;
        bool rotations;
    };
    for (const Case& c :
         {Case{0x0A00010C, "NiParticlesData", false}, Case{0x0A00010F, "NiParticlesData", false},
          Case{0x0A020000, "NiParticlesData", false}, Case{0x0A020000, "NiRotatingParticlesData", true},
          Case{0x0A020000, "NiAutoNormalParticlesData", false}})
    {
        SCOPED_TRACE(c.version);
        SCOPED_TRACE(c.className);
        NiSceneStream stream;
        ASSERT_TRUE(Load(stream, ParticleFile(c.version, c.className))) << stream.GetErrorText();
        const auto* data = static_cast<NiParticlesData*>(stream.GetTopLevelObject(0));
        ASSERT_EQ(4, data->GetVertexCount());
        EXPECT_EQ(3, data->GetActiveVertexCount());
        // Slot 3 lies past the active count of three, so this shows that the radius, even a single
        // one from an old file, is filled in for the whole vertex count.
        EXPECT_EQ(2.0f, data->GetRadii()[3]);
        // Sizes absent from the file are still allocated and read as 1.
        EXPECT_EQ(1.0f, data->GetSizes()[2]);
        EXPECT_EQ(c.rotations, data->GetRotations() != nullptr);
        if (c.rotations)
        {
            // The file holds no rotations, so the rotating class fills in the identity, again up
            // to the last vertex.
            EXPECT_EQ(NiRotQuat(1, 0, 0, 0), data->GetRotations()[3]);
        }
        // Data of files before 10.0.1.16 changes every frame whatever it says.
        EXPECT_EQ(c.version < 0x0A000110 ? NiGeometryData::VOLATILE : NiGeometryData::STATIC,
                  data->GetConsistency());
        // The reference is the first save, not the hand-built input, so old files are checked for
        // settling after one load and save.
        const std::vector<std::uint8_t> bytes = niftest::SaveToBytes(stream.GetTopLevelObject(0));
        NiSceneStream again;
        ASSERT_TRUE(again.Load(bytes.data(), bytes.size()));
        EXPECT_TRUE(again.GetTopLevelObject(0)->IsEqual(data));
        EXPECT_EQ(bytes, niftest::SaveToBytes(again.GetTopLevelObject(0)));
    }
}
} // namespace nieffectstest
