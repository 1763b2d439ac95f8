#pragma once
// The handheld edition's side of the editor: its location settings, the per-object table
// (target folder, world mark), the scale between PC and handheld units, the export to and
// import from the handheld location file, and the plain scene the designer builds in.
// Module state, read and written directly by the handheld dialog; main thread only.
#include <unordered_map>

#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Types.h"
#include "engine/main/NiPoint3.h"

class GameObject;
class IniFile;

struct DSLocationSettings
{
    String gamemode = "interact";
    uint8 ambient[3] = {0, 0, 0};
    uint8 light0color[3] = {0, 0, 0};
    float light0direction[3] = {0.0f, -1.0f, 0.0f};
    String fogblend = "coloralpha";
    uint16 fogstart = 0;
    uint8 fogcolor[4] = {0, 0, 0, 0};
    uint8 fogdensity = 0;
    bool fogenable = false;
    bool saveonleave = false;
    int32 defaultcamdirection = 90;
    STDvector<String> shop;
    STDvector<String> languagedata;
    String prevlocation;
    String stagemusic;
};

struct DSObjectEntry
{
    WString folder;
    bool world = false;
};
using DSObjectTable = std::unordered_map<uint32, DSObjectEntry>;

struct DSWayRecord
{
    uint32 wayId = 0;
    GameObjectPtr object;
    STDvector<uint32> waypointIds;
    WString name;
    bool loop = false;
};

struct DSWaypointRecord
{
    uint32 waypointId = 0;
    GameObjectPtr object;
    uint32 wayId = 0;
    uint32 walkAnimation = 0;
    uint32 targetAnimation = 0;
    int32 targetKey = 0;
    float targetDuration = -1.0f;
    bool autoNavigation = false;
    bool autoAction = false;
    float pathRadius = -1.0f;
};

class DSManager
{
public:
    // PC units per handheld unit.
    static inline float DSScaleFactor = 16.0f;
    // The export measures positions from the world object.
    static inline bool OriginAtWorldObject = false;
    static inline DSLocationSettings Settings;
    static inline DSObjectTable ObjectTable;

    static bool ExportLocation(const WString& path);
    // False, with the scene untouched, when the file does not open.
    static bool ImportLocation(const WString& path);
    static void ResetSettings() { Settings = DSLocationSettings(); }
    static bool GetObjectEntry(uint32 id, DSObjectEntry& out);
    static void SetObjectEntry(uint32 id, const DSObjectEntry& entry);
    static void SetWorldObject(uint32 id, bool on);
    static String KeyNameFromCode(int32 code);
    static int32 KeyCodeFromName(const String& name);

    static void SetDSMode(bool on);
    static bool IsDSMode() { return s_bDSMode; }
    static void EnterDSScene();

    // ".loc" for a path without any '.'.
    static WString TargetPath(const WString& path);
    static NiPoint3 ComputeOrigin();
    // The 8-bit colour byte to the handheld's 5 bits and back.
    static int32 ColorTo5(uint8 value);
    static uint8 ColorFrom5(uint32 value);
    // Radians to the handheld's 65536 steps a turn, wrapped into 0..65536.
    static int32 AngleToDS(float radians);
    // Toward zero, saturated: a damaged file's huge or undefined values stay numbers.
    static int32 Trunc(float value);
    // Half the terrain's side: handheld positions are relative to its centre.
    static float HalfTerrain();
    // A bool variable by name that exists and is true.
    static bool HasFlag(const GameObject& object, const char* name);

private:
    static void WriteGlobal(IniFile& ini);
    static void WriteCameras(IniFile& ini, const NiPoint3& origin);
    static void WriteObjects(IniFile& ini, const NiPoint3& origin);
    static void ReadGlobal(IniFile& ini);
    static void ReadSection(IniFile& ini, const String& name);
    static void ReadPortalAndSpawn(IniFile& ini, GameObject& object);
    static void ReadCameraKeys(IniFile& ini, GameObject& object);
    static void ReadObjectFlags(IniFile& ini, GameObject& object);
    static void ReadWayRecords(IniFile& ini, const GameObjectPtr& created);
    static void LinkWays();

    static inline bool s_bDSMode = false;
    static inline STDvector<DSWayRecord> s_Ways;
    static inline STDvector<DSWaypointRecord> s_Waypoints;
};
