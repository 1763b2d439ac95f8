// Sample scenes for picking and collision: a ground with two cubes, and one object per
// kind of bounding volume.
#include "engine/collision/NiBoxBV.h"
#include "engine/collision/NiCapsuleBV.h"
#include "engine/collision/NiCollisionData.h"
#include "engine/collision/NiDrawableBV.h"
#include "engine/collision/NiHalfSpaceBV.h"
#include "engine/collision/NiSphereBV.h"
#include "engine/collision/NiUnionBV.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiTriShape.h"
#include "tools/scenegen/SceneBuilders.h"

namespace scenegen
{
namespace
{
// Returns the pointer it was given, so a node can be allocated and named in one expression. It
// takes no reference, so the caller has to store or attach the result.
NiNode* Named(NiNode* node, const char* name)
{
    node->SetName(name);
    return node;
}

// A cube of edge 2 centred at the origin: eight corners, faces wound outward.
NiTriShape* Cube(const char* name)
{
    NiTriShape* cube = NiDrawableBV::CreateBox(NiOrientedBox(), 1.0f);
    cube->SetName(name);
    return cube;
}

// Callers drop the returned pointer, so the object handed to the constructor is the only tie
// between the two. The volume is in the object's own space, and null is passed on as it is.
NiCollisionData* Collision(NiAVObject* object, std::uint32_t mode, NiBoundingVolume* volume)
{
    auto* collision = new NiCollisionData(object);
    collision->SetCollisionMode(mode);
    collision->SetModelABV(volume);
    return collision;
}
} // namespace

NiRefPtr<NiNode> BuildPickGround()
{
    NiRefPtr<NiNode> root = Named(new NiNode, "PickGround");
    // The ground faces up (+z), as the engine's world stands.
    auto* positions = new NiPoint3[4]{NiPoint3(-50.0f, 50.0f, 0.0f), NiPoint3(-50.0f, -50.0f, 0.0f),
                                      NiPoint3(50.0f, -50.0f, 0.0f), NiPoint3(50.0f, 50.0f, 0.0f)};
    // In step with the positions: u grows with x, while v runs against y, so (-50, 50) gets (0,
    // 0).
    auto* uvs = new NiFloatPair[4]{NiFloatPair(0.0f, 0.0f), NiFloatPair(0.0f, 1.0f), NiFloatPair(1.0f, 1.0f),
                                   NiFloatPair(1.0f, 0.0f)};
    // Both triangles wind counter-clockwise seen from above. For 0, 1, 2 the edges (0, -100) and
    // (100, -100) cross to +10000 in z, hence the upward face; swapping two indices would turn it
    // down.
    auto* triangles = new std::uint16_t[6]{0, 1, 2, 0, 2, 3};
    auto* ground = new NiTriShape(4, positions, nullptr, nullptr, uvs, 1, 0, 2, triangles);
    ground->SetName("Ground");
    root->AttachChild(ground);

    NiTriShape* bounded = Cube("VolumeCube");
    // Half the cube's edge of 2 lifts its centre to z = 1, so it spans 0 to 2 and rests on the
    // ground.
    bounded->SetTranslate(NiPoint3(20.0f, 0.0f, 1.0f));
    Collision(bounded, NiCollisionData::USE_ABV, new NiBoxBV);
    root->AttachChild(bounded);
    NiTriShape* meshed = Cube("TreeCube");
    meshed->SetTranslate(NiPoint3(-20.0f, 0.0f, 1.0f));
    // No volume goes with this mode, unlike the cube above.
    Collision(meshed, NiCollisionData::USE_OBB, nullptr);
    root->AttachChild(meshed);
    return root;
}

NiRefPtr<NiNode> BuildVolumes()
{
    NiRefPtr<NiNode> root = Named(new NiNode, "Volumes");
    auto* join = new NiUnionBV;
    // The two members sit on opposite sides of the holder's origin along y.
    join->AddBoundingVolume(new NiSphereBV(1.0f, NiPoint3(0.0f, 1.0f, 0.0f)));
    join->AddBoundingVolume(new NiBoxBV(NiPoint3(1.0f, 0.5f, 0.5f), NiPoint3(0.0f, -1.0f, 0.0f), NiPoint3::UNIT_X,
                                        NiPoint3::UNIT_Y, NiPoint3::UNIT_Z));
    struct Entry
    {
        const char* name;
        NiBoundingVolume* volume;
    };
    // Table order sets the position: the half space comes last, so its plane lies at y = -8,
    // beyond the other four holders.
    const Entry entries[] = {
        {"Sphere", new NiSphereBV(1.5f, NiPoint3::ZERO)},
        {"Box", new NiBoxBV(NiPoint3(1.0f, 2.0f, 3.0f), NiPoint3::ZERO, NiPoint3::UNIT_X, NiPoint3::UNIT_Y,
                            NiPoint3::UNIT_Z)},
        {"Capsule", new NiCapsuleBV(0.5f, 2.0f, NiPoint3::ZERO, NiPoint3::UNIT_Y)},
        {"Union", join},
        {"HalfSpace", new NiHalfSpaceBV(NiPoint3::ZERO, NiPoint3::UNIT_Y)},
    };
    // Side by side across a view along x.
    float y = 8.0f;
    for (const Entry& entry : entries)
    {
        NiNode* holder = Named(new NiNode, entry.name);
        holder->SetTranslate(NiPoint3(0.0f, y, 0.0f));
        // Five entries land at 8, 4, 0, -4 and -8, centred on the origin; a sixth would shift that
        // balance.
        y -= 4.0f;
        Collision(holder, NiCollisionData::USE_ABV, entry.volume);
        root->AttachChild(holder);
    }
    return root;
}
} // namespace scenegen
