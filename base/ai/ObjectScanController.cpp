#include "base/ai/ObjectScanController.h"

#include <algorithm>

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
    for (int32 i = 0; i <= side; ++i)
    {
        columns[static_cast<std::size_t>(i)] = grid.Vertex(static_cast<float>(x0 + i * step));
        rows[static_cast<std::size_t>(i)] = grid.Vertex(static_cast<float>(y0 + i * step));
    }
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

void ObjectScanController::FullScan(const GameObjectPtr& object)
{
    const int32 cell = CellOf(*object);
    if (cell >= 0)
        ScanRings(object, cell, nullptr);
}

void ObjectScanController::IncrementalScan(const GameObjectPtr& object)
{
    const int32 old = object->GetVariable<int32, VAR_INT>(OBJECTSCANCENTER);
    const int32 cell = CellOf(*object);
    if (old < 0 || cell < 0)
        return;
    const Square seen = Square::Around(old, kScanRadius);
    ScanRings(object, cell, &seen);
}

void ObjectScanController::ScanCell(int32 cell, const GameObjectPtr& object)
{
    NeighbourBatch batch(object);
    batch.Collect(cell);
    batch.Apply();
}

void ObjectScanController::RegisterObject(GameObjectPtr object)
{
    if (object && (IsInteractor(*object) || IsEnvironmentObject(*object)) && !IsScanner(*object))
        FullScan(object);
}

void ObjectScanController::RegisterCellObject(GameObjectPtr object)
{
    if (object && IsEnvironmentObject(*object) && !IsScanner(*object))
        FullScan(object);
}

void ObjectScanController::UnregisterObject(GameObjectPtr object)
{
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
