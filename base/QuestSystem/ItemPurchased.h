#pragma once
// An item was bought in a shop: the new object's name and folder.
#include "base/QuestSystem/ObjectiveEvent.h"

class ItemPurchased : public ObjectiveEvent
{
public:
    static constexpr uint32 kType = 304;

    ItemPurchased(const WString& name, const WString& folder) : ObjectiveEvent(kType), m_sName(name), m_sFolder(folder)
    {
    }

    WString m_sName;
    WString m_sFolder;
};
