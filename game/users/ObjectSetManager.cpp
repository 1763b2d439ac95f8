#include "game/users/ObjectSetManager.h"

#include <algorithm>
#include <string>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/utils/DataImpl.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XML.h"
#include "base/utils/XMLFile.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/FindVariable.h"
#include "game/users/InstanceRemap.h"
#include "game/users/UserObjects.h"

namespace
{
constexpr int32 kObjectSetVersion = 1;

ErrorLog* ObjectSetLog(int32 line)
{
    return ErrorAt(u"ObjectSetManager", line);
}
} // namespace

ObjectSetManager* OBJECTSETMANAGER()
{
    return ObjectSetManager::Instance();
}

ObjectSetManager::ObjectSetManager() = default;

ObjectSetManager::~ObjectSetManager() = default;

bool ObjectSetManager::Initialize()
{
    ReplaceXmlFile(m_bCompressed);
    return m_pXmlFile != nullptr;
}

void ObjectSetManager::ReplaceXmlFile(bool compressed)
{
    m_pXmlFile = std::make_unique<XMLFile>();
    m_bCompressed = compressed;
}

void ObjectSetManager::DeleteXmlFile()
{
    m_pXmlFile.reset();
}

bool ObjectSetManager::SaveObjectSet(const WString& path, const String& name, const std::set<uint32>& ids)
{
    if (!m_pXmlFile)
        return false;
    XMLFile& file = *m_pXmlFile;
    file.Close();
    if (!file.Open(path, XMLFile::MODE_WRITE))
        return false;
    file.GetDocument().m_bCompress = m_bCompressed;
    bool ok = XML::Write<WString>("game", file, u"vok") && XML::Write<int32>("version", file, kObjectSetVersion) &&
              XML::Write<WString>("setname", file, ToWide(name)) && file.EnterTag("objectset");
    if (ok && ids.empty())
    {
        ObjectSetLog(__LINE__)->Debug(u"No objects found");
        ok = false;
    }
    ok = ok && XML::Write<uint32>("size", file, static_cast<uint32>(ids.size()));
    // The members are numbered within the file, from 1 in id order: live ids are new at
    // every load, and a set saved twice must give the same bytes.
    // An object whose data has no entry is left out, with every id of it the others hold:
    // the set's load would drop it.
    InstanceIdMap numbers;
    for (const uint32 id : ids)
        if (const GameObjectPtr object = StorableMember(id); object && LoadKeepsObject(object))
            numbers.emplace(id, static_cast<uint32>(numbers.size() + 1));
    int32 index = 0;
    const RemapReportBatch unmapped;
    for (auto it = ids.begin(); ok && it != ids.end(); ++it)
        ok = SaveMember(*it, numbers, index);
    // A save that gives up writes no file.
    if (!ok)
    {
        file.Abandon();
        return false;
    }
    file.LeaveTag();
    return file.Close();
}

GameObjectPtr ObjectSetManager::StorableMember(uint32 id)
{
    GameObjectPtr object;
    if (!GameObjectManager::GetInstance()->GetObject(id, &object) || !object || object->GetBoolVariable(OBJECTSET))
        return GameObjectPtr();
    return object;
}

// One member as the element named by index; false only when a write failed.
bool ObjectSetManager::SaveMember(uint32 id, const InstanceIdMap& numbers, int32& index)
{
    const GameObjectPtr object = numbers.count(id) ? StorableMember(id) : GameObjectPtr();
    if (!object)
    {
        GameObjectPtr any;
        if (!GameObjectManager::GetInstance()->GetObject(id, &any) || !any)
            ObjectSetLog(__LINE__)->Debug(u"Object does not exist");
        else if (any->GetBoolVariable(OBJECTSET))
            ObjectSetLog(__LINE__)->DebugFormat(u"Won't save objectset containers into the set! Skipping #",
                                                ToWide(std::to_string(id)));
        return true;
    }
    WString indication;
    WString* shown = FindVariable<WString>(*object, INDICATIONLAYERGEOMVISUALISATION);
    if (shown)
        std::swap(indication, *shown);
    // The stored object is at rest, but keeps its place under its parent.
    uint32* parent = FindVariable<uint32>(*object, PARENTID);
    const uint32 parentId = parent ? *parent : 0;
    AppGameObject::ResetTransientState(object);
    if (parent)
        *parent = parentId;

    // The live object keeps its ids; the copy is written with the members' numbers, and
    // without ids of objects the set does not hold.
    GameObject copy(*object);
    RemapInstanceEntries(copy, numbers, true, nullptr);
    XMLFile& file = *m_pXmlFile;
    const bool ok = file.EnterTag(std::to_string(index).c_str()) &&
                    XML::Write<uint32>("id", file, numbers.at(id)) &&
                    XML::Write<String>("name", file, ToNarrow(copy.GetName())) &&
                    XML::Write<String>("folder", file, ToNarrow(copy.GetFolder())) && copy.SaveVariables(file) &&
                    file.LeaveTag();
    if (shown && !indication.empty())
        *shown = indication;
    ++index;
    return ok;
}

bool ObjectSetManager::LoadObjectSet(STDvector<uint32>& out, const String& expectedName, const WString& path)
{
    if (!m_pXmlFile)
        return false;
    XMLFile& file = *m_pXmlFile;
    file.Close();
    if (!file.Open(path, XMLFile::MODE_READ))
        return false;
    WString game;
    WString setName;
    int32 version = 0;
    bool ok = file.Read<WString>("game", &game) && game == u"vok" && file.Read<int32>("version", &version) &&
              file.Read<WString>("setname", &setName);
    if (ok && ToNarrow(setName) != expectedName)
    {
        ObjectSetLog(__LINE__)->DebugFormat(u"Data inconsistency in object set [#,#]", setName, ToWide(expectedName));
        ok = false;
    }
    if (!ok || !file.EnterTag("objectset", true))
    {
        file.Close();
        return ok;
    }
    uint32 size = 0;
    bool result = file.Read<uint32>("size", &size);
    if (!result)
    {
        file.Close();
        return false;
    }
    // Only the elements present are visited: a damaged size must not walk billions of them.
    STDvector<uint32> indices;
    if (const XML::Node* node = file.GetCurrentNode())
        for (const auto& [name, entry] : *node)
            if (!name.empty() && name.size() <= 10 && std::all_of(name.begin(), name.end(), ::isdigit) &&
                (name.size() == 1 || name[0] != '0') && entry.GetNode())
                if (const uint64 index = std::stoull(std::string(name.begin(), name.end())); index < size)
                    indices.push_back(static_cast<uint32>(index));
    std::sort(indices.begin(), indices.end());
    // Every member is made before any is placed: a member's ids name members stored after it.
    InstanceIdMap ids;
    STDvector<GameObjectPtr> members;
    for (std::size_t i = 0; i < indices.size(); ++i)
    {
        if (!file.EnterTag(std::to_string(indices[i]).c_str(), true))
            continue;
        const bool loaded = LoadMember(members, ids, version, result);
        file.LeaveTag();
        if (!loaded)
        {
            result = false;
            break;
        }
    }
    const RemapReportBatch unmapped;
    for (const GameObjectPtr& member : members)
    {
        PlaceMember(member, ids);
        out.push_back(member->GetId());
    }
    file.LeaveTag();
    file.Close();
    return result;
}

// The member of the current element, made and read; false for a damaged element. result
// takes the member's variable read.
bool ObjectSetManager::LoadMember(STDvector<GameObjectPtr>& members, InstanceIdMap& ids, int32 version, bool& result)
{
    XMLFile& file = *m_pXmlFile;
    String name;
    String folder;
    uint32 stored = 0;
    if (!file.Read<String>("name", &name) || !file.Read<String>("folder", &folder) || !file.Read<uint32>("id", &stored))
        return false;
    const WString wideName = ToWide(name);
    const WString wideFolder = ToWide(folder);
    if (!DATA()->SelectEntry(DataFolderName(wideFolder), DataEntryName(wideName)))
        return true;
    GameObjectManager& manager = *GameObjectManager::GetInstance();
    GameObjectPtr object;
    manager.CreateObject(&object, wideName, wideFolder, 0);
    if (!object)
    {
        ObjectSetLog(__LINE__)->DebugFormat(u"could not load object: # #", wideName, wideFolder);
        return true;
    }
    result = object->LoadVariables(file, version);
    if (stored)
        ids[stored] = object->GetId();
    members.push_back(object);
    return true;
}

// A made member's stored ids (numbers within the file, or the saving game's live ids in
// older files) become the new members' ids; an active one is attached and activated.
void ObjectSetManager::PlaceMember(const GameObjectPtr& object, const InstanceIdMap& ids)
{
    if (WString* shown = FindVariable<WString>(*object, INDICATIONLAYERGEOMVISUALISATION))
        shown->clear();
    uint32* parent = FindVariable<uint32>(*object, PARENTID);
    const auto mapped = parent && *parent ? ids.find(*parent) : ids.end();
    const uint32 parentId = mapped != ids.end() ? mapped->second : 0;
    RemapInstanceEntries(*object, ids, false, nullptr);
    if (!object->GetBoolVariable(ACTIVE))
        return;
    if (parentId)
    {
        *parent = 0;
        if (ObjectSubordinator::GetInstance()->IsNodeAttachment(object))
            ObjectSubordinator::GetInstance()->Attach(parentId, object->GetId());
    }
    AppGameObject::OnObjectActivated(object);
}

void ObjectSetManager::DestroyObjectSet(uint32 containerId)
{
    GameObjectPtr container;
    if (!GameObjectManager::GetInstance()->GetObject(containerId, &container) || !container)
        return;
    const STDvector<uint32>* listed = FindVariable<STDvector<uint32>>(*container, OBJECTSETIDLIST);
    if (!listed)
        return;
    DestroyMembers(*listed);
}

void ObjectSetManager::DestroyMembers(const STDvector<uint32>& members)
{
    // A copy: destroying a member may change the container's list.
    const STDvector<uint32> ids = members;
    for (const uint32 id : ids)
        AppGameObject::DestroyObject(id, false, 0);
}
