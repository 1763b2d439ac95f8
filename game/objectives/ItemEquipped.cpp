/*
 * Latches when an equip event names the wanted item, or at creation when the avatar already wears
 * it. The two static helpers take an AppObjectObjective, so other item objectives can share the
 * wording and the search of worn items.
 */
#include "game/objectives/ItemEquipped.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/utils/LanguageText.h"
#include "game/objectives/ObjectivesHost.h"
#include "game/objects/Inventory.h"

ItemEquipped::ItemEquipped() : AppObjectObjective(kObjItemEquipped, true) {}

ItemEquipped::~ItemEquipped() = default;

bool ItemEquipped::Check(const Objective& event)
{
    return LatchItemEvent(dynamic_cast<const ItemEquipped*>(&event));
}

WString ItemEquipped::GetText() const
{
    return GetItemText(*this);
}

void ItemEquipped::OnCreated(XMLFile& /*reader*/)
{
    bool worn = false;
    // Both results are needed: FindWornItem returns false without an avatar and then leaves worn
    // as the caller set it.
    if (FindWornItem(*this, worn) && worn)
        m_bFullfilled = true;
}

WString ItemEquipped::GetItemText(const AppObjectObjective& objective)
{
    const WString item = GetEntryText(objective.m_sObjectFolder, objective.m_sObjectName, false);
    LanguageImpl* language = LANGUAGE();
    // Set after the item's text is fetched, so the label's folder is in force when the label is
    // formatted.
    language->SetFolder(objective.m_sTextFolder);
    return GetTextWithParameter(language, objective.m_sText, item);
}

bool ItemEquipped::FindWornItem(const AppObjectObjective& objective, bool& worn)
{
    GameObjectManager* manager = GameObjectManager::GetInstance();
    GameObjectPtr avatar;
    if (!manager->GetObject(ObjectivesHost::Get()->GetCurrentUserAvatarId(), &avatar))
        return false;
    STDvector<uint32> items;
    Inventory::GetEquippedItems(avatar ? avatar->GetId() : 0, items, 0);
    worn = false;
    for (const uint32 id : items)
    {
        GameObjectPtr item;
        worn = worn || (manager->GetObject(id, &item) && item->GetName() == objective.m_sObjectName &&
                        item->GetFolder() == objective.m_sObjectFolder);
    }
    return true;
}
