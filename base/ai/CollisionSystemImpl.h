#pragma once
// Collision tests and path finding on the path-finding library.
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class NiPoint3;
class PathEnginePath;

class CollisionSystemImpl : public Singleton<CollisionSystemImpl>
{
public:
    void ReleasePathEngine() {}

    // Puts the object at point. Until the path-finding mesh is built this only writes its
    // TRANSLATION. False for no object.
    bool MoveObjectTo(GameObjectPtr object, const NiPoint3& point);

    // The ground-following points of a path's route, appended to out: for now the route's
    // own positions, each at the terrain's height; angle (degrees), step and spacing wait
    // for the stepping over the ground. False for no path, fewer than two positions or a
    // terrain that gives no height.
    bool SamplePathOnTerrain(PathEnginePath* path, STDvector<NiPoint3>& out, float angle, float step,
                             float spacing);

    // Levels spread evenly between the smallest and the largest.
    int32 m_iLevelCount = 0;
    float m_fMinLevel = 0.0f;
    float m_fMaxLevel = 0.0f;
    int32 m_iSettingA = 0;
    int32 m_iSettingB = 0;
};

CollisionSystemImpl* COLLISIONSYSTEM();
