// Writes the sample locations with their ground into the data tree: the debug state's
// perftest.loc, avatar.loc, mainmenu.loc, meetingroom.loc, the office, the public airport
// airport_public.loc with the passengers' check-in desks, entrances and lounge door and the
// visitors' corner, its double airport_private.loc, the lounge lounge.loc with its seats and ways out, the world maps
// worldmap.loc and worldmap_routeplanning.loc, the airplane dealer's hall airplaneconfigurator.loc
// with its stand and the entrance new airplanes come in by, the designer agency designeragency.loc
// with the stand of the airplane being painted, and the mission's missiontest.loc and the object
// objectives' objecttest.loc (the public airport's objects; the latter with a marked object
// beside the entrance), the shared location camp.loc (the avatar location's objects, its
// entrance and a red and a gold marker before its clients' camera, over a small ground of its
// own with a pond), each the source file's objects over a new terrain of its ground plan, saved
// by the location saver; the debug location also gets its water, environment
// values and the red marker on the shore with a light ray over it, and the airports and the
// debug location their trees and bushes. Then the light set
// levels\lightsets\default\noon.lht.
//
//   locgen <source levels folder> <data folder>
#include <cstdio>
#include <algorithm>
#include <filesystem>
#include <vector>
#include <string>

#include "base/ai/AIHost.h"
#include "base/ai/AnimCodes.h"
#include "base/ai/CCellPartitionSystemImpl.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/DataObjectFill.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectHost.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/graphics/CExteriorAreaImpl.h"
#include "base/graphics/GraphicsTerrainHost.h"
#include "base/graphics/GroundSurfaceManager.h"
#include "base/graphics/LightSystemImpl.h"
#include "base/graphics/MirrorWater.h"
#include "base/graphics/WaterSettings.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/DataImpl.h"
#include "base/utils/SingletonRegistry.h"
#include "base/utils/StringConversion.h"
#include "game/objects/AppGameObject.h"
#include "game/terrain/AppTerrain.h"
#include "game/terrain/GraphicSystemData.h"
#include "game/users/LoadSaveImpl.h"
#include "platform/win32/Win32.h"
#include "tools/locgen/LocationGreenery.h"
#include "tools/locgen/LocationGround.h"

namespace
{
struct Location
{
    const char16_t* name;
    bool debug; // water, environment values and the marker
    // The source file, when not of the same name.
    const char16_t* source = nullptr;
    // When set, a marker object carrying this OBJECTMARKER stands beside the entrance.
    const char16_t* entranceMarker = nullptr;
    // The visitors' corner: their hall, snack bar, benches, bins, guest book, information
    // point, exit and the cleaners' room.
    bool visitors = false;
    // The entrance and markers where a client's camera sees them, on camp's own ground.
    bool camp = false;
    // A flat lawn under the world map's board.
    bool flat = false;
    const locgen::GroundPlan& Ground() const
    {
        return camp ? locgen::kCampGround : flat ? locgen::kFlatGround : locgen::kSampleGround;
    }
};
const Location kLocations[] = {{u"perftest.loc", true},
                               {u"avatar.loc", false},
                               {u"mainmenu.loc", false},
                               {u"meetingroom.loc", false},
                               {u"office.loc", false},
                               {u"airport_public.loc", false, nullptr, nullptr, true},
                               {u"airport_private.loc", false, nullptr, nullptr, true},
                               {u"lounge.loc", false},
                               {u"worldmap.loc", false, nullptr, nullptr, false, false, true},
                               {u"worldmap_routeplanning.loc", false, nullptr, nullptr, false, false, true},
                               {u"airplaneconfigurator.loc", false},
                               {u"cabineditor.loc", false},
                               {u"designeragency.loc", false},
                               {u"missiontest.loc", false, u"airport_public.loc"},
                               {u"objecttest.loc", false, u"airport_public.loc", u"entrancesign"},
                               {u"camp.loc", false, u"avatar.loc", nullptr, false, true}};

// Objects carry the game's standard variables, as the game makes them.
class LocgenObjectHost final : public GameObjectHost
{
public:
    bool DeclareNewObject(GameObject& object) override { return AppGameObject::AddStandardVariables(&object); }
};

WString SystemPath(const std::string& path)
{
    return ToWString16(win32::FromFileSystemPath(path));
}

// The water at the builder's level, which fills a lake or a pond.
void SetWaterLevel()
{
    WaterSettings::SetActive(WaterSettings::kWaterHeight, locgen::kWaterLevel);
    TERRAIN()->SetWaterLevel(locgen::kWaterLevel, false);
}

// The water, a clear sky and the mirror on.
void SetDebugEnvironment()
{
    SetWaterLevel();
    WaterSettings::SetActive(WaterSettings::kReflectScale, locgen::kCalmReflectScale);
    MirrorWater* mirror = MIRRORWATER();
    mirror->m_bLocationEnabled = true;
    mirror->m_kWaterPoint.z = locgen::kWaterLevel;
    mirror->m_afClipPlane[3] = -locgen::kWaterLevel;
    CExteriorAreaImpl* area = EXTERIORAREA();
    area->m_kSkyColor = NiColorA(0.45f, 0.65f, 0.9f, 1.0f);
}

// The weather block a location is saved with gives the light colours the weather lights the
// scene with. The samples keep their own sun at every weather degree. The debug location's
// fog lies within the reach of the editor's fog bars (1.25 times its sky dome's radius of
// about 7900) and beyond the far edge of its ground as the camera sees it.
class SunWeatherHost final : public AIHost
{
public:
    bool debugFog = false;
    void GetSceneSettings(SceneWeatherSettings& out) const override
    {
        out = SceneWeatherSettings();
        if (debugFog)
        {
            out.fogStartMin = 2000.0f;
            out.fogStartMax = 6000.0f;
            out.fogEndMin = 6000.0f;
            out.fogEndMax = 9000.0f;
        }
        const GameObjectPtr sun = LIGHTSYSTEM()->GetMasterLightObject();
        if (!sun)
            return;
        const NiColor ambient = sun->GetVariable<NiColor>(AMBIENT);
        const NiColor diffuse = sun->GetVariable<NiColor>(DIFFUSE);
        for (int i = 0; i < 3; ++i)
        {
            const float a[3] = {ambient.r, ambient.g, ambient.b};
            const float d[3] = {diffuse.r, diffuse.g, diffuse.b};
            std::copy(a, a + 3, out.ambientColors[i]);
            std::copy(d, d + 3, out.diffuseColors[i]);
        }
    }
};

// The red cube, active, at the point; null when the data define none.
GameObjectPtr PlaceMarker(const NiPoint3& at)
{
    GameObjectPtr marker;
    GameObjectManager::GetInstance()->CreateObject(&marker, u"marker", u"scenery", 0);
    if (!marker)
        return marker;
    marker->GetVariable<NiPoint3>(TRANSLATION) = at;
    marker->GetVariable<bool>(ACTIVE) = true;
    return marker;
}

// The object's wide-string variable of that name becomes the value, added when missing.
void SetWide(GameObject& object, const char* name, HashKey key, const WString& value)
{
    if (!object.AddVariable<WString>(name, value))
        object.GetVariable<WString>(key) = value;
}

bool AddMarker()
{
    const GameObjectPtr marker = PlaceMarker(NiPoint3(locgen::kMarker[0], locgen::kMarker[1], locgen::kMarker[2]));
    if (!marker)
        return false;
    // A light ray stands over it (the indication kind "lightbeacon").
    SetWide(*marker, "indicationkeyvisualisation", INDICATIONKEYVISUALISATION, u"lightbeacon");
    return true;
}

// The marked cube stands beside the entrance, where the avatar arrives.
bool AddEntranceMarker(const WString& objectMarker)
{
    const GameObjectPtr marker =
        PlaceMarker(NiPoint3(locgen::kOrigin[0] + locgen::kEntranceMarkerOffset, locgen::kOrigin[1], 0.0f));
    if (!marker)
        return false;
    SetWide(*marker, "objectmarker", OBJECTMARKER, objectMarker);
    return true;
}

// A point of camp's ground.
NiPoint3 OnCampGround(const float (&at)[2])
{
    return NiPoint3(at[0], at[1], locgen::GroundHeight(locgen::kCampGround, at[0], at[1]));
}

// Camp's entrance moves before its clients' camera; the red marker and the gold one stand
// beyond it. The source's floors go: camp's lawn is its ground, which the airport's 1,200 by
// 540 would cover almost whole, and the avatar creation's studio would wall in its view.
bool LayOutCamp()
{
    GameObjectPtr entrance;
    STDvector<uint32> floors;
    for (const auto& [id, object] : GameObjectManager::GetInstance()->m_Objects)
    {
        if (object && object->GetFolder() == u"entrance")
            entrance = object;
        if (object && object->GetFolder() == u"scenery" &&
            (object->GetName() == u"airport" || object->GetName() == u"studio"))
            floors.push_back(id);
    }
    if (!entrance)
        return false;
    for (const uint32 id : floors)
        AppGameObject::DestroyObject(id, false, 0);
    SetWaterLevel();
    CELLPARTITIONSYSTEM()->SetObjectTranslation(entrance, OnCampGround(locgen::kCampEntrance));
    if (!PlaceMarker(OnCampGround(locgen::kCampMarkers[0])))
        return false;
    GameObjectPtr marker;
    GameObjectManager::GetInstance()->CreateObject(&marker, u"signal", u"location\\camp", 0);
    if (!marker)
        return false;
    marker->GetVariable<NiPoint3>(TRANSLATION) = OnCampGround(locgen::kCampMarkers[1]);
    marker->GetVariable<bool>(ACTIVE) = true;
    return true;
}

// --- the passengers' stations ---------------------------------------------------------

// An object of the data, active, at (x, y) about the source's origin, turned to the heading;
// null when the data define none.
GameObjectPtr PlaceStation(const char16_t* name, const char16_t* folder, float x, float y, float heading)
{
    GameObjectPtr object;
    GameObjectManager::GetInstance()->CreateObject(&object, name, folder, 0);
    if (!object)
        return object;
    const float at[2] = {x + locgen::kOrigin[0], y + locgen::kOrigin[1]};
    object->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(at[0], at[1], locgen::GroundHeight(locgen::kSampleGround, at[0], at[1]));
    object->GetVariable<NiPoint3>(ROTATION) = NiPoint3(0.0f, 0.0f, heading);
    object->GetVariable<bool>(ACTIVE) = true;
    return object;
}

// The entrance the passengers come in by (marker "locationentrance") or arrive at ("arrival").
bool PlaceEntrance(const char16_t* marker, float x, float y)
{
    const GameObjectPtr entrance = PlaceStation(u"start", u"entrance", x, y, 0.0f);
    if (entrance)
        SetWide(*entrance, "objectmarker", OBJECTMARKER, marker);
    return static_cast<bool>(entrance);
}

// A door that takes whoever walks through it into the state and location.
bool PlacePortal(const char16_t* name, float x, float y, float heading, const char* state, const WString& location)
{
    const GameObjectPtr door = PlaceStation(name, u"door", x, y, heading);
    if (!door || !door->HasVariable<String>(TARGETSTATE) || !door->HasVariable<WString>(TARGETLOCATION))
        return false;
    door->GetVariable<String>(TARGETSTATE) = state;
    door->GetVariable<WString>(TARGETLOCATION) = location;
    return true;
}

// The public hall: a check-in desk for each of the first two airlines with its door (the spot
// before it faces the desk), the passengers' two entrances and the way into the lounge. The
// airline of a desk is its kind's (a location keeps no data value of its own).
bool AddHallStations()
{
    const struct
    {
        const char16_t* kind;
        uint32 player;
        float y;
    } desks[] = {{u"checkin", 0, -20.0f}, {u"checkin1", 1, 20.0f}};
    for (const auto& desk : desks)
    {
        const GameObjectPtr object = PlaceStation(desk.kind, u"service", 10.0f, desk.y, 0.0f);
        if (!object || !object->HasVariable<uint32>(PLAYEROWNED) ||
            object->GetVariable<uint32>(PLAYEROWNED) != desk.player)
            return false;
        // Its door faces out towards -y, on the side of the check-in spot.
        const GameObjectPtr door = PlaceStation(u"checkindoor", u"door", 10.0f, desk.y - 7.0f, 1.5707963f);
        if (!door)
            return false;
        ObjectLinkManager::GetInstance()->Link(object, door);
    }
    return PlaceEntrance(u"locationentrance", -30.0f, -10.0f) && PlaceEntrance(u"arrival", -30.0f, 10.0f) &&
           PlacePortal(u"locationexit_lounge", 50.0f, 0.0f, 0.0f, "lounge", u"lounge");
}

// The lounge: seats in two rows, a bin, the information point, the ticket check before the
// gangway, both entrances and the way back into the hall.
bool AddLoungeStations()
{
    for (const float y : {-15.0f, 15.0f})
        for (const float x : {-10.0f, 15.0f})
            if (!PlaceStation(u"bench", u"facility", x, y, 0.0f))
                return false;
    return PlaceStation(u"bin", u"facility", 30.0f, -15.0f, 0.0f) &&
           PlaceStation(u"infopoint", u"special", -25.0f, 25.0f, 0.0f) &&
           PlaceStation(u"lounge_ticketcheck", u"location\\lounge", 45.0f, 10.0f, 0.0f) &&
           PlaceEntrance(u"locationentrance", -35.0f, -5.0f) && PlaceEntrance(u"arrival", -35.0f, 5.0f) &&
           PlaceStation(u"locationexit_gangway", u"door", 60.0f, 0.0f, 0.0f) &&
           PlacePortal(u"locationexit_airport", -50.0f, 0.0f, 3.1415927f, "airport", u"airport_public");
}

// The dealer's hall: the stand owned and used airplanes hang on, the entrance "airplane" a new
// one is brought in by (just before the stand, in the camera's view) and the avatar's entrance.
bool AddDealerHallStations()
{
    return PlaceStation(u"airplaneconfigurator", u"location\\airplaneconfigurator", 0.0f, 0.0f, 0.0f) &&
           PlaceEntrance(u"airplane", 0.0f, 0.0f) && PlaceEntrance(u"locationentrance", -40.0f, 30.0f);
}

// The cabin editor's room: the entrance "cabin" the edited cabin is brought in by, in the
// middle of the camera's view, and the avatar's entrance.
bool AddCabinRoomStations()
{
    return PlaceEntrance(u"cabin", 0.0f, 0.0f) && PlaceEntrance(u"locationentrance", -30.0f, 20.0f);
}

// The designer agency: the stand the airplane being painted hangs on, in the camera's view,
// the entrance "airplane" before it and the avatar's entrance.
bool AddDesignerAgencyStations()
{
    return PlaceStation(u"designeragency", u"location\\designeragency", 0.0f, 0.0f, 0.0f) &&
           PlaceEntrance(u"airplane", 0.0f, 0.0f) && PlaceEntrance(u"locationentrance", -40.0f, 30.0f);
}

bool AddPassengerStations(const Location& location)
{
    const WString name = location.name;
    if (name == u"airplaneconfigurator.loc")
        return AddDealerHallStations();
    if (name == u"designeragency.loc")
        return AddDesignerAgencyStations();
    if (name == u"cabineditor.loc")
        return AddCabinRoomStations();
    // The private airport is the public one's double, where the meeting room's close leads.
    if (name == u"airport_public.loc" || name == u"airport_private.loc")
        return AddHallStations();
    if (name == u"lounge.loc")
        return AddLoungeStations();
    return true;
}

// --- the visitors' corner ---
// South-west of the entrance, in the source's layout: the hall visitors arrive in, the snack
// bar, two benches with a bin at each end, the guest book and the information point by the
// way out, and the cleaners' room, whose cleaner works the whole corner.
struct VisitorPlace
{
    const char16_t* folder;
    const char16_t* name;
    float at[2];
    // Heading; a door faces out of its building (pi/2: towards -y).
    float heading;
    // Index in the table of the building a door belongs to, or -1.
    int door = -1;
};
constexpr float kHalfPi = 1.5707963f;
const VisitorPlace kVisitorPlaces[] = {
    {u"building", u"entrancehall", {-240.0f, -180.0f}, 0.0f},
    {u"door", u"halldoor", {-240.0f, -192.0f}, kHalfPi, 0},
    {u"facility", u"snackbar", {-180.0f, -220.0f}, 0.0f},
    {u"door", u"snackbardoor", {-180.0f, -227.0f}, kHalfPi, 2},
    {u"facility", u"bench", {-140.0f, -220.0f}, 0.0f},
    {u"facility", u"bench", {-115.0f, -220.0f}, 0.0f},
    {u"facility", u"bin", {-155.0f, -214.0f}, 0.0f},
    {u"facility", u"bin", {-100.0f, -214.0f}, 0.0f},
    {u"special", u"guestbook", {-260.0f, -215.0f}, 0.0f},
    {u"special", u"infopoint", {-215.0f, -245.0f}, 0.0f},
    {u"door", u"locationexit_exit", {-285.0f, -240.0f}, 2.0f * kHalfPi},
    {u"facility", u"staffroom", {-120.0f, -170.0f}, 0.0f},
};

// A seller made here sells all its goods from the start, at 1: a new airport's visitors are not
// satisfied yet, and until they are any higher fee counts as overpriced.
constexpr int32 kOpeningFee = 1;
void OpenAllGoods(GameObject& seller)
{
    if (!seller.HasVariable<STDvector<String>>(PROVIDEITEMLIST) ||
        !seller.HasVariable<STDvector<int32>>(PROVIDEITEMFEELIST) ||
        !seller.HasVariable<STDvector<bool>>(PROVIDEITEMOPENLIST))
        return;
    const STDvector<String>& goods = seller.GetVariable<STDvector<String>>(PROVIDEITEMLIST);
    STDvector<int32>& fees = seller.GetVariable<STDvector<int32>>(PROVIDEITEMFEELIST);
    STDvector<bool>& open = seller.GetVariable<STDvector<bool>>(PROVIDEITEMOPENLIST);
    for (std::size_t i = 0; i < goods.size() && i < fees.size() && i < open.size(); ++i)
    {
        fees[i] = kOpeningFee;
        open[i] = true;
    }
}

// The way visitors keep to: the way surface (the list's eighth, "meadow") along the corner,
// from the exit past the hall and the snack bar to the benches, in the source's layout.
constexpr float kVisitorWay[4] = {-290.0f, -236.0f, -90.0f, -200.0f};

bool PaintVisitorWay()
{
    TerrainImpl& terrain = *TERRAINIMPL();
    const uint32 way = GROUNDSURFACEMANAGER()->GetSurfaceIndex(u"meadow");
    if (way == 0)
        return false;
    STDvector<SurfaceData>& cells = terrain.m_kGroundGrid.Surfaces().GetCells();
    const int32 n = terrain.GetSize();
    for (int32 y = 0; y < n; ++y)
        for (int32 x = 0; x < n; ++x)
        {
            const float wx = static_cast<float>(x) * locgen::kCellSize - locgen::kOrigin[0];
            const float wy = static_cast<float>(y) * locgen::kCellSize - locgen::kOrigin[1];
            if (wx >= kVisitorWay[0] && wx <= kVisitorWay[2] && wy >= kVisitorWay[1] && wy <= kVisitorWay[3])
            {
                const std::size_t i = static_cast<std::size_t>(x + y * n);
                cells[i].m_uBaseSurface = cells[i].m_uShownSurface = way;
            }
        }
    return true;
}

bool AddVisitorCorner()
{
    std::vector<GameObjectPtr> made;
    for (const VisitorPlace& place : kVisitorPlaces)
    {
        GameObjectPtr object;
        GameObjectManager::GetInstance()->CreateObject(&object, place.name, place.folder, 0);
        if (!object)
        {
            std::fprintf(stderr, "locgen: the data define no %s\\%s\n", ToNarrow(WString(place.folder)).c_str(),
                         ToNarrow(WString(place.name)).c_str());
            return false;
        }
        object->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(place.at[0], place.at[1], 0.0f);
        object->GetVariable<NiPoint3>(ROTATION) = NiPoint3(0.0f, 0.0f, place.heading);
        object->GetVariable<bool>(ACTIVE) = true;
        OpenAllGoods(*object);
        if (place.door >= 0)
            ObjectLinkManager::GetInstance()->Link(made[static_cast<std::size_t>(place.door)], object);
        made.push_back(object);
    }
    return true;
}

// --- the greenery ---

// The location's trees and bushes (LocationGreenery.h), each on the ground at its place.
bool AddGreenery(const Location& location)
{
    for (const locgen::GreeneryPlace& place : locgen::kGreeneryPlaces)
    {
        if (WString(place.location) != location.name)
            continue;
        const GameObjectPtr plant = PlaceStation(place.name, u"scenery", place.at[0], place.at[1], place.heading);
        if (!plant)
        {
            std::fprintf(stderr, "locgen: the data define no scenery\\%s\n", ToNarrow(WString(place.name)).c_str());
            return false;
        }
        plant->GetVariable<NiPoint3>(TRANSLATION).z -= locgen::kGreenerySink;
    }
    return true;
}

// The debug location's camera looks at the lake, the marker's mirror image and the sky. It is
// the camera of the lowest id, the master the source names, whatever other cameras it holds.
bool TurnCameraToLake()
{
    GameObjectPtr camera;
    for (const auto& [id, object] : GameObjectManager::GetInstance()->m_Objects)
        if (object && object->GetFolder() == u"camera" && object->HasVariable<NiPoint3>(ROTATION) &&
            (!camera || id < camera->GetId()))
            camera = object;
    if (!camera)
        return false;
    const float* angles = locgen::kDebugCameraRotation;
    camera->GetVariable<NiPoint3>(ROTATION) = NiPoint3(angles[0], angles[1], angles[2]);
    return true;
}

// The source's objects are laid out about its origin: move them onto the terrain, the origin
// to the plan's. The new terrain's own objects (before, held so that none of them is taken for
// a loaded one) already stand on it.
void MoveOntoGround(const std::vector<GameObjectPtr>& before, const float (&origin)[2])
{
    CCellPartitionSystemImpl* cells = CELLPARTITIONSYSTEM();
    for (const auto& [id, object] : GameObjectManager::GetInstance()->m_Objects)
        if (object && std::find(before.begin(), before.end(), object) == before.end() &&
            object->HasVariable<NiPoint3>(TRANSLATION))
        {
            const NiPoint3 at = object->GetVariable<NiPoint3>(TRANSLATION);
            cells->SetObjectTranslation(object, NiPoint3(at.x + origin[0], at.y + origin[1], at.z));
        }
}

SunWeatherHost g_weatherHost;

bool WriteLocation(const WString& source, const WString& levels, const Location& location)
{
    g_weatherHost.debugFog = location.debug;
    std::string error;
    const locgen::GroundPlan& ground = location.Ground();
    if (!TERRAIN()->NewTerrain(ground.tiles, ground.tileVertices, locgen::kCellSize) ||
        !locgen::PaintGround(ground, *TERRAINIMPL(), error))
    {
        std::fprintf(stderr, "locgen: %s\n", error.empty() ? "no new terrain" : error.c_str());
        return false;
    }
    std::vector<GameObjectPtr> before;
    for (const auto& entry : GameObjectManager::GetInstance()->m_Objects)
        before.push_back(entry.second);
    // The source has no ground: its objects come over the painted terrain.
    if (!LOADSAVE()->LoadLocation(source, false, location.source ? location.source : location.name))
    {
        std::fprintf(stderr, "locgen: cannot read %s\n", ToNarrow(location.name).c_str());
        return false;
    }
    if (location.visitors && (!AddVisitorCorner() || !PaintVisitorWay()))
    {
        std::fprintf(stderr, "locgen: the visitors' corner cannot be made\n");
        return false;
    }
    MoveOntoGround(before, ground.origin);
    if (!AddPassengerStations(location))
    {
        std::fprintf(stderr, "locgen: the data define not every station of %s\n", ToNarrow(location.name).c_str());
        return false;
    }
    if (!AddGreenery(location))
        return false;
    if (location.entranceMarker && !AddEntranceMarker(location.entranceMarker))
    {
        std::fprintf(stderr, "locgen: the data define no scenery\\marker\n");
        return false;
    }
    if (location.camp && !LayOutCamp())
    {
        std::fprintf(stderr, "locgen: camp has no entrance, or the data define no scenery\\marker or "
                             "location\\camp\\signal\n");
        return false;
    }
    if (location.debug)
    {
        SetDebugEnvironment();
        if (!AddMarker())
        {
            std::fprintf(stderr, "locgen: the data define no scenery\\marker\n");
            return false;
        }
        if (!TurnCameraToLake())
        {
            std::fprintf(stderr, "locgen: %s has no camera\n", ToNarrow(location.name).c_str());
            return false;
        }
    }
    if (!LOADSAVE()->SaveLocation(levels, location.name))
    {
        std::fprintf(stderr, "locgen: cannot write %s\n", ToNarrow(location.name).c_str());
        return false;
    }
    return true;
}
int Run(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: locgen <source levels folder> <data folder>\n");
        return 2;
    }
    const WString source = SystemPath(std::filesystem::absolute(argv[1]).string());
    // The program's folder is the data root: the light sets lie below it.
    std::filesystem::current_path(argv[2]);
    // The code tables name the need variables, which the objects are declared and saved with.
    AnimCodes::InitializeTables();
    NeedCodes::InitializeTables();
    UtilsHost::Install(DataObjectFillHost());
    static LocgenObjectHost s_objectHost;
    GameObjectHost::Install(&s_objectHost);
    DataImpl* data = DATA();
    data->SetRootFolder(SystemPath(std::filesystem::current_path().string()));
    data->m_scanPaths.push_back(u"init");
    data->m_typePaths.push_back(u"init");
    GroundSurfaceManager* surfaces = GROUNDSURFACEMANAGER();
    if (!data->Init() || !surfaces->ReadSettings())
    {
        std::fprintf(stderr, "locgen: the data cannot be read from %s\n", argv[2]);
        return 1;
    }
    static GraphicsTerrainHost s_terrainHost;
    TerrainHost::Install(&s_terrainHost);
    TERRAINIMPL()->m_bHasWater = true;
    TERRAINIMPL()->m_bWaterSimulationRequested = false;
    LIGHTSYSTEM()->Initialize();
    WaterSettings::ResetDefaults();
    WaterSettings::ReadDefaults();
    WaterSettings::ApplyDefaults();

    AIHost::Install(&g_weatherHost);
    const WString levels = u"levels";
    for (const Location& location : kLocations)
        if (!WriteLocation(source, levels, location))
            return 1;
    std::filesystem::create_directories("levels/lightsets/default");
    if (!GraphicSystemData::SaveLightSet(u"default", u"noon"))
    {
        std::fprintf(stderr, "locgen: cannot write the light set\n");
        return 1;
    }
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    const int result = Run(argc, argv);
    // The systems the locations were built with go before the process does.
    SingletonRegistry::DestroyAll();
    return result;
}
