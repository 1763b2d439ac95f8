#include "base/ai/CCellPartitionSystemImpl.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/VariableRemovals.h"
#include "base/terrain/SurfaceData.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/ErrorLog.h"
#include "engine/main/NiPoint3.h"
#include "platform/pathengine/cPosition.h"

namespace
{
const char16_t* const kCellPartitionLogSource = u"Source\\CellPartitionSystem";

const CellPartitionIdSet& EmptyIdSet()
{
    static const CellPartitionIdSet s_empty;
    return s_empty;
}

void FileId(CellPartitionIdBuffer& ids, uint32 id)
{
    ids.Insert(id);
}

void UnfileId(CellPartitionIdBuffer& ids, uint32 id)
{
    ids.Erase(id);
}

// The variable of key, or null without one (and without the record a miss writes).
template <class T, VariableType V = VariableTypeOf<T>()> T* PartitionFind(GameObject& object, HashKey key)
{
    auto& table = object.GetTable<V>();
    const auto found = table.find(key);
    return found != table.end() ? &found->second.m_Value : nullptr;
}

bool IsFinitePoint(const NiPoint3& point)
{
    return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}
} // namespace

CellPartitionIdBuffer::CellPartitionIdBuffer(CellPartitionIdBuffer&& other) noexcept
    : m_uSize(other.m_uSize), m_uCapacity(other.m_uCapacity)
{
    if (other.OnHeap())
        m_pHeap = other.m_pHeap;
    else
        std::copy(other.m_Inline, other.m_Inline + kInline, m_Inline);
    other.m_uSize = 0;
    other.m_uCapacity = kInline;
}

CellPartitionIdBuffer::~CellPartitionIdBuffer()
{
    if (OnHeap())
        delete[] m_pHeap;
}

void CellPartitionIdBuffer::Insert(uint32 id)
{
    uint32* ids = Data();
    uint32* at = std::lower_bound(ids, ids + m_uSize, id);
    if (at != ids + m_uSize && *at == id)
        return;
    const std::size_t place = static_cast<std::size_t>(at - ids);
    if (m_uSize == m_uCapacity)
    {
        // Twice the room, the ids before and after the new one copied around its place.
        const uint32 capacity = m_uCapacity * 2;
        uint32* grown = new uint32[capacity];
        std::copy(ids, ids + place, grown);
        std::copy(ids + place, ids + m_uSize, grown + place + 1);
        if (OnHeap())
            delete[] m_pHeap;
        m_pHeap = grown;
        m_uCapacity = capacity;
        grown[place] = id;
        ++m_uSize;
        return;
    }
    std::copy_backward(ids + place, ids + m_uSize, ids + m_uSize + 1);
    ids[place] = id;
    ++m_uSize;
}

void CellPartitionIdBuffer::Erase(uint32 id)
{
    uint32* ids = Data();
    uint32* at = std::lower_bound(ids, ids + m_uSize, id);
    if (at == ids + m_uSize || *at != id)
        return;
    std::copy(at + 1, ids + m_uSize, at);
    --m_uSize;
}

CCellPartitionSystemImpl* CELLPARTITIONSYSTEM()
{
    return CCellPartitionSystemImpl::Instance();
}

bool CCellPartitionSystemImpl::Initialize(const STDvector<HashKey>& classKeys)
{
    m_ClassKeys.insert(m_ClassKeys.end(), classKeys.begin(), classKeys.end());
    return Rebuild();
}

namespace
{
int32 PartitionSideOf(const TerrainImpl& terrain)
{
    // A terrain without a positive extent has no point that maps onto a vertex.
    const float size = terrain.GetWorldSize();
    if (terrain.GetSize() < 2 || !(size > 0.0f) || !std::isfinite(terrain.GetInvWorldSize()))
        return 0;
    return terrain.GetSize();
}
} // namespace

int32 CCellPartitionSystemImpl::GetTerrainSide()
{
    return TerrainImpl::Exists() ? PartitionSideOf(*TerrainImpl::Instance()) : 0;
}

bool CCellPartitionSystemImpl::Rebuild()
{
    EmptyInfluenceClasses();
    // A terrain loaded anew may block other cells: kept footprints are selected again on
    // their next move.
    for (Filing& filing : m_Filings)
    {
        // Listed from the cells as they are, before the terrain's blocking is trusted again.
        ListFootprint(filing.id, filing);
        filing.keyed = false;
        filing.span.valid = false;
    }
    const int32 side = GetTerrainSide();
    if (side == m_iSide)
        return true;

    // Ids kept from a terrain of another size would name the wrong cells: the table starts
    // empty and the objects still filed are told they are out.
    if (!m_Filings.empty())
    {
        ErrorAt(kCellPartitionLogSource, __LINE__)
            ->DebugFormat(u"Cell partition resized with # objects still filed", static_cast<int32>(m_Filings.size()));
        GameObjectManager* manager = GameObjectManager::GetInstance();
        for (const Filing& filing : m_Filings)
        {
            GameObjectPtr object;
            if (manager->GetObject(filing.id, &object) && object && object->HasVariable<int32, VAR_INT>(CELL))
                object->GetVariable<int32, VAR_INT>(CELL) = -1;
        }
        ClearFilings();
    }
    m_Cells.clear();
    m_Cells.resize(static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
    m_CellMarks.assign(m_Cells.size(), 0u);
    m_uMarkStamp = 0;
    m_iSide = side;
    return true;
}

void CCellPartitionSystemImpl::EmptyInfluenceClasses()
{
    for (auto& [key, ids] : m_InfluenceClasses)
        ids.clear();
    for (Filing& filing : m_Filings)
        filing.influence = false;
}

void CCellPartitionSystemImpl::Clear()
{
    EmptyInfluenceClasses();
    m_ClassKeys.clear();
}

bool CCellPartitionSystemImpl::ContainsObject(const GameObjectPtr& object) const
{
    if (!object || !object->HasVariable<int32, VAR_INT>(CELL))
        return false;
    return object->GetVariable<int32, VAR_INT>(CELL) != -1;
}

CCellPartitionSystemImpl::CellGrid CCellPartitionSystemImpl::GetCellGrid()
{
    if (!TerrainImpl::Exists())
        return CellGrid();
    const TerrainImpl& terrain = *TerrainImpl::Instance();
    const int32 side = PartitionSideOf(terrain);
    if (side == 0)
        return CellGrid();
    return {side, terrain.GetInvWorldSize(), static_cast<float>(side - 1)};
}

namespace
{
// What an obstacle's footprint is selected from: its centre, its half sides and heading.
struct FootprintInputs
{
    float x = 0.0f;
    float y = 0.0f;
    float ex = 0.0f;
    float ey = 0.0f;
    float angle = 0.0f;
};

// translation is the object's TRANSLATION when the caller holds it, else null; kept the
// filing's kept variables when they are current, else null.
bool ReadFootprintInputs(GameObject& object, const NiPoint3* held, FootprintInputs& inputs,
                         const CellPartitionMoveVariables* kept = nullptr)
{
    // Each variable looked up once: an obstacle reads these on every move.
    const NiPoint3* dimension =
        kept && kept->dimension ? kept->dimension : PartitionFind<NiPoint3>(object, DIMENSION);
    if (!dimension)
        return false;
    const NiPoint3* found = held ? held : PartitionFind<NiPoint3>(object, TRANSLATION);
    const NiPoint3 translation = found ? *found : object.GetVariable<NiPoint3>(TRANSLATION);
    const NiPoint3* rotation = kept && kept->rotation ? kept->rotation : PartitionFind<NiPoint3>(object, ROTATION);
    const float angle = rotation ? rotation->z : 0.0f;
    if (!IsFinitePoint(*dimension) || !std::isfinite(angle))
        return false;
    inputs = {translation.x, translation.y, dimension->x, dimension->y, angle};
    return true;
}
// The terrain's rectangle selection for an unturned rectangle, restated: the vertices of
// one axis that it walks for [centre - extent, centre + extent], cut to those its reach test
// keeps. Their unblocked vertices are exactly what it selects, column by column.
void SelectedRun(const TerrainImpl& terrain, float centre, float extent, float reach, int32& first, int32& last)
{
    const int32 n = terrain.GetSize();
    const float size = terrain.GetWorldSize();
    const float scale = 0.9999999f * static_cast<float>(n - 1);
    const float low = std::max(std::floor((centre - extent) / size * scale + 0.5f), 0.0f);
    const float high = std::min(std::floor((centre + extent) / size * scale + 0.5f), static_cast<float>(n - 1));
    first = 0;
    last = -1;
    if (!(low <= high))
        return;
    first = static_cast<int32>(low);
    last = static_cast<int32>(high);
    // The indices within reach of the centre form one run: the ends are cut off until both
    // lie within it.
    const float cells = static_cast<float>(n - 1);
    const float at = centre / size;
    while (first <= last && !(std::fabs(static_cast<float>(first) / cells - at) < reach))
        ++first;
    while (first <= last && !(std::fabs(static_cast<float>(last) / cells - at) < reach))
        --last;
}
} // namespace

namespace
{
// What an unturned obstacle's runs are selected with besides its centre.
struct RunInputs
{
    float rx = 0.0f;
    float ry = 0.0f;
    float reach = 0.0f;
};

// False where no key is made: a turned obstacle, or a terrain without its vertex records.
bool RunInputsOf(const TerrainImpl& terrain, const FootprintInputs& in, RunInputs& run)
{
    const int32 n = terrain.GetSize();
    if (in.angle != 0.0f || n < 2 ||
        terrain.m_kGroundGrid.Surfaces().GetCells().size() != static_cast<std::size_t>(n) * static_cast<std::size_t>(n))
        return false;
    // Half a cell more, so that the cells the rectangle touches count; the selection's
    // least extent and reach.
    const float half = terrain.m_fCellSize * 0.5f;
    const float least = terrain.m_kBrush.m_fMinExtent;
    run.rx = least >= in.ex + half ? least : in.ex + half;
    run.ry = least >= in.ey + half ? least : in.ey + half;
    run.reach = (std::max(run.rx, run.ry) + 1.0f) / terrain.GetWorldSize();
    return true;
}

// Written so that a centre that is no number lies outside.
bool SpanHolds(float low, float high, float centre)
{
    return centre >= low && centre <= high;
}

// One axis of a moved obstacle's key: the kept run where its span holds the centre (the
// span stays as it is), else the run selected anew, its span the centre alone. Each end of
// a non-empty run only grows with the centre, so every centre between two that select it
// selects it too; an empty run can come back at other centres and gets no span.
void MoveRun(const TerrainImpl& terrain, bool keep, float centre, float extent, float reach, int32 keptFirst,
             int32 keptLast, int32& first, int32& last, float& low, float& high)
{
    if (keep)
    {
        first = keptFirst;
        last = keptLast;
        return;
    }
    SelectedRun(terrain, centre, extent, reach, first, last);
    low = first <= last ? centre : std::numeric_limits<float>::infinity();
    high = first <= last ? centre : -std::numeric_limits<float>::infinity();
}
} // namespace

bool CCellPartitionSystemImpl::ComputeFootprintKey(GameObject& object, FootprintKey& key)
{
    if (!TerrainImpl::Exists())
        return false;
    const TerrainImpl* terrain = TerrainImpl::Instance();
    FootprintInputs in;
    RunInputs run;
    if (!ReadFootprintInputs(object, nullptr, in) || !RunInputsOf(*terrain, in, run))
        return false;
    key.side = terrain->GetSize();
    key.blockOverride = terrain->m_bBlockOverride;
    SelectedRun(*terrain, in.x, run.rx, run.reach, key.rect.firstColumn, key.rect.lastColumn);
    SelectedRun(*terrain, in.y, run.ry, run.reach, key.rect.firstRow, key.rect.lastRow);
    return true;
}

bool CCellPartitionSystemImpl::ComputeMoveKey(GameObject& object, const NiPoint3& translation, const Filing& filing,
                                              FootprintKey& key, FootprintSpan& seen)
{
    if (!TerrainImpl::Exists())
        return false;
    const TerrainImpl* terrain = TerrainImpl::Instance();
    FootprintInputs in;
    RunInputs run;
    if (!ReadFootprintInputs(object, &translation, in, &filing.variables) || !RunInputsOf(*terrain, in, run))
        return false;
    key.side = terrain->GetSize();
    key.blockOverride = terrain->m_bBlockOverride;
    seen = filing.span;
    seen.valid = true;
    seen.side = key.side;
    seen.blockOverride = key.blockOverride;
    seen.rx = run.rx;
    seen.ry = run.ry;
    seen.reach = run.reach;
    seen.worldSize = terrain->GetWorldSize();
    // The spans were seen with every input but the centre as it is now.
    const FootprintSpan& was = filing.span;
    const bool same = was.valid && was.side == seen.side && was.blockOverride == seen.blockOverride &&
                      was.rx == seen.rx && was.ry == seen.ry && was.reach == seen.reach &&
                      was.worldSize == seen.worldSize;
    MoveRun(*terrain, same && SpanHolds(was.xLow, was.xHigh, in.x), in.x, run.rx, run.reach,
            filing.key.rect.firstColumn, filing.key.rect.lastColumn, key.rect.firstColumn, key.rect.lastColumn,
            seen.xLow, seen.xHigh);
    MoveRun(*terrain, same && SpanHolds(was.yLow, was.yHigh, in.y), in.y, run.ry, run.reach,
            filing.key.rect.firstRow, filing.key.rect.lastRow, key.rect.firstRow, key.rect.lastRow, seen.yLow,
            seen.yHigh);
    return true;
}

void CCellPartitionSystemImpl::KeepSpan(Filing& filing, const CellRect& was, const FootprintSpan& seen)
{
    const CellRect& now = filing.key.rect;
    const FootprintSpan old = filing.span;
    const bool same = old.valid && old.side == seen.side && old.blockOverride == seen.blockOverride &&
                      old.rx == seen.rx && old.ry == seen.ry && old.reach == seen.reach &&
                      old.worldSize == seen.worldSize;
    filing.span = seen;
    // A run that stayed keeps the centres seen before as well.
    if (same && now.firstColumn == was.firstColumn && now.lastColumn == was.lastColumn)
    {
        filing.span.xLow = std::min(old.xLow, seen.xLow);
        filing.span.xHigh = std::max(old.xHigh, seen.xHigh);
    }
    if (same && now.firstRow == was.firstRow && now.lastRow == was.lastRow)
    {
        filing.span.yLow = std::min(old.yLow, seen.yLow);
        filing.span.yHigh = std::max(old.yHigh, seen.yHigh);
    }
}

bool CCellPartitionSystemImpl::ComputeFootprint(GameObject& object, int32 cell, STDvector<int32>& footprint,
                                                FootprintKey& key, bool& keyed)
{
    keyed = false;
    FootprintInputs in;
    if (!ReadFootprintInputs(object, nullptr, in))
        return false;

    footprint.clear();
    if (TerrainImpl::Exists())
    {
        const TerrainImpl* terrain = TerrainImpl::Instance();
        const float half = terrain->m_fCellSize * 0.5f;
        m_ScratchCells.clear();
        if (terrain->SelectRotatedRectCells(m_ScratchCells, in.x, in.y, in.ex + half, in.ey + half, in.angle))
            for (const CellDistance& covered : m_ScratchCells)
                if (IsValidCell(covered.first))
                    footprint.push_back(covered.first);
        // A footprint of the object's own cell follows the cell, not the key.
        keyed = !footprint.empty() && ComputeFootprintKey(object, key) && key.side == m_iSide;
    }
    if (footprint.empty())
        footprint.push_back(cell);
    return true;
}

bool CCellPartitionSystemImpl::AddObject(const GameObjectPtr& object)
{
    if (!object || !object->HasVariable<int32, VAR_INT>(CELL) || !object->HasVariable<NiPoint3>(TRANSLATION))
        return false;
    const uint32 id = object->GetId();
    if (ContainsObject(object) || FindFiling(id))
        return false;

    const NiPoint3 translation = object->GetVariable<NiPoint3>(TRANSLATION);
    Filing filing;
    filing.id = id;
    filing.cell = GetCellIndex(translation.x, translation.y);
    if (!IsValidCell(filing.cell))
        return false;
    const bool obstacle = object->GetBoolVariable(OBSTACLE);
    // An obstacle without a usable size cannot say what it covers.
    if (obstacle && !ComputeFootprint(*object, filing.cell, filing.footprint, filing.key, filing.keyed))
        return false;

    object->GetVariable<int32, VAR_INT>(CELL) = filing.cell;
    FileId(m_Cells[static_cast<std::size_t>(filing.cell)].objects, id);
    for (const int32 index : filing.footprint)
        FileId(m_Cells[static_cast<std::size_t>(index)].obstacles, id);
    if (obstacle && object->HasVariable<float>(MAXINFLUENCERADIUS))
    {
        filing.influence = true;
        filing.classKey = ClassOf(*object);
        m_InfluenceClasses[filing.classKey].insert(id);
    }
    AddFiling(std::move(filing));
    return true;
}

HashKey CCellPartitionSystemImpl::ClassOf(GameObject& object) const
{
    for (const HashKey key : m_ClassKeys)
        if (object.GetBoolVariable(key))
            return key;
    return kUnclassified;
}

void CCellPartitionSystemImpl::Unfile(uint32 id, const Filing& filing)
{
    if (IsValidCell(filing.cell))
        UnfileId(m_Cells[static_cast<std::size_t>(filing.cell)].objects, id);
    if (filing.listStale)
    {
        // Every cell of the rectangle: where the id is not filed, nothing changes.
        const CellRect& rect = filing.key.rect;
        for (int32 row = rect.firstRow; row <= rect.lastRow; ++row)
            for (int32 column = rect.firstColumn; column <= rect.lastColumn; ++column)
                if (IsValidCell(column + row * m_iSide))
                    UnfileId(m_Cells[static_cast<std::size_t>(column + row * m_iSide)].obstacles, id);
    }
    else
        for (const int32 index : filing.footprint)
            if (IsValidCell(index))
                UnfileId(m_Cells[static_cast<std::size_t>(index)].obstacles, id);
    if (filing.influence)
    {
        const auto found = m_InfluenceClasses.find(filing.classKey);
        if (found != m_InfluenceClasses.end())
            found->second.erase(id);
    }
}

bool CCellPartitionSystemImpl::RemoveObject(uint32 id)
{
    GameObjectPtr object;
    const bool live = GameObjectManager::GetInstance()->GetObject(id, &object) && object;
    if (Filing* filed = FindFiling(id))
    {
        // A destroyed object's id must not stay behind in the cells either.
        Unfile(id, *filed);
        EraseFiling(*filed);
        if (!live)
            return false;
        if (object->HasVariable<int32, VAR_INT>(CELL))
            object->GetVariable<int32, VAR_INT>(CELL) = -1;
        return true;
    }
    if (!live || !ContainsObject(object))
        return false;
    int32& cell = object->GetVariable<int32, VAR_INT>(CELL);
    if (!IsValidCell(cell))
        return false;
    UnfileId(m_Cells[static_cast<std::size_t>(cell)].objects, id);
    cell = -1;
    return true;
}

void CCellPartitionSystemImpl::SetObjectTranslation(const GameObjectPtr& object, const NiPoint3& translation)
{
    NiPoint3* current = object ? PartitionFind<NiPoint3>(*object, TRANSLATION) : nullptr;
    if (current)
        SetObjectTranslation(*object, *current, translation);
}

void CCellPartitionSystemImpl::SetObjectTranslation(GameObject& object, NiPoint3& current, const NiPoint3& translation,
                                                    bool renewBound)
{
    if (translation.x == current.x && translation.y == current.y && translation.z == current.z)
        return;

    const uint32 id = object.GetId();
    Filing* filed = FindFiling(id);
    const CellPartitionMoveVariables* kept = filed ? &KeptVariables(*filed, object) : nullptr;
    int32* filedCell = kept && kept->cell ? kept->cell : PartitionFind<int32, VAR_INT>(object, CELL);
    const int32 cell = filedCell ? *filedCell : -1;
    const bool present = cell != -1 || filed;
    // An object outside the partition (a preview) needs neither its new cell nor its kind.
    const int32 newCell = present ? GetCellIndex(translation.x, translation.y) : -1;
    // An obstacle's footprint may change within its cell.
    const bool isObstacle =
        present && (kept && kept->obstacle ? *kept->obstacle : object.GetBoolVariable(OBSTACLE));
    const bool obstacle = isObstacle || (filed && HasFootprint(*filed));
    const bool refile = present && (newCell != cell || obstacle);
    current = translation;
    // The bound's centre as UpdateBoundCenter sets it, from the kept size (current is the
    // TRANSLATION); the bound is the object's own, made writable.
    if (renewBound && kept && kept->dimension)
    {
        if (GameObject::Bound* bound = const_cast<GameObject::Bound*>(object.GetBound()))
            bound->m_kCenter = NiPoint3(current.x, current.y, current.z + kept->dimension->z);
    }
    else if (renewBound)
        object.UpdateBoundCenter();
    if (!refile)
        return;
    // Out and in again only where moving in place cannot be done: the result is the same.
    if (!filed || !Refile(object, current, filedCell, isObstacle, *filed, newCell))
    {
        RemoveObject(id);
        AddObject(GameObjectPtr(&object));
    }
}

bool CCellPartitionSystemImpl::Refile(GameObject& object, const NiPoint3& translation, int32* filedCell,
                                      bool obstacle, Filing& filing, int32 cell)
{
    if (!IsValidCell(cell) || !filedCell)
        return false;
    const uint32 id = object.GetId();
    // Most moves of an unturned obstacle keep its rectangle of cells, and with it the
    // footprint; the others shift it, and only the cells between the two rectangles change.
    // A centre within the span already seen keeps the rectangle without working it out.
    FootprintKey key;
    FootprintSpan seen;
    bool unchanged = false;
    if (obstacle && filing.keyed && ComputeMoveKey(object, translation, filing, key, seen))
    {
        const CellRect was = filing.key.rect;
        unchanged = key == filing.key || ShiftFootprint(id, filing, key);
        if (unchanged)
            KeepSpan(filing, was, seen);
    }
    STDvector<int32>& footprint = m_ScratchFootprint;
    footprint.clear();
    bool keyed = false;
    if (obstacle && !unchanged && !ComputeFootprint(object, cell, footprint, key, keyed))
        return false;

    if (cell != filing.cell)
    {
        if (IsValidCell(filing.cell))
            UnfileId(m_Cells[static_cast<std::size_t>(filing.cell)].objects, id);
        FileId(m_Cells[static_cast<std::size_t>(cell)].objects, id);
        filing.cell = cell;
    }
    *filedCell = cell;

    // A list that is not kept is listed from the cells before it is compared.
    if (!unchanged)
        ListFootprint(id, filing);
    // The selection comes in the same order each time: an unchanged footprint compares equal.
    if (!unchanged && footprint != filing.footprint)
    {
        // Only the cells one of the two footprints has change: each is marked with the
        // footprint it is in.
        if (m_uMarkStamp >= 0xfffffff0u)
        {
            std::fill(m_CellMarks.begin(), m_CellMarks.end(), 0u);
            m_uMarkStamp = 0;
        }
        const uint32 inOld = ++m_uMarkStamp;
        const uint32 inNew = ++m_uMarkStamp;
        for (const int32 index : filing.footprint)
            if (IsValidCell(index))
                m_CellMarks[static_cast<std::size_t>(index)] = inOld;
        for (const int32 index : footprint)
        {
            uint32& mark = m_CellMarks[static_cast<std::size_t>(index)];
            if (mark != inOld)
                FileId(m_Cells[static_cast<std::size_t>(index)].obstacles, id);
            mark = inNew;
        }
        for (const int32 index : filing.footprint)
            if (IsValidCell(index) && m_CellMarks[static_cast<std::size_t>(index)] != inNew)
                UnfileId(m_Cells[static_cast<std::size_t>(index)].obstacles, id);
        filing.footprint.swap(footprint);
    }
    if (!unchanged)
    {
        filing.keyed = keyed;
        filing.key = key;
        // The next keyed move starts the span again at its own centre.
        filing.span.valid = false;
    }

    const bool influence =
        obstacle && (filing.variables.maxInfluenceRadius || object.HasVariable<float>(MAXINFLUENCERADIUS));
    const HashKey classKey = influence ? ClassOf(object) : kUnclassified;
    if (influence != filing.influence || classKey != filing.classKey)
    {
        if (filing.influence)
        {
            const auto found = m_InfluenceClasses.find(filing.classKey);
            if (found != m_InfluenceClasses.end())
                found->second.erase(id);
        }
        if (influence)
            m_InfluenceClasses[classKey].insert(id);
        filing.influence = influence;
        filing.classKey = classKey;
    }
    return true;
}

bool CCellPartitionSystemImpl::ShiftFootprint(uint32 id, Filing& filing, const FootprintKey& key)
{
    // The kept footprint is its rectangle less the blocked cells only on the same lattice
    // and blocking.
    if (key.side != filing.key.side || key.blockOverride != filing.key.blockOverride || key.side != m_iSide)
        return false;
    const TerrainImpl* terrain = TerrainImpl::Instance();
    const STDvector<SurfaceData>& surfaces = terrain->m_kGroundGrid.Surfaces().GetCells();
    if (surfaces.size() != m_Cells.size())
        return false;
    // The terrain's own test of a blocked cell, on the records at hand.
    const uint32 blocking = SurfaceData::kBorder | (key.blockOverride ? 0u : uint32(SurfaceData::kBlocked));
    const auto blocked = [&surfaces, blocking](int32 index) {
        return (surfaces[static_cast<std::size_t>(index)].m_uFlags & blocking) != 0;
    };
    const CellRect& now = key.rect;
    const CellRect& was = filing.key.rect;
    // The cells of one rectangle outside the other, per column the rows above and below the
    // other's, or all of them.
    const auto forOutside = [this](const CellRect& from, const CellRect& other, auto&& visit) {
        const auto rows = [&](int32 column, int32 firstRow, int32 lastRow) {
            for (int32 row = firstRow; row <= lastRow; ++row)
                visit(column + row * m_iSide);
        };
        for (int32 column = from.firstColumn; column <= from.lastColumn; ++column)
            if (column >= other.firstColumn && column <= other.lastColumn)
            {
                rows(column, from.firstRow, std::min(from.lastRow, other.firstRow - 1));
                rows(column, std::max(from.firstRow, other.lastRow + 1), from.lastRow);
            }
            else
                rows(column, from.firstRow, from.lastRow);
    };
    // The cells filed now are the old rectangle's free ones; those outside the new one leave,
    // the free ones of the new one outside the old join.
    const int32 filed = filing.listStale ? filing.filedCount : static_cast<int32>(filing.footprint.size());
    int32 leaving = 0;
    int32 joining = 0;
    forOutside(was, now, [&](int32 index) {
        leaving += Holds(m_Cells[static_cast<std::size_t>(index)].obstacles, id) ? 1 : 0;
    });
    forOutside(now, was, [&](int32 index) { joining += blocked(index) ? 0 : 1; });
    // A selection of nothing files the obstacle under its own cell: the full path does that.
    if (filed - leaving + joining <= 0)
        return false;

    forOutside(was, now, [&](int32 index) { UnfileId(m_Cells[static_cast<std::size_t>(index)].obstacles, id); });
    forOutside(now, was, [&](int32 index) {
        if (!blocked(index))
            FileId(m_Cells[static_cast<std::size_t>(index)].obstacles, id);
    });
    // The list is made again only when something asks for it.
    filing.footprint.clear();
    filing.listStale = true;
    filing.filedCount = filed - leaving + joining;
    filing.key = key;
    return true;
}

bool CCellPartitionSystemImpl::IsObjectCellBlocked(const GameObjectPtr& object) const
{
    if (!object)
        return false;
    const int32 cell = object->HasVariable<int32, VAR_INT>(CELL) ? object->GetVariable<int32, VAR_INT>(CELL) : -1;
    // Without a terrain every index lies outside the grid.
    return !TerrainImpl::Exists() || TERRAINIMPL()->IsCellBlocked(cell);
}

void CCellPartitionSystemImpl::CollectObjects(CellPartitionIdList& out,
                                              std::span<const std::pair<int32, float>> cells, bool actors,
                                              bool obstacles) const
{
    const std::size_t before = out.size();
    if (obstacles)
        for (const auto& cell : cells)
        {
            const CellPartitionIds ids = GetCellObstacles(cell.first);
            out.insert(out.end(), ids.begin(), ids.end());
        }
    if (actors)
    {
        const GameObjectManager& manager = *GameObjectManager::GetInstance();
        for (const auto& cell : cells)
            for (const uint32 id : GetCellObjects(cell.first))
                if (const GameObject* object = manager.PeekObject(id); object && object->GetBoolVariable(ACTOR))
                    out.push_back(id);
    }
    // An obstacle covers several cells of a query: a sort of the few found beats a set.
    std::sort(out.begin() + std::ptrdiff_t(before), out.end());
    out.erase(std::unique(out.begin() + std::ptrdiff_t(before), out.end()), out.end());
}

bool CCellPartitionSystemImpl::Holds(CellPartitionIds ids, uint32 id)
{
    return std::binary_search(ids.begin(), ids.end(), id);
}

const CellPartitionIdSet& CCellPartitionSystemImpl::GetInfluenceObjects(HashKey key) const
{
    const auto found = m_InfluenceClasses.find(key);
    return found != m_InfluenceClasses.end() ? found->second : EmptyIdSet();
}

const STDvector<int32>& CCellPartitionSystemImpl::GetFootprint(uint32 id) const
{
    static const STDvector<int32> s_none;
    // Listing a list that is not kept changes no filing: the singleton itself is not const.
    CCellPartitionSystemImpl* self = const_cast<CCellPartitionSystemImpl*>(this);
    Filing* found = self->FindFiling(id);
    return found ? self->ListFootprint(id, *found) : s_none;
}

const STDvector<int32>& CCellPartitionSystemImpl::ListFootprint(uint32 id, Filing& filing)
{
    if (!filing.listStale)
        return filing.footprint;
    filing.footprint.clear();
    const CellRect& rect = filing.key.rect;
    for (int32 row = rect.firstRow; row <= rect.lastRow; ++row)
        for (int32 column = rect.firstColumn; column <= rect.lastColumn; ++column)
        {
            const int32 index = column + row * m_iSide;
            if (IsValidCell(index) && Holds(m_Cells[static_cast<std::size_t>(index)].obstacles, id))
                filing.footprint.push_back(index);
        }
    filing.listStale = false;
    return filing.footprint;
}

bool CCellPartitionSystemImpl::HasFootprint(const Filing& filing)
{
    return filing.listStale ? filing.filedCount > 0 : !filing.footprint.empty();
}

namespace
{
// The index slot an id starts its probe at, in a table of mask + 1 slots.
uint32 FilingProbeStart(uint32 id, std::size_t mask)
{
    // The product's high half mixes every bit of the id.
    return static_cast<uint32>(((static_cast<uint64>(id) * 0x9E3779B97F4A7C15ull) >> 32) & mask);
}
} // namespace

const CellPartitionMoveVariables* CCellPartitionSystemImpl::MoveVariablesOf(GameObject& object)
{
    Filing* filing = FindFiling(object.GetId());
    return filing ? &KeptVariables(*filing, object) : nullptr;
}

const CellPartitionMoveVariables& CCellPartitionSystemImpl::KeptVariables(Filing& filing, GameObject& object)
{
    CellPartitionMoveVariables& kept = filing.variables;
    const uint64 stamp = VariableRemovals::Count();
    if (kept.owner == &object && kept.stamp == stamp)
        return kept;
    kept.owner = &object;
    kept.stamp = stamp;
    kept.translation = PartitionFind<NiPoint3>(object, TRANSLATION);
    kept.position = PartitionFind<cPosition>(object, POSITION);
    kept.fineX = PartitionFind<float>(object, FINEPOSX);
    kept.fineY = PartitionFind<float>(object, FINEPOSY);
    kept.cell = PartitionFind<int32, VAR_INT>(object, CELL);
    kept.obstacle = PartitionFind<bool>(object, OBSTACLE);
    kept.dimension = PartitionFind<NiPoint3>(object, DIMENSION);
    kept.rotation = PartitionFind<NiPoint3>(object, ROTATION);
    kept.maxInfluenceRadius = PartitionFind<float>(object, MAXINFLUENCERADIUS);
    return kept;
}

CCellPartitionSystemImpl::Filing* CCellPartitionSystemImpl::FindFiling(uint32 id)
{
    // A move asks for the same filing twice in a row; ids are unique among the filings, so
    // the slot found last is right whenever it holds the id.
    if (m_uLastSlot < m_Filings.size() && m_Filings[m_uLastSlot].id == id)
        return &m_Filings[m_uLastSlot];
    if (m_FilingIndex.empty())
        return nullptr;
    const std::size_t mask = m_FilingIndex.size() - 1;
    for (std::size_t at = FilingProbeStart(id, mask);; at = (at + 1) & mask)
    {
        const FilingSlot& entry = m_FilingIndex[at];
        if (entry.slot == kNoFiling)
            return nullptr;
        if (entry.id == id)
        {
            m_uLastSlot = entry.slot;
            return &m_Filings[entry.slot];
        }
    }
}

void CCellPartitionSystemImpl::IndexFiling(uint32 id, uint32 slot)
{
    const std::size_t mask = m_FilingIndex.size() - 1;
    std::size_t at = FilingProbeStart(id, mask);
    while (m_FilingIndex[at].slot != kNoFiling && m_FilingIndex[at].id != id)
        at = (at + 1) & mask;
    m_FilingIndex[at] = {id, slot};
}

CCellPartitionSystemImpl::Filing& CCellPartitionSystemImpl::AddFiling(Filing&& filing)
{
    // At most half full, so that probes stay short; a grown table is indexed anew.
    if ((m_Filings.size() + 1) * 2 > m_FilingIndex.size())
    {
        m_FilingIndex.assign(std::max<std::size_t>(64, m_FilingIndex.size() * 2), FilingSlot());
        for (std::size_t slot = 0; slot < m_Filings.size(); ++slot)
            IndexFiling(m_Filings[slot].id, static_cast<uint32>(slot));
    }
    IndexFiling(filing.id, static_cast<uint32>(m_Filings.size()));
    m_Filings.push_back(std::move(filing));
    return m_Filings.back();
}

void CCellPartitionSystemImpl::EraseFiling(Filing& filing)
{
    const std::size_t mask = m_FilingIndex.size() - 1;
    std::size_t at = FilingProbeStart(filing.id, mask);
    while (m_FilingIndex[at].id != filing.id || m_FilingIndex[at].slot == kNoFiling)
        at = (at + 1) & mask;
    // The entries after it in its run move back where their probes may start, so that no
    // probe stops short at the hole.
    for (std::size_t next = (at + 1) & mask; m_FilingIndex[next].slot != kNoFiling; next = (next + 1) & mask)
    {
        const std::size_t start = FilingProbeStart(m_FilingIndex[next].id, mask);
        const bool reachable = at <= next ? (start <= at || start > next) : (start <= at && start > next);
        if (reachable)
        {
            m_FilingIndex[at] = m_FilingIndex[next];
            at = next;
        }
    }
    m_FilingIndex[at] = FilingSlot();

    // The last filing fills the hole and is indexed at its new slot.
    const std::size_t slot = static_cast<std::size_t>(&filing - m_Filings.data());
    if (slot + 1 != m_Filings.size())
    {
        filing = std::move(m_Filings.back());
        IndexFiling(filing.id, static_cast<uint32>(slot));
    }
    m_Filings.pop_back();
}

void CCellPartitionSystemImpl::ClearFilings()
{
    m_Filings.clear();
    m_FilingIndex.clear();
}
