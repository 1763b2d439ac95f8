// Sample particle effects: rising smoke, sparks that bounce and split on a floor in a
// swirl, and tumbling debris drawn as boxes.
#include "engine/animation/NiBoolInterpolator.h"
#include "engine/animation/NiColorData.h"
#include "engine/animation/NiColorKey.h"
#include "engine/animation/NiFloatData.h"
#include "engine/animation/NiFloatInterpolator.h"
#include "engine/animation/NiFloatKey.h"
#include "engine/animation/NiKeyRegistry.h"
#include "engine/collision/NiDrawableBV.h"
#include "engine/collision/NiOrientedBox.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiRotQuat.h"
#include "engine/main/NiTriShape.h"
#include "engine/particles/NiMeshPSysData.h"
#include "engine/particles/NiMeshParticleSystem.h"
#include "engine/particles/NiPSysAgeDeathModifier.h"
#include "engine/particles/NiPSysBoundUpdateModifier.h"
#include "engine/particles/NiPSysBoxEmitter.h"
#include "engine/particles/NiPSysColliderManager.h"
#include "engine/particles/NiPSysColorModifier.h"
#include "engine/particles/NiPSysData.h"
#include "engine/particles/NiPSysEmitterCtlr.h"
#include "engine/particles/NiPSysFieldMagnitudeCtlr.h"
#include "engine/particles/NiPSysGravityModifier.h"
#include "engine/particles/NiPSysGrowFadeModifier.h"
#include "engine/particles/NiPSysMeshUpdateModifier.h"
#include "engine/particles/NiPSysPlanarCollider.h"
#include "engine/particles/NiPSysPositionModifier.h"
#include "engine/particles/NiPSysResetOnLoopCtlr.h"
#include "engine/particles/NiPSysRotationModifier.h"
#include "engine/particles/NiPSysSpawnModifier.h"
#include "engine/particles/NiPSysSphereEmitter.h"
#include "engine/particles/NiPSysUpdateCtlr.h"
#include "engine/particles/NiPSysVortexFieldModifier.h"
#include "tools/scenegen/SceneBuilders.h"

namespace scenegen
{
namespace
{
// Particle storage of capacity slots: positions, radii, sizes, and colours and
// rotations on request; no particle alive yet.
NiPSysData* ParticleData(std::uint16_t capacity, bool colors, bool rotations)
{
    // Each array must have capacity slots, as the data is told only that one number. The empty
    // brackets after the float arrays set them to zero; without them their contents would be
    // undefined. Arrays that were not asked for, and the normals, are passed as null.
    return new NiPSysData(capacity, new NiPoint3[capacity], nullptr,
                          colors ? new NiColorA[capacity] : nullptr, new float[capacity](),
                          new float[capacity](), rotations ? new NiRotQuat[capacity] : nullptr);
}

// Returns the modifier with its own type, so that a caller can go on to set what is particular to
// it. The name is more than a label: controllers are pointed at a modifier by the same text.
template <class Modifier>
Modifier* Add(NiParticleSystem& system, Modifier* modifier, const char* name, std::uint32_t order)
{
    // Name and order go in before the modifier joins the system, so AddModifier already finds both
    // in place.
    modifier->SetName(name);
    modifier->SetOrder(order);
    system.AddModifier(modifier);
    return modifier;
}

// Emission at a constant rate while the controller's time runs from 0 to length.
void EmitConstantly(NiParticleSystem& system, const char* emitter, float rate, float length)
{
    // The emitter argument must match the name given to Add. Slot 0 holds the rate and slot 1 the
    // on switch, both constant, so emission itself does not change where the loop starts again.
    // The target is set last, once the controller is complete.
    auto* controller = new NiPSysEmitterCtlr;
    controller->SetModifierName(emitter);
    controller->SetInterpolatorAt(new NiFloatInterpolator(rate), 0);
    controller->SetInterpolatorAt(new NiBoolInterpolator(true), 1);
    controller->SetLoKeyTime(0.0f);
    controller->SetHiKeyTime(length);
    controller->SetCycleType(NiTimeController::LOOP);
    controller->SetTarget(&system);
}

// Two linear keys of a kind whose records are Key.
template <class Key> NiAnimationKey* LinearKeys(NiKeyContent content, const Key& a, const Key& b)
{
    // Content and Key have to describe the same record, KEY_COLOR with NiColorKey or KEY_FLOAT
    // with NiFloatKey, because nothing here checks the casts below.
    const NiKeyRegistry::Kind& kind = NiKeyRegistry::GetKind(content, LINKEY);
    NiAnimationKey* keys = kind.m_pfnNewKeys(2);
    // The cast comes before the index: stepping through a NiAnimationKey pointer would use the
    // size of the base record and miss the second key.
    static_cast<Key*>(keys)[0] = a;
    static_cast<Key*>(keys)[1] = b;
    // Only some kinds have derived values to work out, and these need both keys in place first.
    if (kind.m_pfnFillDerived)
        kind.m_pfnFillDerived(keys, 2, kind.m_ucKeySize);
    return keys;
}

// Returns a bare pointer, so the caller must give the node an owner: the builders put it in a
// NiRefPtr or attach it to the root.
NiNode* Named(const char* name)
{
    auto* node = new NiNode;
    node->SetName(name);
    return node;
}
} // namespace

// A box emitter under a gentle upward pull, with forces at order 2, look at 3 and 4, movement at 5
// and the bound at 6. At the base life of 2.5 seconds, 20 births a second keep about 50 particles
// alive in the 64 slots, so raise the capacity along with rate or life.
NiRefPtr<NiNode> BuildSmoke()
{
    NiRefPtr<NiNode> root = Named("FxSmoke");
    auto* system = new NiParticleSystem(ParticleData(64, true, true), true);
    system->SetName("Smoke");
    root->AttachChild(system);

    auto* emitter = Add(*system, new NiPSysBoxEmitter, "Emitter", 0);
    emitter->SetWidth(1.0f);
    emitter->SetHeight(1.0f);
    emitter->SetDepth(0.2f);
    emitter->SetSpeed(0.8f);
    emitter->SetSpeedVariation(0.4f);
    emitter->SetDeclinationVariation(0.35f);
    // Pi radians to either side makes a whole turn, so the smoke drifts off in no preferred
    // heading.
    emitter->SetPlanarAngleVariation(3.1415927f);
    emitter->SetInitialColor(NiColorA(0.8f, 0.8f, 0.8f, 0.8f));
    emitter->SetInitialRadius(0.4f);
    emitter->SetLifeSpan(2.5f);
    emitter->SetLifeSpanVariation(1.0f);
    Add(*system, new NiPSysAgeDeathModifier, "Age", 1);
    auto* gravity = Add(*system, new NiPSysGravityModifier, "Rise", 2);
    gravity->SetGravityObject(root);
    // The same modifier serves as lift here and as weight in the other two effects; the axis alone
    // decides, +z against -z.
    gravity->SetGravityAxis(NiPoint3::UNIT_Z);
    gravity->SetStrength(0.4f);
    auto* colors = new NiColorData;
    // The first key repeats the emitter's initial colour, so the fade begins without a jump.
    // Halfway between the keys the grey is 0.55 and the alpha 0.4; at the last key the smoke is
    // fully transparent.
    colors->ReplaceKeys(LinearKeys<NiColorKey>(KEY_COLOR, {{0.0f}, NiColorA(0.8f, 0.8f, 0.8f, 0.8f)},
                                               {{1.0f}, NiColorA(0.3f, 0.3f, 0.3f, 0.0f)}),
                        2, LINKEY);
    Add(*system, new NiPSysColorModifier, "Fade", 3)->SetColorData(colors);
    auto* grow = Add(*system, new NiPSysGrowFadeModifier, "Grow", 4);
    grow->SetGrowTime(0.5f);
    grow->SetFadeTime(0.8f);
    Add(*system, new NiPSysPositionModifier, "Move", 5);
    Add(*system, new NiPSysBoundUpdateModifier, "Bound", 6);

    EmitConstantly(*system, "Emitter", 20.0f, 10.0f);
    (new NiPSysUpdateCtlr)->SetTarget(system);
    return root;
}

// Emission, swirl and reset share one two-second loop, and their lengths have to be changed
// together. The emitter alone keeps about 45 sparks alive, 30 a second for 1.5 seconds; the pieces
// from splits draw on the same 128 slots.
NiRefPtr<NiNode> BuildSparks()
{
    NiRefPtr<NiNode> root = Named("FxSparks");
    NiNode* floor = Named("Floor");
    floor->SetTranslate(NiPoint3(0, 0, -1));
    root->AttachChild(floor);
    auto* system = new NiParticleSystem(ParticleData(128, true, false), true);
    system->SetName("Sparks");
    root->AttachChild(system);

    auto* emitter = Add(*system, new NiPSysSphereEmitter, "Emitter", 0);
    emitter->SetRadius(0.2f);
    emitter->SetSpeed(4.0f);
    emitter->SetSpeedVariation(1.0f);
    emitter->SetDeclinationVariation(0.6f);
    emitter->SetPlanarAngleVariation(3.1415927f);
    emitter->SetInitialColor(NiColorA(1.0f, 0.8f, 0.3f, 1.0f));
    emitter->SetInitialRadius(0.05f);
    emitter->SetLifeSpan(1.5f);
    // Kept in a variable because the collider below is handed this modifier to make the pieces
    // when a spark strikes. The pieces live 0.5 seconds against the 1.5 of an emitted spark.
    auto* spawn = Add(*system, new NiPSysSpawnModifier, "Split", 1);
    spawn->SetMinNumToSpawn(2);
    spawn->SetMaxNumToSpawn(3);
    spawn->SetSpawnSpeedChaos(0.3f);
    spawn->SetSpawnDirChaos(0.2f);
    spawn->SetLifeSpan(0.5f);
    Add(*system, new NiPSysAgeDeathModifier, "Age", 2);
    auto* gravity = Add(*system, new NiPSysGravityModifier, "Fall", 3);
    gravity->SetGravityObject(root);
    gravity->SetGravityAxis(NiPoint3(0, 0, -1));
    gravity->SetStrength(6.0f);
    // Shares order 3 with gravity, as both are forces, ahead of the colliders at 4 and the
    // movement at 5. No strength is set here; it comes from the controller that looks for the name
    // "Swirl".
    auto* vortex = Add(*system, new NiPSysVortexFieldModifier, "Swirl", 3);
    vortex->SetFieldObject(root);
    vortex->SetDirection(NiPoint3::UNIT_Z);
    auto* colliders = Add(*system, new NiPSysColliderManager, "Colliders", 4);
    // Sparks rise, fall back and strike the floor a unit below the emitter.
    auto* plane = new NiPSysPlanarCollider(0.4f, true, false, spawn, floor, 10.0f, 10.0f, NiPoint3::UNIT_X,
                                           NiPoint3::UNIT_Y);
    // The link is made in both directions: the collider learns its manager, and the manager is
    // given the collider.
    plane->SetManager(colliders);
    colliders->SetColliders(plane);
    Add(*system, new NiPSysPositionModifier, "Move", 5);
    Add(*system, new NiPSysBoundUpdateModifier, "Bound", 6);

    EmitConstantly(*system, "Emitter", 30.0f, 2.0f);
    // The swirl strengthens over each two-second loop.
    auto* magnitude = new NiPSysFieldMagnitudeCtlr;
    magnitude->SetModifierName("Swirl");
    auto* keys = new NiFloatData;
    // The strength grows linearly from 0 to 4, so it is 1 after half a second and 3 after one and
    // a half, then drops back to 0 as the loop restarts.
    keys->ReplaceKeys(LinearKeys<NiFloatKey>(KEY_FLOAT, {{0.0f}, 0.0f}, {{2.0f}, 4.0f}), 2, LINKEY);
    magnitude->SetInterpolatorAt(new NiFloatInterpolator(keys), 0);
    magnitude->SetLoKeyTime(0.0f);
    magnitude->SetHiKeyTime(2.0f);
    magnitude->SetCycleType(NiTimeController::LOOP);
    magnitude->SetTarget(system);
    auto* reset = new NiPSysResetOnLoopCtlr;
    reset->SetLoKeyTime(0.0f);
    reset->SetHiKeyTime(2.0f);
    reset->SetTarget(system);
    (new NiPSysUpdateCtlr)->SetTarget(system);
    return root;
}

// Each particle is drawn as a mesh, so the data is the mesh kind and carries rotations for the
// tumble but no colours. Five births a second living 2 seconds make about 10 chunks at once in 16
// slots.
NiRefPtr<NiNode> BuildDebris()
{
    NiRefPtr<NiNode> root = Named("FxDebris");
    constexpr std::uint16_t kCapacity = 16;
    auto* data =
        new NiMeshPSysData(kCapacity, new NiPoint3[kCapacity], nullptr, nullptr, new float[kCapacity](),
                           new float[kCapacity](), new NiRotQuat[kCapacity], 8, true);
    // One pool goes with the single mesh added further down.
    data->SetPoolCount(1);
    auto* system = new NiMeshParticleSystem(data, true);
    system->SetName("Debris");
    root->AttachChild(system);

    auto* emitter = Add(*system, new NiPSysBoxEmitter, "Emitter", 0);
    emitter->SetWidth(0.5f);
    emitter->SetHeight(0.5f);
    emitter->SetSpeed(3.0f);
    emitter->SetSpeedVariation(1.0f);
    emitter->SetDeclinationVariation(0.5f);
    emitter->SetPlanarAngleVariation(3.1415927f);
    emitter->SetLifeSpan(2.0f);
    Add(*system, new NiPSysAgeDeathModifier, "Age", 1);
    auto* gravity = Add(*system, new NiPSysGravityModifier, "Fall", 2);
    gravity->SetGravityObject(root);
    gravity->SetGravityAxis(NiPoint3(0, 0, -1));
    gravity->SetStrength(6.0f);
    auto* spin = Add(*system, new NiPSysRotationModifier, "Tumble", 3);
    spin->SetRotationSpeed(3.0f);
    Add(*system, new NiPSysPositionModifier, "Move", 5);
    NiOrientedBox box;
    box.m_afExtent[0] = box.m_afExtent[1] = box.m_afExtent[2] = 0.1f;
    NiTriShape* chunk = NiDrawableBV::CreateBox(box, 1.0f);
    chunk->SetName("Chunk");
    // The order here is the class's own constant, not a number from this list, so compare it with
    // that constant before renumbering the modifiers around it.
    Add(*system, new NiPSysMeshUpdateModifier, "Meshes", NiPSysMeshUpdateModifier::kLoadedOrder)
        ->AddMesh(chunk);
    Add(*system, new NiPSysBoundUpdateModifier, "Bound", 7000);

    EmitConstantly(*system, "Emitter", 5.0f, 10.0f);
    (new NiPSysUpdateCtlr)->SetTarget(system);
    return root;
}
} // namespace scenegen
