#pragma once
// The terrain editing tool of build mode and the ground services of the other build tools.
// While the terraform tool is active and the left button is held, the AI tick runs its
// fixed-step integrator up to the game time and applies the tool's mode once a step: raise,
// lower, relax, plateau families, roughen, paint a surface or its weight, set or clear the
// external area. Every height step is recorded in the undo history; painting is charged.
// The ground services level and lock the ground under objects, turn cells into way ground
// and back, mark cells for highlights and refresh what depends on changed ground through the
// build host (BuildHost). The online ground messages are left to the online build messages.
#include <array>
#include <map>
#include <set>

#include "base/gameobject/GameObjectPtr.h"
#include "base/terrain/SurfaceData.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "game/build/BuildShared.h"
#include "game/build/CUndoSystemImpl.h"

struct EventData;

// Way ground and the plain ground a removed way leaves.
inline constexpr uint32 kWaySurface = SurfaceData::kWaySurface;
inline constexpr uint32 kPlainSurface = SurfaceData::kPlainSurface;
class NiPoint3;

class TerraformSystem : public Singleton<TerraformSystem>
{
public:
    using SavedSurfaces = std::map<int32, CUndoSystemImpl::SurfaceEntry>;
    struct WayCell
    {
        int32 type = 0;
        float weight = 0.0f;
        int32 cost = 0;
        bool pending = true;
    };

    TerraformSystem();
    ~TerraformSystem() override;

    // ReadData and the left button's repeat and release handler; always true.
    bool Initialize();
    void Shutdown();
    bool MouseIsDownCallback(const EventData& event);
    // The "terraform" offsets and the height limits of the current terrain; the game terrain
    // calls it again after every terrain load.
    void ReadData();
    void Reset();

    bool IsPaused() const { return m_bPaused; }
    void SetPaused(bool paused) { m_bPaused = paused; }
    // The terraform build tool starts (the brush's kind and surface become the tool's mode)
    // or ends.
    void SetActive(bool active);

    // The step operations, each true when something changed.
    bool RaiseLower(float dt);
    bool Relax(float dt);
    bool Plateau();
    bool Roughen(float dt);
    bool PaintSurface();
    bool PaintWeight();
    bool SetArea();
    void EndStroke();

    // Objects and ground.
    bool CheckGroundUnder(GameObjectPtr object, bool strict);
    bool CheckGroundUnder(GameObjectPtr object, bool strict, float& height);
    void OnObjectAdded(GameObjectPtr object);
    void LockGroundUnder(GameObjectPtr object);
    void UnlockGroundUnder(GameObjectPtr object);
    bool LevelGround(const NiPoint3& point);
    bool CheckToolFootprint(float z, bool strict, float& height) const;
    void ChangeGroundLocks(bool unlock);

    // Way cells.
    bool ConvertToWay(int32 cell);
    void RevertWays();
    void CommitWays();
    bool BulldozeWays();
    const std::map<int32, WayCell>& GetWayCells() const { return m_WayCells; }
    // What a converted cell costs: the build tools set it from their way tool.
    int32 GetWayPrice() const { return m_iWayPrice; }
    void SetWayPrice(int32 price) { m_iWayPrice = price; }

    // The marks of a layer (0 to 3) in the cell's weight of that layer.
    void MarkCell(int32 layer, int32 cell);
    void ClearMarks(int32 layer);
    const std::set<int32>& GetMarkedCells(int32 layer = 2) const;

    void RefreshGround(bool heightsChanged, bool wayCells);
    void SendHeightChanges(const STDvector<CellDistance>& vertices);
    void SaveCellSurfaces(const STDvector<CellDistance>& cells, SavedSurfaces& saved) const;
    void SendCellChanges(const STDvector<CellDistance>& cells, SavedSurfaces& saved);

    // Whole steps up to time, each applying the tool when enabled and the mouse is held;
    // then the fraction of the next step. A time that is not a number is ignored.
    void Integrate(float time);
    bool HasChangedInLastStep() const { return m_bChanged; }

    // The refresh of the changed cells after a step of the tool mode that changed them (mode
    // 10 refreshes as mode 9 and then as modes 11 and 12); the set is left as it is.
    void RefreshChangedCells(int32 mode) const;

    float m_fLastStep = 0.0f;
    float m_fInterval = 0.05f;
    float m_fRate = 20.0f;
    float m_fFraction = 0.0f;
    float m_fTime = 0.0f;
    bool m_bEnabled = false;
    // The tools work cell by cell, as the build system's grid snapping says.
    void SetGridBased(bool grid) { m_bGridBased = grid; }
    bool m_bGridBased = false;
    bool m_bMouseHeld = false;
    // The selected terrain tool, 0 to 15 (13 and 15 do nothing in a step), its surface (4
    // turns the mode-9 tool into mode 10) and the target weight of mode 10.
    int32 m_iToolMode = 15;
    int32 m_iToolSubMode = 0;
    float m_fToolParameter = 0.0f;
    CellSet m_ChangedCells;

    // The plateau modes' target, in terrain units: set when a stroke starts.
    void SetReferenceHeight(float height) { m_fReferenceHeight = height; }
    float m_fReferenceHeight = 0.0f;
    float m_fLowestHeight = 0.0f;
    float m_fHighestHeight = 0.0f;
    float m_fObjectOffset = 155.0f;
    float m_fFenceOffset = 220.0f;

private:
    // The selected tool once; whether the terrain changed.
    bool ApplyTool();
    // The common start of the height operations: the brush's free vertices, their heights
    // recorded; false when there are none.
    bool BeginHeightStep(STDvector<CellDistance>& vertices);
    // Clamped into the limits; the vertex and its neighbours join the changed set.
    void SetHeight(int32 vertex, float height);
    void AddChanged(int32 cell, bool neighbours);
    // The ground locks under a GROUNDLOCKER, none in client mode.
    void ChangeGroundLocksUnder(const GameObjectPtr& object, bool unlock);
    // Sets the brush to the object's footprint; the previous brush is pushed.
    void SetObjectFootprint(const GameObjectPtr& object);
    void RefreshSurfaces(const CellSet& cells) const;
    void RefreshHeights(const CellSet& cells) const;
    // Type, its table value, no extra value, first weight 0, the repaint flag cleared.
    static void SetSurfaceType(SurfaceData& cell, uint32 type);
    // The painters' shape: the brush's cells (the paint filter) saved, paint asked of each in
    // order, the changes recorded. paint answers kPainted, kSkipped or kStop.
    enum class Paint
    {
        kPainted,
        kSkipped,
        kStop
    };
    template <typename PaintCell> bool PaintCells(PaintCell paint);

    bool m_bPaused = false;
    bool m_bChanged = false;
    std::map<int32, float> m_SavedHeights;
    CellSet m_Touched;
    std::array<std::set<int32>, 4> m_MarkSets;
    std::map<int32, WayCell> m_WayCells;
    int32 m_iWayPrice = 0;
    // Kept between the steps of a held tool, so that a step allocates none of them.
    STDvector<CellDistance> m_StepVertices;
    STDvector<int32> m_StepChanged;
    // The falloff of each vertex a raise or lower step last worked, and the vertices and the
    // radius it was worked out for: a held brush keeps both, and a division per vertex was the
    // most of its step.
    STDvector<CellDistance> m_FalloffVertices;
    STDvector<float> m_FalloffWeights;
    float m_fFalloffRadius = 0.0f;
    NeighbourScratch m_StepNeighbours;
    STDvector<int32> m_SentOrder;
    STDvector<int32> m_SentAscending;
};

template <typename PaintCell> bool TerraformSystem::PaintCells(PaintCell paint)
{
    STDvector<CellDistance> cells;
    if (!TerrainImpl::Exists() || !TERRAINIMPL()->SelectCells(cells, ~0u, true, true))
        return false;
    SavedSurfaces saved;
    SaveCellSurfaces(cells, saved);
    STDvector<SurfaceData>& surfaces = TERRAINIMPL()->m_kGroundGrid.Surfaces().GetCells();
    for (const auto& pair : cells)
    {
        const Paint result = paint(surfaces[static_cast<std::size_t>(pair.first)]);
        if (result == Paint::kStop)
            break;
        if (result == Paint::kPainted)
            AddChanged(pair.first, true);
    }
    if (!m_ChangedCells.empty())
        SendCellChanges(cells, saved);
    return !m_ChangedCells.empty();
}

TerraformSystem* TERRAFORMSYSTEM();
