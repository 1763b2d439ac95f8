#pragma once
// An item was bought in a shop: the new object's name and folder.
#include "base/QuestSystem/Objective.h"
#include "base/QuestSystem/QuestCodes.h"

class ItemPurchased : public Objective
{
public:
    ItemPurchased(const WString& name, const WString& folder)
        : Objective(kObjItemPurchased), m_sName(name), m_sFolder(folder)
    {
    }

    // Sent as an event; waiting for one comes with the game's objective classes.
    bool Check(const Objective& /*event*/) override { return false; }

    WString m_sName;
    WString m_sFolder;
};
