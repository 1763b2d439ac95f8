#pragma once
// An object's need was satisfied: the object's name and folder, its OBJECTMARKER (empty
// without one) and the need's code.
#include "base/QuestSystem/ObjectiveEvent.h"

class ObjectSatisfyNeed : public ObjectiveEvent
{
public:
    static constexpr uint32 kType = 414;

    ObjectSatisfyNeed(const WString& name, const WString& folder, const WString& marker, int32 need)
        : ObjectiveEvent(kType), m_sName(name), m_sFolder(folder), m_sMarker(marker), m_iNeed(need)
    {
    }

    WString m_sName;
    WString m_sFolder;
    WString m_sMarker;
    int32 m_iNeed;
};
