#pragma once
// The debug location's avatar and what it walks past: its way's waypoints A-D, the crates and
// wall blocks, the door. The scenario and the picture test share the trace it samples.
#include <cmath>
#include <string>
#include <vector>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"

namespace apptest
{
struct AvatarWay
{
    static constexpr int kSteps = 4000;
    static constexpr int kTraceEvery = 50;
    // Standing on a waypoint: within this of its place.
    static constexpr float kArrival = 1.5f;
    // On a leg: farther than this from every waypoint.
    static constexpr float kLegMargin = 12.0f;
    // The door's detection rectangle reaches this far beyond its half extents.
    static constexpr float kDoorMargin = 50.0f;

    static GameObjectPtr Find(const char16_t* folder, const char16_t* name)
    {
        for (const auto& [id, object] : GameObjectManager::GetInstance()->m_Objects)
            if (object && object->GetName() == name && object->GetFolder() == folder)
                return object;
        return GameObjectPtr();
    }

    bool Find()
    {
        m_avatar = Find(u"scenery", u"walker");
        m_door = Find(u"scenery", u"door");
        const GameObjectPtr way = Find(u"special", u"way");
        if (!m_avatar || !m_door || !way)
        {
            m_why = "the avatar, its way or the door is missing";
            return false;
        }
        for (const uint32 id : way->GetVariable<STDvector<uint32>>(WAYPOINTLIST))
        {
            GameObjectPtr wp;
            if (GameObjectManager::GetInstance()->GetObject(id, &wp) && wp)
                m_waypoints.push_back(wp);
        }
        for (const auto& [id, object] : GameObjectManager::GetInstance()->m_Objects)
            if (object && object->GetFolder() == u"scenery" &&
                (object->GetName() == u"crate" || object->GetName() == u"wall"))
                m_obstacles.push_back(object);
        if (m_waypoints.size() != 4 || m_obstacles.size() != 4)
        {
            m_why = "the way has not four waypoints, or the apron not two crates and two wall blocks";
            return false;
        }
        return true;
    }

    // Away from every waypoint, on one of the legs between them.
    bool OnLeg(const NiPoint3& at) const
    {
        for (const GameObjectPtr& wp : m_waypoints)
        {
            const NiPoint3 p = wp->GetVariable<NiPoint3>(TRANSLATION);
            if (std::hypot(at.x - p.x, at.y - p.y) <= kLegMargin)
                return false;
        }
        return true;
    }

    bool InDoorRectangle(const NiPoint3& at) const
    {
        const NiPoint3 centre = m_door->GetVariable<NiPoint3>(TRANSLATION);
        const NiPoint3 half = m_door->GetVariable<NiPoint3>(DIMENSION);
        const float a = m_door->GetVariable<NiPoint3>(ROTATION).z;
        const float dx = at.x - centre.x;
        const float dy = at.y - centre.y;
        return std::fabs(dx * std::cos(a) - dy * std::sin(a)) <= half.x + kDoorMargin &&
               std::fabs(dx * std::sin(a) + dy * std::cos(a)) <= half.y + kDoorMargin;
    }

    // step, x, y, z, heading, animation, current waypoint, door time.
    std::vector<float> TraceRow(int step) const
    {
        const NiPoint3 at = m_avatar->GetVariable<NiPoint3>(TRANSLATION);
        return {static_cast<float>(step),
                at.x,
                at.y,
                at.z,
                m_avatar->GetVariable<NiPoint3>(ROTATION).z,
                static_cast<float>(static_cast<int32>(m_avatar->GetVariable<AnimCode>(ANIMATION))),
                static_cast<float>(m_avatar->GetVariable<uint16>(WAYCURRENTWAYPOINT)),
                m_door->GetVariable<float>(TIME)};
    }

    GameObjectPtr m_avatar;
    GameObjectPtr m_door;
    std::vector<GameObjectPtr> m_waypoints;
    std::vector<GameObjectPtr> m_obstacles;
    std::string m_why;
};
} // namespace apptest
