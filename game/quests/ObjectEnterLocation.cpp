/*
 * Sends the addressed objects through the portal named by the entrance marker, the one parameter
 * it loads and saves itself. TargetLimit decides how many of the ids found are used.
 */
#include "game/quests/ObjectEnterLocation.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/utils/XMLFile.h"
#include "game/objects/AppGameObject.h"
#include "game/quests/QuestCommandTags.h"

ObjectEnterLocation::ObjectEnterLocation() : AppObjectCommand(kCmdObjectEnterLocation) {}

bool ObjectEnterLocation::LoadParameters(XMLFile& reader)
{
    // Cleared when the key cannot be read, so that a marker from an earlier load is not kept.
    if (!ReadQuestWideText(reader, "entrancemarker", m_sEntranceMarker))
        m_sEntranceMarker.clear();
    return true;
}

bool ObjectEnterLocation::SaveParameters(XMLFile& writer) const
{
    if (!WriteQuestWideText(writer, "entrancemarker", m_sEntranceMarker))
        return QuestCommandFailed(u"ObjectEnterLocation", __LINE__, u"Could not save object entrance");
    return true;
}

bool ObjectEnterLocation::Execute()
{
    GameObjectManager* objects = GameObjectManager::GetInstance();
    const STDvector<uint32> ids = FindAddressedIds();
    const std::size_t limit = TargetLimit(ids.size());
    for (std::size_t i = 0; i < limit; ++i)
    {
        GameObjectPtr object;
        // An id without an object is passed over and the others still enter.
        if (!objects->GetObject(ids[i], &object))
            continue;
        GameObjectPtr entrance;
        AppGameObject::EnterPortal(entrance, object, m_sEntranceMarker, false, true, false);
    }
    return true;
}
