/*
 * Makes objects one at a time and hands each to the current user's avatar, until the number is
 * reached or an object cannot be made or is not taken. An object exists before it is known whether
 * the avatar takes it, so each pass has to end with it handed over or destroyed. The number is
 * bounded on loading, which limits the work of the loop in Execute.
 */
#include "game/quests/ItemGive.h"

#include "base/QuestSystem/BoundQuestNumber.h"
#include "base/QuestSystem/QuestCodes.h"
#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "engine/main/NiPoint3.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/Inventory.h"
#include "game/quests/QuestCommandTags.h"
#include "game/users/UserManager.h"

ItemGive::ItemGive() : Command(kCmdItemGive) {}

bool ItemGive::LoadParameters(XMLFile& reader)
{
    String name;
    String folder;
    // Name and folder go into locals and reach the members only after all the reads succeed, so a
    // failed load leaves the old entry in place.
    if (!reader.Read("objectname", &name) || !reader.Read("objectfolder", &folder))
        return QuestCommandFailed(u"ItemGive", __LINE__, u"ItemGive: could not load object name or folder");
    if (!reader.Read("objectnumber", &m_lObjectNumber))
        return QuestCommandFailed(u"ItemGive", __LINE__, u"ItemGive: could not load object number");
    // Both ends are bounded: 5000 becomes 1000, and -3 becomes 0, with which the loop in Execute
    // makes nothing.
    m_lObjectNumber = int32(BoundQuestNumber(reader, "objectnumber", m_lObjectNumber, 0, kMostObjects));
    m_sObjectName = ToWide(name);
    m_sObjectFolder = ToWide(folder);
    return true;
}

bool ItemGive::SaveParameters(XMLFile& writer) const
{
    if (!XML::Write<String>("objectname", writer, ToNarrow(m_sObjectName)) ||
        !XML::Write<String>("objectfolder", writer, ToNarrow(m_sObjectFolder)) ||
        !XML::Write<int32>("objectnumber", writer, m_lObjectNumber))
        return QuestCommandFailed(u"ItemGive", __LINE__, u"ItemGive: could not save its object");
    return true;
}

bool ItemGive::Execute()
{
    if (!Config::Exists(m_sObjectName, m_sObjectFolder))
    {
        ErrorAt(u"ItemGive", __LINE__)
            ->ConsoleFormat(u"ItemGive: the data has no entry #\\#; nothing is given", m_sObjectFolder,
                            m_sObjectName);
        return true;
    }
    UserManager* users = USERMANAGER();
    GameObjectPtr avatar;
    users->GetCurrentUserAvatar(avatar);
    if (!avatar)
        return true;
    // Both conditions are needed: an avatar entry from a folder other than the avatar's own still
    // goes on to the loop.
    if (m_sObjectFolder.find(u"avatar") != WString::npos && avatar->GetFolder() == m_sObjectFolder)
        return true;
    for (int32 i = 0; i < m_lObjectNumber; ++i)
    {
        GameObjectPtr object;
        AppGameObject::CreateObject(object, m_sObjectName, m_sObjectFolder, NiPoint3(0.0f, 0.0f, 0.0f), -1.0f, false,
                                    0, 0, 0);
        // Each pass asks for the same entry with the same arguments, so a failed creation ends the
        // run.
        if (!object)
            break;
        // The object was made at the world's origin, so it is deactivated before it changes hands.
        AppGameObject::Deactivate(object, true);
        // The object's own ANIMAL variable picks the path. For other objects the && keeps
        // AddItemToInventory from running once the item rules have refused.
        const bool taken =
            object->GetBoolVariable(ANIMAL)
                ? users->AddUserObject(avatar->GetId(), object->GetId(), true)
                : Inventory::CanAddItemToInventory(avatar->GetId(), m_sObjectName, m_sObjectFolder, true) &&
                      Inventory::AddItemToInventory(avatar ? avatar->GetId() : 0, object->GetId(), true);
        // What the avatar refuses once (a unique item, clothes of another folder, a level too
        // low, a full herd) it refuses again.
        if (!taken)
        {
            // Without this the refused object would be left over with no holder. Objects from
            // earlier passes stay: if the fourth of ten is refused, the avatar keeps three.
            AppGameObject::DestroyObject(object->GetId(), false, 0);
            break;
        }
    }
    return true;
}
