/*
 * Loads, saves and resolves the address by which a quest command names its objects. Load and Save
 * handle the keys, and derived commands call FindLimitedIds or its parts when they execute.
 * Nothing found is stored, so each execution sees the objects that exist at that moment.
 */
#include "game/quests/AppObjectCommand.h"

#include <algorithm>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "game/quests/QuestCommandTags.h"

AppObjectCommand::AppObjectCommand(int32 type) : Command(type) {}

bool AppObjectCommand::Load(XMLFile* reader)
{
    if (!reader)
        return false;
    bool onLoad = false;
    // Read into a local first, so a tag without the key leaves the member as it was.
    if (reader->Read("onload", &onLoad, true))
        m_bExecuteOnLoad = onLoad;
    // The derived class's own parameters are required to load; the addressing keys after them are
    // optional and cannot make Load fail.
    if (!LoadParameters(*reader))
        return QuestCommandFailed(u"AppObjectCommand", __LINE__, u"Could not load basic Command data");

    String text;
    if (reader->Read("objectmarker", &text, true))
        m_sObjectMarker = ToWide(text);
    else if (reader->Read("objectname", &text, true))
        m_sObjectName = ToWide(text);
    if (reader->Read("objectfolder", &text, true))
        m_sObjectFolder = ToWide(text);
    uint32 number = 0;
    // A missing number leaves the member at 0, which sets no limit.
    if (reader->Read("objectnumber", &number, true))
        m_ulObjectNumber = number;
    return true;
}

bool AppObjectCommand::Save(XMLFile* writer) const
{
    if (!writer)
        return false;
    // The class's parameters go once: a second write would only repeat them, and in a
    // streamed file it would give one tag two children of the same name.
    if (!Command::Save(writer))
        return QuestCommandFailed(u"AppObjectCommand", __LINE__, u"Could not Save basic Command data");
    if (!m_sObjectMarker.empty() && !XML::Write<String>("objectmarker", *writer, ToNarrow(m_sObjectMarker)))
        return QuestCommandFailed(u"AppObjectCommand", __LINE__, u"Could not save object marker");
    if (!m_sObjectName.empty() && !XML::Write<String>("objectname", *writer, ToNarrow(m_sObjectName)))
        return QuestCommandFailed(u"AppObjectCommand", __LINE__, u"Could not save object name");
    // Written even when empty, unlike the marker and the name, which are left out when unset.
    if (!XML::Write<String>("objectfolder", *writer, ToNarrow(m_sObjectFolder)))
        return QuestCommandFailed(u"AppObjectCommand", __LINE__, u"Could not save object layer");
    if (m_ulObjectNumber != 0 && !XML::Write<uint32>("objectnumber", *writer, m_ulObjectNumber))
        return QuestCommandFailed(u"AppObjectCommand", __LINE__, u"Could not save object number");
    return true;
}

STDvector<uint32> AppObjectCommand::FindAddressedIds() const
{
    STDvector<uint32> ids;
    GameObjectManager* objects = GameObjectManager::GetInstance();
    // The marker takes precedence: once it is set, the name plays no part in the search.
    if (!m_sObjectMarker.empty())
    {
        objects->FindObjectsByMarker(m_sObjectFolder, m_sObjectMarker, ids);
        return ids;
    }
    objects->FindObjectIds(ids, m_sObjectFolder, m_sObjectName);
    // Sorting fixes which objects a limit keeps, whatever order the lookup delivers them in.
    std::sort(ids.begin(), ids.end());
    return ids;
}

STDvector<uint32> AppObjectCommand::FindLimitedIds() const
{
    STDvector<uint32> ids = FindAddressedIds();
    // TargetLimit never exceeds the count passed in, so this only shortens the list and cannot add
    // ids of 0.
    ids.resize(TargetLimit(ids.size()));
    return ids;
}

std::size_t AppObjectCommand::TargetLimit(std::size_t count) const
{
    // A number of 3 with 5 found gives 3, and with 2 found gives 2.
    return m_ulObjectNumber > 0 ? std::min<std::size_t>(m_ulObjectNumber, count) : count;
}

STDvector<uint32> AppObjectCommand::FindIdsOfKind(const String& kind) const
{
    // Uses only the folder: marker, name and number are ignored, so a caller that wants the limit
    // must apply TargetLimit itself.
    STDvector<uint32> ids;
    GameObjectManager* objects = GameObjectManager::GetInstance();
    const auto folder = objects->m_FolderIndex.find(m_sObjectFolder);
    // A folder missing from the index gives an empty list, not an error.
    if (folder == objects->m_FolderIndex.end())
        return ids;
    // Objects without a KIND are passed over before the value is read.
    for (const auto& [id, object] : folder->second)
        if (object->HasVariable<String>(KIND) && object->GetVariable<String>(KIND) == kind)
            ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    return ids;
}
