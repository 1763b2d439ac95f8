#pragma once
// An actor started an animation: its code, the actor's object name and folder, and its
// OBJECTMARKER (empty without one).
#include "base/QuestSystem/ObjectiveEvent.h"

class ObjectStartAction : public ObjectiveEvent
{
public:
    static constexpr uint32 kType = 415;

    ObjectStartAction(int32 code, const WString& name, const WString& folder, const WString& marker)
        : ObjectiveEvent(kType), m_iCode(code), m_sName(name), m_sFolder(folder), m_sMarker(marker)
    {
    }

    int32 m_iCode;
    WString m_sName;
    WString m_sFolder;
    WString m_sMarker;
};
