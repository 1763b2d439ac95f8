// The object scan on the collision tests' fixture ground painted on a 257 x 257 terrain of
// cell size 100, ten plain objects on every cell, one run:
// - a: per tick, 1,000 scanners each moved by one cell and updated (incremental scans; their
//   lists emptied each tick, as their consumers do), against a loop doing the same ring walk
//   and appends on plain arrays of ids and flags (goal: at most 3x).
// Counters: the set-up time, both times per tick and the ratio; plain lists that differ from
// the scanners' own fail the run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "base/ai/CCellPartitionSystemImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/ai/ObjectScanController.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/DataImpl.h"
#include "bench/BenchClock.h"
#include "bench/TerrainBenchData.h"
#include "engine/main/NiPoint3.h"
#include "tests/base/ai/CollisionFixture.h"

namespace
{
using bench::Clock;
using bench::Seconds;
constexpr int kTiles = 16;
constexpr int kTileVertices = 17;
// Neighbouring tiles share their border vertices, so each tile adds 16 and the last edge adds one:
// 16 * 16 + 1 = 257. A cell is numbered x + y * kSide throughout.
constexpr int kSide = (kTileVertices - 1) * kTiles + 1;
constexpr int kPerCell = 10;
constexpr int kScanners = 1000;
constexpr int kTicks = 20;
constexpr int kRadius = ObjectScanController::kScanRadius;
// Plain objects take ids 1 to 660,490 (257 * 257 * 10), so scanners start at 660,491. Being higher
// than every plain id, a scanner's id sorts behind the plain ones in a cell's ascending list.
constexpr uint32 kFirstScanner = kSide * kSide * kPerCell + 1;

// A linear search that keeps the order of first arrival. That order counts: the run compares these
// lists with the scanners' own element by element, so a sorted or hashed set would not match.
void AppendOnce(std::vector<uint32>& list, uint32 id)
{
    if (std::find(list.begin(), list.end(), id) == list.end())
        list.push_back(id);
}

// The partition and the scanners as plain arrays: objects per cell in ascending ids (the
// ten plain ones, then the scanners standing there), a scanner flag per id, the world's
// vertex positions and environment cells.
struct PlainScan
{
    std::vector<std::vector<uint32>> cellIds;
    // Both this and scannerIndex are looked up by object id; found and cells are looked up by the
    // scanner's position from 0 to 999. scannerIndex converts one to the other and is -1 for plain
    // objects, so the flag has to be tested first.
    std::vector<unsigned char> scannerFlag;
    std::vector<int> scannerIndex;
    std::vector<int> vertexX, vertexY;
    std::vector<unsigned char> environment;
    std::vector<std::vector<uint32>> found;
    std::vector<std::vector<int>> cells;
    float inverse = 0.0f;
    int step = 0;

    // Rounds a world position to the nearest vertex and gives its cell number, or -1 off the
    // terrain. With an inverse of 1/25600, x = 300 gives about 3.5 before the floor, so column 3;
    // x = -100 gives about -0.5, which floors to -1 and is refused. The factor just below one
    // shifts the far edge, 25600, by a tiny amount only, and it still rounds to column 256.
    int CellAt(int x, int y) const
    {
        const float last = static_cast<float>(kSide - 1);
        const float fx = std::floor(static_cast<float>(x) * inverse * 0.9999999f * last + 0.5f);
        const float fy = std::floor(static_cast<float>(y) * inverse * 0.9999999f * last + 0.5f);
        // Tested as floats and in negated form, so a NaN is refused too and nothing out of range
        // reaches the integer casts.
        if (!(fx >= 0.0f && fx <= last && fy >= 0.0f && fy <= last))
            return -1;
        return static_cast<int>(fx) + static_cast<int>(fy) * kSide;
    }
    void ScanCell(int cell, int scanner, uint32 self)
    {
        for (const uint32 id : cellIds[static_cast<std::size_t>(cell)])
        {
            if (id == self)
                continue;
            AppendOnce(found[static_cast<std::size_t>(scanner)], id);
            // Finding works both ways: a scanner that is met also gets this one in its list,
            // perhaps before or after its own turn. Hence all lists must be emptied before the
            // first scanner of a tick runs.
            if (scannerFlag[id])
                AppendOnce(found[static_cast<std::size_t>(scannerIndex[id])], self);
        }
    }
    void Visit(int cell, int scanner, uint32 self)
    {
        if (environment[static_cast<std::size_t>(cell)])
        {
            std::vector<int>& list = cells[static_cast<std::size_t>(scanner)];
            if (std::find(list.begin(), list.end(), cell) == list.end())
                list.push_back(cell);
        }
        ScanCell(cell, scanner, self);
    }
    // Visits the cells of the square around the new cell that lay outside the square around the
    // old one, from the outer ring inwards. After a move of one cell along x, the outer ring has 2
    // * kRadius + 1 such cells, its leading column; the next ring reaches exactly the old limit,
    // finds none and ends the walk.
    void Incremental(int scanner, uint32 self, int oldCell, int cell)
    {
        const long long ox = vertexX[static_cast<std::size_t>(oldCell)];
        const long long oy = vertexY[static_cast<std::size_t>(oldCell)];
        // Wide integers because distances are compared squared: a difference above 46,340 would
        // overflow a 32-bit int when squared.
        const long long reach = static_cast<long long>(kRadius) * step;
        const int cx = vertexX[static_cast<std::size_t>(cell)];
        const int cy = vertexY[static_cast<std::size_t>(cell)];
        static constexpr int kDirections[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        for (int r = kRadius; r >= 0; --r)
        {
            bool any = false;
            auto consider = [&](int x, int y, int g) {
                const long long dx = x - ox;
                const long long dy = y - oy;
                // The larger of the two squares against the squared reach is a test on a square,
                // not a circle. A cell exactly at the old reach counts as already scanned.
                if (std::max(dx * dx, dy * dy) > reach * reach)
                {
                    Visit(g, scanner, self);
                    any = true;
                }
            };
            // The centre is a ring of a single cell with no sides to walk, so it is handled apart.
            if (r == 0)
                consider(cx, cy, cell);
            int x = cx - r * step;
            int y = cy - r * step;
            // Starts at the corner with the lowest x and y and takes 2r steps along each side,
            // visiting before it moves, so each corner comes up once: 8r cells, 16 for r = 2. The
            // order of directions decides the order of the found ids.
            for (const auto& d : kDirections)
                for (int i = 0; r > 0 && i < 2 * r; ++i)
                {
                    const int g = CellAt(x, y);
                    if (g >= 0)
                        consider(x, y, g);
                    x += d[0] * step;
                    y += d[1] * step;
                }
            // A smaller ring reaches less far from the old cell, so once a ring brings nothing new
            // the inner ones are skipped.
            if (!any)
                return;
        }
    }
};

void BM_ScanIncremental(benchmark::State& state)
{
    const Clock::time_point setupStart = Clock::now();
    bench::StartTerrainBenchData("skyroute-scan-bench");
    TerrainImpl* terrain = collisionfixture::MakePaintedTerrain(kTiles, kTileVertices);
    if (!terrain)
    {
        state.SkipWithError("the terrain could not be made");
        return;
    }
    CollisionSystemImpl* collision = COLLISIONSYSTEM();
    collisionfixture::ApplyStartupSettings(*collision);
    CCellPartitionSystemImpl* partition = CELLPARTITIONSYSTEM();
    // The path engine is loaded only if the partition came up, and after the start-up settings
    // were applied.
    if (!partition->Initialize({}) || !collision->LoadPathEngine(kTiles, kTileVertices, collisionfixture::kCellSize))
    {
        state.SkipWithError("the collision world could not be loaded");
        return;
    }
    const float step = float(collisionfixture::kCellSize);
    GameObjectManager* manager = GameObjectManager::GetInstance();
    // Makes an object standing exactly on vertex (x, y) and enters it in the manager and the
    // partition. The id and the variables are set before either sees the object.
    auto make = [&](uint32 id, int x, int y) {
        GameObjectPtr object(GameObject::New(u"thing", u"props", false));
        object->SetId(id);
        object->AddVariable<int32, VAR_INT>("cell", -1);
        object->AddVariable<NiPoint3>("translation", NiPoint3(float(x) * step, float(y) * step, 0.0f));
        manager->AddObject(object);
        partition->AddObject(object);
        return object;
    };
    // Ids rise with the cell number: the cell at x = 2, y = 1 is number 259 and holds ids 2,591 to
    // 2,600.
    uint32 id = 1;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            for (int k = 0; k < kPerCell; ++k)
                make(id++, x, y);

    // Scanners on seeded interior cells, walking along x and turning at the margins.
    std::mt19937 random(57);
    // Columns and rows 20 to 236, both included. The turning test in the tick loop uses the same
    // limits and must change with these.
    std::uniform_int_distribution<int> place(20, kSide - 21);
    std::vector<GameObjectPtr> scanners;
    std::vector<int> xs, ys, dirs;
    for (int i = 0; i < kScanners; ++i)
    {
        xs.push_back(place(random));
        ys.push_back(place(random));
        dirs.push_back(i % 2 ? 1 : -1);
        GameObjectPtr scanner = make(kFirstScanner + uint32(i), xs.back(), ys.back());
        scanner->AddVariable<STDvector<uint32>>("newinteractorlist", STDvector<uint32>());
        scanner->AddVariable<STDvector<int32>, VAR_INT_VECTOR>("newcelllist", STDvector<int32>());
        scanner->AddVariable<int32, VAR_INT>("objectscancenter", -1);
        scanners.push_back(scanner);
    }
    // Scanned where they stand: the timed ticks are incremental scans.
    ObjectScanController scan;
    for (const GameObjectPtr& scanner : scanners)
        scanner->GetVariable<int32, VAR_INT>(OBJECTSCANCENTER) = scanner->GetVariable<int32, VAR_INT>(CELL);

    // Filled from the partition after the scanners were added, so both sides start from the same
    // cells with the same occupants.
    PlainScan plain;
    const int count = kSide * kSide;
    plain.inverse = terrain->GetInvWorldSize();
    plain.step = collision->m_iCellSize;
    plain.cellIds.resize(std::size_t(count));
    // Sized to the highest scanner id plus one, 661,491 entries, so that an id indexes directly;
    // entry 0 stays unused.
    plain.scannerFlag.assign(std::size_t(kFirstScanner + kScanners), 0);
    plain.scannerIndex.assign(std::size_t(kFirstScanner + kScanners), -1);
    for (int v = 0; v < count; ++v)
    {
        const CellPartitionIds ids = partition->GetCellObjects(v);
        plain.cellIds[std::size_t(v)].assign(ids.begin(), ids.end());
        plain.vertexX.push_back(collision->GetVertexPosition(v).x);
        plain.vertexY.push_back(collision->GetVertexPosition(v).y);
        plain.environment.push_back(ObjectScanController::IsEnvironmentCell(v) ? 1 : 0);
    }
    for (int i = 0; i < kScanners; ++i)
    {
        plain.scannerFlag[kFirstScanner + uint32(i)] = 1;
        plain.scannerIndex[kFirstScanner + uint32(i)] = i;
    }
    plain.found.resize(kScanners);
    plain.cells.resize(kScanners);
    const double setupSeconds = Seconds(setupStart);

    for (auto _ : state)
    {
        double scanSeconds = 0.0;
        double plainSeconds = 0.0;
        bool same = true;
        for (int tick = 0; tick < kTicks; ++tick)
        {
            // The moves, outside the timing: the partition, and the plain cells alike.
            std::vector<int> oldCells;
            // All scanners move before any of them scans, so both sides see the same final
            // positions. A scanner about to leave the limits turns first and still moves one cell:
            // at x = 236 heading up it goes to 235.
            for (int i = 0; i < kScanners; ++i)
            {
                const uint32 self = kFirstScanner + uint32(i);
                const int old = xs[std::size_t(i)] + ys[std::size_t(i)] * kSide;
                oldCells.push_back(old);
                if (xs[std::size_t(i)] + dirs[std::size_t(i)] < 20 || xs[std::size_t(i)] + dirs[std::size_t(i)] > kSide - 21)
                    dirs[std::size_t(i)] = -dirs[std::size_t(i)];
                xs[std::size_t(i)] += dirs[std::size_t(i)];
                const int cell = xs[std::size_t(i)] + ys[std::size_t(i)] * kSide;
                partition->SetObjectTranslation(scanners[std::size_t(i)],
                                                NiPoint3(float(xs[std::size_t(i)]) * step,
                                                         float(ys[std::size_t(i)]) * step, 0.0f));
                auto& from = plain.cellIds[std::size_t(old)];
                // Erasing needs the id to be present, which holds as long as the plain lists
                // follow each change of xs and ys.
                from.erase(std::find(from.begin(), from.end(), self));
                auto& to = plain.cellIds[std::size_t(cell)];
                // Inserted at its sorted place, since several scanners can share a cell and the
                // order of ids there carries over into the found lists.
                to.insert(std::upper_bound(to.begin(), to.end(), self), self);
            }

            const Clock::time_point start = Clock::now();
            for (const GameObjectPtr& scanner : scanners)
            {
                scanner->GetVariable<STDvector<uint32>>(NEWINTERACTORLIST).clear();
                scanner->GetVariable<STDvector<int32>, VAR_INT_VECTOR>(NEWCELLLIST).clear();
            }
            for (const GameObjectPtr& scanner : scanners)
                scan.OnUpdate(scanner);
            scanSeconds += Seconds(start);

            const Clock::time_point plainStart = Clock::now();
            for (int i = 0; i < kScanners; ++i)
            {
                plain.found[std::size_t(i)].clear();
                plain.cells[std::size_t(i)].clear();
            }
            // Scanners run in the same order as in the timed scan above; another order would
            // change who is appended first and make the lists differ.
            for (int i = 0; i < kScanners; ++i)
                plain.Incremental(i, kFirstScanner + uint32(i), oldCells[std::size_t(i)],
                                  xs[std::size_t(i)] + ys[std::size_t(i)] * kSide);
            plainSeconds += Seconds(plainStart);

            // A sample outside both timings: every 37th scanner, 0 to 999, makes 28 per tick.
            // Equality covers order as well as content.
            for (int i = 0; i < kScanners; i += 37)
            {
                const auto& ids = scanners[std::size_t(i)]->GetVariable<STDvector<uint32>>(NEWINTERACTORLIST);
                same = same && std::vector<uint32>(ids.begin(), ids.end()) == plain.found[std::size_t(i)];
            }
        }
        state.counters["setup_ms"] = setupSeconds * 1e3;
        state.counters["scan_ms_per_tick"] = scanSeconds * 1e3 / kTicks;
        state.counters["plain_ms_per_tick"] = plainSeconds * 1e3 / kTicks;
        // Only reported: a high ratio does not fail the run, differing lists do.
        state.counters["ratio"] = scanSeconds / plainSeconds;
        if (!same)
            state.SkipWithError("the plain lists differ from the scanners' own");
    }
    // The pointers held here go first, then the objects are removed while the partition and the
    // terrain still stand.
    scanners.clear();
    collision->ReleasePathEngine();
    manager->RemoveAllObjects(false);
    partition->Destroy();
    terrain->Destroy();
    DATA()->Destroy();
}
} // namespace

// A fixed count spares the library's trial runs, each of which would build the 661,490 objects
// again. The row's own time includes the moves and both sides, so the counters are the figures to
// read.
BENCHMARK(BM_ScanIncremental)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
