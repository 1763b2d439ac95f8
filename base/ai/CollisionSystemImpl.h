#pragma once
// Collision tests and path finding on the path-finding library.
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

    // --- Placement, until the path-finding mesh comes: every point of the terrain is free
    // and on the mesh (cell 0). Each call is added to the CallRecord. ---
    // TRANSLATION := point; POSITION and the fine offsets are its integer and fractional parts.
    bool MoveObjectTo(GameObjectPtr object, const NiPoint3& point);
    bool SetObjectPosition(GameObjectPtr object, const cPosition& position, float fineX, float fineY);
    // ROTATION.z := angle wrapped into [0, 2 pi).
    void SetObjectRotation(GameObjectPtr object, float angle);
    void AddObject(GameObjectPtr object);
    void RemoveObject(uint32 id);
    // An OBSTACLE whose GROUNDFIXED is false gets it true; the release is the reverse.
    void FixToGround(GameObjectPtr object);
    void ReleaseFromGround(GameObjectPtr object);
    // The position itself when it is on the mesh (any radius finds it free).
    bool FindFreePositionNear(int32 type, GameObjectPtr actor, cPosition& position, float radius,
                              bool restricted);
    // At the middle of the side (0 front, 1 right, 2 back, 3 left in the target's frame), one
    // actor's DIMENSION.x beyond the target's DIMENSION.x, facing the target.
    bool ComputeInteractionPosition(cPosition& position, float& heading, GameObjectPtr actor,
                                    GameObjectPtr target, int32 side, int32 alignment, int32 depthMode);
    bool IsValidPosition(const cPosition& position) const;

    // Levels spread evenly between the smallest and the largest.
    int32 m_iLevelCount = 0;
    float m_fMinLevel = 0.0f;
    float m_fMaxLevel = 0.0f;
    int32 m_iSettingA = 0;
    int32 m_iSettingB = 0;
};

CollisionSystemImpl* COLLISIONSYSTEM();
