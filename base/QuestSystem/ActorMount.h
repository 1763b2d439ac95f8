#pragma once
// An actor mounted an object (an attached animation began with it): the object's name,
// folder and OBJECTMARKER.
#include "base/QuestSystem/ObjectiveEvent.h"

class ActorMount : public ObjectiveEvent
{
public:
    static constexpr uint32 kType = 401;

    ActorMount(const WString& name, const WString& folder, const WString& marker)
        : ObjectiveEvent(kType), m_sName(name), m_sFolder(folder), m_sMarker(marker)
    {
    }

    WString m_sName;
    WString m_sFolder;
    WString m_sMarker;
};
