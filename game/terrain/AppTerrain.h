#pragma once
// The game's layer over the terrain: every cell's ground-surface object, the game-side
// surface table, and the slow ground simulation (wetness, snow, wear) that visits the cells
// in a scrambled order, a slice per timer tick. It is the one place that announces changed
// cells to the ground grid, collision, plants and objects; it makes new flat terrains,
// shows influence areas and rates the ground around an object. The location's terrain
// block (Load, Save) lives in AppTerrainBlock.cpp. Lower game libraries reach it only
// through the hosts the game installs (the climate influence of game/objects).
#include <set>

#include "base/gameobject/GameObjectPtr.h"
#include "base/terrain/CellSet.h"
#include "base/utils/EventData.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class HashKey;
class XMLFile;
class NiPoint3;

class AppTerrain : public Singleton<AppTerrain>
{
public:
    // A chain of value ranges, each giving a surface stage; the wet list climbs through the
    // upper half of 0..1, the dry list falls through the lower half.
    struct RangeList
    {
        struct Range
        {
            float lo = 0.0f;
            float hi = 0.0f;
            uint32 surface = 0;
        };
        static constexpr uint32 kNoStage = 255;
        bool upper = true;
        STDvector<Range> ranges;

        // Two stages: the first on the inner sixth next to two thirds, the added one beyond.
        static RangeList Make(bool upper, uint32 first, uint32 added);
        // The stage of value v; kNoStage outside every range.
        uint32 Find(float v) const;
    };

    struct SurfaceRecord
    {
        GameObjectPtr object;
        float hardness = 0.5f;
        float leakage = 0.5f;
        bool soluble = false;
        float defaultIrrigation = 0.0f;
    };

    // What EvaluateArea sums: each switch asks for its result.
    struct AreaEvaluation
    {
        bool plants = false;
        bool animals = false;
        bool decorations = false;
        bool roughness = false;
        bool dirt = false;
        bool free = false;
        float plantValue = 0.0f;
        float animalValue = 0.0f;
        float decorationValue = 0.0f;
        float roughnessValue = 0.0f;
        float dirtValue = 0.0f;
        float freeRatio = 0.0f;
    };

    // Overlay values of the influence display.
    static constexpr float kOverlayInfluence = 0.66f;
    static constexpr float kOverlaySameName = 0.33f;

    // Reads the settings and registers the traversal's timer handler.
    AppTerrain();
    ~AppTerrain() override;

    // --- set-up (AppTerrain.cpp) ---
    // After every TerrainImpl::Init: the traversal order, the surface table, the stage
    // groups and range lists; with resetWetness every cell takes its surface's default
    // irrigation. False on a duplicate in the order or an empty surface list.
    bool Initialize(bool resetWetness);
    void Clear();
    // The "terrain" settings; a missing object or key keeps the current value.
    void ReadSettings();
    bool BuildTraversalOrder();
    void BuildStageGroups();
    // The member of surface's worn-variant group for value v; false without a group of two.
    bool PickStage(float v, uint32& surface) const;

    // --- a location's terrain (AppTerrainNew.cpp; the block in AppTerrainBlock.cpp) ---
    // A new flat terrain and every system that depends on it, in their order; true.
    bool NewTerrain(int32 tiles, int32 tileVertices, float cellSize);
    // The build system's reset: the objects go (user-saved ones stay unless keep), the rest
    // is deactivated.
    void ClearObjects(bool keep);
    // The sky, clouds and ground ring around the new ground, when the graphics system made
    // them; a failure is logged and the terrain stays.
    static void RebuildExteriorArea();
    // One camera object per data object of the folder "camera", at the point; "master"
    // becomes the master camera.
    static void CreateCameras(const NiPoint3& at);
    // A shared location's own view: the master camera stands on the ground at its point with
    // a person's eye over it, looking a little down. A new terrain's camera is made on the
    // flat ground before the location's ground arrives, and its entry carries no eye height.
    static void StandViewOnGround();
    // The hall camera's eye height (people stand 18 tall) and the slight downward turn of the
    // locations' own master cameras.
    static constexpr float kViewEyeHeight = 12.0f;
    static constexpr float kViewPitchDegrees = -10.0f;
    // The block read and the world rebuilt on it: ReadBlock, then RebuildAfterRead.
    bool Load(XMLFile& file);
    // Whether the block would be read: the surface count, the ground's sizes and arrays.
    // Reads only, so that a refused block changes nothing.
    static bool CheckBlock(XMLFile& file);
    // The block's own values into the terrain (objects cleared, size, cells, height limits,
    // the old files' id counter); false, with nothing changed, when CheckBlock refuses it.
    bool ReadBlock(XMLFile& file);
    // Every system built on the terrain rebuilt in its order, the file's date, the weather
    // and the border cells; after a successful ReadBlock of the same file.
    void RebuildAfterRead(XMLFile& file);
    // False at the first failed write, and for a terrain without cells, which no load takes.
    // The date is the calendar's day, or the file's own while the calendar shows the day it
    // was read as.
    bool Save(XMLFile& file, int32 version);
    // The terrain's water level; with send the online client tells the location service.
    void SetWaterLevel(float level, bool send);
    void SetBorderSurface(uint32 surface);
    void SetBorderSurfaceByName(const WString& name);
    // The exterior area's ground texture of that name (ground folder); when it takes it, the
    // terrain's ground surface becomes the name's surface (0 when the list lacks it).
    bool SetGroundTexture(const WString& name);
    // Empty for a cell outside the list; else the cell's object with its cell values set.
    void GetCellObject(int32 cell, GameObjectPtr& out);

    // --- the announcement of changed cells (AppTerrainCells.cpp) ---
    // kind 0 surfaces, 1 heights, 4 overlay values and snow; always true.
    bool UpdateCells(int32 kind, const CellSet& cells);
    bool UpdateAllCells(int32 kind);
    void UpdateCellObjects(const CellSet& cells);
    void ReseatObjects(const CellSet& cells);

    // --- the simulation (AppTerrainSimulation.cpp) ---
    // The timer handler; never takes the event.
    bool MapTraversal(const EventData& event);
    // The traversal's next slice, wrapping to the start of the order.
    void NextSlice(STDvector<int32>& slice);
    void Irrigate(const STDvector<int32>& slice, float f);
    void UpdateSnow(const STDvector<int32>& slice, float g);
    void UpdateDecay(const STDvector<int32>& slice, float g);
    // The cell takes the worn-variant surface of its wear, announced when it changed; nothing
    // for a cell outside the grid.
    void RestageCell(int32 cell);

    // --- influence and area rating (AppTerrainInfluence.cpp) ---
    void ShowInfluenceOverlay(GameObjectPtr object);
    void UpdateInfluence(GameObjectPtr placed, bool sameKindOnly);
    void ClampInfluenceOffset(GameObjectPtr object, bool reset);
    void SetInfluenceOffsetAt(const NiPoint3& point);
    bool EvaluateArea(GameObjectPtr object, float halfSize, AreaEvaluation& record);
    // A heat radiator or cooling unit opened, closed, placed or removed: its kind's cell set
    // is made anew from the open ones, without the object when it is removed. No overlay
    // changes.
    void UpdateClimateInfluence(GameObjectPtr object, bool remove);

    STDvector<GameObjectPtr> m_CellObjects;
    // The date the last location file stored and the day the calendar showed for it.
    struct StoredDate
    {
        bool known = false;
        uint32 stored = 0;
        uint32 shown = 0;
    };
    StoredDate m_kStoredDate;
    STDvector<SurfaceRecord> m_SurfaceTable;
    RangeList m_kWetRanges;
    RangeList m_kDryRanges;
    bool m_bHasRanges = false;
    float m_fWaterLeakage = 1.0f;
    float m_fSnowIrrigation = 1.0f;
    float m_fRainIrrigation = 1.0f;
    float m_fWaterCellIrrigation = 1.0f;
    float m_fDecaySpeed = 0.01f;
    float m_fRegenerationSpeed = 0.05f;
    float m_fTraversalTime = 1.0f;
    float m_fMeltTemperature = 4.0f;
    float m_fMeltSpeed = 0.04f;
    uint16 m_usTimerInterval = 1;
    float m_fInvTraversalTime = 1.0f;
    STDvector<int32> m_TraversalOrder;
    uint32 m_uTraversalPosition = 0;
    uint32 m_uSliceSize = 0;
    float m_fSteamAttractiveness = 0.0f;
    CellSet m_HighlightedCells;
    CellSet m_HeatedCells;
    CellSet m_CooledCells;
    bool m_bInitialized = false;
    bool m_bMapTraversal = true;
    STDvector<STDvector<uint32>> m_StageGroups;
    // Per surface index its group, -1 for none: an array, since wear looks it up per cell.
    STDvector<int32> m_StageGroupOfSurface;
    float m_fSnowFade = 1.3333334f;

private:
    // The cells of a square of half size around (x, y) without border and blocked cells.
    void CellsAround(float x, float y, float half, STDvector<int32>& out) const;
    // Ground grid (kind), collision (kinds 1 and 4) and plants for the changed cells.
    void AnnounceOverlay(const CellSet& cells);
    void AnnounceSurfaces(const CellSet& cells);
    // The kind's cell set from the open objects the partition lists for it.
    void RebuildClimateSet(HashKey kind, uint32 skippedId);

    // Scratch of the traversal, kept so that a tick allocates nothing.
    STDvector<int32> m_Slice;
    CellSet m_Changed;
};

AppTerrain* TERRAIN();
