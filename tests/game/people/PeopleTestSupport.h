#pragma once
// Shared by the people tests: recording doubles of the people's and the actors' hosts, and
// an actor controller that records the need hooks and judges places from a list.
#include <string>
#include <vector>

#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/HashKeyCache.h"
#include "game/actors/ActorController.h"
#include "game/actors/ActorHost.h"
#include "game/people/PeopleHost.h"
#include "platform/pathengine/cPosition.h"

namespace peopletest
{
class RecordingPeopleHost : public PeopleHost
{
public:
    String GetCurrentStateName() override { return state; }
    void SendObjectSatisfyNeed(const WString& name, const WString& folder, const WString& marker,
                               int32 need) override
    {
        calls.push_back("414 " + Narrow(name) + " " + Narrow(folder) + " " + Narrow(marker) + " " +
                        std::to_string(need));
    }
    void SendFloatOperation(uint32 objectId, HashKey key, uint8 op, float amount) override
    {
        calls.push_back("20 " + std::to_string(objectId) + " " + std::string(HashKeyCache::GetName(key)) + " " +
                        std::to_string(op));
        amounts.push_back(amount);
    }
    void AddObjectMessage(uint32 objectId, const String& label, const WString& parameter) override
    {
        calls.push_back("message " + std::to_string(objectId) + " " + std::string(label) + " " + Narrow(parameter));
    }
    static std::string Narrow(const WString& text) { return std::string(text.begin(), text.end()); }

    String state = "airport";
    std::vector<std::string> calls;
    std::vector<float> amounts;
};

class RolesHost : public ActorHost
{
public:
    bool IsReplaying() override { return replaying; }
    bool IsClient() override { return client; }
    bool IsLocationService() override { return locationService; }
    bool replaying = false;
    bool client = false;
    bool locationService = false;
};

// Records the need hooks; a place serves a need when it is listed in places (x, y and cell).
class RecordingActorController : public ActorController
{
public:
    void OnNeedSatisfied(GameObjectPtr, int32 need) override { calls.push_back("satisfied " + std::to_string(need)); }
    void OnSatisfactionIncreased(GameObjectPtr, int32 need, float) override
    {
        calls.push_back("increased " + std::to_string(need));
    }
    void OnSatisfactionDecreased(GameObjectPtr, int32 need, float) override
    {
        calls.push_back("decreased " + std::to_string(need));
    }
    AnimCode EvaluateNeedPosition(GameObjectPtr, const cPosition& position, float, int32 need, float& value) override
    {
        rated.push_back(position);
        radii.push_back(CollisionSystemImpl::Exists() ? COLLISIONSYSTEM()->m_iQueryRadius : -1);
        for (const cPosition& place : places)
            if (place.x == position.x && place.y == position.y && place.cell == position.cell)
            {
                value = 1.0f;
                return AnimCode(need);
            }
        return AnimCode(0);
    }

    std::vector<std::string> calls;
    std::vector<cPosition> places;
    std::vector<cPosition> rated;
    std::vector<int32> radii;
};
} // namespace peopletest
