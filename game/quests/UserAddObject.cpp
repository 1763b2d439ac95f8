/*
 * Takes an object, found by folder and marker, out of the scene and into the current user's
 * inventory. Execute makes all its checks first (avatar, inventory list, marker, object found and
 * active) and changes the scene only once they have passed.
 */
#include "game/quests/UserAddObject.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/XMLFile.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/Inventory.h"
#include "game/objectwindows/ObjectAction.h"
#include "game/quests/QuestCommandTags.h"
#include "game/users/UserManager.h"

UserAddObject::UserAddObject() : AppObjectCommand(kCmdUserAddObject) {}

bool UserAddObject::LoadParameters(XMLFile& reader)
{
    if (!ReadQuestWideText(reader, "objectfolder", m_sObjectFolder))
        return QuestCommandFailed(u"UserAddObject", __LINE__, u"Could not load type c_sObjectFolderTag");
    if (!ReadQuestWideText(reader, "objectmarker", m_sObjectMarker))
        return QuestCommandFailed(u"UserAddObject", __LINE__, u"Could not load type c_sObjectMarkerTag");
    return true;
}

bool UserAddObject::SaveParameters(XMLFile& writer) const
{
    if (m_sObjectMarker.empty() && !XML::Write<String>("objectmarker", writer, String()))
        return QuestCommandFailed(u"UserAddObject", __LINE__, u"Could not save object marker");
    return true;
}

bool UserAddObject::Execute()
{
    GameObjectPtr avatar;
    USERMANAGER()->GetCurrentUserAvatar(avatar);
    if (!avatar)
        return false;
    // An avatar without an inventory list, or an empty marker, counts as nothing to do; a marker
    // that finds no object is a failure further down.
    if (!avatar->HasVariable<STDvector<uint32>>(INVENTORYLIST) || m_sObjectMarker.empty())
        return true;
    GameObjectManager* objects = GameObjectManager::GetInstance();
    STDvector<uint32> ids;
    objects->FindObjectsByMarker(m_sObjectFolder, m_sObjectMarker, ids);
    if (ids.empty())
        return QuestCommandFailed(u"UserAddObject", __LINE__, u"Could not find object with given marker.");
    GameObjectPtr object;
    // Only the first id found is looked at: with ids 7 and 9 and object 7 inactive, the command
    // ends as done and 9 is not tried.
    if (!objects->GetObject(ids.front(), &object) || !object->GetBoolVariable(ACTIVE))
        return true;
    // The selection is dropped while the object is still active, before it is deactivated and
    // handed over.
    ObjectAction::DeselectObject(false);
    AppGameObject::Deactivate(object->GetId(), true);
    if (!Inventory::AddItemToInventory(avatar ? avatar->GetId() : 0, object->GetId(), true))
        return QuestCommandFailed(u"UserAddObject", __LINE__, u"Could not add object to user's inventory.");
    return true;
}
