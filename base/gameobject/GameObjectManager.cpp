#include "base/gameobject/GameObjectManager.h"

#include <algorithm>
#include <unordered_set>

#include "base/gameobject/AvatarSet.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectHost.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/BaseApplication.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/FileFunctions.h"

uint32 GameObjectManager::s_uHighestId = GameObjectManager::kFirstId;
uint32 GameObjectManager::s_uMaxLevelId = 0;
uint64 GameObjectManager::s_uChanges = 0;

namespace
{
// An avatar entering or leaving the manager may change which object is a player's.
void NoteAvatar(const GameObject& object)
{
    if (object.GetBoolVariable(AVATAR))
        AvatarSet::Changed();
}
} // namespace

GameObjectManager::GameObjectManager() = default;

// Its avatars go with it.
GameObjectManager::~GameObjectManager()
{
    // Its objects go with it: what was gathered from it no longer holds.
    ++s_uChanges;
    AvatarSet::Changed();
}

GameObjectPtr* GameObjectManager::CreateObject(GameObjectPtr* out, const WString& name, const WString& folder,
                                               uint32 id)
{
    if (id > s_uHighestId && id < kReservedIds)
        s_uHighestId = id;
    if (id == 0)
    {
        if (HasNetworkMode(BaseApplication::kClient))
            ErrorAt(u"GameObjectManager", 108)
                ->ConsoleFormat(
                    u"clients are not permitted to generate their own gameobject with own id (#/#)", name,
                    folder);
        id = NextId();
    }
    GameObjectPtr object(GameObject::New(name, folder, true));
    object->SetId(id);
    if (out)
        *out = object;
    // An id in use is taken over by the new object: the earlier one leaves the manager
    // completely, so that no index keeps listing it under an id that is no longer its.
    if (m_Objects.find(id) != m_Objects.end())
    {
        ErrorAt(u"GameObjectManager", __LINE__)
            ->DebugFormat(u"id # was in use: game object # of folder # replaces the earlier one", id, name,
                          folder);
        RemoveObject(id);
    }
    m_Objects[id] = object;
    ++s_uChanges;
    NoteAvatar(*object);
    AddToHashKeyIndex(object);
    AddToFolderIndex(object);
    return out;
}

bool GameObjectManager::AddObject(GameObjectPtr object)
{
    if (!object)
        return false;
    const uint32 id = object->GetId();
    const auto found = m_Objects.find(id);
    if (found != m_Objects.end())
    {
        // The same object again refreshes its index entries; another object under the
        // id leaves the manager first.
        if (found->second == object)
        {
            RemoveFromHashKeyIndex(id);
            RemoveFromFolderIndex(id);
        }
        else
            RemoveObject(id);
    }
    m_Objects[id] = object;
    ++s_uChanges;
    NoteAvatar(*object);
    AddToHashKeyIndex(object);
    AddToFolderIndex(object);
    return true;
}

void GameObjectManager::RemoveObject(uint32 id)
{
    GameObjectHost::Get()->OnObjectRemoved(id);
    const auto found = m_Objects.find(id);
    if (found == m_Objects.end())
        return;
    if (found->second)
        NoteAvatar(*found->second);
    RemoveFromHashKeyIndex(id);
    RemoveFromFolderIndex(id);
    // The host or an index release may have taken it already.
    m_Objects.erase(id);
    ++s_uChanges;
}

void GameObjectManager::RemoveAllObjects(bool keepUserSave)
{
    if (keepUserSave)
    {
        STDvector<uint32> leaving;
        for (const auto& [id, object] : m_Objects)
            if (id < kFirstId || !object->GetBoolVariable(USERSAVE))
                leaving.push_back(id);
        for (uint32 id : leaving)
        {
            GameObjectHost::Get()->OnObjectRemoved(id);
            RemoveFromHashKeyIndex(id);
            RemoveFromFolderIndex(id);
            m_Objects.erase(id);
        }
        ++s_uChanges;
        AvatarSet::Changed();
        UnlinkRemovedIds(leaving);
        s_uMaxLevelId = 0;
        return;
    }
    STDvector<uint32> ids;
    ids.reserve(m_Objects.size());
    for (const auto& entry : m_Objects)
        ids.push_back(entry.first);
    for (uint32 id : ids)
        GameObjectHost::Get()->OnObjectRemoved(id);
    m_Objects.clear();
    ++s_uChanges;
    AvatarSet::Changed();
    m_HashKeyIndex.clear();
    m_FolderIndex.clear();
    s_uMaxLevelId = 0;
    s_uHighestId = kFirstId;
}

void GameObjectManager::UnlinkRemovedIds(const STDvector<uint32>& removed)
{
    // The lists of a surviving object that may name a removed one: its limbs, node children,
    // layers and items. Names left in them would point at whatever later takes the id.
    static constexpr HashKey kLinkLists[] = {CHILDIDLIST, LIMBIDLIST, LAYERIDLIST, INVENTORYLIST};
    if (removed.empty())
        return;
    const std::unordered_set<uint32> gone(removed.begin(), removed.end());
    for (const auto& [id, object] : m_Objects)
        for (const HashKey key : kLinkLists)
        {
            if (!object->HasVariable<STDvector<uint32>>(key))
                continue;
            STDvector<uint32>& list = object->GetVariable<STDvector<uint32>>(key);
            const auto end = std::remove_if(list.begin(), list.end(),
                                            [&gone](uint32 linked) { return gone.count(linked) != 0; });
            if (end == list.end())
                continue;
            list.erase(end, list.end());
            object->SetVariableChanged<STDvector<uint32>>(key);
        }
}

bool GameObjectManager::GetObject(uint32 id, GameObjectPtr* out)
{
    const auto found = m_Objects.find(id);
    if (found == m_Objects.end())
        return false;
    if (out)
        *out = found->second;
    return true;
}

GameObject* GameObjectManager::PeekObject(uint32 id) const
{
    const auto found = m_Objects.find(id);
    return found == m_Objects.end() ? nullptr : found->second.operator->();
}

bool GameObjectManager::GetObjectByHashKey(HashKey key, GameObjectPtr* out)
{
    GameObjectTable& table = m_HashKeyIndex[key];
    if (table.empty())
        return false;
    if (out)
        *out = table.begin()->second;
    return true;
}

bool GameObjectManager::FindObject(GameObjectPtr* out, const WString& folder, const WString& name)
{
    for (const auto& [id, object] : m_FolderIndex[folder])
    {
        if (object->GetName() == name)
        {
            if (out)
                *out = object;
            return true;
        }
    }
    return false;
}

void GameObjectManager::FindObjectIds(STDvector<uint32>& out, const WString& folder, const WString& name)
{
    for (const auto& [id, object] : m_FolderIndex[folder])
        if (object->GetName() == name)
            out.push_back(id);
}

namespace
{
// Where the objects of a flag are: the flag's index when the manager keeps one (null while
// nothing carries the flag), else every object.
const GameObjectTable* FlaggedTable(const GameObjectManager& manager, HashKey key)
{
    if (!manager.m_IndexKeys.count(key))
        return &manager.m_Objects;
    const auto found = manager.m_HashKeyIndex.find(key);
    return found == manager.m_HashKeyIndex.end() ? nullptr : &found->second;
}

// A table's objects in id order, only those carrying FLAG when one is given. Sorted on the
// table's ids rather than through the objects: a large index asked every tick would otherwise
// spend the call chasing objects to compare.
void CollectInIdOrder(const GameObjectTable& table, const HashKey* flag, STDvector<GameObject*>& out)
{
    std::vector<std::pair<uint32, GameObject*>> listed;
    listed.reserve(table.size());
    for (const auto& [id, object] : table)
        if (object && (!flag || object->GetBoolVariable(*flag)))
            listed.emplace_back(id, object.operator->());
    std::sort(listed.begin(), listed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    out.clear();
    out.reserve(listed.size());
    for (const auto& [id, object] : listed)
        out.push_back(object);
}
} // namespace

void GameObjectManager::GetFlaggedObjects(STDvector<GameObjectPtr>& out, HashKey key)
{
    out.clear();
    const GameObjectTable* source = FlaggedTable(*this, key);
    if (!source)
        return;
    STDvector<GameObject*> flagged;
    CollectInIdOrder(*source, &key, flagged);
    out.reserve(flagged.size());
    for (GameObject* object : flagged)
        out.push_back(GameObjectPtr(object));
}

void GameObjectManager::GetFlagCandidates(STDvector<GameObject*>& out, HashKey key) const
{
    out.clear();
    const GameObjectTable* source = FlaggedTable(*this, key);
    if (source)
        CollectInIdOrder(*source, nullptr, out);
}

void GameObjectManager::VisitFlaggedObjects(HashKey key, const std::function<void(GameObject&)>& visit) const
{
    const GameObjectTable* source = FlaggedTable(*this, key);
    if (!source)
        return;
    for (const auto& [id, object] : *source)
        if (object && object->GetBoolVariable(key))
            visit(*object);
}

bool GameObjectManager::FindObjectByMarker(GameObjectPtr* out, const WString& folder, const WString& marker)
{
    const auto found = m_FolderIndex.find(folder);
    if (found == m_FolderIndex.end())
        return false;
    GameObjectPtr chosen;
    for (const auto& [id, object] : found->second)
        if (object && object->HasVariable<WString>(OBJECTMARKER) &&
            object->GetVariable<WString>(OBJECTMARKER) == marker && (!chosen || id < chosen->GetId()))
            chosen = object;
    if (!chosen)
        return false;
    if (out)
        *out = chosen;
    return true;
}

void GameObjectManager::FindObjectsByMarker(const WString& folder, const WString& marker, STDvector<uint32>& out)
{
    const GameObjectTable* table = &m_Objects;
    if (!folder.empty())
    {
        const auto found = m_FolderIndex.find(folder);
        if (found == m_FolderIndex.end())
            return;
        table = &found->second;
    }
    const std::size_t first = out.size();
    for (const auto& [id, object] : *table)
        if (object && object->HasVariable<WString>(OBJECTMARKER) &&
            object->GetVariable<WString>(OBJECTMARKER) == marker)
            out.push_back(id);
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
}

void GameObjectManager::AddIndexKey(HashKey key)
{
    // Once indexed, an object flagged after its registration is no longer found by the flag.
    if (!m_IndexKeys.insert(key).second)
        return;
    ++s_uChanges;
    if (key == AVATAR)
        AvatarSet::Changed();
}

uint64 GameObjectManager::GetMemoryUsage() const
{
    // A rough figure: each table entry as a node holding its key and a handle, each
    // object as its own size; the variables themselves are not walked.
    constexpr uint64 kEntry = sizeof(void*) * 2 + sizeof(uint32) + sizeof(GameObjectPtr);
    uint64 bytes = sizeof(*this) + m_Objects.size() * (kEntry + sizeof(GameObject));
    bytes += m_IndexKeys.size() * (sizeof(void*) + sizeof(HashKey));
    for (const auto& entry : m_HashKeyIndex)
        bytes += sizeof(entry) + entry.second.size() * kEntry;
    for (const auto& entry : m_FolderIndex)
        bytes += sizeof(entry) + entry.first.size() * sizeof(char16_t) + entry.second.size() * kEntry;
    return bytes;
}

void GameObjectManager::AddToHashKeyIndex(const GameObjectPtr& object)
{
    if (!object)
        return;
    ++s_uChanges;
    for (HashKey key : m_IndexKeys)
        if (object->GetBoolVariable(key))
            m_HashKeyIndex[key][object->GetId()] = object;
}

void GameObjectManager::AddToFolderIndex(const GameObjectPtr& object)
{
    if (!object)
        return;
    m_FolderIndex[object->GetFolder()][object->GetId()] = object;
}

void GameObjectManager::RemoveFromHashKeyIndex(uint32 id)
{
    ++s_uChanges;
    for (HashKey key : m_IndexKeys)
        m_HashKeyIndex[key].erase(id);
}

void GameObjectManager::RemoveFromFolderIndex(uint32 id)
{
    const auto found = m_Objects.find(id);
    if (found == m_Objects.end())
        return;
    m_FolderIndex[found->second->GetFolder()].erase(id);
}

uint32 GameObjectManager::NextLocalId() const
{
    for (uint32 id = kReservedIds; id != 0; ++id)
        if (m_Objects.find(id) == m_Objects.end())
            return id;
    return 0;
}

uint32 GameObjectManager::NextId()
{
    do
    {
        if (s_uHighestId < kReservedIds)
            ++s_uHighestId;
        else
            s_uHighestId = kFirstId;
    } while (m_Objects.find(s_uHighestId) != m_Objects.end());
    return s_uHighestId;
}
