#pragma once
// An animation controller of one component: gated by its condition, stepped once per GUI
// update by its target's UpdateControllers and owned by the target's controller list.
// Finish callbacks (owned) run on the controller's own events; the subclasses move,
// resize, tint, swing or wait.
#include "base/gui/Condition.h"
#include "base/gui/GuiTypes.h"

namespace gui
{
class Component;

class Controller : public Condition
{
public:
    // Attaches itself to the target's controller list; a null target is allowed.
    explicit Controller(Component* target = nullptr, int32 typeId = -1);
    ~Controller() override;

    // One step; the base does nothing.
    virtual void Update() {}

    // Under evtControllerFinished; null is ignored.
    void AddFinishCallback(Callback<void>* callback);
    void AddEventCallback(int32 eventId, Callback<void>* callback);
    void AddEventCallback1Param(int32 eventId, Callback1Param<void, Component*>* callback);

    Component* GetTarget() const { return m_pTarget; }
    // Only sets the target; it does not attach to it.
    void SetTarget(Component* target) { m_pTarget = target; }
    int32 GetTypeId() const { return m_iTypeId; }

    bool m_bEnabled = true;

protected:
    // The gates of the geometry and colour controllers: a target that no controller of the
    // same kind has animated in this update, then the condition.
    bool CheckGeometry();
    bool CheckColour();
    // The target's own tint, offset and background.
    void CaptureColors(GuiColor colours[3]) const;
    // Runs the event's callbacks, argument-less ones first. False when a callback deleted
    // this controller (its target went away), so the caller must not touch it any more.
    bool Fire(int32 eventId);

    Component* m_pTarget;
    int32 m_iTypeId;

private:
    struct Entry
    {
        int32 eventId;
        Callback<void>* callback;
    };
    struct TargetEntry
    {
        int32 eventId;
        Callback1Param<void, Component*>* callback;
    };
    STDvector<Entry> m_callbacks;
    STDvector<TargetEntry> m_targetCallbacks;
    bool* m_pDeletedFlag = nullptr;
};
} // namespace gui
