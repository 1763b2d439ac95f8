#pragma once
// What the cell templates of the collision world need in tests: the variables the world
// writes when it moves a template onto a cell, declared on new objects while the world
// loads, and the sample data's surface roles.
#include "base/gameobject/GameObject.h"
#include "engine/main/NiPoint3.h"
#include "platform/pathengine/cPosition.h"
#include "tests/base/terrain/TerrainTestSupport.h"

namespace celltemplatetest
{
inline bool DeclareCellVariables(GameObject* object)
{
    object->AddVariable<cPosition>("position", cPosition());
    object->AddVariable<int32, VAR_INT>("cell", -1);
    object->AddVariable<NiPoint3>("translation", NiPoint3(0.0f, 0.0f, 7.0f));
    object->AddVariable<NiPoint3>("rotation", NiPoint3(0.0f, 0.0f, 0.0f));
    object->AddVariable<NiPoint3>("dimension", NiPoint3(0.0f, 0.0f, 0.0f));
    object->AddVariable<bool>("active", false);
    object->AddVariable<float>("waterdepth", 0.0f);
    return true;
}

// The sample data's roles: the four rock surfaces first, the first of them the single rock.
class CollisionSurfaceRoles : public terraintest::FakeSurfaceRoles
{
public:
    int32 GetRoleIndex(int32 role) const override { return role; }
    int32 GetSingleRockIndex() const override { return 0; }
};
} // namespace celltemplatetest
