#pragma once
// Game objects of the location filed under the terrain vertices (cells) they stand on:
// per cell the objects whose CELL it is and the obstacles whose footprint covers it, and
// the influence obstacles grouped by class, so that finding what is near a point is a
// lookup in a few cells.
#include <cmath>
#include <map>
#include <set>
#include <span>
#include <vector>

#include "base/gameobject/HashKey.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class GameObject;
class GameObjectPtr;
class NiPoint3;
class cPosition;

using CellPartitionIdSet = std::set<uint32>;
using CellPartitionIdList = STDvector<uint32>;
// The ids filed in one cell, ascending and each once, as a view: valid until the partition
// files or unfiles again.
using CellPartitionIds = std::span<const uint32>;

// The ids of one list of a cell, ascending and each once. A cell holds a few: those stay in the
// record itself, so that a cell is one cache line and most cells never allocate; a list that
// outgrows it moves to an array of its own, kept once grown.
class CellPartitionIdBuffer
{
public:
    static constexpr uint32 kInline = 6;

    CellPartitionIdBuffer() = default;
    CellPartitionIdBuffer(CellPartitionIdBuffer&& other) noexcept;
    CellPartitionIdBuffer(const CellPartitionIdBuffer&) = delete;
    CellPartitionIdBuffer& operator=(const CellPartitionIdBuffer&) = delete;
    ~CellPartitionIdBuffer();

    const uint32* begin() const { return Data(); }
    const uint32* end() const { return Data() + m_uSize; }
    bool empty() const { return m_uSize == 0; }
    operator CellPartitionIds() const { return CellPartitionIds(Data(), m_uSize); }
    // Files id in its place; nothing when it is filed already.
    void Insert(uint32 id);
    // Unfiles id; nothing when it is not filed.
    void Erase(uint32 id);

private:
    bool OnHeap() const { return m_uCapacity > kInline; }
    const uint32* Data() const { return OnHeap() ? m_pHeap : m_Inline; }
    uint32* Data() { return OnHeap() ? m_pHeap : m_Inline; }

    uint32 m_uSize = 0;
    uint32 m_uCapacity = kInline;
    union
    {
        uint32 m_Inline[kInline] = {};
        uint32* m_pHeap;
    };
};

struct alignas(64) CellPartitionCell
{
    CellPartitionIdBuffer obstacles;
    CellPartitionIdBuffer objects;
};

// Pointers to the variables a move reads and writes, kept with an object's filing while no
// variable has been erased and no object destroyed since they were found (VariableRemovals),
// so that a move needs no lookups by key. Null where the object lacked the variable then:
// the caller looks it up, as one may have been added since.
struct CellPartitionMoveVariables
{
    const GameObject* owner = nullptr;
    uint64 stamp = 0;
    NiPoint3* translation = nullptr;
    cPosition* position = nullptr;
    float* fineX = nullptr;
    float* fineY = nullptr;
    int32* cell = nullptr;
    bool* obstacle = nullptr;
    NiPoint3* dimension = nullptr;
    NiPoint3* rotation = nullptr;
    float* maxInfluenceRadius = nullptr;
};

class CCellPartitionSystemImpl : public Singleton<CCellPartitionSystemImpl>
{
public:
    // The class of influence obstacles that no class key claims.
    static constexpr HashKey kUnclassified = HashKey(0u);

    // Appends the class keys, in priority order, and sizes the cells for the terrain.
    bool Initialize(const STDvector<HashKey>& classKeys);
    // Sizes the cells for the current terrain and empties the influence classes.
    bool Rebuild();
    // Empties the influence classes and drops the class keys.
    void Clear();

    // The vertices of the terrain a point's cell is computed on: a cell is its point's vertex
    // along x and along y, so that many points read the terrain once and a line of points
    // shares the vertex of their common coordinate.
    struct CellGrid
    {
        // 0 where no point has a cell.
        int32 side = 0;
        float scale = 0.0f;
        float last = 0.0f;

        // The vertex of a coordinate along either axis; -1 off the grid.
        int32 Vertex(float v) const
        {
            const float f = std::floor(v * scale * 0.9999999f * last + 0.5f);
            // Written so that a coordinate that is no number falls off as well.
            return side > 0 && f >= 0.0f && f <= last ? static_cast<int32>(f) : -1;
        }
        int32 Index(int32 column, int32 row) const { return column < 0 || row < 0 ? -1 : column + row * side; }
        int32 Index(float x, float y) const { return Index(Vertex(x), Vertex(y)); }
    };
    // The grid of the current terrain; one without cells when there is none.
    static CellGrid GetCellGrid();

    bool ContainsObject(const GameObjectPtr& object) const;
    // The cell of a world point; -1 outside the terrain or without one.
    int32 GetCellIndex(float x, float y) const { return GetCellGrid().Index(x, y); }
    bool AddObject(const GameObjectPtr& object);
    bool RemoveObject(uint32 id);
    void SetObjectTranslation(const GameObjectPtr& object, const NiPoint3& translation);
    // The same, for a caller that holds the object's TRANSLATION (current) already; without
    // renewBound the bound's centre is left to a caller that renews the whole bound next.
    void SetObjectTranslation(GameObject& object, NiPoint3& current, const NiPoint3& translation,
                              bool renewBound = true);
    bool IsObjectCellBlocked(const GameObjectPtr& object) const;
    // The kept variables of a filed object, found again when they may be stale; null for an
    // object that is not filed.
    const CellPartitionMoveVariables* MoveVariablesOf(GameObject& object);

    // Appends to out the obstacles and the live actors filed in cells (by each pair's first;
    // invalid cells hold none); what it appends is ascending and each once, and what out held
    // before stays in front of it.
    void CollectObjects(CellPartitionIdList& out, std::span<const std::pair<int32, float>> cells, bool actors,
                        bool obstacles) const;
    CellPartitionIds GetCellObstacles(int32 cell) const
    {
        return IsValidCell(cell) ? CellPartitionIds(m_Cells[static_cast<std::size_t>(cell)].obstacles)
                                 : CellPartitionIds();
    }
    // Inline: the object scan asks this of every cell around every scanner.
    CellPartitionIds GetCellObjects(int32 cell) const
    {
        return IsValidCell(cell) ? CellPartitionIds(m_Cells[static_cast<std::size_t>(cell)].objects)
                                 : CellPartitionIds();
    }
    // Whether ids (one cell's) hold id.
    static bool Holds(CellPartitionIds ids, uint32 id);
    const CellPartitionIdSet& GetInfluenceObjects(HashKey key) const;

    int32 GetCellCount() const { return static_cast<int32>(m_Cells.size()); }
    // The cells an obstacle was filed under when it was added; empty for any other id.
    const STDvector<int32>& GetFootprint(uint32 id) const;

private:
    // Vertices by their first and last column and row.
    struct CellRect
    {
        int32 firstColumn = 0;
        int32 lastColumn = -1;
        int32 firstRow = 0;
        int32 lastRow = -1;
        friend bool operator==(const CellRect&, const CellRect&) = default;
    };
    // What an unturned obstacle's selection depends on besides the terrain's blocking,
    // which changes only as a terrain loads: the same key selects the same footprint.
    struct FootprintKey
    {
        int32 side = 0;
        bool blockOverride = false;
        CellRect rect;
        friend bool operator==(const FootprintKey&, const FootprintKey&) = default;
    };
    // Per axis the centres seen to select the run of the filing's key, with what else the
    // selection read: while that stays, a centre within the seen span selects the same run.
    struct FootprintSpan
    {
        bool valid = false;
        bool blockOverride = false;
        int32 side = 0;
        float rx = 0.0f;
        float ry = 0.0f;
        float reach = 0.0f;
        float worldSize = 0.0f;
        float xLow = 0.0f;
        float xHigh = -1.0f;
        float yLow = 0.0f;
        float yHigh = -1.0f;
    };
    // Where an object was filed, so that it leaves exactly those sets whatever its
    // variables say by the time it is removed. The filings lie side by side, found by id
    // through a flat index, so that a move reads one record.
    struct Filing
    {
        uint32 id = 0;
        int32 cell = -1;
        STDvector<int32> footprint;
        // Set while the footprint is the selection of an unturned rectangle.
        bool keyed = false;
        FootprintKey key;
        // Set while the list is not kept: a shifted rectangle's cells are those of key.rect
        // that hold the id, filedCount of them. Moves then touch only the cells that change.
        bool listStale = false;
        int32 filedCount = 0;
        bool influence = false;
        HashKey classKey = kUnclassified;
        FootprintSpan span;
        CellPartitionMoveVariables variables;
    };
    static constexpr uint32 kNoFiling = 0xFFFFFFFFu;
    struct FilingSlot
    {
        uint32 id = 0;
        uint32 slot = kNoFiling;
    };

    static int32 GetTerrainSide();
    bool IsValidCell(int32 cell) const { return cell >= 0 && cell < GetCellCount(); }
    // The footprint of an obstacle standing in cell; its key when the footprint is a
    // keyed selection (keyed is left false otherwise).
    bool ComputeFootprint(GameObject& object, int32 cell, STDvector<int32>& footprint, FootprintKey& key,
                          bool& keyed);
    // The key of the rectangle the obstacle's variables give now; false for none.
    static bool ComputeFootprintKey(GameObject& object, FootprintKey& key);
    // The same for a moved filed obstacle whose TRANSLATION is translation: an axis whose
    // span holds the centre keeps the filing's run. seen is the spans of the key's runs.
    static bool ComputeMoveKey(GameObject& object, const NiPoint3& translation, const Filing& filing,
                               FootprintKey& key, FootprintSpan& seen);
    // The filing, whose key is now the one seen, keeps seen's spans, widened by its own for
    // a run unchanged since was.
    static void KeepSpan(Filing& filing, const CellRect& was, const FootprintSpan& seen);
    void Unfile(uint32 id, const Filing& filing);
    // The filing's list of cells, listed again from the cells when it is not kept.
    const STDvector<int32>& ListFootprint(uint32 id, Filing& filing);
    static bool HasFootprint(const Filing& filing);
    // Files a moved object in the cell it stands in now, touching only the sets that change; false
    // (nothing changed) when it would not be filed at all.
    bool Refile(GameObject& object, const NiPoint3& translation, int32* filedCell, bool obstacle, Filing& filing,
                int32 cell);
    // Moves a keyed footprint to the rectangle of key, touching only the cells that enter or
    // leave it; false (nothing changed) where only a full selection can say.
    bool ShiftFootprint(uint32 id, Filing& filing, const FootprintKey& key);
    // The first class key the object has; unclassified without one.
    HashKey ClassOf(GameObject& object) const;
    void EmptyInfluenceClasses();
    // The filing of id, or null.
    Filing* FindFiling(uint32 id);
    // The filing's kept variables, found again unless they are still those of object.
    static const CellPartitionMoveVariables& KeptVariables(Filing& filing, GameObject& object);
    Filing& AddFiling(Filing&& filing);
    // The last filing takes the place of the one erased.
    void EraseFiling(Filing& filing);
    void IndexFiling(uint32 id, uint32 slot);
    void ClearFilings();

    // Aligned to cache lines, which the pool's blocks are not.
    std::vector<CellPartitionCell> m_Cells;
    STDvector<HashKey> m_ClassKeys;
    std::map<HashKey, CellPartitionIdSet> m_InfluenceClasses;
    STDvector<Filing> m_Filings;
    // Open addressing by id, a power of two at most half full; slot kNoFiling is free.
    STDvector<FilingSlot> m_FilingIndex;
    // The slot FindFiling found last.
    std::size_t m_uLastSlot = 0;
    int32 m_iSide = 0;
    // The footprint a move computes, kept so that moves allocate nothing for it.
    STDvector<int32> m_ScratchFootprint;
    STDvector<std::pair<int32, float>> m_ScratchCells;
    // Per cell the stamp of the last footprint comparison that saw it.
    STDvector<uint32> m_CellMarks;
    uint32 m_uMarkStamp = 0;
};

CCellPartitionSystemImpl* CELLPARTITIONSYSTEM();
