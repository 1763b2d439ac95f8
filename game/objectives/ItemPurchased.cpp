/*
 * Latches on a purchase event for the wanted item; other event types reach LatchItemEvent as null,
 * and the text comes from ItemEquipped's helper.
 */
#include "game/objectives/ItemPurchased.h"

#include "base/QuestSystem/QuestCodes.h"
#include "game/objectives/ItemEquipped.h"

ItemPurchased::ItemPurchased() : AppObjectObjective(kObjItemPurchased, true) {}

ItemPurchased::~ItemPurchased() = default;

bool ItemPurchased::Check(const Objective& event)
{
    return LatchItemEvent(dynamic_cast<const ItemPurchased*>(&event));
}

WString ItemPurchased::GetText() const
{
    return ItemEquipped::GetItemText(*this);
}
