/*
 * Resolves the data entry and the current avatar at each run, then takes one of two paths: to put
 * on, the inventory is asked for a matching item; to take off, the avatar's inventory list is
 * walked until a worn match turns up. Names are wide in memory and narrow in the XML, so loading
 * and saving convert them.
 */
#include "game/quests/ItemEquip.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "game/objects/Inventory.h"
#include "game/quests/QuestCommandTags.h"
#include "game/users/UserManager.h"

ItemEquip::ItemEquip() : Command(kCmdItemEquip) {}

bool ItemEquip::LoadParameters(XMLFile& reader)
{
    // One buffer serves both reads, so each value is converted before the next read replaces it.
    String text;
    if (!reader.Read("objectname", &text))
        return QuestCommandFailed(u"ItemEquip", __LINE__, u"Could not load item name");
    m_sObjectName = ToWide(text);
    if (!reader.Read("objectfolder", &text))
        return QuestCommandFailed(u"ItemEquip", __LINE__, u"Could not load item folder");
    m_sObjectFolder = ToWide(text);
    // A file without "equip" puts the item on, since m_bEquip starts as true.
    reader.Read("equip", &m_bEquip, true);
    return true;
}

bool ItemEquip::SaveParameters(XMLFile& writer) const
{
    if (!XML::Write<String>("objectname", writer, ToNarrow(m_sObjectName)))
        return QuestCommandFailed(u"ItemEquip", __LINE__, u"Could not save item name");
    if (!XML::Write<String>("objectfolder", writer, ToNarrow(m_sObjectFolder)))
        return QuestCommandFailed(u"ItemEquip", __LINE__, u"Could not save item folder");
    return true;
}

bool ItemEquip::Execute()
{
    if (!Config::Exists(m_sObjectName, m_sObjectFolder))
        return true;
    GameObjectPtr avatar;
    USERMANAGER()->GetCurrentUserAvatar(avatar);
    if (!avatar)
        return true;
    const uint32 avatarId = avatar->GetId();
    GameObjectManager* objects = GameObjectManager::GetInstance();
    if (m_bEquip)
    {
        GameObjectPtr item;
        // Whether the avatar holds the item is settled by resolving the id that was found; an id
        // without an object ends the run with false.
        if (!objects->GetObject(Inventory::FindInventoryItem(avatarId, m_sObjectName, m_sObjectFolder), &item))
            return false;
        Inventory::EquipItem(avatarId, item->GetId(), avatarId, true, true, avatar->GetBoolVariable(ACTIVE));
        return true;
    }
    // The avatar may hold several items of one entry, so each is checked for being worn: with two
    // held and only the second worn, the first is passed over and the second taken off.
    for (uint32 id : Inventory::GetInventoryList(avatarId))
    {
        GameObjectPtr item;
        // GetObject has to be tested first, because the later tests read the item it fills in.
        if (!objects->GetObject(id, &item) || item->GetName() != m_sObjectName ||
            item->GetFolder() != m_sObjectFolder || !Inventory::IsItemEquipped(avatarId, id, 0))
            continue;
        Inventory::UnequipItem(avatarId, id, avatarId, true, 0, true);
        break;
    }
    return true;
}
