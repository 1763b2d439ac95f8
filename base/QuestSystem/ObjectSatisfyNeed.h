#pragma once
// An object's need was satisfied: the object's name and folder, its OBJECTMARKER (empty
// without one) and the need's code.
#include "base/QuestSystem/Objective.h"
#include "base/QuestSystem/QuestCodes.h"

class ObjectSatisfyNeed : public Objective
{
public:
    ObjectSatisfyNeed(const WString& name, const WString& folder, const WString& marker, int32 need)
        : Objective(kObjObjectSatisfyNeed), m_sName(name), m_sFolder(folder), m_sMarker(marker), m_iNeed(need)
    {
    }

    // Sent as an event; waiting for one comes with the game's objective classes.
    bool Check(const Objective& /*event*/) override { return false; }

    WString m_sName;
    WString m_sFolder;
    WString m_sMarker;
    int32 m_iNeed;
};
