#pragma once
// An item of the name and folder is equipped, by whoever owns it. The inventory sends one as
// the event after every equip it is asked to report; an item the avatar wears already when
// the quest starts fulfils it at once.
#include "game/objectives/AppObjectObjective.h"

class ItemEquipped : public AppObjectObjective
{
public:
    ItemEquipped();
    ~ItemEquipped() override;

    bool Check(const Objective& event) override;
    // The label with the item's text; the unequip and purchase objectives word theirs alike.
    WString GetText() const override;
    void OnCreated(XMLFile& reader) override;

    static WString GetItemText(const AppObjectObjective& objective);
    // Whether the current user's avatar is found, and whether it wears an item of the name
    // and folder.
    static bool FindWornItem(const AppObjectObjective& objective, bool& worn);
};
