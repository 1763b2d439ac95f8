#pragma once
// Base of the controllers that the AI system runs on game objects: the list of object ids a
// controller drives, the tick rule that spreads them over interval ticks, the input-event
// forwarding and the statistics the performance report shows. What a controller does with
// its objects is its derived class's business; the registry is AISystemImpl.
#include <unordered_set>

#include "base/gameobject/Config.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/EventData.h"
#include "base/utils/Types.h"

class AIController
{
public:
    AIController() = default;
    virtual ~AIController() = default;
    AIController(const AIController&) = delete;
    AIController& operator=(const AIController&) = delete;

    virtual bool Initialize() { return true; }
    virtual void Shutdown() {}
    virtual bool OnAddObject(GameObjectPtr) { return true; }
    virtual bool OnRemoveObject(GameObjectPtr) { return true; }
    virtual bool OnEvent(GameObjectPtr, const EventData&) { return false; }
    virtual void OnBasicUpdate(GameObjectPtr) {}
    virtual void OnUpdate(GameObjectPtr) {}

    // Counted references; the last release deletes the controller.
    void AddReference() { ++m_iRefCount; }
    void RemoveReference();
    int32 GetReferenceCount() const { return m_iRefCount; }

    // Loads the data entry "controller\<name>" and the three interval values from it.
    void ReadParameters();
    // Adds a live object once (mountable ones in front) and tells OnAddObject.
    void AddObject(uint32 objectId);
    // False when the id is not in the list; OnRemoveObject only for a live object.
    bool RemoveObject(uint32 objectId);
    // The tick's share of the objects: those whose id x multiplicator falls on this tick.
    // The seconds their updates took; 0 when none was due.
    float Update();
    void RegisterEventHandler(int32 eventType, int32 modifierKey);
    // OnEvent for every live object; true when one of them took the event.
    bool EventHandler(const EventData& event);

    bool HasObject(uint32 objectId) const;
    const STDvector<uint32>& GetObjectIds() const { return m_ObjectIds; }
    const String& GetName() const { return m_sName; }
    void SetName(const String& name) { m_sName = name; }
    bool IsEnabled() const { return m_bEnabled; }
    void SetEnabled(bool enabled) { m_bEnabled = enabled; }

    Config m_Parameters;
    int32 m_iBasicUpdateInterval = 1;
    int32 m_iInterval = 1;
    int32 m_iMultiplicator = 1;
    uint16 m_uEventLevel = 0;
    uint32 m_uUpdateCount = 0;
    float m_fLongestUpdate = 0.0f;
    float m_fTotalUpdateTime = 0.0f;
    int32 m_iObjectsUpdated = 0;

private:
    int32 m_iRefCount = 0;
    STDvector<uint32> m_ObjectIds;
    // The same ids, for membership checks that don't walk the list.
    std::unordered_set<uint32> m_ObjectSet;
    // Beside each id: its object as last found and the manager's change count then; the
    // pointer holds while the count stands (no object added, replaced or removed since).
    struct Found
    {
        GameObject* object = nullptr;
        uint64 at = ~uint64{0};
    };
    STDvector<Found> m_Found;
    GameObject* FindObject(std::size_t index);
    String m_sName;
    bool m_bEnabled = true;
};

// Copies the object's INDICATIONOBJECTVISUALISATION into text; false, text unchanged,
// when it has none.
bool GetIndicationObjectVisualisation(GameObjectPtr object, WString& text);
