#pragma once
// The terrain of the current location: an N x N lattice of vertices over a square of world
// size S, with heights, normals and surface records, lock counts, the water level and the
// height queries. Sized by Init for every new or loaded terrain; the game terrain above
// runs the simulation on it, and the terraform system applies its tools to the cells
// selected here. Its clock gets its time from the caller that drives the AI ticks.
#include <cstddef>
#include <utility>

#include "base/terrain/CellSet.h"
#include "base/terrain/GroundGrid.h"
#include "base/terrain/GroundLockCounter.h"
#include "base/terrain/IAPGrid2D.h"
#include "base/terrain/Integrator.h"
#include "base/terrain/TerrainBrush.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class NiPoint3;

// Vertex index and its distance from the brush centre in normalised units.
using CellDistance = std::pair<int32, float>;

class TerrainImpl : public Singleton<TerrainImpl>, public Integrator<TerrainImpl>
{
public:
    TerrainImpl();
    ~TerrainImpl() override;

    // tiles x (tileVertices - 1) cells per side of cellSize each; subdivision sub-cells per
    // cell in the smooth height cache. False, with a debug report, on missing settings, a
    // size the lattice or the cache cannot take, or a cell size that is not positive or
    // makes a world wider than 2^24 units (the AI's mesh). Without normals the ground's
    // normals are left for the caller, who fills every height and computes them once.
    bool Init(int32 tiles, int32 tileVertices, float cellSize, uint16 subdivision, bool normals = true);
    // The cell size test of Init, for a reader that checks a whole file before it changes
    // anything.
    static bool IsCellSizeAllowed(int32 tiles, int32 tileVertices, float cellSize);
    void Reset();
    // The "terrain" settings; false at the first missing one.
    bool ReadSettings();

    // Stored height times the world size. Bad indices log and give 0.
    float GetVertexHeight(int32 index) const
    {
        const STDvector<float>& heights = m_kGroundGrid.Heights().GetCells();
        if (index >= 0 && static_cast<std::size_t>(index) < heights.size()) [[likely]]
            return heights[static_cast<std::size_t>(index)] * m_fWorldSize;
        ReportInvalidVertex();
        return 0.0f;
    }

    // The ground at world (x, y): raw on the vertex lattice, else on the smooth cache.
    // Outside (the last row and column of cells included, and points that are not
    // numbers): the default height and the up vector. false, outputs untouched, when the
    // cell gives no height (its smooth heights not made yet, or damaged heights).
    bool GetHeight(float x, float y, bool raw, float& height, NiPoint3* normal) const;
    // The height; 0 where the full query gives none.
    float GetHeight(float x, float y, bool raw) const;
    // GetHeight(x[i], y[i], false) into heights[i] for count points: one call for a batch
    // of scattered points (grass).
    void GetSmoothHeights(const float* x, const float* y, float* heights, std::size_t count) const;

    bool IsCellBlocked(int32 index) const;
    // Asked per cell by the ground simulation, hence here.
    bool IsCellDry(int32 index) const
    {
        if (index < 0 || index >= m_iSize * m_iSize) [[unlikely]]
        {
            ReportInvalidCell();
            return true;
        }
        if (!m_bHasWater)
            return true;
        return m_fWaterLevel - GetVertexHeight(index) <= 1.0f;
    }
    // Flags the two outermost rings border and blocked; no notification.
    void MarkBorder();

    void AllocateHeightCache(uint16 subdivision);
    void InvalidateHeightCache(const CellSet& cells);

    // Heights at the footprint's corners A, B, D, C (in that order) of a w x h rectangle
    // centred at p and turned by rotation.
    void GetFootprintHeights(const NiPoint3& centre, float rotation, float w, float h, bool raw,
                             float (&heights)[4]) const;
    static float GetFootprintTilt(float& pitch, float& roll, float w, float h, float a, float b, float c,
                                  float d);
    float GetFootprintLowestHeight(const NiPoint3& centre, float rotation, float w, float h, bool raw) const;

    // The vertices under the active brush, appended to pairs; true when any was.
    bool SelectCells(STDvector<CellDistance>& pairs, uint32 mask, bool all, bool respectBlocking) const;
    bool SelectCellsToSet(CellSet& cells) const;
    bool SelectCircle(CellSet& cells, float x, float y, float radius);
    bool SelectRotatedRect(CellSet& cells, float x, float y, float ex, float ey, float angle);
    // The vertices SelectCircle and SelectRotatedRect select, appended to pairs in no order,
    // with the brush left alone: for callers that select on every move or query.
    bool SelectCircleCells(STDvector<CellDistance>& pairs, float x, float y, float radius) const;
    bool SelectRotatedRectCells(STDvector<CellDistance>& pairs, float x, float y, float ex, float ey,
                                float angle) const;
    // Whether SelectRotatedRectCells of the same area would select the vertex, worked out for
    // it alone: for a caller that needs to know of one or two vertices, not the whole area.
    bool RotatedRectSelects(int32 vertex, float x, float y, float ex, float ey, float angle) const;
    // Every vertex of the axis-aligned rectangle, without flag tests.
    bool GetCellsInRect(float ex, float ey, float x, float y, STDvector<int32>& cells) const;
    bool GetCellsInRectToSet(float ex, float ey, float x, float y, CellSet& cells) const;

    float GetWorldSize() const { return m_fWorldSize; }
    float GetInvWorldSize() const { return m_fInvWorldSize; }
    int32 GetSize() const { return m_iSize; }
    uint16 GetSubdivision() const { return m_usSubdivision; }
    const STDvector<float>& GetHeightCache() const { return m_kHeightCache; }
    // The location's water surface height.
    void SetWaterLevel(float level) { m_fWaterLevel = level; }
    float GetWaterLevel() const { return m_fWaterLevel; }
    // Water at the water level, and whether the terrain runs a water simulation of its own.
    void SetWater(bool hasWater, bool simulated)
    {
        m_bHasWater = hasWater;
        m_bWaterSimulationRequested = simulated;
    }
    // The lowest and highest ground the terrain allows.
    void SetMinHeight(float height) { m_fMinHeight = height; }
    void SetMaxHeight(float height) { m_fMaxHeight = height; }
    // Until the next Init (the next new or loaded terrain): neither drawn nor updated.
    void Hide() { m_bHidden = true; }
    // While set (a location loading), blocked cells count as free.
    void SetBlockOverride(bool on) { m_bBlockOverride = on; }

    TerrainBrush m_kBrush;
    IAPGrid2D<int> m_kGrid;
    GroundGrid m_kGroundGrid;
    int32 m_iTiles = 0;
    int32 m_iTileVertices = 0;
    float m_fCellSize = 0.0f;
    float m_fAutoRockCos = 0.7f;
    float m_fDefaultHeight = 10.0f;
    float m_fMinHeight = -5000.0f;
    float m_fMaxHeight = 10000.0f;
    float m_fPlateauStepHeight = 200.0f;
    GroundLockCounter m_kLockCounter;
    float m_fWaterLevel = -10000.0f;
    bool m_bHasWater = false;
    // Hidden terrain is neither drawn nor updated (ground and water); the next Init, that
    // is the next new or loaded terrain, shows it again.
    bool m_bHidden = false;
    bool m_bWaterSimulationRequested = true;
    bool m_bBlockOverride = false;

private:
    struct IndexRange
    {
        int32 first = 0;
        int32 last = -1;
    };
    // The part of a brush that says which vertices it covers.
    struct BrushArea
    {
        bool rectangle = false;
        float extentX = 0.0f;
        float extentY = 0.0f;
        float centreX = 0.0f;
        float centreY = 0.0f;
        float angle = 0.0f;
    };
    bool SelectCellsIn(const BrushArea& area, STDvector<CellDistance>& pairs, uint32 mask, bool all,
                       bool respectBlocking) const;
    // The lattice's vertices inside the area with their distances, whatever their flags, in
    // the selections' order (columns outer, rows inner).
    const STDvector<CellDistance>& CoveredVertices(const BrushArea& area) const;
    // An area in the lattice's unit coordinates, shared by the whole selection and the
    // one-vertex test so that both take the same bits.
    struct AreaFrame;
    AreaFrame FrameOf(const BrushArea& area) const;

    static void ReportInvalidVertex();
    static void ReportInvalidCell();
    bool HeightAt(float x, float y, bool raw, float& height, NiPoint3* normal) const;
    // The vertices of the world interval [lo, hi] along one axis, cut to the lattice.
    IndexRange GetIndexRange(float lo, float hi) const;
    void ComputeSmoothHeight(int32 column, int32 row) const;
    void ClearHeightCache();
    void GetFootprintCorners(const NiPoint3& centre, float rotation, float w, float h, float (&x)[4],
                             float (&y)[4]) const;

    float m_fWorldSize = 1.0f;
    float m_fInvWorldSize = 1.0f;
    int32 m_iSize = 0;
    // Smoothed heights in world units; NaN marks an entry not yet computed.
    mutable STDvector<float> m_kHeightCache;
    uint16 m_usSubdivision = 1;
    // Kept from Init and the cache's making for the height queries: the far bound of the
    // inside (S less one cell), the cache's entries per side, its cell size and that size's inverse.
    float m_fInsideLimit = -1.0f;
    int32 m_iCacheSide = 0;
    float m_fSubCellSize = 1.0f;
    float m_fInvSubCellSize = 1.0f;
    // The vertices the last selection's area covered, and that area on which lattice; the
    // count moves on whenever they are worked out again.
    mutable STDvector<CellDistance> m_kCovered;
    mutable BrushArea m_kCoveredArea;
    mutable int32 m_iCoveredSize = -1;
    mutable float m_fCoveredWorldSize = 0.0f;
    mutable uint64 m_uCoveredCount = 0;
    // The vertices the last selection took of those covered, and what it took them by: the
    // covered list's count, the surface records' write count, the flags refused and asked for.
    struct SelectionKey
    {
        uint64 covered = 0;
        uint64 writes = 0;
        uint32 refused = 0;
        uint32 mask = 0;
        bool all = false;
        bool operator==(const SelectionKey&) const = default;
    };
    mutable STDvector<CellDistance> m_kSelected;
    mutable SelectionKey m_kSelectedKey;
    mutable bool m_bSelectedKept = false;
};

TerrainImpl* TERRAINIMPL();
