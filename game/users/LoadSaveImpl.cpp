#include "game/users/LoadSaveImpl.h"

#include <algorithm>
#include <string>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/LightSystemImpl.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/DataImpl.h"
#include "base/utils/ErrorImpl.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XML.h"
#include "base/utils/XMLFile.h"
#include "game/objects/AppGameObject.h"
#include "game/terrain/AppTerrain.h"
#include "game/terrain/GraphicSystemData.h"

namespace
{
constexpr uint32 kFirstDynamicId = 30001;

ErrorImpl* LoadSaveLog(int32 line)
{
    return ErrorAt(u"LoadSave", line);
}

// The text after the last dot when that dot follows the last backslash.
WString ExtensionOf(const WString& name)
{
    const std::size_t dot = name.rfind(u'.');
    const std::size_t slash = name.rfind(u'\\');
    if (dot == WString::npos || (slash != WString::npos && dot < slash))
        return WString();
    return name.substr(dot + 1);
}
// The index an object element is named by ("0", "1", ...); -1 for any other name.
int32 ElementIndex(const String& name)
{
    if (name.empty() || name.size() > 9 || (name.size() > 1 && name[0] == '0'))
        return -1;
    int32 index = 0;
    for (const char digit : name)
    {
        if (digit < '0' || digit > '9')
            return -1;
        index = index * 10 + (digit - '0');
    }
    return index;
}
} // namespace

LoadSaveImpl* LOADSAVE()
{
    return LoadSaveImpl::Instance();
}

LoadSaveImpl::LoadSaveImpl() : m_pDocument(std::make_unique<XMLFile>()) {}

LoadSaveImpl::~LoadSaveImpl() = default;

bool LoadSaveImpl::LoadLocation(const WString& folder, bool mainMenu, const WString& name)
{
    LoadSaveLog(__LINE__)->ConsoleFormat(u"Load location #", name);
    const WString lowered = ToLowerAZ(name);
    const WString extension = ExtensionOf(lowered);
    m_sLocationName = lowered;
    m_sLocationFolder = folder;
    WString path = folder;
    if (!path.empty() && path.back() != u'\\')
        path += u'\\';
    path += lowered;

    m_pDocument->Close();
    // The user's own objects stay unless the main menu takes over.
    GameObjectManager::GetInstance()->RemoveAllObjects(!mainMenu);
    if (!m_pDocument->Open(path, XMLFile::MODE_READ))
        return false;
    if (Load(*m_pDocument, extension))
    {
        m_pDocument->Close();
        LoadSaveLog(__LINE__)->ConsoleFormat(u"Load location # succeed", name);
        return true;
    }
    m_pDocument->Close();
    LoadSaveLog(__LINE__)->ConsoleFormat(u"Load location # failed", name);
    return false;
}

// The terrain keeps its own block while a location's objects are read and placed.
void SetBlockOverride(bool on)
{
    TERRAINIMPL()->m_bBlockOverride = on;
}

WString PathOf(const WString& folder, const WString& name)
{
    WString path = folder;
    if (!path.empty() && path.back() != u'\\')
        path += u'\\';
    return path + name;
}

bool LoadSaveImpl::Load(XMLFile& file, const WString& extension)
{
    LoadSaveLog(__LINE__)->ConsoleFormat(u"Load xml file #", m_sLocationName);
    String game;
    if (!file.Read("game", &game) || (game != "qv2" && game != "ombrix2" && game != "ombrix3"))
        return false;
    int32 version = 0;
    if (!file.Read("version", &version))
        return false;
    if (version >= 19 && extension != u"ombrix" && !file.Read("levelname", &m_sLocationName))
        return false;

    LoadSaveLog(__LINE__)->Console(u"TERRAIN().Load");
    if (!TERRAIN()->Load(file))
        return false;
    SetBlockOverride(true);
    const bool loaded = LoadContents(file, version);
    SetBlockOverride(false);
    return loaded;
}

bool LoadSaveImpl::LoadContents(XMLFile& file, int32 version)
{
    uint32 masterCamera = 0;
    if (file.Read("mastercamera", &masterCamera, true))
    {
        LoadSaveLog(__LINE__)->Console(u"CAMERASYSTEM().SetMaster");
        CAMERASYSTEM()->SetMaster(masterCamera);
    }

    LoadSaveLog(__LINE__)->Console(u"Load game objects");
    if (file.EnterTag("objects", true))
    {
        const bool loaded = LoadObjects(file, version);
        file.LeaveTag();
        if (!loaded)
            return false;
    }

    LoadSaveLog(__LINE__)->Console(u"EXTERIORAREA().Load");
    if (!GraphicSystemData::Load(file))
        LoadSaveLog(__LINE__)->Console(u"GraphicSystemData::Load failed");

    LoadSaveLog(__LINE__)->Console(u"LIGHTSYSTEM().Load");
    if (!LIGHTSYSTEM()->Load(file, version))
        LoadSaveLog(__LINE__)->Console(u"LIGHTSYSTEM().Load failed");

    LoadSaveLog(__LINE__)->ConsoleFormat(u"Load xml file # succeed", m_sLocationName);
    return true;
}

bool LoadSaveImpl::LoadObjects(XMLFile& file, int32 version)
{
    GameObject::LoadObjectCounters(file);
    int32 size = 0;
    if (!file.Read("size", &size))
        return false;
    if (size >= static_cast<int32>(kFirstDynamicId))
        LoadSaveLog(__LINE__)->Error(u"size < INSTANCE_ID_STARTDYNAMICINSTANCES && to many object instances");
    // Only the elements present are visited, in index order: a damaged size must not send
    // the walk through billions of absent elements.
    STDvector<int32> indices;
    if (const XML::Node* node = file.GetCurrentNode())
        for (const auto& [name, entry] : *node)
            if (const int32 index = ElementIndex(name); index >= 0 && index < size && entry.GetNode())
                indices.push_back(index);
    std::sort(indices.begin(), indices.end());
    for (const int32 index : indices)
    {
        if (!file.EnterTag(std::to_string(index).c_str(), true))
            continue;
        const bool loaded = LoadObject(file, version);
        file.LeaveTag();
        if (!loaded)
            return false;
    }
    return true;
}

// One stored object, created with its stored id; false only for a damaged element.
bool LoadSaveImpl::LoadObject(XMLFile& file, int32 version)
{
    uint32 id = 0;
    String name;
    String folder;
    if (!file.Read("id", &id) || !file.Read("name", &name) || !file.Read("folder", &folder))
        return false;
    const WString wideName = ToWide(name);
    const WString wideFolder = ToWide(folder);
    if (!DATA()->SelectEntry(DataFolderName(wideFolder), DataEntryName(wideName)))
    {
        LoadSaveLog(__LINE__)->ConsoleFormat(u"Game object \"#\" in folder \"#\" not found.", wideName, wideFolder);
        return true;
    }
    GameObjectManager& manager = *GameObjectManager::GetInstance();
    GameObjectPtr object;
    manager.CreateObject(&object, wideName, wideFolder, id);
    if (!object)
        return true;
    object->LoadVariables(file, version);
    if (object->GetBoolVariable(NOSAVE) || object->GetBoolVariable(USERSAVE))
    {
        manager.RemoveObject(object->GetId());
        return true;
    }
    if (object->HasVariable<int32, VAR_INT>(CELL))
        object->GetVariable<int32, VAR_INT>(CELL) = -1;
    if (object->GetBoolVariable(ACTIVE))
        AppGameObject::OnObjectActivated(object);
    return true;
}

bool LoadSaveImpl::SaveLocation(const WString& folder, const WString& name)
{
    LoadSaveLog(__LINE__)->ConsoleFormat(u"Save location #", name);
    m_sLocationFolder = folder;
    m_sLocationName = ToLowerAZ(name);
    m_pDocument->Close();
    // The streaming writer replaces the file only once every write succeeded.
    bool ok = m_pDocument->Open(PathOf(folder, m_sLocationName), XMLFile::MODE_STREAM) && Save(*m_pDocument);
    ok = m_pDocument->Close() && ok;
    LoadSaveLog(__LINE__)->ConsoleFormat(ok ? u"Save location # succeed" : u"Save location # failed", name);
    return ok;
}

bool LoadSaveImpl::Save(XMLFile& file)
{
    SetBlockOverride(false);
    if (!XML::Write<String>("game", file, "qv2") || !XML::Write<int32>("version", file, m_iVersion) ||
        !XML::Write<WString>("levelname", file, m_sLocationName) || !TERRAIN()->Save(file, m_iVersion))
        return false;
    STDvector<uint32> ids;
    for (const auto& entry : GameObjectManager::GetInstance()->m_Objects)
        if (entry.second && !entry.second->GetBoolVariable(NOSAVE) && !entry.second->GetBoolVariable(USERSAVE))
            ids.push_back(entry.first);
    std::sort(ids.begin(), ids.end());
    if (!XML::Write<uint32>("mastercamera", file, CAMERASYSTEM()->m_uiMasterId) || !file.EnterTag("objects") ||
        !GameObject::SaveObjectCounters(file) || !XML::Write<int32>("size", file, static_cast<int32>(ids.size())))
        return false;
    for (std::size_t i = 0; i < ids.size(); ++i)
    {
        GameObjectPtr object;
        GameObjectManager::GetInstance()->GetObject(ids[i], &object);
        if (!file.EnterTag(std::to_string(i).c_str()) || !XML::Write<uint32>("id", file, ids[i]) ||
            !XML::Write<String>("name", file, ToNarrow(object->GetName())) ||
            !XML::Write<String>("folder", file, ToNarrow(object->GetFolder())) || !object->SaveVariables(file) ||
            !file.LeaveTag())
            return false;
    }
    return file.LeaveTag() && GraphicSystemData::Save(file) && LIGHTSYSTEM()->Save(file);
}
