#pragma once
// An actor started an animation: its code, the actor's object name and folder, and its
// OBJECTMARKER (empty without one).
#include "base/QuestSystem/Objective.h"
#include "base/QuestSystem/QuestCodes.h"

class ObjectStartAction : public Objective
{
public:
    ObjectStartAction(int32 code, const WString& name, const WString& folder, const WString& marker)
        : Objective(kObjObjectStartAction), m_iCode(code), m_sName(name), m_sFolder(folder), m_sMarker(marker)
    {
    }

    // Sent as an event; waiting for one comes with the game's objective classes.
    bool Check(const Objective& /*event*/) override { return false; }

    int32 m_iCode;
    WString m_sName;
    WString m_sFolder;
    WString m_sMarker;
};
