/*
 * Latches when the wanted item is taken off, or at creation when the avatar is found and does not
 * wear it. The search at creation and the wording come from ItemEquipped's helpers.
 */
#include "game/objectives/ItemUnEquipped.h"

#include "base/QuestSystem/QuestCodes.h"
#include "game/objectives/ItemEquipped.h"

ItemUnEquipped::ItemUnEquipped() : AppObjectObjective(kObjItemUnEquipped, true) {}

ItemUnEquipped::~ItemUnEquipped() = default;

bool ItemUnEquipped::Check(const Objective& event)
{
    return LatchItemEvent(dynamic_cast<const ItemUnEquipped*>(&event));
}

WString ItemUnEquipped::GetText() const
{
    return ItemEquipped::GetItemText(*this);
}

void ItemUnEquipped::OnCreated(XMLFile& /*reader*/)
{
    // Without an avatar nothing can be said to be off.
    bool worn = true;
    if (ItemEquipped::FindWornItem(*this, worn) && !worn)
        m_bFullfilled = true;
}
