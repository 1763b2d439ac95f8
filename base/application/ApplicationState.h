#pragma once
// One application state (main menu, world map, airport, ...), registered with the
// application under its name. Entering and leaving drive the load bar by the counts of
// steps the state announces.
#include "base/utils/Types.h"

class GameObjectPtr;

class ApplicationState
{
public:
    explicit ApplicationState(const String& name = String()) : m_sName(name) {}
    virtual ~ApplicationState() = default;

    virtual void Tick() {}
    virtual void OnStateEnter(const String& previous) = 0;
    virtual void OnStateLeave(const String& next) = 0;
    virtual int32 GetEnterSteps() { return 2; }
    virtual int32 GetLeaveSteps() { return 1; }
    // Once for every registered state at the end of the run.
    virtual void Shutdown() {}
    // Asked by the selection for a clicked object, then for its ancestors.
    virtual bool IsObjectSelectable(const GameObjectPtr& /*object*/) { return false; }
    virtual bool IsParentSelectable(const GameObjectPtr& object) { return IsObjectSelectable(object); }
    // Whether a click on the object does something in this state (the hover cursor shows
    // it): by default a portal, quest holder, airplane or passenger that may be picked.
    virtual bool CanInteract(const GameObjectPtr& object) { return ReactsToClick(object); }
    static bool ReactsToClick(const GameObjectPtr& object);
    // Location states keep the name of their location.
    virtual void SetLocation(const WString& /*location*/) {}

    const String& GetName() const { return m_sName; }

protected:
    String m_sName;
};
