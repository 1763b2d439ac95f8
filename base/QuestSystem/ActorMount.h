#pragma once
// An actor mounted an object (an attached animation began with it): the object's name,
// folder and OBJECTMARKER.
#include "base/QuestSystem/Objective.h"
#include "base/QuestSystem/QuestCodes.h"

class ActorMount : public Objective
{
public:
    ActorMount(const WString& name, const WString& folder, const WString& marker)
        : Objective(kObjActorMount), m_sName(name), m_sFolder(folder), m_sMarker(marker)
    {
    }

    // Sent as an event; waiting for one comes with the game's objective classes.
    bool Check(const Objective& /*event*/) override { return false; }

    WString m_sName;
    WString m_sFolder;
    WString m_sMarker;
};
