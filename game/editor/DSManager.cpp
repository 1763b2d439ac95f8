#include "game/editor/DSManager.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <sstream>

#include "base/ai/AnimCodes.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyCache.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ValueConversion.h"
#include "base/graphics/CExteriorAreaImpl.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/PlantSystemImpl.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/DataImpl.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/IniFile.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiCamera.h"
#include "game/actors/DirectCameraControllerImpl.h"
#include "game/actors/WayManager.h"
#include "game/actors/WayManagerVariables.h"
#include "game/objects/AppGameObject.h"
#include "game/terrain/AppTerrain.h"
#include "platform/dialogs/Dialogs.h"

namespace
{
constexpr float kUnit = 4096.0f;
constexpr float kFromUnit = 0.000244141f;
constexpr float kAngleToDS = 10430.378f;
constexpr float kAngleStep = 9.58738e-05f;
constexpr float kTwoPi = 6.2831855f;

// A heading brought into [0, 2 pi); a damaged item may be huge, and fmod keeps the loop short.
float WrappedHeading(float heading)
{
    heading = std::fmod(heading, kTwoPi);
    while (heading >= kTwoPi)
        heading -= kTwoPi;
    while (heading < 0.0f)
        heading += kTwoPi;
    return heading;
}

const struct
{
    const char* name;
    int32 code;
} kButtons[] = {{"none", 0},  {"a", 65},     {"b", 66},    {"l", 76},     {"r", 82},
                {"x", 88},    {"y", 89},     {"select", 69}, {"start", 84}, {"left", 37},
                {"up", 38},   {"right", 39}, {"down", 40}};

bool Flag(const GameObject& object, const char* name)
{
    return DSManager::HasFlag(object, name);
}

float HalfTerrain()
{
    return DSManager::HalfTerrain();
}

// The spawn flag's key, kept: an import asks for it at every section.
HashKey SpawnKey()
{
    static HashKey s_key;
    return HashKeyCache::GetKeptKey(s_key, "spawn");
}

int32 Trunc(float value)
{
    return DSManager::Trunc(value);
}

// Objects in ascending id, so that files and runs are reproducible.
STDvector<GameObject*> ObjectsInOrder()
{
    GameObjectManager* manager = GameObjectManager::GetInstance();
    STDvector<uint32> ids;
    ids.reserve(manager->m_Objects.size());
    for (const auto& [id, object] : manager->m_Objects)
        if (object)
            ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    STDvector<GameObject*> objects;
    objects.reserve(ids.size());
    for (const uint32 id : ids)
        objects.push_back(manager->PeekObject(id));
    return objects;
}

void Put(IniFile& ini, const char* key, STDvector<String> items)
{
    ini.AddKey(key);
    ini.GetItems() = std::move(items);
}

void PutFlag(IniFile& ini, const char* key)
{
    Put(ini, key, {});
}

template <class T>
void PutNumber(IniFile& ini, const char* key, T value)
{
    Put(ini, key, {ToString<T>(value)});
}

String Narrow(const WString& text)
{
    return ToNarrow(text);
}

// The handheld triple (x, z, -y) of a PC point, relative to the terrain centre and origin.
STDvector<String> DSPosition(const NiPoint3& p, const NiPoint3& origin)
{
    const float h = HalfTerrain();
    const float inverse = 1.0f / DSManager::DSScaleFactor;
    return {ToString<int32>(Trunc((p.x - h - origin.x) * kUnit * inverse)),
            ToString<int32>(Trunc((p.z - origin.z) * kUnit * inverse)),
            ToString<int32>(Trunc((p.y - h - origin.y) * -kUnit * inverse))};
}

String Angle(float radians)
{
    return ToString<int32>(DSManager::AngleToDS(radians));
}

String AnimationName(uint32 code)
{
    const String name = AnimCodes::GetName(static_cast<AnimCode>(code));
    return name.empty() ? String("none") : name;
}

// The export writes every number as a plain decimal integer; those are read here without
// a stream (which took a sixth of a 1,000-object import), to the value FromString gives.
// Anything else, damaged text included, goes to FromString.
bool PlainDecimal(const String& text, bool& negative, uint32& magnitude)
{
    negative = !text.empty() && text[0] == '-';
    const std::size_t first = negative ? 1 : 0;
    if (text.size() == first || text.size() - first > 9)
        return false;
    uint32 value = 0;
    for (std::size_t i = first; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10u + static_cast<uint32>(c - '0');
    }
    magnitude = value;
    return true;
}

int32 ReadInt(const String& text)
{
    bool negative = false;
    uint32 magnitude = 0;
    if (!PlainDecimal(text, negative, magnitude))
        return FromString<int32>(text);
    const int32 value = static_cast<int32>(magnitude);
    return negative ? -value : value;
}

float ReadFloat(const String& text)
{
    bool negative = false;
    uint32 magnitude = 0;
    if (!PlainDecimal(text, negative, magnitude))
        return FromString<float>(text);
    // Rounded to nearest as the stream rounds; "-0" stays a negative zero.
    const float value = static_cast<float>(magnitude);
    return negative ? -value : value;
}

uint32 ReadULong(const String& text)
{
    bool negative = false;
    uint32 magnitude = 0;
    if (!PlainDecimal(text, negative, magnitude) || negative)
        return FromString<uint32>(text);
    return magnitude;
}

// Items of the current key of a read file.
int32 ItemInt(IniFile& ini, uint32 index)
{
    return ReadInt(ini.GetItem(index));
}
float ItemFloat(IniFile& ini, uint32 index)
{
    return ReadFloat(ini.GetItem(index));
}

// The turn of the current "rotation" key in radians, the handheld's axes kept. The export
// truncates toward zero, so a file's turn stands for a whole step: read at the step's middle
// it is written again as it was, where read at its start some turns came back one step off
// on each round trip. The middle of the second item's step lies below it, since that turn is
// written negated. A camera's first item becomes its pitch, whose full turn (the level
// camera) is written from exactly 0 and read back so.
NiPoint3 FileTurn(IniFile& ini, bool camera)
{
    const float firstHalf = camera ? 0.0f : 0.5f;
    return NiPoint3((ItemFloat(ini, 0) + firstHalf) * kAngleStep, (ItemFloat(ini, 1) - 0.5f) * kAngleStep,
                    (ItemFloat(ini, 2) + 0.5f) * kAngleStep);
}

// Sets the first graphic scale; true when that changes what the graphic was set up with
// (without a first entry the graphic took the scale as one).
bool SetGraphicScale(GameObject& object, float scale)
{
    float before = 1.0f;
    if (!object.HasVariable<STDvector<float>>(GRAPHICSCALE))
        object.ReplaceVariable<STDvector<float>>(GRAPHICSCALE, STDvector<float>{scale});
    else if (STDvector<float>& scales = object.GetVariable<STDvector<float>>(GRAPHICSCALE); scales.empty())
        scales.push_back(scale);
    else
    {
        before = scales[0];
        scales[0] = scale;
    }
    return std::bit_cast<uint32>(before) != std::bit_cast<uint32>(scale);
}
uint32 ItemULong(IniFile& ini, uint32 index)
{
    return ReadULong(ini.GetItem(index));
}

// Declares a bool with the value when missing, else writes it.
void SetBool(GameObject& object, const char* name, bool value)
{
    if (object.HasVariable<bool>(name))
        object.GetVariable<bool>(name) = value;
    else
        object.AddVariable<bool>(name, value);
}

void SetTarget(GameObject& object, const WString& target)
{
    if (!object.HasVariable<WString>(TARGETLOCATION))
    {
        bool added = false;
        object.AddVariable<WString>("targetlocation", &added);
    }
    if (object.HasVariable<WString>(TARGETLOCATION))
        object.GetVariable<WString>(TARGETLOCATION) = target;
}

enum class SectionKind
{
    World,
    Camera,
    Spawn,
    Object
};

bool Contains(const String& text, const char* part)
{
    return text.find(part) != String::npos;
}

// The wide names of the entry a section makes, its folder below "ds\\" unless it is there
// already or prefixed is false. The last section's are kept: a location's sections mostly
// name one entry in a row, which then costs two compares where it cost two conversions.
struct WideEntryNames
{
    String name;
    String folder;
    bool prefixed = false;
    bool set = false;
    WString wideName;
    WString wideFolder;
};
const WideEntryNames& WideEntryOf(const String& name, const String& folder, bool prefixed)
{
    static WideEntryNames s_last;
    if (s_last.set && s_last.prefixed == prefixed && s_last.name == name && s_last.folder == folder)
        return s_last;
    s_last.name = name;
    s_last.folder = folder;
    s_last.prefixed = prefixed;
    s_last.set = true;
    s_last.wideName = ToWide(name);
    s_last.wideFolder = ToWide(prefixed && !Contains(folder, "ds\\") ? "ds\\" + folder : folder);
    return s_last;
}
} // namespace

// --- shared state -----------------------------------------------------------------------

int32 DSManager::Trunc(float value)
{
    return dialogs::SaturatingPosition(static_cast<double>(value));
}

float DSManager::HalfTerrain()
{
    return TerrainImpl::Exists() ? TERRAINIMPL()->GetWorldSize() * 0.5f : 0.0f;
}

bool DSManager::HasFlag(const GameObject& object, const char* name)
{
    return object.GetBoolVariable(HashKeyCache::GetKey(name));
}

bool DSManager::GetObjectEntry(uint32 id, DSObjectEntry& out)
{
    const auto found = ObjectTable.find(id);
    if (found == ObjectTable.end())
        return false;
    out = found->second;
    return true;
}

void DSManager::SetObjectEntry(uint32 id, const DSObjectEntry& entry)
{
    ObjectTable[id] = entry;
}

void DSManager::SetWorldObject(uint32 id, bool on)
{
    if (!on)
    {
        ObjectTable[id].world = false;
        return;
    }
    for (GameObject* object : ObjectsInOrder())
    {
        if (object->GetBoolVariable(CAMERA) || object->GetBoolVariable(WAYGUIDE))
            continue;
        const uint32 objectId = object->GetId();
        if (objectId == id)
        {
            DSObjectEntry& entry = ObjectTable[id];
            entry.world = !entry.world;
            continue;
        }
        const auto found = ObjectTable.find(objectId);
        if (found != ObjectTable.end() && found->second.world)
            found->second.world = false;
    }
}

String DSManager::KeyNameFromCode(int32 code)
{
    for (const auto& button : kButtons)
        if (button.code == code)
            return button.name;
    return "none";
}

int32 DSManager::KeyCodeFromName(const String& name)
{
    for (const auto& button : kButtons)
        if (name == button.name)
            return button.code;
    return 0;
}

WString DSManager::TargetPath(const WString& path)
{
    return path.find(u'.') == WString::npos ? path + u".loc" : path;
}

int32 DSManager::ColorTo5(uint8 value)
{
    return static_cast<int32>(std::floor(static_cast<float>(value) * 31.0f * 0.003921569f + 0.5f));
}

uint8 DSManager::ColorFrom5(uint32 value)
{
    const float v = static_cast<float>(value & 0xFFu);
    return static_cast<uint8>(static_cast<int32>(std::floor(v * 255.0f * 0.032258064f + 0.5f)));
}

int32 DSManager::AngleToDS(float radians)
{
    int32 angle = Trunc(radians * kAngleToDS);
    // Wrapped as by repeated steps of a turn, where a full turn itself stays.
    if (angle > 65536)
        angle = (angle - 1) % 65536 + 1;
    if (angle < 0)
        angle = angle % 65536 + (angle % 65536 < 0 ? 65536 : 0);
    return angle;
}

NiPoint3 DSManager::ComputeOrigin()
{
    if (!OriginAtWorldObject)
        return NiPoint3(0.0f, 0.0f, 0.0f);
    const float h = HalfTerrain();
    for (GameObject* object : ObjectsInOrder())
    {
        if (object->GetBoolVariable(CAMERA) || object->GetBoolVariable(WAYGUIDE))
            continue;
        const auto found = ObjectTable.find(object->GetId());
        if (found == ObjectTable.end() || !found->second.world)
            continue;
        const NiPoint3& t = object->GetVariable<NiPoint3>(TRANSLATION, nullptr);
        return NiPoint3(t.x - h, t.y - h, std::max(t.z, 0.0f));
    }
    return NiPoint3(0.0f, 0.0f, 0.0f);
}

// --- export -----------------------------------------------------------------------------

bool DSManager::ExportLocation(const WString& path)
{
    IniFile ini(true);
    const NiPoint3 origin = ComputeOrigin();
    WriteGlobal(ini);
    WriteCameras(ini, origin);
    WriteObjects(ini, origin);
    const WString target = TargetPath(path);
    const bool saved = ini.Save(target, false);
    ErrorAt(u"DSManager", __LINE__)
        ->ConsoleFormat(saved ? u"Handheld location # saved" : u"Handheld location # not saved", target);
    return saved;
}

void DSManager::WriteGlobal(IniFile& ini)
{
    const DSLocationSettings& s = Settings;
    ini.AddSection("global");
    Put(ini, "gamemode", {s.gamemode});
    const auto colors = [&ini](const char* key, const uint8* bytes, int count) {
        STDvector<String> items;
        bool any = false;
        for (int i = 0; i < count; ++i)
        {
            any = any || bytes[i] != 0;
            items.push_back(ToString<int32>(ColorTo5(bytes[i])));
        }
        if (any)
            Put(ini, key, std::move(items));
    };
    colors("ambient", s.ambient, 3);
    colors("light0color", s.light0color, 3);
    const float* d = s.light0direction;
    if (d[0] != 0.0f || d[1] != 0.0f || d[2] != 0.0f)
        Put(ini, "light0direction",
            {ToString<int32>(Trunc(d[0] * kUnit)), ToString<int32>(Trunc(d[2] * kUnit)),
             ToString<int32>(Trunc(-d[1] * kUnit))});
    PutNumber<bool>(ini, "saveonleave", s.saveonleave);
    PutNumber<bool>(ini, "fogenable", s.fogenable);
    if (!s.fogblend.empty())
        Put(ini, "fogblend", {s.fogblend});
    if (s.fogstart != 0)
        PutNumber<uint16>(ini, "fogstart", s.fogstart);
    if (s.fogdensity != 0)
        PutNumber<unsigned char>(ini, "fogdensity", s.fogdensity);
    colors("fogcolor", s.fogcolor, 4);
    if (!s.shop.empty())
        Put(ini, "shop", s.shop);
    if (!s.languagedata.empty())
        Put(ini, "languagedata", s.languagedata);
    if (!s.prevlocation.empty())
        Put(ini, "prevlocation", {s.prevlocation});
    if (!s.stagemusic.empty())
        Put(ini, "stagemusic", {s.stagemusic});
    PutNumber<int32>(ini, "defaultcamdirection", s.defaultcamdirection);
}

void DSManager::WriteCameras(IniFile& ini, const NiPoint3& origin)
{
    int32 n = 0;
    for (GameObject* object : ObjectsInOrder())
    {
        if (!Flag(*object, "exporttods") || !object->GetBoolVariable(CAMERA))
            continue;
        std::ostringstream name;
        name << "camera_" << ++n;
        ini.AddSection(name.str().c_str());
        // Name and folder besides the camera keys, so that the camera reads back as itself.
        Put(ini, "name", {Narrow(object->GetName())});
        Put(ini, "folder", {Narrow(object->GetFolder())});

        // The camera node is where the view is, which the object's own translation is not.
        if (CameraSystemImpl::Exists())
        {
            CameraSystemImpl* cameras = CAMERASYSTEM();
            const uint32 master = cameras->m_uiMasterId;
            cameras->SetMaster(object->GetId());
            if (const NiCamera* camera = cameras->GetMasterCamera())
                Put(ini, "translation", DSPosition(camera->GetWorldTranslate(), origin));
            cameras->SetMaster(master);
        }
        const NiPoint3& heading = object->GetVariable<NiPoint3>(HEADING, nullptr);
        const NiPoint3& rotation = object->GetVariable<NiPoint3>(ROTATION, nullptr);
        Put(ini, "rotation", {Angle(kTwoPi - heading.y), Angle(-rotation.z), Angle(rotation.y)});
        Put(ini, "camdistance", {"0"});
        float zoom = object->HasVariable<float>(ZOOM) ? object->GetVariable<float>(ZOOM) : 2.0f;
        // The camera system draws a zoom not above 0 as 0.1, and so the file takes it: zoom 0
        // wrote a half turn, which read back as a negative zoom.
        if (!(zoom > 0.0f))
            zoom = 0.1f;
        PutNumber<int32>(ini, "fov", Trunc(std::atan(1.0f / zoom) * 2.0f * kAngleToDS));
        if (object->HasVariable<STDvector<WString>>("cameraname"))
        {
            STDvector<String> names;
            for (const WString& cameraName : object->GetVariable<STDvector<WString>>("cameraname", nullptr))
                names.push_back(Narrow(cameraName));
            if (!names.empty())
                Put(ini, "cameraname", std::move(names));
        }
        if (Flag(*object, "defaultcamera"))
            PutFlag(ini, "defaultcamera");
        if (Flag(*object, "fokusmainactor"))
            PutFlag(ini, "fokusmainactor");
        if (object->HasVariable<int32>("farplane_ds"))
            PutNumber<int32>(ini, "farplane", object->GetVariable<int32>("farplane_ds", nullptr));
        if (object->HasVariable<int32>("nearplane_ds"))
            PutNumber<int32>(ini, "nearplane", object->GetVariable<int32>("nearplane_ds", nullptr));
    }
}

void DSManager::WriteObjects(IniFile& ini, const NiPoint3& origin)
{
    // Pass one names the sections: ways and waypoints link by their sections' numbers,
    // which read back the same, where new objects' ids would not.
    struct Exported
    {
        GameObject* object;
        String section;
        uint32 link;
        bool world;
    };
    STDvector<Exported> exported;
    std::unordered_map<uint32, uint32> links;
    uint32 n = 0;
    bool worldSeen = false;
    for (GameObject* object : ObjectsInOrder())
    {
        if (Flag(*object, "nosaveds") || object->GetBoolVariable(CAMERA) || object->GetBoolVariable(WAYGUIDE))
            continue;
        DSObjectEntry entry;
        bool world = GetObjectEntry(object->GetId(), entry) && entry.world;
        if (world && worldSeen)
        {
            ErrorAt(u"DSManager", __LINE__)
                ->DebugFormat(u"Detected more than 1 world object! Unsetting world flag at object: #/#",
                              object->GetName(), object->GetFolder());
            world = false;
        }
        worldSeen = worldSeen || world;
        uint32 link = 0;
        String section = "world";
        if (!world)
        {
            link = ++n;
            section = "obj_" + ToString<uint32>(link);
        }
        links[object->GetId()] = link;
        exported.push_back({object, section, link, world});
    }

    const float f = DSScaleFactor;
    for (const Exported& e : exported)
    {
        GameObject& object = *e.object;
        ini.AddSection(e.section);
        Put(ini, "name", {ToNarrow(object.GetName())});
        String folder = ToNarrow(object.GetFolder());
        if (folder.rfind("ds\\", 0) == 0)
            folder.erase(0, 3);
        Put(ini, "folder", {folder});
        Put(ini, "translation", DSPosition(object.GetVariable<NiPoint3>(TRANSLATION, nullptr), origin));
        const NiPoint3& r = object.GetVariable<NiPoint3>(ROTATION, nullptr);
        Put(ini, "rotation", {Angle(r.x), Angle(-r.z), Angle(r.y)});

        const bool hasTarget = object.HasVariable<WString>(TARGETLOCATION);
        if (object.GetBoolVariable(PORTAL) && hasTarget)
        {
            Put(ini, "portal", {ToNarrow(object.GetVariable<WString>(TARGETLOCATION))});
            if (Flag(object, "usemountedonly"))
                PutFlag(ini, "usemountedonly");
        }
        else if (Flag(object, "spawn"))
        {
            PutFlag(ini, "spawn");
            if (Flag(object, "spawnany"))
                PutFlag(ini, "spawnany");
            else if (hasTarget)
                Put(ini, "fromlocation", {ToNarrow(object.GetVariable<WString>(TARGETLOCATION))});
            if (Flag(object, "spawnanimal"))
                PutFlag(ini, "spawnanimal");
        }
        if (object.GetBoolVariable(ACTOR))
            PutFlag(ini, "actor");
        if (Flag(object, "attachtoavatar"))
            PutFlag(ini, "attachtoavatar");
        if (Flag(object, "nocollision"))
            PutFlag(ini, "nocollision");
        if (object.HasVariable<String>("paddockanimal") && !object.GetVariable<String>("paddockanimal", nullptr).empty())
            Put(ini, "paddockanimal", {object.GetVariable<String>("paddockanimal", nullptr)});

        if (object.HasVariable<STDvector<float>>(GRAPHICSCALE))
        {
            const STDvector<float>& scales = object.GetVariable<STDvector<float>>(GRAPHICSCALE);
            if (!scales.empty() && (scales[0] < 0.999999f || scales[0] > 1.000001f))
            {
                // Written even when it equals one handheld unit: left out, the import would
                // take the default scale instead.
                const int32 v = Trunc(static_cast<float>(Trunc(scales[0] * kUnit)) / f);
                PutNumber<int32>(ini, "scale", v);
                if (e.world)
                    PutFlag(ini, "world");
            }
        }

        const GameObjectPtr handle(&object);
        if (object.GetBoolVariable(WAY) && object.HasVariable<STDvector<uint32>>(WAYPOINTLIST))
        {
            PutFlag(ini, "way");
            PutNumber<uint32>(ini, "wayid", e.link);
            Put(ini, "wayname", {ToNarrow(waydata::Read<WString>(handle, OBJECTNAME, WString()))});
            STDvector<String> list;
            for (const uint32 id : object.GetVariable<STDvector<uint32>>(WAYPOINTLIST))
            {
                const auto found = links.find(id);
                if (found != links.end())
                    list.push_back(ToString<uint32>(found->second));
            }
            Put(ini, "waypointlist", std::move(list));
            if (object.GetBoolVariable(WAYLOOP))
                PutFlag(ini, "wayloop");
            PutFlag(ini, "dataobjectonly");
        }
        if (object.GetBoolVariable(WAYPOINT) && object.HasVariable<uint32>(WAYPARENTID))
        {
            PutFlag(ini, "waypoint");
            PutNumber<uint32>(ini, "waypointid", e.link);
            const auto parent = links.find(object.GetVariable<uint32>(WAYPARENTID));
            PutNumber<uint32>(ini, "wpwayparentid", parent == links.end() ? 0u : parent->second);
            if (object.GetBoolVariable(WAYPOINTPLAYERAUTONAVIGATION))
                PutFlag(ini, "wpplayerautonavigation");
            if (object.GetBoolVariable(WAYPOINTPLAYERAUTOACTION))
                PutFlag(ini, "wpplayerautoaction");
            Put(ini, "walkanimation", {AnimationName(waydata::Read<uint32>(handle, WALKANIMATION, 0))});
            Put(ini, "wptargetkey", {KeyNameFromCode(waydata::Read<int32>(handle, WAYPOINTTARGETKEY, 0))});
            Put(ini, "wptargetanim",
                {AnimationName(static_cast<uint32>(waydata::Read<AnimCode>(handle, WAYPOINTTARGETANIMATION, AnimCode(0))))});
            const float duration = waydata::Read<float>(handle, WAYPOINTTARGETDURATION, -1.0f);
            PutNumber<int32>(ini, "wptargetduration", Trunc(duration * kUnit));
            const bool hasRadius = object.HasVariable<float>("pathradiusds");
            PutNumber<int32>(ini, "pathradius",
                             hasRadius ? Trunc(object.GetVariable<float>("pathradiusds", nullptr) * kUnit / f)
                                       : -1);
        }
    }
}

// --- import -----------------------------------------------------------------------------

bool DSManager::ImportLocation(const WString& path)
{
    // The file is read before anything goes: a mistyped name must not wipe the scene.
    IniFile ini(true);
    const WString target = TargetPath(path);
    if (!ini.Open(target, false, true, false))
    {
        ErrorAt(u"DSManager", __LINE__)->ConsoleFormat(u"Handheld location # cannot be opened; the scene stays", target);
        return false;
    }

    SetDSMode(true);
    STDvector<uint32> cameras;
    const uint32 master = CameraSystemImpl::Exists() ? CAMERASYSTEM()->m_uiMasterId : 0;
    for (GameObject* object : ObjectsInOrder())
        if (object->GetBoolVariable(CAMERA) && object->GetId() != master)
            cameras.push_back(object->GetId());
    for (const uint32 id : cameras)
    {
        if (CameraSystemImpl::Exists())
            CAMERASYSTEM()->RemoveCamera(id);
        AppGameObject::DestroyObject(id, false, 0);
    }
    s_Ways.clear();
    s_Waypoints.clear();
    ResetSettings();

    String name;
    while (ini.NextSection(name))
    {
        if (Contains(name, "global"))
            ReadGlobal(ini);
        else
            ReadSection(ini, name);
    }
    LinkWays();
    s_Ways.clear();
    s_Waypoints.clear();
    ErrorAt(u"DSManager", __LINE__)->ConsoleFormat(u"Handheld location # loaded", target);
    return true;
}

void DSManager::ReadGlobal(IniFile& ini)
{
    DSLocationSettings& s = Settings;
    if (ini.SetKey("gamemode"))
        s.gamemode = ini.GetItem(0);
    const auto colors = [&ini](const char* key, uint8* bytes, int count) {
        if (!ini.SetKey(key))
        {
            std::fill(bytes, bytes + count, uint8(0));
            return;
        }
        const int items = std::min(count, ini.GetItemCount(key));
        for (int i = 0; i < items; ++i)
            bytes[i] = ColorFrom5(ItemULong(ini, static_cast<uint32>(i)));
    };
    colors("ambient", s.ambient, 3);
    colors("light0color", s.light0color, 3);
    if (ini.SetKey("light0direction"))
    {
        // Fewer items keep the components the file does not give.
        const int items = ini.GetItemCount("light0direction");
        const int32 order[3] = {0, 2, 1}; // file x, z, -y
        for (int i = 0; i < std::min(items, 3); ++i)
        {
            const float v = static_cast<float>(ItemInt(ini, static_cast<uint32>(i))) / kUnit;
            s.light0direction[order[i]] = i == 2 ? -v : v;
        }
    }
    else
        std::fill(std::begin(s.light0direction), std::end(s.light0direction), 0.0f);
    s.saveonleave = ini.SetKey("saveonleave") && FromString<bool>(ini.GetItem(0));
    s.fogenable = ini.SetKey("fogenable") && FromString<bool>(ini.GetItem(0));
    s.fogblend = ini.SetKey("fogblend") ? ini.GetItem(0) : String("coloralpha");
    s.fogstart = ini.SetKey("fogstart") ? static_cast<uint16>(ItemULong(ini, 0)) : uint16(0);
    s.fogdensity = ini.SetKey("fogdensity") ? static_cast<uint8>(ItemULong(ini, 0)) : uint8(0);
    colors("fogcolor", s.fogcolor, 4);
    const auto list = [&ini](const char* key, STDvector<String>& out) {
        out.clear();
        if (ini.SetKey(key))
            out = ini.GetItems();
    };
    list("shop", s.shop);
    list("languagedata", s.languagedata);
    s.prevlocation = ini.SetKey("prevlocation") ? ini.GetItem(0) : String();
    s.stagemusic = ini.SetKey("stagemusic") ? ini.GetItem(0) : String();
    if (ini.SetKey("defaultcamdirection"))
        s.defaultcamdirection = ReadInt(ini.GetItem(0));
}

void DSManager::ReadSection(IniFile& ini, const String& section)
{
    const float f = DSScaleFactor;
    const float h = HalfTerrain();
    // The keys found so far: once they are all the section holds, the rarer keys looked for
    // below are known to be missing, which most sections of a location are.
    std::size_t found = 0;
    const auto key = [&ini, &found](const char* name) {
        const bool has = ini.SetKey(name);
        found += has ? 1 : 0;
        return has;
    };
    SectionKind kind = SectionKind::Object;
    if (Contains(section, "world"))
        kind = SectionKind::World;
    else if (Contains(section, "camera_"))
        kind = SectionKind::Camera;
    else if (Contains(section, "spawn_") || key("spawn"))
        kind = SectionKind::Spawn;
    const bool camera = kind == SectionKind::Camera;

    NiPoint3 p(0.0f, 0.0f, 0.0f);
    if (key("translation"))
        p = NiPoint3(static_cast<float>(ItemInt(ini, 0)) * f * kFromUnit,
                     static_cast<float>(-ItemInt(ini, 2)) * f * kFromUnit,
                     static_cast<float>(ItemInt(ini, 1)) * f * kFromUnit);
    if (kind == SectionKind::World)
        p.z = -2.0f;

    String name, folder;
    if (kind == SectionKind::Spawn)
    {
        name = "spawnpoint";
        folder = "special";
    }
    else if (camera)
    {
        name = key("name") ? ini.GetItem(0) : String("dscamera");
        folder = key("folder") ? ini.GetItem(0) : String("camera");
    }
    else
    {
        if (!key("name"))
            return;
        name = ini.GetItem(0);
        if (!key("folder"))
            return;
        folder = ini.GetItem(0);
    }
    if (kind != SectionKind::World && !camera)
        p.z = 0.0f;
    const NiPoint3 position(p.x + h, p.y + h, p.z);

    // The handheld's (x, y, z) turn is the PC's (x, z, -y).
    const bool turned = key("rotation");
    const NiPoint3 fileTurn = turned ? FileTurn(ini, camera) : NiPoint3(0.0f, 0.0f, 0.0f);
    const float heading = turned ? WrappedHeading(-fileTurn.y) : -1.0f;

    // Made where it stands and as it is turned: its activation files it in the collision
    // world and the cells there once, where a move after the making filed it again. A
    // camera is made at the origin and moved as before: its node keeps the place the move
    // works out, which the export writes.
    const WideEntryNames& wide = WideEntryOf(name, folder, !camera);
    GameObjectPtr created;
    AppGameObject::CreateObject(created, wide.wideName, wide.wideFolder, camera ? NiPoint3(0.0f, 0.0f, 0.0f) : position,
                                !camera && std::isfinite(heading) ? heading : -1.0f, true, 0, 0, 0);
    if (!created)
        return;
    GameObject& object = *created;
    // Written in place: an id made again keeps its entry's text, which then takes no copy.
    DSObjectEntry& entry = ObjectTable[object.GetId()];
    entry.folder = object.GetFolder();
    entry.world = kind == SectionKind::World;

    // Once every key of the section is found, "scale" is known to be missing (most objects
    // keep the default size) without a miss walking the keys again.
    const bool scaled = found < ini.GetKeyCount() && key("scale");
    const int32 sc = scaled ? ItemInt(ini, 0) : static_cast<int32>(kUnit / f);

    NiPoint3& rotation = object.GetVariable<NiPoint3>(ROTATION, nullptr);
    NiPoint3 r = turned ? fileTurn : rotation;
    r = NiPoint3(r.x, r.z, WrappedHeading(-r.y));
    if (object.HasVariable<NiPoint3>(ROTATION))
    {
        rotation.x = r.x;
        rotation.y = r.y;
    }
    COLLISIONSYSTEM()->SetObjectRotation(created, r.z);

    // The object's graphic was set up when it was made and activated; of what is read here
    // only the scale is its input (a camera's keys are not looked into, and a page count
    // draws a page each time), so it is set up again only when one of those says so.
    bool graphicAgain = camera || object.HasVariable<STDvector<int32>>(GRAPHICTEXPAGECOUNT);
    if (object.GetBoolVariable(GRAPHIC) && !camera)
    {
        // No "scale" means the default size: one unit through the rounded factor comes out
        // just past one, which the next export would write as a scale the file never had.
        const float scale = scaled ? static_cast<float>(sc) * f * kFromUnit : 1.0f;
        graphicAgain = SetGraphicScale(object, scale) || graphicAgain;
    }

    if (camera)
    {
        const float view = object.HasVariable<float>(VIEWHEIGHT) ? object.GetVariable<float>(VIEWHEIGHT) : 0.0f;
        if (!object.HasVariable<float>(LIFTHEIGHT))
            object.AddVariable<float>("liftheight", 0.0f);
        object.GetVariable<float>(LIFTHEIGHT) = std::max(p.z - view, 0.0f);
    }
    // Moved only where its making did not leave it (a camera, a default height, a nearer mesh
    // point); an object without a translation has no place to move. A point no mesh holds
    // moves nothing: its translation is kept as the file gives it.
    if (object.HasVariable<NiPoint3>(TRANSLATION))
    {
        NiPoint3& at = object.GetVariable<NiPoint3>(TRANSLATION);
        if (at != position && !COLLISIONSYSTEM()->MoveObjectTo(created, position))
            at = position;
    }

    if (kind == SectionKind::Spawn)
        SetBool(object, "spawn", true);
    else if (object.HasVariable<bool>(SpawnKey()))
        object.RemoveVariable<bool>("spawn");

    const bool more = ini.GetKeyCount() > found;
    if (more)
        ReadPortalAndSpawn(ini, object);
    if (camera)
        ReadCameraKeys(ini, object);
    if (more)
    {
        ReadObjectFlags(ini, object);
        ReadWayRecords(ini, created);
    }
    if (graphicAgain)
        object.InitGraphic();
    object.UpdateBound();
}

void DSManager::ReadPortalAndSpawn(IniFile& ini, GameObject& object)
{
    if (object.GetBoolVariable(SpawnKey()))
    {
        const bool from = ini.SetKey("fromlocation");
        if (from)
            SetTarget(object, ToWide(ini.GetItem(0)));
        else if (ini.SetKey("spawnany"))
        {
            SetBool(object, "spawnany", true);
            SetTarget(object, WString());
        }
        if ((from || ini.SetKey("spawnany")) && ini.SetKey("spawnanimal"))
            SetBool(object, "spawnanimal", true);
    }
    else if (ini.SetKey("portal"))
    {
        const WString target = ToWide(ini.GetItem(0));
        SetBool(object, "portal", true);
        SetTarget(object, target);
        if (ini.SetKey("usemountedonly"))
            SetBool(object, "usemountedonly", true);
    }

}

void DSManager::ReadCameraKeys(IniFile& ini, GameObject& object)
{
    const float f = DSScaleFactor;
    SetBool(object, "gravitymode", true);
    if (!object.HasVariable<NiPoint3>(HEADING))
        object.AddVariable<NiPoint3>("heading", NiPoint3(0.0f, 0.0f, 0.0f));
    NiPoint3& heading = object.GetVariable<NiPoint3>(HEADING);
    heading = NiPoint3(0.0f, 0.0f, 0.0f);
    if (!object.HasVariable<float>(PITCH))
        object.AddVariable<float>("pitch", 0.0f);
    object.GetVariable<float>(PITCH) = 0.0f;
    NiPoint3& turned = object.GetVariable<NiPoint3>(ROTATION, nullptr);
    if (turned.x != 0.0f)
    {
        float pitch = std::fmod(kTwoPi - turned.x, kTwoPi);
        while (pitch < 0.0f)
            pitch += kTwoPi;
        while (pitch > kTwoPi)
            pitch -= kTwoPi;
        heading.y = pitch;
        object.GetVariable<float>(PITCH) = pitch;
        turned.x = 0.0f;
    }
    if (ini.SetKey("fov"))
    {
        if (!object.HasVariable<float>(ZOOM))
            object.AddVariable<float>("zoom", 2.0f);
        // The export truncates, so a file's fov stands for the step above it; read at the
        // step's middle it is written again as it was, where read at its start a fifth of
        // the fovs came back one less on each round trip.
        const float zoom = 1.0f / std::tan((ItemFloat(ini, 0) + 0.5f) * 0.5f * kAngleStep);
        object.GetVariable<float>(ZOOM) = zoom;
        // The camera controller blends the master's zoom from these two at every frame: the
        // file's fov would last only until the camera was first looked through.
        for (const HashKey view : {ZOOMEGOVIEW, ZOOMGODVIEW})
            if (object.HasVariable<float>(view))
                object.GetVariable<float>(view) = zoom;
    }
    if (ini.SetKey("defaultcamera"))
        object.AddVariable<bool>("defaultcamera", true);
    if (ini.SetKey("fokusmainactor"))
        object.AddVariable<bool>("fokusmainactor", true);
    if (ini.SetKey("cameraname"))
    {
        STDvector<WString> names;
        for (const String& item : ini.GetItems())
            names.push_back(ToWide(item));
        object.AddVariable<STDvector<WString>>("cameraname", names);
    }
    const struct
    {
        const char* key;
        const char* variable;
        HashKey plane;
    } planes[] = {{"farplane", "farplane_ds", FARPLANE}, {"nearplane", "nearplane_ds", NEARPLANE}};
    for (const auto& plane : planes)
    {
        if (!ini.SetKey(plane.key))
            continue;
        const int32 v = ItemInt(ini, 0);
        object.AddVariable<int32>(plane.variable, v);
        if (object.HasVariable<float>(plane.plane))
            object.GetVariable<float>(plane.plane) = static_cast<float>(v) * f * kFromUnit;
    }
}

void DSManager::ReadObjectFlags(IniFile& ini, GameObject& object)
{
    if (ini.SetKey("attachtoavatar"))
        SetBool(object, "attachtoavatar", true);
    if (ini.SetKey("nocollision"))
        SetBool(object, "nocollision", true);
    if (ini.SetKey("paddockanimal"))
    {
        const String animal = ini.GetItem(0);
        if (object.HasVariable<String>("paddockanimal"))
            object.GetVariable<String>("paddockanimal", nullptr) = animal;
        else
            object.AddVariable<String>("paddockanimal", animal);
    }

}

void DSManager::ReadWayRecords(IniFile& ini, const GameObjectPtr& created)
{
    const float f = DSScaleFactor;
    if (ini.SetKey("way"))
    {
        DSWayRecord way;
        way.object = created;
        way.wayId = ini.SetKey("wayid") ? ItemULong(ini, 0) : 0;
        if (ini.SetKey("waypointlist"))
            for (const String& item : ini.GetItems())
                way.waypointIds.push_back(ReadULong(item));
        way.name = ini.SetKey("wayname") ? ToWide(ini.GetItem(0)) : WString();
        way.loop = ini.SetKey("wayloop");
        s_Ways.push_back(std::move(way));
    }
    if (ini.SetKey("waypoint"))
    {
        DSWaypointRecord point;
        point.object = created;
        point.waypointId = ini.SetKey("waypointid") ? ItemULong(ini, 0) : 0;
        point.wayId = ini.SetKey("wpwayparentid") ? ItemULong(ini, 0) : 0;
        point.walkAnimation = ini.SetKey("walkanimation") ? static_cast<uint32>(AnimCodes::GetCode(ini.GetItem(0))) : 0;
        point.targetAnimation =
            ini.SetKey("wptargetanim") ? static_cast<uint32>(AnimCodes::GetCode(ini.GetItem(0))) : 0;
        point.targetKey = ini.SetKey("wptargetkey") ? KeyCodeFromName(ini.GetItem(0)) : 0;
        if (ini.SetKey("wptargetduration"))
            point.targetDuration = ItemFloat(ini, 0) * kFromUnit;
        point.autoNavigation = ini.SetKey("wpplayerautonavigation");
        point.autoAction = ini.SetKey("wpplayerautoaction");
        if (ini.SetKey("pathradius"))
            point.pathRadius = static_cast<float>(ItemInt(ini, 0)) * f * kFromUnit;
        s_Waypoints.push_back(std::move(point));
    }

}

void DSManager::LinkWays()
{
    for (const DSWayRecord& way : s_Ways)
    {
        const GameObjectPtr& wayObject = way.object;
        // Declared when missing, so that a loop read back stays one.
        waydata::Write(wayObject, WAYLOOP, way.loop);
        waydata::Write(wayObject, OBJECTNAME, way.name);
        STDvector<uint32> list;
        for (const uint32 fileId : way.waypointIds)
        {
            for (const DSWaypointRecord& point : s_Waypoints)
            {
                if (point.wayId != way.wayId || point.waypointId != fileId)
                    continue;
                const GameObjectPtr& p = point.object;
                list.push_back(p->GetId());
                waydata::Write(p, WAYPARENTID, wayObject->GetId());
                waydata::Write(p, WAYPOINTPLAYERAUTONAVIGATION, point.autoNavigation);
                waydata::Write(p, WAYPOINTPLAYERAUTOACTION, point.autoAction);
                waydata::Write(p, WALKANIMATION, point.walkAnimation);
                waydata::Write(p, WAYPOINTTARGETANIMATION, static_cast<AnimCode>(point.targetAnimation));
                waydata::Write(p, WAYPOINTTARGETKEY, point.targetKey);
                waydata::Write(p, WAYPOINTTARGETDURATION, point.targetDuration);
                if (point.pathRadius > 0.0f)
                    waydata::Write(p, HashKeyCache::GetKey("pathradiusds"), point.pathRadius);
                break;
            }
        }
        waydata::Write(wayObject, WAYPOINTLIST, list);
    }
    if (!WayManager::Exists())
        return;
    for (const DSWayRecord& way : s_Ways)
        WAYMANAGER()->PlanWay(way.object);
}

// --- the plain scene --------------------------------------------------------------------

void DSManager::SetDSMode(bool on)
{
    if (s_bDSMode)
        EnterDSScene();
    else if (AppTerrain::Exists())
        TERRAIN()->NewTerrain(1, 32, 200.0f);
    if (on == s_bDSMode)
        return;
    s_bDSMode = on;

    if (GraphicSystemImpl::Exists())
    {
        GraphicSystemImpl* graphics = GRAPHICSYSTEM();
        graphics->SetGroundDrawn(!graphics->m_bDrawGround);
        graphics->SetWaterShown(!graphics->m_bWaterShown);
    }
    if (DirectCameraControllerImpl::Exists())
    {
        DirectCameraControllerImpl* controller = DIRECTCAMERACONTROLLER();
        controller->SetHandheld(on);
        controller->SetInteractor(0);
        controller->SetLookAt(0, String());
    }
    if (CExteriorAreaImpl::Exists())
    {
        // The parts go down when the mode comes and are built again when it goes.
        CExteriorAreaImpl* area = EXTERIORAREA();
        area->SetGroundEnabled(!on);
        area->SetCloudsEnabled(!on);
        area->SetPanoramaEnabled(!on);
        area->SetSkydomeEnabled(!on);
    }
    if (PlantSystemImpl::Exists())
        PLANTSYSTEM()->SetShowPlants(!PLANTSYSTEM()->m_bShowPlants);
}

void DSManager::EnterDSScene()
{
    GameObjectManager::GetInstance()->RemoveAllObjects(false);
    if (DataImpl::Exists())
        AppTerrain::CreateCameras(NiPoint3(1000.0f, 1000.0f, 1000.0f));
}
