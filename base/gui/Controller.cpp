/*
 * Keeps the callbacks a controller owns and runs them by event id. Fire and the destructor share a
 * flag, so Fire can tell when a callback has destroyed the controller. The gate checks read flags
 * that subclasses set on the target as they animate it.
 */
#include "base/gui/Controller.h"

#include "base/gui/Component.h"
#include "base/gui/GuiIds.h"

namespace gui
{
Controller::Controller(Component* target, int32 typeId) : m_pTarget(target), m_iTypeId(typeId)
{
    if (target)
        target->AddController(this);
}

Controller::~Controller()
{
    if (m_pDeletedFlag)
        *m_pDeletedFlag = true;
    for (Entry& entry : m_callbacks)
        FreeCallback(entry.callback);
    for (TargetEntry& entry : m_targetCallbacks)
        FreeCallback(entry.callback);
}

void Controller::AddFinishCallback(Callback<void>* callback)
{
    AddEventCallback(evtControllerFinished, callback);
}

void Controller::AddEventCallback(int32 eventId, Callback<void>* callback)
{
    if (callback)
        m_callbacks.push_back({eventId, callback});
}

void Controller::AddEventCallback1Param(int32 eventId, Callback1Param<void, Component*>* callback)
{
    if (callback)
        m_targetCallbacks.push_back({eventId, callback});
}

bool Controller::CheckGeometry()
{
    // The first geometry controller to apply its step closes this gate to others on the same
    // target.
    if (!m_pTarget || m_pTarget->m_bGeometryAnimated)
        return false;
    return Condition::Check();
}

bool Controller::CheckColour()
{
    if (!m_pTarget || m_pTarget->m_bColorAnimated)
        return false;
    return Condition::Check();
}

void Controller::CaptureColors(GuiColor colours[3]) const
{
    colours[0] = m_pTarget->GetColor();
    colours[1] = m_pTarget->GetOffset();
    colours[2] = m_pTarget->GetSecondColor();
}

bool Controller::Fire(int32 eventId)
{
    bool deleted = false;
    // A callback may call Fire again. The flag is on the stack, so it outlives this object, and a
    // nested call passes a deletion on to the outer one.
    bool* outer = m_pDeletedFlag;
    m_pDeletedFlag = &deleted;
    // By index: a callback may add another.
    for (size_t i = 0; i < m_callbacks.size() && !deleted; ++i)
        if (m_callbacks[i].eventId == eventId)
            m_callbacks[i].callback->Invoke();
    for (size_t i = 0; i < m_targetCallbacks.size() && !deleted; ++i)
        if (m_targetCallbacks[i].eventId == eventId)
            m_targetCallbacks[i].callback->Invoke(m_pTarget);
    if (deleted)
    {
        if (outer)
            *outer = true;
        return false;
    }
    m_pDeletedFlag = outer;
    return true;
}
} // namespace gui
