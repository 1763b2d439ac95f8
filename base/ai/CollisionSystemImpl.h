#pragma once
// Collision tests and path finding on the path-finding library.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class CollisionSystemImpl : public Singleton<CollisionSystemImpl>
{
public:
    void ReleasePathEngine() {}

    // Levels spread evenly between the smallest and the largest.
    int32 m_iLevelCount = 0;
    float m_fMinLevel = 0.0f;
    float m_fMaxLevel = 0.0f;
    int32 m_iSettingA = 0;
    int32 m_iSettingB = 0;
};

CollisionSystemImpl* COLLISIONSYSTEM();
