#include "game/users/ObjectSetManager.h"

#include <algorithm>
#include <string>
#include <unordered_map>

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
    int32 index = 0;
    for (auto it = ids.begin(); ok && it != ids.end(); ++it)
        ok = SaveMember(*it, index);
    // A save that gives up writes no file.
    if (!ok)
    {
        file.Abandon();
        return false;
    }
    file.LeaveTag();
    return file.Close();
}

// One member as the element named by index; false only when a write failed.
bool ObjectSetManager::SaveMember(uint32 id, int32& index)
{
    GameObjectPtr object;
    if (!GameObjectManager::GetInstance()->GetObject(id, &object) || !object)
    {
        ObjectSetLog(__LINE__)->Debug(u"Object does not exist");
        return true;
    }
    if (object->GetBoolVariable(OBJECTSET))
    {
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

    XMLFile& file = *m_pXmlFile;
    const bool ok = file.EnterTag(std::to_string(index).c_str()) && XML::Write<uint32>("id", file, id) &&
                    XML::Write<String>("name", file, ToNarrow(object->GetName())) &&
                    XML::Write<String>("folder", file, ToNarrow(object->GetFolder())) &&
                    object->SaveVariables(file) && file.LeaveTag();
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
    std::unordered_map<uint32, uint32> ids;
    // Only the elements present are visited: a damaged size must not walk billions of them.
    STDvector<uint32> indices;
    if (const XML::Node* node = file.GetCurrentNode())
        for (const auto& [name, entry] : *node)
            if (!name.empty() && name.size() <= 10 && std::all_of(name.begin(), name.end(), ::isdigit) &&
                (name.size() == 1 || name[0] != '0') && entry.GetNode())
                if (const uint64 index = std::stoull(std::string(name.begin(), name.end())); index < size)
                    indices.push_back(static_cast<uint32>(index));
    std::sort(indices.begin(), indices.end());
    for (std::size_t i = 0; i < indices.size(); ++i)
    {
        if (!file.EnterTag(std::to_string(indices[i]).c_str(), true))
            continue;
        const bool loaded = LoadMember(out, ids, version, result);
        file.LeaveTag();
        if (!loaded)
        {
            result = false;
            break;
        }
    }
    file.LeaveTag();
    file.Close();
    return result;
}

// The member of the current element; false for a damaged element. result takes the
// member's variable read.
bool ObjectSetManager::LoadMember(STDvector<uint32>& out, std::unordered_map<uint32, uint32>& ids, int32 version,
                                  bool& result)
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
    if (WString* shown = FindVariable<WString>(*object, INDICATIONLAYERGEOMVISUALISATION))
        shown->clear();
    if (object->GetBoolVariable(ACTIVE))
    {
        uint32* parent = FindVariable<uint32>(*object, PARENTID);
        const auto mapped = parent && *parent ? ids.find(*parent) : ids.end();
        if (mapped != ids.end())
        {
            *parent = 0;
            if (ObjectSubordinator::GetInstance()->IsNodeAttachment(object))
                ObjectSubordinator::GetInstance()->Attach(mapped->second, object->GetId());
        }
        AppGameObject::OnObjectActivated(object);
    }
    out.push_back(object->GetId());
    return true;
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
