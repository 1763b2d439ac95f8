#pragma once
// The current user holds at least "objectnumber" items of the name and folder; for a kind
// whose data says "actor", the user owns that many such actors. Counted at every evaluation
// of the quest, so it can fall back; the inventory's and the user manager's events only ask
// for that evaluation.
#include "game/objectives/AppObjectObjective.h"

class ItemsInInventory : public AppObjectObjective
{
public:
    ItemsInInventory();
    ~ItemsInInventory() override;

    bool IsFulfilled() override;
    // True, leaving the flag alone, for an event of the same name and folder.
    bool Check(const Objective& event) override;
    // The label with the number and the item's text (plural unless one).
    WString GetText() const override;
    // Reads from the kind's data whether it is an actor.
    void OnCreated(XMLFile& reader) override;
    bool LoadParameters(XMLFile& reader) override;
    bool SaveParameters(XMLFile& writer) const override;

    int32 m_lNumItems = 1;
    bool m_bIsActor = false;
};
