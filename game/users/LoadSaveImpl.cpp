// Records name the lines they have always named, so that logs stay comparable as the code moves.
#include "game/users/LoadSaveImpl.h"

#include <algorithm>
#include <string>

#include "base/ai/AITime.h"
#include "base/ai/CAIWeatherSystemImpl.h"
#include "base/ai/NeedCodes.h"
#include "base/application/audio/AudioSystem.h"
#include "base/application/input/EventSystem.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/LightSystemImpl.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/DataImpl.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XML.h"
#include "base/utils/XMLFile.h"
#include "base/utils/BaseApplication.h"
#include "game/actors/EmitterController.h"
#include "game/economy/EcoSimImpl.h"
#include "game/economy/MarketingSystem.h"
#include "game/economy/Statistic.h"
#include "game/objects/AppGameObject.h"
#include "game/online/LocationServiceLocationManager.h"
#include "game/terrain/AppTerrain.h"
#include "game/terrain/GraphicSystemData.h"
#include "game/users/InstanceRemap.h"
#include "game/users/LevelSettings.h"
#include "game/users/UserObjects.h"
#include "game/users/UsersHost.h"

namespace
{
// Ids from here on belong to objects made at run time. LoadObject refuses a stored object such an
// id, so a location's own ids run from 1 to 30000.
constexpr uint32 kFirstDynamicId = 30001;
constexpr int32 kLevelNameVersion = 19;
// From this version on a file may keep its stored ids, provided it also says that its location
// objects were separated.
constexpr int32 kKeptIdsVersion = 70;
constexpr NeedCode kGeneNeed = static_cast<NeedCode>(32);

ErrorLog* LoadSaveLog(int32 line)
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

WString PathOf(const WString& folder, const WString& name)
{
    // The backslash is added only when the folder lacks one; an empty folder gives the bare name,
    // not a path from the root.
    WString path = folder;
    if (!path.empty() && path.back() != u'\\')
        path += u'\\';
    return path + name;
}

// The index an object element is named by ("0", "1", ...); -1 for any other name.
int32 ElementIndex(const String& name)
{
    // Nine digits at most keep the sum below within int32. A leading zero is refused because
    // callers rebuild the name with std::to_string: "07" would become 7 and then look for "7".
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

// The object elements present below size, in index order: a damaged size must not send the
// walk through billions of absent elements.
STDvector<int32> PresentElements(const XMLFile& file, int32 size)
{
    STDvector<int32> indices;
    if (const XML::Node* node = file.GetCurrentNode())
        for (const auto& [name, entry] : *node)
            if (const int32 index = ElementIndex(name); index >= 0 && index < size && entry.GetNode())
                indices.push_back(index);
    // Sorted as numbers, since an order by name would put "10" before "2", and LoadObjects hands
    // out new ids in this order.
    std::sort(indices.begin(), indices.end());
    return indices;
}

STDvector<uint32> SortedObjectIds()
{
    // Copied out and sorted so that numbering and naming do not depend on the order of the object
    // table; callers look each id up again and skip those that no longer resolve.
    STDvector<uint32> ids;
    const GameObjectTable& objects = GameObjectManager::GetInstance()->m_Objects;
    ids.reserve(objects.size());
    for (const auto& entry : objects)
        ids.push_back(entry.first);
    std::sort(ids.begin(), ids.end());
    return ids;
}

void SetBlockOverride(bool on)
{
    if (TerrainImpl::Exists())
        TERRAINIMPL()->SetBlockOverride(on);
}

// The location-wide blocks after the objects, in the order of the file.
struct LocationBlock
{
    // Texts for the log only; LoadBlocks writes the first before the block is read and the second
    // when reading fails.
    const char16_t* announce;
    const char16_t* failed;
    bool (*load)(XMLFile& file, int32 version);
    bool (*save)(XMLFile& file);
};
// Load and save walk this one table, so a block added here takes part in both, at the same place
// in the order. The version goes only to the blocks whose reader asks for it.
const LocationBlock kLocationBlocks[] = {
    {u"AIWEATHERSYSTEM().Load", u"AIWEATHERSYSTEM().Load failed",
     [](XMLFile& f, int32) { return AIWEATHERSYSTEM()->Load(f); }, [](XMLFile& f) { return AIWEATHERSYSTEM()->Save(f); }},
    {u"ECOSIM().Load", u"ECOSIM().Load failed", [](XMLFile& f, int32) { return ECOSIM()->Load(f); },
     [](XMLFile& f) { return ECOSIM()->Save(f); }},
    {u"MARKETING().Load", u"MARKETING().Load failed", [](XMLFile& f, int32) { return MARKETING()->Load(f); },
     [](XMLFile& f) { return MARKETING()->Save(f); }},
    {u"STATISTIC().Load", u"STATISTIC().Load failed", [](XMLFile& f, int32 v) { return STATISTIC()->Load(f, v); },
     [](XMLFile& f) { return STATISTIC()->Save(f); }},
    {u"LevelSettings::Load", u"LevelSettings::Load failed", [](XMLFile& f, int32) { return LevelSettings::Load(f); },
     [](XMLFile& f) { return LevelSettings::Save(f); }},
    {u"EXTERIORAREA().Load", u"GraphicSystemData::Load failed",
     [](XMLFile& f, int32) { return GraphicSystemData::Load(f); },
     [](XMLFile& f) { return GraphicSystemData::Save(f); }},
    {u"AUDIOSYSTEM().Load", u"AUDIOSYSTEM().Load failed", [](XMLFile& f, int32 v) { return AUDIOSYSTEM()->Load(f, v); },
     [](XMLFile& f)
     {
         AUDIOSYSTEM()->Save(f);
         return true;
     }},
    {u"LIGHTSYSTEM().Load", u"LIGHTSYSTEM().Load failed", [](XMLFile& f, int32 v) { return LIGHTSYSTEM()->Load(f, v); },
     [](XMLFile& f) { return LIGHTSYSTEM()->Save(f); }},
};
} // namespace


LoadSaveImpl* LOADSAVE()
{
    return LoadSaveImpl::Instance();
}

LoadSaveImpl::LoadSaveImpl() : m_pDocument(std::make_unique<XMLFile>()) {}

LoadSaveImpl::~LoadSaveImpl() = default;

void LoadSaveImpl::EndLoad()
{
    // Every way out of a load comes through here, failures included, so that the override cannot
    // outlast the load. A second call does no harm: it just switches off again.
    SetBlockOverride(false);
}

XMLFile& LoadSaveImpl::GetDocument()
{
    // Makes a new document after DeleteXmlFile dropped the old one, so callers need no check for
    // null.
    if (!m_pDocument)
        m_pDocument = std::make_unique<XMLFile>();
    return *m_pDocument;
}

void LoadSaveImpl::DeleteXmlFile()
{
    // References obtained from GetDocument before this call are dangling afterwards; ask for the
    // document again.
    m_pDocument.reset();
}

bool LoadSaveImpl::LoadLocation(const WString& folder, bool mainMenu, const WString& name)
{
    LoadSaveLog(168)->ConsoleFormat(u"Load location #", name);
    // Lower-cased before the extension is taken, because the later comparisons with "ombrix",
    // "loc" and "rec" are exact.
    const WString lowered = ToLowerAZ(name);
    const WString extension = ExtensionOf(lowered);

    // The file is opened and its header and terrain block checked before anything of the
    // running location goes: a missing or damaged file leaves it as it is.
    XMLFile& document = GetDocument();
    document.Close();
    if (!document.Open(PathOf(folder, lowered), XMLFile::MODE_READ))
    {
        EndLoad();
        return false;
    }
    // Both values serve this first check only; Load reads the header again for its own use.
    int32 version = 0;
    WString levelName;
    bool ok = ReadHeader(document, extension, version, levelName) && AppTerrain::CheckBlock(document);
    if (ok)
    {
        // From here on there is no way back: the old objects are removed before Load runs, so a
        // failure inside Load leaves the location without them.
        m_sLocationName = lowered;
        m_sLocationFolder = folder;
        // The user's own objects stay unless the main menu takes over.
        GameObjectManager::GetInstance()->RemoveAllObjects(!mainMenu);
        ok = Load(document, extension);
    }
    document.Close();
    EndLoad();
    LoadSaveLog(194)->ConsoleFormat(ok ? u"Load location # succeed" : u"Load location # failed", name);
    // Clients already in the location see it anew.
    if (ok && HasNetworkMode(BaseApplication::kLocationService))
        LOCATIONSERVICELOCATIONMANAGER()->TransmitLocation(0);
    return ok;
}

bool LoadSaveImpl::ReadHeader(XMLFile& file, const WString& extension, int32& version, WString& name)
{
    String game;
    // Three game names are accepted, while Save writes only "qv2". The method changes no member,
    // which lets LoadLocation call it before it gives up the running location.
    if (!file.Read("game", &game) || (game != "qv2" && game != "ombrix2" && game != "ombrix3"))
        return false;
    if (!file.Read("version", &version))
        return false;
    // From version 19 on the level name is required, except in "ombrix" files. Otherwise name
    // keeps what the caller put in: a version 18 file is known by its file name, which Load fills
    // in beforehand.
    if (version >= kLevelNameVersion && extension != u"ombrix" && !file.Read("levelname", &name))
        return false;
    return true;
}

bool LoadSaveImpl::Load(XMLFile& file, const WString& extension)
{
    LoadSaveLog(212)->ConsoleFormat(u"Load xml file #", m_sLocationName);
    int32 version = 0;
    WString levelName = m_sLocationName;
    if (!ReadHeader(file, extension, version, levelName) || !LoadTerrain(file))
    {
        EndLoad();
        return false;
    }
    m_sLocationName = levelName;
    AITIME()->ResetIntegrationTicks();

    uint32 timerCount = 0;
    if (file.Read("timercount", &timerCount, true))
    {
        LoadSaveLog(226)->Console(u"EVENTSYSTEM().SetTicks");
        EVENTSYSTEM()->SetTicks(timerCount);
    }
    uint32 masterCamera = 0;
    // This is the id as stored in the file, set before any object exists. When ids are renumbered,
    // LoadObjects replaces it with the new one.
    if (file.Read("mastercamera", &masterCamera, true))
    {
        LoadSaveLog(232)->Console(u"CAMERASYSTEM().SetMaster");
        CAMERASYSTEM()->SetMaster(masterCamera);
    }

    // Level-editor mode while the objects are made: the terrain's blocked cells must not
    // refuse the stored objects their places.
    LoadSaveLog(238)->Console(u"TERRAFORMSYSTEM().SetLEMode");
    SetBlockOverride(true);
    LoadSaveLog(240)->Console(u"Load game objects");
    bool separated = false;
    file.Read("seperatedlocationobjects", &separated, true);
    // Both conditions are needed to keep ids: a version 70 file with the flag keeps them, while a
    // version 69 file with it, or a version 70 file without it, gets new ones.
    const bool renumber = !(separated && version >= kKeptIdsVersion);
    if (file.EnterTag("objects", true))
    {
        const bool loaded = LoadObjects(file, version, renumber, masterCamera);
        file.LeaveTag();
        if (!loaded)
        {
            EndLoad();
            return false;
        }
    }
    LoadSaveLog(254)->Console(u"TERRAFORMSYSTEM().SetLEMode");
    // Switched off before the camera and the blocks are handled; only the making of objects needs
    // it.
    SetBlockOverride(false);

    // Has to follow the objects, since it looks for the master camera among them.
    EnsureMasterCamera();
    LoadBlocks(file, version);
    // Only "loc" files get fresh counters and display names here, in id order so that the same
    // file gives the same sequence. Names the user chose are left alone, and other files keep what
    // they stored.
    if (extension == u"loc")
    {
        GameObject::ResetObjectCounters();
        GameObjectManager& manager = *GameObjectManager::GetInstance();
        for (const uint32 id : SortedObjectIds())
        {
            GameObjectPtr object;
            if (manager.GetObject(id, &object) && object && !object->GetBoolVariable(OBJECTNAMEUSERDEFINED))
                AppGameObject::SetDisplayName(object, false);
        }
    }
    LoadSaveLog(270)->ConsoleFormat(u"Load xml file # succeed", m_sLocationName);
    EndLoad();
    // A record file holds what its game emitted, and the replay starts only after this load.
    if (extension != u"rec")
        EmitterController::FillGlobalMinimums();
    UsersHost::Get()->CheckAttachments();
    return true;
}

bool LoadSaveImpl::LoadTerrain(XMLFile& file)
{
    LoadSaveLog(279)->Console(u"TERRAIN().Load");
    return TERRAIN()->Load(file);
}

bool LoadSaveImpl::LoadObjects(XMLFile& file, int32 version, bool renumber, uint32 masterCamera)
{
    GameObject::LoadObjectCounters(file);
    int32 size = 0;
    if (!file.Read("size", &size))
        return false;
    // What a damaged file says is refused or recorded, never an error that ends the game.
    if (size >= static_cast<int32>(kFirstDynamicId))
        LoadSaveLog(290)->Console(u"size < INSTANCE_ID_STARTDYNAMICINSTANCES && to many object instances");
    const STDvector<int32> indices = PresentElements(file, size);

    // All ids are mapped in a pass of their own before the first object is made, because an
    // object's variables may refer to one that comes later in the file.
    InstanceIdMap ids;
    if (renumber)
    {
        uint32 next = 1;
        for (const int32 index : indices)
        {
            if (!file.EnterTag(std::to_string(index).c_str(), true))
                continue;
            uint32 stored = 0;
            const bool read = file.Read("id", &stored);
            file.LeaveTag();
            if (!read)
                return false;
            // New ids follow the element order, not the stored values: stored ids 500, 42 and 77
            // in elements "0", "1" and "2" become 1, 2 and 3.
            ids[stored] = next++;
        }
        if (masterCamera)
        {
            const auto mapped = ids.find(masterCamera);
            if (mapped != ids.end())
                CAMERASYSTEM()->SetMaster(mapped->second);
            else
                LoadSaveLog(314)->Console(u"didn't find ID - Mapping for master camera!");
        }
        // A negative size counts as 0 here; cast directly it would turn into a huge unsigned id.
        GameObjectManager::s_uMaxLevelId = static_cast<uint32>(std::max(size, 0));
    }
    const RemapReportBatch unmapped;
    for (const int32 index : indices)
    {
        if (!file.EnterTag(std::to_string(index).c_str(), true))
            continue;
        const bool loaded = LoadObject(file, version, renumber, ids);
        file.LeaveTag();
        if (!loaded)
            return false;
    }
    return true;
}

// One stored object; false only for a damaged element.
bool LoadSaveImpl::LoadObject(XMLFile& file, int32 version, bool renumber, const InstanceIdMap& ids)
{
    uint32 stored = 0;
    String name;
    String folder;
    if (!file.Read("id", &stored) || !file.Read("name", &name) || !file.Read("folder", &folder))
        return false;
    const WString wideName = ToWide(name);
    const WString wideFolder = ToWide(folder);
    // An object whose data entry is gone is recorded and skipped with true, so that one missing
    // entry does not fail the whole location.
    if (!DATA()->SelectEntry(DataFolderName(wideFolder), DataEntryName(wideName)))
    {
        LoadSaveLog(342)->ConsoleFormat(u"Game object \"#\" in folder \"#\" not found.", wideName, wideFolder);
        return true;
    }
    uint32 id = stored;
    if (renumber)
    {
        const auto mapped = ids.find(stored);
        // Without a mapping the stored id is kept and recorded; it still has to pass the range
        // check below.
        if (mapped != ids.end())
            id = mapped->second;
        else
            LoadSaveLog(352)->ConsoleFormat(u"didn't find an ID to map from # @ object # , #",
                                                 ToWide(std::to_string(stored)), wideName, wideFolder);
    }
    // A stored id in the range of run-time objects would take the place of one of the
    // user's objects, which stay through a location change.
    if (id == 0 || id >= kFirstDynamicId)
    {
        LoadSaveLog(359)->ConsoleFormat(u"Game object \"#\" in folder \"#\" has the id # outside the location's ids",
                                             wideName, wideFolder, ToWide(std::to_string(id)));
        return true;
    }
    GameObjectManager& manager = *GameObjectManager::GetInstance();
    GameObjectPtr object;
    manager.CreateObject(&object, wideName, wideFolder, id);
    if (!object)
        return true;
    object->LoadVariables(file, version);
    // These flags are among the object's variables, so the object has to be made and loaded before
    // they can be asked. SaveObjects leaves out the same two kinds.
    if (object->GetBoolVariable(NOSAVE) || object->GetBoolVariable(USERSAVE))
    {
        manager.RemoveObject(object->GetId());
        return true;
    }
    // Must come after LoadVariables, which brings in the old ids, and before activation, which
    // should see the new ones.
    if (renumber)
        RemapInstanceEntries(*object, ids, true, nullptr);
    // The stored cell is not carried over: the object starts with none, and this has to be done
    // before it is activated.
    if (object->HasVariable<int32, VAR_INT>(CELL))
        object->GetVariable<int32, VAR_INT>(CELL) = -1;
    if (object->GetBoolVariable(ACTIVE))
        AppGameObject::OnObjectActivated(object);
    return true;
}

void LoadSaveImpl::EnsureMasterCamera()
{
    GameObjectManager& manager = *GameObjectManager::GetInstance();
    GameObjectPtr master;
    // Any existing object under the master id will do; nothing is created then.
    if (manager.GetObject(CAMERASYSTEM()->m_uiMasterId, &master) && master)
        return;
    LoadSaveLog(389)->Console(u"No master camera loaded, create default master camera");
    // The default camera stands at the middle of the terrain: a world size of 1000 puts it at 500,
    // 500, 0. Without a terrain it stands at the origin.
    const float half = TerrainImpl::Exists() ? TERRAINIMPL()->GetWorldSize() * 0.5f : 0.0f;
    GameObjectPtr camera;
    AppGameObject::CreateObject(camera, u"master", u"camera", NiPoint3(half, half, 0.0f), -1.0f, true, 0, 0, 0);
    // Asked again after the creation: the new camera becomes master only if the master id still
    // leads to no object.
    if (camera && !manager.GetObject(CAMERASYSTEM()->m_uiMasterId, &master))
        CAMERASYSTEM()->SetMaster(camera->GetId());
    if (!camera)
        LoadSaveLog(396)->Console(u"no master camera available!");
}

void LoadSaveImpl::LoadBlocks(XMLFile& file, int32 version)
{
    for (const LocationBlock& block : kLocationBlocks)
    {
        LoadSaveLog(403)->Console(block.announce);
        // A failed block is recorded and the next one is still read; Load does not learn of it and
        // can succeed all the same.
        if (!block.load(file, version))
            LoadSaveLog(405)->Console(block.failed);
    }
}

bool LoadSaveImpl::SaveLocation(const WString& folder, const WString& name)
{
    LoadSaveLog(411)->ConsoleFormat(u"Save location #", name);
    // Set before Save runs, because Save writes the name into the header as "levelname". Both
    // members keep the new values even when saving fails.
    m_sLocationFolder = folder;
    m_sLocationName = ToLowerAZ(name);
    XMLFile& document = GetDocument();
    document.Close();
    bool ok = document.Open(PathOf(folder, m_sLocationName), XMLFile::MODE_STREAM);
    ok = ok && Save(document);
    // A save that gave up keeps the previous file.
    if (ok)
        ok = document.Close();
    else
        document.Abandon();
    LoadSaveLog(423)->ConsoleFormat(ok ? u"Save location # succeed" : u"Save location # failed", name);
    return ok;
}

bool LoadSaveImpl::Save(XMLFile& file, InstanceIdMap* savedIds)
{
    LoadSaveLog(429)->ConsoleFormat(u"Save xml file #", m_sLocationName);
    SetBlockOverride(false);
    // The chain stops at the first failed write. The flag at its end is what lets LoadObjects keep
    // the ids given out below instead of numbering again.
    bool ok = XML::Write<String>("game", file, "qv2") && XML::Write<int32>("version", file, m_iVersion) &&
              XML::Write<WString>("levelname", file, m_sLocationName) &&
              XML::Write<uint32>("timercount", file, EVENTSYSTEM()->GetTicks()) &&
              TERRAIN()->Save(file, m_iVersion) && XML::Write<bool>("seperatedlocationobjects", file, true);
    InstanceIdMap ids;
    ok = ok && SaveObjects(file, ids);
    // Saved ids run from 1 without gaps, so their count is also the highest one; it is known only
    // after SaveObjects.
    ok = ok && file.EnterTag("terrain") && XML::Write<uint32>("maxid", file, static_cast<uint32>(ids.size())) &&
         file.LeaveTag();
    if (!ok)
        return false;
    // The camera system holds the live id, while the file needs the renumbered one. If the master
    // was not among the saved objects, the tag is left out and the next load relies on
    // EnsureMasterCamera.
    const auto master = ids.find(CAMERASYSTEM()->m_uiMasterId);
    if (master != ids.end())
        ok = XML::Write<uint32>("mastercamera", file, master->second);
    else
        LoadSaveLog(445)->Error(u"no mapping for master camera found, won't save!");
    for (const LocationBlock& block : kLocationBlocks)
        block.save(file);
    if (ok)
        LoadSaveLog(449)->ConsoleFormat(u"Save xml file # succeed", m_sLocationName);
    // Optional, for a caller that has to translate live ids into saved ones itself. The swap
    // replaces whatever its map held; after the early return above the map is untouched.
    if (savedIds)
        savedIds->swap(ids);
    return ok;
}

bool LoadSaveImpl::SaveObjects(XMLFile& file, InstanceIdMap& ids)
{
    GameObjectManager& manager = *GameObjectManager::GetInstance();
    STDvector<GameObjectPtr> saved;
    // Gives out all numbers before anything is written, so that references to later objects can be
    // translated too. With live ids 5, 9 and 30007, where 9 is marked NOSAVE, 5 becomes 1 and
    // 30007 becomes 2.
    for (const uint32 id : SortedObjectIds())
    {
        GameObjectPtr object;
        if (!manager.GetObject(id, &object) || !object || object->GetBoolVariable(NOSAVE) ||
            object->GetBoolVariable(USERSAVE) || !LoadKeepsObject(object))
            continue;
        // Starts at 1 because LoadObject refuses the id 0; the object with id 1 therefore lies in
        // element "0".
        ids.emplace(id, static_cast<uint32>(saved.size() + 1));
        saved.push_back(object);
    }
    if (!file.EnterTag("objects") || !GameObject::SaveObjectCounters(file))
        return false;
    const HashKey gene = NeedCodes::GetKey(NeedCodes::kKeyNeed, kGeneNeed);
    uint32 geneAmount = 0;
    int32 index = 0;
    const RemapReportBatch unmapped;
    for (const GameObjectPtr& object : saved)
    {
        // The live object keeps its ids; the copy is written renumbered.
        GameObject copy(*object);
        // Done on the copy, so that saving does not alter the state of an actor in the running
        // game.
        if (copy.GetBoolVariable(ACTOR))
            AppGameObject::SettleStateChange(copy);
        RemapInstanceEntries(copy, ids, true, nullptr);
        const bool ok = file.EnterTag(std::to_string(index).c_str()) &&
                        XML::Write<uint32>("id", file, ids[object->GetId()]) &&
                        XML::Write<String>("name", file, ToNarrow(copy.GetName())) &&
                        XML::Write<String>("folder", file, ToNarrow(copy.GetFolder())) && copy.SaveVariables(file) &&
                        file.LeaveTag();
        if (!ok)
            return false;
        // Sums AMOUNT over the saved objects that have this need: amounts of 3 and 4 give 7, and
        // an object without AMOUNT adds nothing.
        if (copy.HasVariable<float>(gene))
            if (const uint32* amount = copy.HasVariable<uint32>(AMOUNT) ? &copy.GetVariable<uint32>(AMOUNT) : nullptr)
                geneAmount += *amount;
        ++index;
    }
    return XML::Write<int32>("size", file, index) && XML::Write<uint32>("geneamount", file, geneAmount) &&
           file.LeaveTag();
}
