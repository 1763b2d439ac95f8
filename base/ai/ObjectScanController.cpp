#include "base/ai/ObjectScanController.h"

#include <algorithm>
#include <utility>

#include "base/ai/CCellPartitionSystemImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectLinkManager.h"

namespace
{
template <class T> void AppendUnlessPresent(STDvector<T>& list, T value)
{
    if (std::find(list.begin(), list.end(), value) == list.end())
        list.push_back(value);
}

// The object's list of key, or none; never the shared default a miss would answer. One
// lookup: the scans ask this of every object around every scanner.
template <class T, VariableType V> STDvector<T>* FindList(GameObject& object, HashKey key)
{
    auto& table = object.GetTable<V>();
    const auto found = table.find(key);
    return found == table.end() ? nullptr : &found->second.m_Value;
}

STDvector<uint32>* FindInteractorList(GameObject& object)
{
    return FindList<uint32, VAR_ULONG_VECTOR>(object, NEWINTERACTORLIST);
}

STDvector<int32>* FindCellList(GameObject& object)
{
    return FindList<int32, VAR_INT_VECTOR>(object, NEWCELLLIST);
}

int32 CellOf(GameObject& object)
{
    auto& table = object.GetTable<VAR_INT>();
    const auto found = table.find(CELL);
    return found == table.end() ? -1 : found->second.m_Value;
}

String CollisionTypeOf(GameObject& object)
{
    auto& table = object.GetTable<VAR_STRING>();
    const auto found = table.find(COLLISIONTYPE);
    return found == table.end() ? String() : found->second.m_Value;
}

// The live object of the id, without taking a reference: the walks only read and append.
GameObject* FindLive(GameObjectManager* manager, uint32 id)
{
    const auto found = manager->m_Objects.find(id);
    return found == manager->m_Objects.end() ? nullptr : found->second.Get();
}

// The ring walk is not reentrant: a batch never walks rings.
STDvector<ObjectScanController::RingPoint>& ScanRingScratch()
{
    static STDvector<ObjectScanController::RingPoint> s_points;
    return s_points;
}

// The vertices of a ring's coordinates along one axis (0: x, 1: y); CollectRing calls nothing
// that rings again.
STDvector<int32>& ScanAxisScratch(int32 axis)
{
    static STDvector<int32> s_axes[2];
    return s_axes[axis];
}

// The vertices of the coordinates from, from + step, ... from + points * step along one axis.
void FillScanAxis(const CCellPartitionSystemImpl::CellGrid& grid, int32 from, int32 step, int32 points, int32* out)
{
    for (int32 i = 0; i <= points; ++i)
        out[i] = grid.Vertex(static_cast<float>(from + i * step));
}

// The objects of some cells as one scan step sees them: first what each of them is, then
// the appends. The look-ups of one object do not wait for the list searches of the one
// before, so their memory reads overlap; the appends keep the order of the walk.
class NeighbourBatch
{
public:
    explicit NeighbourBatch(const GameObjectPtr& object)
        : m_uSelf(object->GetId()), m_bEnvironment(ObjectScanController::IsEnvironmentObject(*object)),
          m_iOwnCell(CellOf(*object)), m_pFound(FindInteractorList(*object)),
          m_pManager(GameObjectManager::GetInstance()), m_pPartition(CELLPARTITIONSYSTEM())
    {
        Entries().clear();
    }
    // An announcement made later for an object without lists of its own.
    NeighbourBatch(uint32 self, bool environment, int32 cell)
        : m_uSelf(self), m_bEnvironment(environment), m_iOwnCell(cell), m_pFound(nullptr),
          m_pManager(GameObjectManager::GetInstance()), m_pPartition(CELLPARTITIONSYSTEM())
    {
        Entries().clear();
    }

    void Collect(int32 cell)
    {
        STDvector<Entry>& entries = Entries();
        for (const uint32 id : m_pPartition->GetCellObjects(cell))
            if (id != m_uSelf)
                entries.push_back({id, nullptr, nullptr, nullptr, false});
    }

    void Apply()
    {
        // Each step over all entries in a row: the reads of one entry do not wait for the
        // entry before.
        STDvector<Entry>& entries = Entries();
        for (Entry& entry : entries)
            entry.object = FindLive(m_pManager, entry.id);
        for (Entry& entry : entries)
        {
            if (!entry.object)
                continue;
            if (m_bEnvironment)
                entry.cells = FindCellList(*entry.object);
            else if (!(entry.ids = FindInteractorList(*entry.object)))
                entry.building = entry.object->GetBoolVariable(BUILDING);
        }
        for (const Entry& other : entries)
        {
            if (!other.object)
                continue;
            if (m_pFound)
                AppendUnlessPresent(*m_pFound, other.id);
            // Every pass over the cell appends it again; the consumers take duplicates.
            if (other.cells)
                other.cells->push_back(m_iOwnCell);
            else if (other.ids)
                AppendUnlessPresent(*other.ids, m_uSelf);
            else if (other.building)
                AppendToStaff(other.id);
        }
        Entries().clear();
    }

private:
    struct Entry
    {
        uint32 id;
        GameObject* object;      // none once gone
        STDvector<int32>* cells; // an environment object's reach
        STDvector<uint32>* ids;  // a scanner's
        bool building;
    };
    // The walks are not reentrant: the appends never start a scan.
    static STDvector<Entry>& Entries()
    {
        static STDvector<Entry> s_entries;
        return s_entries;
    }
    // A building's staff sees what comes near the building.
    void AppendToStaff(uint32 building) const
    {
        const uint32 staffId = ObjectLinkManager::GetInstance()->FindLinkedObject(building, STAFF);
        GameObject* staff = staffId == m_uSelf ? nullptr : FindLive(m_pManager, staffId);
        if (STDvector<uint32>* theirs = staff ? FindInteractorList(*staff) : nullptr)
            AppendUnlessPresent(*theirs, m_uSelf);
    }

    uint32 m_uSelf;
    bool m_bEnvironment;
    int32 m_iOwnCell;
    STDvector<uint32>* m_pFound;
    GameObjectManager* m_pManager;
    const CCellPartitionSystemImpl* m_pPartition;
};
} // namespace

void ObjectScanController::CollectRing(int32 cell, int32 radius, STDvector<RingPoint>& out, const Square* outside)
{
    out.clear();
    if (cell < 0)
        return;
    CollisionSystemImpl* world = COLLISIONSYSTEM();
    const cPosition& centre = world->GetVertexPosition(cell);
    if (radius == 0)
    {
        if (!outside || !outside->Contains(centre.x, centre.y))
            out.push_back({centre.x, centre.y, cell});
        return;
    }
    if (cell >= world->m_iVertexCount || centre.cell == -1)
        return;
    const int32 step = world->m_iCellSize;
    const int32 side = 2 * radius;
    // A ring's points share 2r + 1 coordinates per axis: each one's vertex is computed once.
    const CCellPartitionSystemImpl::CellGrid grid = CCellPartitionSystemImpl::GetCellGrid();
    const int32 x0 = centre.x - radius * step;
    const int32 y0 = centre.y - radius * step;
    STDvector<int32>& columns = ScanAxisScratch(0);
    STDvector<int32>& rows = ScanAxisScratch(1);
    columns.resize(static_cast<std::size_t>(side) + 1);
    rows.resize(static_cast<std::size_t>(side) + 1);
    FillScanAxis(grid, x0, step, side, columns.data());
    FillScanAxis(grid, y0, step, side, rows.data());
    static constexpr int32 kDirections[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    int32 i = 0;
    int32 j = 0;
    for (const auto& direction : kDirections)
        for (int32 n = 0; n < side; ++n)
        {
            const int32 index = grid.Index(columns[static_cast<std::size_t>(i)], rows[static_cast<std::size_t>(j)]);
            const int32 x = x0 + i * step;
            const int32 y = y0 + j * step;
            if (index >= 0 && (!outside || !outside->Contains(x, y)))
                out.push_back({x, y, index});
            i += direction[0];
            j += direction[1];
        }
}

ObjectScanController::Square ObjectScanController::Square::Around(int32 cell, int32 radius)
{
    CollisionSystemImpl* world = COLLISIONSYSTEM();
    const cPosition& centre = world->GetVertexPosition(cell);
    return {centre.x, centre.y, static_cast<int64>(radius) * world->m_iCellSize};
}

bool ObjectScanController::IsScanner(const GameObject& object)
{
    return object.HasVariable<STDvector<uint32>, VAR_ULONG_VECTOR>(NEWINTERACTORLIST);
}

bool ObjectScanController::IsInteractor(const GameObject& object)
{
    return object.GetBoolVariable(INTERACTORFRONT) || object.GetBoolVariable(INTERACTORBACK) ||
        object.GetBoolVariable(INTERACTORLEFT) || object.GetBoolVariable(INTERACTORRIGHT);
}

bool ObjectScanController::IsEnvironmentObject(GameObject& object)
{
    static constexpr HashKey kKinds[] = {CELLWATERSIDE, CELLWATER, CELLWAYSIDE, CELLROCKSIDE, CELLMUD, CELLLAWN};
    const bool kind = std::any_of(std::begin(kKinds), std::end(kKinds),
                                  [&](HashKey key) { return object.GetBoolVariable(key); });
    return kind && CELLPARTITIONSYSTEM()->GetCellObstacles(CellOf(object)).empty();
}

bool ObjectScanController::IsEnvironmentCell(int32 cell)
{
    CollisionSystemImpl* world = COLLISIONSYSTEM();
    if (!CELLPARTITIONSYSTEM()->GetCellObstacles(cell).empty() || !world->m_bReady || cell < 0 ||
        cell >= world->m_iVertexCount)
        return false;
    using Kind = CollisionSystemImpl::CellKind;
    return world->HasCellKind(cell, Kind::kWaterSide) || world->GetWaterDepth(cell) > 0.0f ||
        world->HasCellKind(cell, Kind::kRockSide) || world->HasCellKind(cell, Kind::kWaySide) ||
        world->HasCellKind(cell, Kind::kMud) || world->HasCellKind(cell, Kind::kLawn);
}

void ObjectScanController::ResetScanCenter(const GameObjectPtr& object)
{
    if (object && object->HasVariable<int32, VAR_INT>(OBJECTSCANCENTER))
        object->GetVariable<int32, VAR_INT>(OBJECTSCANCENTER) = -1;
}

void ObjectScanController::OnUpdate(GameObjectPtr object)
{
    if (!object)
        return;
    // An object found overlapping others is scanned afresh once it stands free.
    if (object->GetBoolVariable(COLLIDING) &&
        !COLLISIONSYSTEM()->TestCollisionAtCurrentPosition(CollisionTypeOf(*object), object, false))
    {
        object->GetVariable<bool>(COLLIDING) = false;
        ResetScanCenter(object);
    }
    if (!object->HasVariable<int32, VAR_INT>(OBJECTSCANCENTER))
        return;
    int32& centre = object->GetVariable<int32, VAR_INT>(OBJECTSCANCENTER);
    const int32 cell = CellOf(*object);
    if (centre == -1)
    {
        centre = cell;
        FullScan(object);
    }
    else if (centre != cell)
    {
        IncrementalScan(object);
        object->GetVariable<int32, VAR_INT>(OBJECTSCANCENTER) = cell;
    }
}

namespace
{
// The rings around the object's cell, outermost first; given the square of its last scan,
// only their cells outside it, stopping after a ring without one.
void ScanRings(const GameObjectPtr& object, int32 cell, const ObjectScanController::Square* outside)
{
    STDvector<int32>* cells = FindCellList(*object);
    STDvector<ObjectScanController::RingPoint>& points = ScanRingScratch();
    NeighbourBatch batch(object);
    for (int32 radius = ObjectScanController::kScanRadius; radius >= 0; --radius)
    {
        ObjectScanController::CollectRing(cell, radius, points, outside);
        for (const ObjectScanController::RingPoint& point : points)
        {
            if (cells && ObjectScanController::IsEnvironmentCell(point.cell))
                AppendUnlessPresent(*cells, point.cell);
            batch.Collect(point.cell);
        }
        batch.Apply();
        if (outside && points.empty())
            return;
    }
}
} // namespace

namespace
{
// An announcement held back: who makes it, from which cell, as an environment object or not.
struct HeldAnnouncement
{
    uint32 self;
    int32 cell;
    bool environment;
};

struct AnnouncementHold
{
    int32 depth = 0;
    STDvector<HeldAnnouncement> held;
};

AnnouncementHold& Hold()
{
    static AnnouncementHold s_hold;
    return s_hold;
}

// The partition's cells that hold objects, by row, each row's in column order: a held
// announcement looks at these instead of at every cell of its square, most of them empty.
class FiledRows
{
public:
    FiledRows(const CCellPartitionSystemImpl& partition, int32 side) : m_iSide(side)
    {
        if (side <= 0)
            return;
        m_Rows.resize(static_cast<std::size_t>(side));
        for (int32 cell = 0; cell < partition.GetCellCount(); ++cell)
            if (cell / side < side && !partition.GetCellObjects(cell).empty())
                m_Rows[static_cast<std::size_t>(cell / side)].push_back(cell);
    }

    // Calls visit(cell, column) for the filed cells of row from column first to last.
    template <class Visit> void Between(int32 row, int32 first, int32 last, Visit visit) const
    {
        if (row < 0 || static_cast<std::size_t>(row) >= m_Rows.size())
            return;
        const STDvector<int32>& cells = m_Rows[static_cast<std::size_t>(row)];
        const int32 base = row * m_iSide;
        for (auto at = std::lower_bound(cells.begin(), cells.end(), base + first);
             at != cells.end() && *at <= base + last; ++at)
            visit(*at, *at - base);
    }

private:
    int32 m_iSide;
    STDvector<STDvector<int32>> m_Rows;
};

// One axis of a scan square: its vertices on the grid, each with how often the square's
// coordinates fall on it, in order.
struct AxisRuns
{
    std::pair<int32, int32> runs[2 * ObjectScanController::kScanRadius + 1];
    int32 count = 0;

    explicit AxisRuns(int32* vertices)
    {
        constexpr int32 points = 2 * ObjectScanController::kScanRadius + 1;
        // An axis's vertices rise with its coordinates, off-grid ones (-1) aside: then the
        // runs are counted as they stand, and a sort is left for a grid that does not rise.
        int32 previous = -1;
        bool rising = true;
        for (int32 i = 0; rising && i < points; ++i)
            if (vertices[i] >= 0)
            {
                rising = vertices[i] >= previous;
                previous = vertices[i];
            }
        if (!rising)
            std::sort(vertices, vertices + points);
        for (int32 i = 0; i < points; ++i)
            if (vertices[i] >= 0 && count > 0 && runs[count - 1].first == vertices[i])
                ++runs[count - 1].second;
            else if (vertices[i] >= 0)
                runs[count++] = {vertices[i], 1};
    }
    // How often the square's coordinates fall on the vertex.
    int32 TimesOf(int32 vertex) const
    {
        const auto* end = runs + count;
        const auto* at = std::lower_bound(runs, end, std::make_pair(vertex, 0));
        return at != end && at->first == vertex ? at->second : 0;
    }
};

// What the full scan of the announcing object would do, from the filed cells alone: every
// cell its rings walk, as often as they walk it. The order of the cells within one
// announcement changes nothing: each appends to another object's list, or the same id.
void MakeHeld(const HeldAnnouncement& held, const FiledRows& filed, const CCellPartitionSystemImpl::CellGrid& grid)
{
    NeighbourBatch batch(held.self, held.environment, held.cell);
    batch.Collect(held.cell);
    CollisionSystemImpl* world = COLLISIONSYSTEM();
    const cPosition& centre = world->GetVertexPosition(held.cell);
    constexpr int32 radius = ObjectScanController::kScanRadius;
    if (held.cell < world->m_iVertexCount && centre.cell != -1)
    {
        const int32 step = world->m_iCellSize;
        int32 columns[2 * radius + 1];
        int32 rows[2 * radius + 1];
        FillScanAxis(grid, centre.x - radius * step, step, 2 * radius, columns);
        FillScanAxis(grid, centre.y - radius * step, step, 2 * radius, rows);
        // The ring of radius 0 is the cell itself, not its point's vertex.
        const int32 middle = grid.Index(columns[radius], rows[radius]);
        const AxisRuns across(columns);
        const AxisRuns down(rows);
        for (int32 r = 0; across.count > 0 && r < down.count; ++r)
            filed.Between(down.runs[r].first, across.runs[0].first, across.runs[across.count - 1].first,
                          [&](int32 cell, int32 column) {
                              int32 times = across.TimesOf(column) * down.runs[r].second - (cell == middle);
                              for (; times > 0; --times)
                                  batch.Collect(cell);
                          });
    }
    batch.Apply();
}

// The held announcements made now, in their order.
void AnnounceHeld()
{
    AnnouncementHold& hold = Hold();
    if (hold.held.empty())
        return;
    const STDvector<HeldAnnouncement> held = std::move(hold.held);
    hold.held.clear();
    const CCellPartitionSystemImpl::CellGrid grid = CCellPartitionSystemImpl::GetCellGrid();
    const FiledRows filed(*CELLPARTITIONSYSTEM(), grid.side);
    for (const HeldAnnouncement& announcement : held)
        MakeHeld(announcement, filed, grid);
}

void AnnounceOrHold(const GameObjectPtr& object)
{
    AnnouncementHold& hold = Hold();
    // An object with a cell list of its own reads the ground around it as it is now.
    if (hold.depth == 0 || FindCellList(*object))
        return ObjectScanController::FullScan(object);
    const int32 cell = CellOf(*object);
    if (cell >= 0)
        hold.held.push_back({object->GetId(), cell, ObjectScanController::IsEnvironmentObject(*object)});
}
} // namespace

void ObjectScanController::HoldAnnouncements()
{
    ++Hold().depth;
}

void ObjectScanController::ReleaseAnnouncements()
{
    AnnouncementHold& hold = Hold();
    if (hold.depth > 0 && --hold.depth == 0)
        AnnounceHeld();
}

void ObjectScanController::FullScan(const GameObjectPtr& object)
{
    AnnounceHeld();
    const int32 cell = CellOf(*object);
    if (cell >= 0)
        ScanRings(object, cell, nullptr);
}

void ObjectScanController::IncrementalScan(const GameObjectPtr& object)
{
    AnnounceHeld();
    const int32 old = object->GetVariable<int32, VAR_INT>(OBJECTSCANCENTER);
    const int32 cell = CellOf(*object);
    if (old < 0 || cell < 0)
        return;
    const Square seen = Square::Around(old, kScanRadius);
    ScanRings(object, cell, &seen);
}

void ObjectScanController::ScanCell(int32 cell, const GameObjectPtr& object)
{
    AnnounceHeld();
    NeighbourBatch batch(object);
    batch.Collect(cell);
    batch.Apply();
}

void ObjectScanController::RegisterObject(GameObjectPtr object)
{
    if (object && (IsInteractor(*object) || IsEnvironmentObject(*object)) && !IsScanner(*object))
        AnnounceOrHold(object);
}

void ObjectScanController::RegisterCellObject(GameObjectPtr object)
{
    if (object && IsEnvironmentObject(*object) && !IsScanner(*object))
        AnnounceOrHold(object);
}

void ObjectScanController::UnregisterObject(GameObjectPtr object)
{
    AnnounceHeld();
    if (!object)
        return;
    const int32 cell = CellOf(*object);
    if (cell >= 0)
    {
        GameObjectManager* manager = GameObjectManager::GetInstance();
        STDvector<RingPoint>& points = ScanRingScratch();
        for (int32 radius = kScanRadius; radius >= 0; --radius)
        {
            CollectRing(cell, radius, points);
            for (const RingPoint& point : points)
                for (const uint32 id : CELLPARTITIONSYSTEM()->GetCellObjects(point.cell))
                {
                    GameObjectPtr other;
                    if (manager->GetObject(id, &other))
                        ResetScanCenter(other);
                }
        }
    }
    ResetScanCenter(object);
    if (STDvector<int32>* cells = FindCellList(*object))
        STDvector<int32>().swap(*cells);
    if (STDvector<uint32>* ids = FindInteractorList(*object))
        STDvector<uint32>().swap(*ids);
}
