#include "game/users/LoadSaveImpl.h"

#include <algorithm>
#include <string>

#include "base/ai/CCellPartitionSystemImpl.h"
#include "base/ai/CollisionSystemImpl.h"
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

void LoadSaveImpl::SetUpTerrainWorld()
{
    CELLPARTITIONSYSTEM()->Rebuild();
    if (!TerrainImpl::Exists())
    {
        COLLISIONSYSTEM()->LoadPathEngine(0, 0, 0);
        return;
    }
    const TerrainImpl* terrain = TERRAINIMPL();
    COLLISIONSYSTEM()->LoadPathEngine(terrain->m_iTiles, terrain->m_iTileVertices,
                                      static_cast<int32>(terrain->m_fCellSize));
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

    // The terrain keeps no location block of its own yet; the partition and the collision
    // world are set up for the terrain as it stands.
    LoadSaveLog(__LINE__)->Console(u"TERRAIN().Load");
    SetUpTerrainWorld();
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

namespace
{
struct RemapRow
{
    HashKey key;
    bool list;
    bool always;
};
// The id variables of every object.
const RemapRow kRemapRows[] = {
    {PARENTID, false, true},       {OWNERID, false, true},       {CHILDIDLIST, true, true},
    {LIMBIDLIST, true, true},      {LAYERIDLIST, true, true},    {LINKEDOBJECTS, true, false},
    {WAYID, false, true},          {INVENTORYLIST, true, true},  {USERACTORLIST, true, false},
    {WAYPOINTLIST, true, false},   {WAYPARENTID, false, true},   {OBJECTSETIDLIST, true, true},
};

// The new value of one id; false when the entry is to be dropped (0 or cleared).
bool RemapOne(uint32& id, const std::map<uint32, uint32>& map, bool clear, std::map<uint32, uint32>* extra)
{
    if (id == 0)
        return false;
    if (const auto found = map.find(id); found != map.end())
    {
        id = found->second;
        return true;
    }
    if (extra)
    {
        id = RemapId(id, *extra);
        return true;
    }
    if (clear)
    {
        id = 0;
        return false;
    }
    return true;
}
} // namespace

uint32& RemapIdCounter()
{
    static uint32 s_counter = 1;
    return s_counter;
}

uint32 RemapId(uint32 id, std::map<uint32, uint32>& extra)
{
    if (id == 0)
        return 0;
    if (const auto found = extra.find(id); found != extra.end())
        return found->second;
    const uint32 number = RemapIdCounter()++;
    extra[id] = number;
    return number;
}

void RemapInstanceEntries(GameObject& object, const std::map<uint32, uint32>& map, bool clear,
                          std::map<uint32, uint32>* extra)
{
    for (const RemapRow& row : kRemapRows)
    {
        const bool clearing = clear || row.always;
        if (!row.list)
        {
            if (object.HasVariable<uint32>(row.key))
                RemapOne(object.GetVariable<uint32>(row.key), map, clearing, extra);
            continue;
        }
        if (!object.HasVariable<STDvector<uint32>>(row.key))
            continue;
        STDvector<uint32>& ids = object.GetVariable<STDvector<uint32>>(row.key);
        STDvector<uint32> kept;
        kept.reserve(ids.size());
        for (uint32 id : ids)
            if (RemapOne(id, map, clearing, extra) || (!clearing && id != 0))
                kept.push_back(id);
        ids.swap(kept);
    }
}

void ResetActorRuntimeState(GameObject& object)
{
    if (!object.GetBoolVariable(ACTOR))
        return;
    if (object.HasVariable<bool>(COLLIDING))
        object.GetVariable<bool>(COLLIDING) = false;
    if (object.HasVariable<uint32>(WAYID))
        object.GetVariable<uint32>(WAYID) = 0;
    for (const HashKey key : {COLLIDERLIST, LISTDOOR, LISTROOFING})
        if (object.HasVariable<STDvector<uint32>>(key))
            object.GetVariable<STDvector<uint32>>(key).clear();
}
