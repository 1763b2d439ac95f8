/*
 * Lets AI tests check behaviour by comparing text. The controller turns its callbacks into entries
 * of a log owned by the test, the event host turns registrations into strings, and the object
 * helper supplies the registered ids that controllers work with. The host keeps a callback, so a
 * test can fire an event itself and see it arrive in the controller's log.
 */
#pragma once
// Shared by the AI tests: a controller that writes every callback into a log, a recording
// event host, and objects made and registered by id.
#include <string>
#include <vector>

#include "base/ai/AIController.h"
#include "base/ai/AIHost.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"

namespace aitest
{
class RecordingController : public AIController
{
public:
    // The log is held by reference and must outlive the controller; the death counter is optional.
    explicit RecordingController(std::vector<std::string>& log, int* deaths = nullptr)
        : m_log(log), m_pDeaths(deaths)
    {
    }
    ~RecordingController() override
    {
        if (m_pDeaths)
            ++*m_pDeaths;
    }
    // The comma operator logs first and then gives true as the result.
    bool Initialize() override { return Write("init", 0), true; }
    void Shutdown() override { Write("shutdown", 0); }
    bool OnAddObject(GameObjectPtr object) override { return Write("add", object->GetId()), true; }
    bool OnRemoveObject(GameObjectPtr object) override { return Write("remove", object->GetId()), true; }
    bool OnEvent(GameObjectPtr object, const EventData&) override
    {
        Write("event", object->GetId());
        // Ids start at 1 in the tests, so the default of 0 takes no event.
        return object->GetId() == m_uTakesEvents;
    }
    void OnBasicUpdate(GameObjectPtr object) override { Write("basic", object->GetId()); }
    void OnUpdate(GameObjectPtr object) override { Write("update", object->GetId()); }

    uint32 m_uTakesEvents = 0;

private:
    void Write(const char* what, uint32 id)
    {
        // An id of 0 is left out, giving "door:init" but "actor:add:3".
        m_log.push_back(std::string(GetName().c_str()) + ":" + what + (id ? ":" + std::to_string(id) : std::string()));
    }
    std::vector<std::string>& m_log;
    int* m_pDeaths;
};

class RecordingEventHost : public AIHost
{
public:
    RecordingEventHost() { AIHost::Install(this); }
    // Kept callbacks are not freed here; call FreeAll first.
    ~RecordingEventHost() override { AIHost::Install(nullptr); }
    float GetSecondsPerTick() const override { return 0.02f; }
    void LogAction(const String& text) override { lines.push_back("action:" + std::string(text)); }
    bool RegisterCallback(const String& name, EventCallback* callback, int32 type, int32 key, int32 modifier,
                          uint16 interval, uint16 level) override
    {
        registrations.push_back(std::string(name) + " " + std::to_string(type) + " " + std::to_string(key) + " " +
                                std::to_string(modifier) + " " + std::to_string(interval) + " " +
                                std::to_string(level));
        // The host owns every callback it is given. It keeps the first for the test to call and
        // frees later ones at once.
        if (callbacks.empty())
            callbacks.push_back(callback);
        else
            FreeCallback(callback);
        return true;
    }
    bool UnregisterCallback(int32 type, const String& name) override
    {
        registrations.push_back("unregister " + std::string(name) + " " + std::to_string(type));
        return true;
    }
    void FreeAll()
    {
        for (EventCallback* callback : callbacks)
            FreeCallback(callback);
        // Emptied so that a second call cannot free them twice.
        callbacks.clear();
    }

    std::vector<std::string> lines;
    std::vector<std::string> registrations;
    std::vector<EventCallback*> callbacks;
};

// A registered object of that id; vars may add variables before it is registered.
inline GameObjectPtr MakeObject(uint32 id)
{
    GameObjectPtr object(GameObject::New(u"thing", u"props", false));
    // The id must be set before AddObject, which registers the object under it.
    object->SetId(id);
    GameObjectManager::GetInstance()->AddObject(object);
    return object;
}
} // namespace aitest
