#pragma once
// Collision tests and path finding on the path-finding library. Until the collision world
// comes, objects are placed plainly on the terrain: a mesh position is the whole world
// units of a point, the rest are its fine offsets, and each placement is recorded.
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class NiPoint3;
class PathEnginePath;
class cPosition;

class CollisionSystemImpl : public Singleton<CollisionSystemImpl>
{
public:
    void ReleasePathEngine() {}

    // The ground-following points of a path's route, appended to out: for now the route's
    // own positions, each at the terrain's height; angle (degrees), step and spacing wait
    // for the stepping over the ground. False for no path, fewer than two positions or a
    // terrain that gives no height.
    bool SamplePathOnTerrain(PathEnginePath* path, STDvector<NiPoint3>& out, float angle, float step,
                             float spacing);

    // Where the actor stands at side 0 front, 1 right, 2 back or 3 left of the target and
    // its heading there, facing the target: for now the middle of that side. False without
    // both objects or for a side outside 0 to 3.
    bool ComputeInteractionPosition(cPosition& out, float& angle, GameObjectPtr actor, GameObjectPtr target,
                                    int32 side, int32 lateral, int32 depth);
    // ROTATION.z := angle wrapped into [0, 2 pi).
    void SetObjectRotation(GameObjectPtr object, float angle);
    // POSITION, FINEPOSX, FINEPOSY and TRANSLATION on the terrain; false for no object.
    bool SetObjectPosition(GameObjectPtr object, const cPosition& position, float fineX, float fineY);
    bool MoveObjectTo(GameObjectPtr object, const NiPoint3& point);

    // Levels spread evenly between the smallest and the largest.
    int32 m_iLevelCount = 0;
    float m_fMinLevel = 0.0f;
    float m_fMaxLevel = 0.0f;
    int32 m_iSettingA = 0;
    int32 m_iSettingB = 0;
};

CollisionSystemImpl* COLLISIONSYSTEM();
