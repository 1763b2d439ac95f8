#pragma once
// An item of the name and folder is taken off, by whoever owns it. The inventory sends one as
// the event after every unequip it is asked to report; an avatar that wears nothing of the
// kind when the quest starts fulfils it at once.
#include "game/objectives/AppObjectObjective.h"

class ItemUnEquipped : public AppObjectObjective
{
public:
    ItemUnEquipped();
    ~ItemUnEquipped() override;

    bool Check(const Objective& event) override;
    WString GetText() const override;
    void OnCreated(XMLFile& reader) override;
};
