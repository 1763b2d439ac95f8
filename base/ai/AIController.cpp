/*
 * Drives a controller's objects by id, through timed updates and input events. AddObject and
 * RemoveObject keep three structures in step: m_ObjectIds holds the order, m_Found a cached
 * pointer at the same index, and m_ObjectSet answers membership. Update picks the ids due on the
 * current tick and resolves them through FindObject, while EventHandler looks each id up afresh.
 * ReadParameters finds its entry by name, so SetName has to come first.
 */
#include "base/ai/AIController.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "base/ai/AIHost.h"
#include "base/ai/AITime.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"

namespace
{
const char16_t* const kControllerLogSource = u"Source\\AIController";

// The interval values a controller reads from its entry, in this order.
struct IntervalKey
{
    const char* name;
    int32 AIController::*field;
};
const IntervalKey kIntervalKeys[] = {
    {"basicupdateinterval", &AIController::m_iBasicUpdateInterval},
    {"interval", &AIController::m_iInterval},
    {"multiplicator", &AIController::m_iMultiplicator},
};

// Spreads objects over the interval by id: with interval 4 and multiplicator 1, object 10 gives 10
// % 4 = 2 and is due when the tick is 2. A multiplicator sharing a factor with the interval uses
// fewer ticks: with 2, only 0 and 2 occur. The interval must not be 0.
bool IsOnTick(uint32 objectId, int32 multiplicator, uint32 interval, uint32 tick)
{
    return (objectId * static_cast<uint32>(multiplicator)) % interval == tick;
}
} // namespace

// The count starts at 0, so a release without an earlier AddReference deletes too. Nothing may
// touch the controller after its last release.
void AIController::RemoveReference()
{
    if (--m_iRefCount <= 0)
        delete this;
}

void AIController::ReadParameters()
{
    const WString name = ToWide(m_sName);
    if (!Config::Exists(name, u"controller"))
        return;
    m_Parameters.Set(name, u"controller");
    for (const IntervalKey& key : kIntervalKeys)
    {
        // Set first, so a key absent from the entry ends as 1 and not as its previous value.
        // Without an entry the method has already returned and all three fields keep their values.
        this->*key.field = 1;
        if (m_Parameters.HasValue<int32>(key.name))
            this->*key.field = m_Parameters.GetValue<int32>(key.name, nullptr, 1);
    }
    // The tick rule divides by the interval.
    if (m_iInterval < 1)
    {
        ErrorAt(kControllerLogSource, __LINE__)
            ->DebugFormat(u"INTERVAL (#) of controller # below 1, 1 used", m_iInterval, name);
        m_iInterval = 1;
    }
}

void AIController::AddObject(uint32 objectId)
{
    GameObjectPtr object;
    if (!GameObjectManager::GetInstance()->GetObject(objectId, &object) || !object)
    {
        ErrorAt(kControllerLogSource, __LINE__)->Console(u"AIController: Failed to add invalid game object id");
        return;
    }
    if (HasObject(objectId))
        return;
    if (object->GetBoolVariable(MOUNTABLE))
    {
        // Both inserts use the same position, or FindObject would hand out another object's
        // pointer.
        m_ObjectIds.insert(m_ObjectIds.begin(), objectId);
        m_Found.insert(m_Found.begin(), Found{});
    }
    else
    {
        m_ObjectIds.push_back(objectId);
        m_Found.emplace_back();
    }
    m_ObjectSet.insert(objectId);
    OnAddObject(object);
}

bool AIController::RemoveObject(uint32 objectId)
{
    if (!HasObject(objectId))
        return false;
    GameObjectPtr object;
    // The callback runs while the id is still listed; an id whose object is already gone is
    // dropped without it.
    if (GameObjectManager::GetInstance()->GetObject(objectId, &object) && object)
        OnRemoveObject(object);
    // The callback may have changed the list.
    if (m_ObjectSet.erase(objectId) != 0)
    {
        const auto at = std::find(m_ObjectIds.begin(), m_ObjectIds.end(), objectId);
        // The index is computed from at, so this comes before the erase that invalidates at.
        m_Found.erase(m_Found.begin() + (at - m_ObjectIds.begin()));
        m_ObjectIds.erase(at);
    }
    return true;
}

GameObject* AIController::FindObject(std::size_t index)
{
    Found& found = m_Found[index];
    const uint64 now = GameObjectManager::GetChangeCount();
    // A null result is cached too, so a missing object costs no further lookup until the manager's
    // count changes.
    if (found.at != now)
    {
        found.object = GameObjectManager::GetInstance()->PeekObject(m_ObjectIds[index]);
        found.at = now;
    }
    return found.object;
}

bool AIController::HasObject(uint32 objectId) const
{
    return m_ObjectSet.count(objectId) != 0;
}

float AIController::Update()
{
    if (!m_bEnabled)
        return 0.0f;
    // A zero interval set in code is taken as 1, as ReadParameters does for data.
    const int32 interval = std::max(m_iInterval, 1);
    const int32 tick = AITIME()->GetCount32() % interval;
    int32 updated = 0;
    // Most controllers have nothing due on most ticks: the clock is read only once one has.
    using Clock = std::chrono::steady_clock;
    Clock::time_point start;
    // Indexing: a callback may add to the list.
    for (std::size_t i = 0; i < m_ObjectIds.size(); ++i)
    {
        const uint32 id = m_ObjectIds[i];
        if (!IsOnTick(id, m_iMultiplicator, static_cast<uint32>(interval), static_cast<uint32>(tick)))
            continue;
        GameObject* object = FindObject(i);
        if (!object)
            continue;
        if (updated++ == 0)
            start = Clock::now();
        OnUpdate(GameObjectPtr(object));
    }
    m_iObjectsUpdated = updated;
    return updated ? std::chrono::duration<float>(Clock::now() - start).count() : 0.0f;
}

void AIController::RegisterEventHandler(int32 eventType, int32 modifierKey)
{
    auto* callback = NewCallback<MethodCallback1Param<AIController, bool, const EventData&>>(
        this, &AIController::EventHandler);
    // Filed under m_sName, which unregistering needs again, so the name must be set by now.
    AIRegisterCallback(m_sName, callback, eventType, 0, modifierKey, 0, m_uEventLevel);
}

bool AIController::EventHandler(const EventData& event)
{
    if (!m_bEnabled)
        return false;
    GameObjectManager* manager = GameObjectManager::GetInstance();
    bool taken = false;
    // A copy: handlers may add or remove objects.
    const STDvector<uint32> ids = m_ObjectIds;
    for (const uint32 id : ids)
    {
        GameObjectPtr object;
        // A taken event does not end the loop: the remaining objects still receive it.
        if (manager->GetObject(id, &object) && object && OnEvent(object, event))
            taken = true;
    }
    return taken;
}

bool GetIndicationObjectVisualisation(GameObjectPtr object, WString& text)
{
    if (!object || !object->HasVariable<WString>(INDICATIONOBJECTVISUALISATION))
        return false;
    text = object->GetVariable<WString>(INDICATIONOBJECTVISUALISATION);
    return true;
}
