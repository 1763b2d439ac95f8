/*
 * Creates objects in a loop and, for each in turn, sets gravity, writes the marker, hands an actor
 * to the user and adds the object to the inventory, as the members ask. Load runs the base class's
 * load and then bounds the number that Execute uses as its loop count. Before the loop Execute
 * takes the marker from the objects that carry it, so that the new ones take it over. A failure
 * part way ends the run without undoing the objects made in earlier turns.
 */
#include "game/quests/ObjectCreate.h"

#include <cstdio>

#include "base/QuestSystem/BoundQuestNumber.h"
#include "base/QuestSystem/QuestCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorController.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/Inventory.h"
#include "game/quests/QuestCommandTags.h"
#include "game/users/UserManager.h"

ObjectCreate::ObjectCreate() : AppObjectCommand(kCmdObjectCreate) {}

bool ObjectCreate::LoadParameters(XMLFile& reader)
{
    // A name already set on the command is kept, and "objectname" is then not needed; only an
    // empty name makes the key required.
    if (m_sObjectName.empty())
    {
        String name;
        if (!reader.Read("objectname", &name))
            return QuestCommandFailed(u"ObjectCreate", __LINE__, u"Could not load object name");
        m_sObjectName = ToWide(name);
    }
    if (m_sObjectMarker.empty())
        ReadQuestWideText(reader, "objectmarker", m_sObjectMarker);
    reader.Read("adduser", &m_bAddUser, true);
    ReadQuestWideText(reader, "entrancemarker", m_sEntranceMarker);
    reader.Read("objectnumber", &m_ulObjectNumber, true);
    reader.Read("addtouserinventory", &m_bAddToUserInventory, true);
    return true;
}

bool ObjectCreate::Load(XMLFile* reader)
{
    // The addressing keys read the number once more, after the parameters.
    if (!AppObjectCommand::Load(reader))
        return false;
    // A number of 5000 becomes 1000 here, which bounds the loop in Execute. The result lies in
    // 0..1000, so the cast loses nothing.
    m_ulObjectNumber = uint32(BoundQuestNumber(*reader, "objectnumber", m_ulObjectNumber, 0, kMostObjects));
    return true;
}

bool ObjectCreate::SaveParameters(XMLFile& writer) const
{
    // An empty name, which the addressing keys leave out, is still required to load again.
    if (m_sObjectName.empty() && !XML::Write<String>("objectname", writer, String()))
        return QuestCommandFailed(u"ObjectCreate", __LINE__, u"Could not save object name");
    // Only a set flag is written, false being the member's default.
    if (m_bAddUser && !XML::Write<bool>("adduser", writer, true))
        return QuestCommandFailed(u"ObjectCreate", __LINE__, u"Could not save adduser flag");
    if (!WriteQuestWideText(writer, "entrancemarker", m_sEntranceMarker))
        return QuestCommandFailed(u"ObjectCreate", __LINE__, u"Could not save object entrance");
    // Without it a saved quest would make its objects and keep them out of the inventory.
    if (m_bAddToUserInventory && !XML::Write<bool>("addtouserinventory", writer, true))
        return QuestCommandFailed(u"ObjectCreate", __LINE__, u"Could not save addtouserinventory flag");
    return true;
}

void ObjectCreate::UnmarkPrevious() const
{
    // The ids are gathered before any marker is cleared, so the clearing cannot disturb the search
    // they come from.
    STDvector<uint32> ids;
    GameObjectManager* objects = GameObjectManager::GetInstance();
    objects->FindObjectsByMarker(m_sObjectFolder, m_sObjectMarker, ids);
    for (const uint32 id : ids)
    {
        GameObject* object = objects->PeekObject(id);
        if (!object)
            continue;
        object->GetVariable<WString>(OBJECTMARKER).clear();
        char address[32];
        std::snprintf(address, sizeof(address), "%p", static_cast<const void*>(object));
        ErrorAt(u"ObjectCreate", __LINE__)->ConsoleFormat(u"Unmarked [#]#", id, address);
    }
}

bool ObjectCreate::Execute()
{
    // This has to precede the loop: run afterwards, it would find the new objects by the same
    // marker and clear theirs too. It happens even if no object can then be created.
    if (!m_sObjectMarker.empty())
        UnmarkPrevious();
    // 0 stands for one object: 0 gives 1, 3 gives 3.
    const uint32 count = m_ulObjectNumber != 0 ? m_ulObjectNumber : 1;
    for (uint32 i = 0; i < count; ++i)
    {
        GameObjectPtr object;
        AppGameObject::CreateObject(object, m_sObjectName, m_sObjectFolder, NiPoint3(0.0f, 0.0f, 0.0f), -1.0f,
                                    false, 0, 0, 0);
        // An entry refused once (none in the data, one that contains itself) is refused again.
        if (!object)
            break;
        ActorController::SetGravityMode(object, true);
        if (!m_sObjectMarker.empty())
        {
            // An object without the variable stays unmarked but is kept and handled further.
            if (object->HasVariable<WString>(OBJECTMARKER))
                object->GetVariable<WString>(OBJECTMARKER) = m_sObjectMarker;
            else
                ErrorAt(u"ObjectCreate", __LINE__)->Debug(u"could not create object marker!");
        }

        GameObjectPtr avatar;
        USERMANAGER()->GetCurrentUserAvatar(avatar);
        // Only actors are handed over and sent through the entrance; for another object the flag
        // has no effect and is no failure. The inventory flag below is tested separately, so both
        // can apply to one object.
        if (m_bAddUser && object->GetBoolVariable(ACTOR))
        {
            if (!USERMANAGER()->AddUserObject(avatar ? avatar->GetId() : 0, object->GetId(), false))
            {
                // The refused actor is destroyed so that it does not stay behind without its user.
                AppGameObject::DestroyObject(object->GetId(), false, 0);
                ErrorAt(u"ObjectCreate", __LINE__)
                    ->ConsoleFormat(u"Actor (#/#) could not be added to user, destroying",
                                    object->GetFolder(), object->GetName());
                return true;
            }
            GameObjectPtr entrance;
            AppGameObject::EnterPortal(entrance, object, m_sEntranceMarker, false, true, false);
        }
        if (m_bAddToUserInventory && !Inventory::AddItemToInventory(avatar ? avatar->GetId() : 0, object->GetId(), true))
            return QuestCommandFailed(u"ObjectCreate", __LINE__,
                                      u"Could not add object to user's inventory.");
    }
    return true;
}
