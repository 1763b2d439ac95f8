#include "game/build/BuildShared.h"

#include <algorithm>

#include "base/ai/CollisionSystemImpl.h"
#include "base/application/Application.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectHost.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/application/input/EventSystem.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/MathFunctions.h"

GameObjectPtr BuildFind(uint32 id)
{
    GameObjectPtr object;
    if (id && GameObjectManager::Exists())
        GameObjectManager::GetInstance()->GetObject(id, &object);
    return object;
}

uint32 BuildPickedUnderMouse()
{
    if (!GraphicSystemImpl::Exists() || !EventSystem::Exists())
        return 0;
    int32 x = 0, y = 0;
    EVENTSYSTEM()->GetMousePosition(x, y);
    return GRAPHICSYSTEM()->PickObject(x, y);
}

const char* BuildEconomyCategory(const GameObjectPtr& object)
{
    if (object->GetBoolVariable(PLANT))
        return "plant";
    return object->GetBoolVariable(ANIMAL) ? "animal" : "construction";
}

bool BuildMouseGroundPoint(NiPoint3& point, float heightOffset)
{
    if (!GraphicSystemImpl::Exists())
        return false;
    GraphicSystemImpl* graphics = GRAPHICSYSTEM();
    const bool camera = CameraSystemImpl::Exists() && CAMERASYSTEM()->GetMasterCamera();
    // Under a camera lower than the hanging object the lowered ray meets no ground: the object
    // stands on the ground under the pointer instead.
    if (camera)
        return graphics->GetGroundPointUnderMouse(point, heightOffset) ||
               (heightOffset != 0.0f && graphics->GetGroundPointUnderMouse(point, 0.0f));
    point = graphics->m_kMouseGroundPoint;
    return graphics->m_bMouseGroundPointValid;
}

float BuildGripOffset(const GameObjectPtr& object)
{
    if (!object)
        return 0.0f;
    if (object->HasVariable<float>(GRIPHEIGHT))
        return -object->GetVariable<float>(GRIPHEIGHT);
    if (object->HasVariable<NiPoint3>(DIMENSION))
        return -2.0f * object->GetVariable<NiPoint3>(DIMENSION).z;
    return 0.0f;
}

bool BuildEditorOpen()
{
    auto* application = dynamic_cast<Application*>(GetBaseApplication());
    return application && application->IsDialogActive();
}

STDvector<uint32> BuildChildIds(const GameObject& object)
{
    STDvector<uint32> ids;
    for (const HashKey list : {CHILDIDLIST, LIMBIDLIST, LAYERIDLIST})
        if (object.HasVariable<STDvector<uint32>>(list))
            for (const uint32 id : const_cast<GameObject&>(object).GetVariable<STDvector<uint32>>(list))
                ids.push_back(id);
    return ids;
}

namespace
{
// The rows of an n-wide grid's cells through a 64-bit reciprocal, exact for every 32-bit cell
// and width: a division per cell was a tenth of a brush step.
class BuildGridRows
{
public:
    explicit BuildGridRows(int32 n)
        : m_width(n), m_reciprocal(n > 1 ? ~uint64_t{0} / static_cast<uint32_t>(n) + 1 : 0)
    {
    }
    int32 Row(int32 cell) const
    {
        if (m_width <= 1)
            return cell;
        const unsigned __int128 product = static_cast<unsigned __int128>(m_reciprocal) * static_cast<uint32_t>(cell);
        return static_cast<int32>(product >> 64);
    }

private:
    int32 m_width;
    uint64_t m_reciprocal;
};

struct BuildCellBox
{
    int32 left = 0, right = -1, top = 0, bottom = -1;
    std::size_t Width() const { return static_cast<std::size_t>(right - left + 1); }
    std::size_t Height() const { return static_cast<std::size_t>(bottom - top + 1); }
};

// The bounding box of the cells of an n x n grid (cell(item) gives an item's cell); false
// for an empty list or a cell outside the grid.
template <typename List, typename CellOf>
bool BuildBoxOf(const List& list, CellOf cell, int32 n, const BuildGridRows& rows, BuildCellBox& box)
{
    const int64_t count = static_cast<int64_t>(n) * n;
    box = BuildCellBox{n, -1, n, -1};
    for (const auto& item : list)
    {
        const int32 index = cell(item);
        if (index < 0 || index >= count)
            return false;
        const int32 y = rows.Row(index), x = index - y * n;
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
        box.top = std::min(box.top, y);
        box.bottom = std::max(box.bottom, y);
    }
    return box.right >= 0;
}

// Flags over a box are read row by row when the box is not much larger than the cells in it:
// that gives them in ascending order without a sort, for about the cost of marking them.
bool BuildBoxIsDense(std::size_t area, std::size_t cells)
{
    return area <= 16 * cells + 64;
}
} // namespace

namespace
{
// Cells listed column by column, each column one unbroken run of rows and the columns side by
// side, as a round brush's free vertices come from the selection: the neighbourhood is then one
// span of rows in each column, read off row by row without marking a cell, into the scratch's
// first found cells. False for cells not listed so (or outside the grid).
bool FindColumnRunNeighbours(const STDvector<int32>& cells, int32 n, const BuildGridRows& rows,
                             NeighbourScratch& scratch)
{
    const int64_t count = static_cast<int64_t>(n) * n;
    STDvector<int32>& spans = scratch.spans;
    spans.clear();
    int32 previous = cells.front();
    if (previous < 0 || previous >= count)
        return false;
    const int32 top = rows.Row(previous), left = previous - top * n;
    int32 start = top, length = 1;
    for (std::size_t i = 1; i < cells.size(); ++i)
    {
        const int32 cell = cells[i];
        if (cell < 0 || cell >= count)
            return false;
        if (cell == previous + n)
        {
            ++length;
            previous = cell;
            continue;
        }
        const int32 y = rows.Row(cell);
        const int32 column = left + static_cast<int32>(spans.size() / 2);
        if (cell - y * n != column + 1)
            return false;
        spans.push_back(start);
        spans.push_back(start + length - 1);
        start = y;
        length = 1;
        previous = cell;
    }
    spans.push_back(start);
    spans.push_back(start + length - 1);
    // Each column's span grown by a row each way; neighbouring columns' spans must meet, so that
    // every column's union of three is one span.
    const int32 columns = static_cast<int32>(spans.size() / 2);
    int32 lowest = n, highest = -1;
    for (int32 k = 0; k < columns; ++k)
    {
        const int32 a = spans[static_cast<std::size_t>(2 * k)], b = spans[static_cast<std::size_t>(2 * k + 1)];
        if (k + 1 < columns && (spans[static_cast<std::size_t>(2 * k + 2)] > b + 3 ||
                                a > spans[static_cast<std::size_t>(2 * k + 3)] + 3))
            return false;
        lowest = std::min(lowest, a);
        highest = std::max(highest, b);
    }
    // The span of each column of the neighbourhood, left - 1 to left + columns.
    const std::size_t first = spans.size();
    for (int32 k = -1; k <= columns; ++k)
    {
        int32 from = n, to = -1;
        for (int32 j = std::max(k - 1, 0); j <= std::min(k + 1, columns - 1); ++j)
        {
            from = std::min(from, spans[static_cast<std::size_t>(2 * j)] - 1);
            to = std::max(to, spans[static_cast<std::size_t>(2 * j + 1)] + 1);
        }
        spans.push_back(from);
        spans.push_back(to);
    }
    const int32 x0 = std::max(left - 1, 0), x1 = std::min(left + columns, n - 1);
    const int32 y0 = std::max(lowest - 1, 0), y1 = std::min(highest + 1, n - 1);
    const std::size_t area = static_cast<std::size_t>(x1 - x0 + 1) * static_cast<std::size_t>(y1 - y0 + 1);
    if (scratch.cells.size() < area)
        scratch.cells.resize(area);
    int32* const found = scratch.cells.data();
    const int32* const span = spans.data() + first + 2 * static_cast<std::size_t>(x0 - (left - 1));
    // Spans whose tops fall and then rise and whose bottoms rise and then fall (a round brush's)
    // hold one run of columns in every row: each row is then its first and last column.
    const int32 width = x1 - x0 + 1;
    bool rising = false, falling = false, convex = true;
    for (int32 k = 1; k < width && convex; ++k)
    {
        const int32* at = span + 2 * static_cast<std::size_t>(k);
        rising = rising || at[0] > at[-2];
        falling = falling || at[1] < at[-1];
        convex = !(rising && at[0] < at[-2]) && !(falling && at[1] > at[-1]);
    }
    std::size_t taken = 0;
    const auto holds = [span, x0](int32 x, int32 y) {
        const int32* at = span + 2 * static_cast<std::size_t>(x - x0);
        return at[0] <= y && y <= at[1];
    };
    for (int32 y = y0; y <= y1; ++y)
    {
        if (convex)
        {
            int32 from = x0, to = x1;
            while (from <= to && !holds(from, y))
                ++from;
            while (to >= from && !holds(to, y))
                --to;
            for (int32 x = from; x <= to; ++x)
                found[taken++] = y * n + x;
            continue;
        }
        for (int32 x = x0; x <= x1; ++x)
        {
            found[taken] = y * n + x;
            taken += holds(x, y) ? 1 : 0;
        }
    }
    scratch.found = taken;
    return true;
}

// The neighbourhood of cells inside an n x n grid, ascending, into the scratch's first found
// cells; false for a cell outside the grid.
bool FindNeighbours(const STDvector<int32>& cells, int32 n, NeighbourScratch& scratch)
{
    const BuildGridRows rows(n);
    if (FindColumnRunNeighbours(cells, n, rows, scratch))
        return true;
    BuildCellBox box;
    if (!BuildBoxOf(cells, [](int32 cell) { return cell; }, n, rows, box))
        return false;
    // The flags' box has a margin of one column on each side and two rows above and below, so
    // that a cell's neighbours never need clipping there: the read-off keeps to the grid.
    const std::size_t width = box.Width() + 2;
    const std::size_t area = width * (box.Height() + 4);
    if (BuildBoxIsDense(area, cells.size()))
    {
        if (scratch.seen.size() < area)
            scratch.seen.resize(area, 0);
        uint8* const flags = scratch.seen.data();
        // Each cell marks itself and its row neighbours; a cell is in the result when the row
        // above, its own or the row below holds a mark in its column.
        for (const int32 cell : cells)
        {
            const int32 y = rows.Row(cell), x = cell - y * n;
            uint8* at = flags + static_cast<std::size_t>(y - box.top + 2) * width + static_cast<std::size_t>(x - box.left);
            at[0] = at[1] = at[2] = 1;
        }
        const int32 x0 = std::max(box.left - 1, 0), x1 = std::min(box.right + 1, n - 1);
        const int32 y0 = std::max(box.top - 1, 0), y1 = std::min(box.bottom + 1, n - 1);
        // Every cell of the box is written and the count moves on past those marked: no branch
        // per cell, whose outcome the brush's round edge makes hard to guess.
        if (scratch.cells.size() < area)
            scratch.cells.resize(area);
        int32* const found = scratch.cells.data();
        std::size_t count = 0;
        for (int32 y = y0; y <= y1; ++y)
        {
            const uint8* row = flags + static_cast<std::size_t>(y - box.top + 2) * width;
            const uint8* above = row - width;
            const uint8* below = row + width;
            for (int32 x = x0; x <= x1; ++x)
            {
                const std::size_t column = static_cast<std::size_t>(x - box.left + 1);
                found[count] = y * n + x;
                count += (above[column] | row[column] | below[column]) != 0;
            }
        }
        std::fill_n(scratch.seen.begin(), area, uint8{0});
        scratch.found = count;
    }
    else
    {
        scratch.cells.clear();
        for (const int32 cell : cells)
        {
            const int32 y = rows.Row(cell), x = cell - y * n;
            for (int32 row = std::max(y - 1, 0); row <= std::min(y + 1, n - 1); ++row)
                for (int32 column = std::max(x - 1, 0); column <= std::min(x + 1, n - 1); ++column)
                    scratch.cells.push_back(row * n + column);
        }
        std::sort(scratch.cells.begin(), scratch.cells.end());
        scratch.cells.erase(std::unique(scratch.cells.begin(), scratch.cells.end()), scratch.cells.end());
        scratch.found = scratch.cells.size();
    }
    return true;
}
} // namespace

void AddCellsAndNeighbours(const STDvector<int32>& cells, int32 n, NeighbourScratch& scratch, CellSet& out)
{
    if (n <= 0 || cells.empty())
        return;
    // A held brush changes the same vertices step after step: their neighbourhood is kept from
    // the call before rather than read off again.
    if (scratch.keptGrid != n || scratch.kept != cells)
    {
        scratch.keptGrid = 0;
        if (!FindNeighbours(cells, n, scratch))
        {
            // A cell outside the grid: the one-cell rule decides what it adds.
            for (const int32 cell : cells)
                AddCellAndNeighbours(cell, n, out);
            return;
        }
        scratch.kept.assign(cells.begin(), cells.end());
        scratch.keptGrid = n;
    }
    out.insert_ascending(scratch.cells.data(), scratch.cells.data() + scratch.found);
}

void AscendingCells(const STDvector<std::pair<int32, float>>& pairs, int32 n, NeighbourScratch& scratch,
                    STDvector<int32>& out)
{
    out.clear();
    const BuildGridRows rows(n);
    BuildCellBox box;
    const auto cellOf = [](const std::pair<int32, float>& pair) { return pair.first; };
    if (n > 0 && BuildBoxOf(pairs, cellOf, n, rows, box) &&
        BuildBoxIsDense(box.Width() * box.Height(), pairs.size()))
    {
        const std::size_t width = box.Width(), area = width * box.Height();
        if (scratch.seen.size() < area)
            scratch.seen.resize(area, 0);
        uint8* const flags = scratch.seen.data();
        for (const auto& pair : pairs)
        {
            const int32 y = rows.Row(pair.first), x = pair.first - y * n;
            flags[static_cast<std::size_t>(y - box.top) * width + static_cast<std::size_t>(x - box.left)] = 1;
        }
        for (int32 y = box.top; y <= box.bottom; ++y)
        {
            uint8* row = flags + static_cast<std::size_t>(y - box.top) * width;
            for (std::size_t x = 0; x < width; ++x)
                if (row[x])
                    out.push_back(y * n + box.left + static_cast<int32>(x));
        }
        std::fill_n(scratch.seen.begin(), area, uint8{0});
        return;
    }
    for (const auto& pair : pairs)
        out.push_back(pair.first);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

void AddCellAndNeighbours(int32 cell, int32 n, CellSet& out)
{
    if (n <= 0)
        return;
    const int32 x = cell % n, y = cell / n;
    for (int32 dy = -1; dy <= 1; ++dy)
        for (int32 dx = -1; dx <= 1; ++dx)
            if (x + dx >= 0 && x + dx < n && y + dy >= 0 && y + dy < n)
                out.insert((y + dy) * n + x + dx);
}

bool IsBuildPathTool(const WString& tool)
{
    for (const char16_t* name : {u"waytool", u"fencetool", u"bridgetool", u"catwalktool", u"railtool",
                                 u"bridgewaytool"})
        if (tool == name)
            return true;
    return false;
}

bool BuildMove(const GameObjectPtr& object, const NiPoint3& point, bool renewBound)
{
    if (CollisionSystemImpl::Exists())
        return COLLISIONSYSTEM()->MoveObjectTo(object, point, renewBound);
    object->GetVariable<NiPoint3>(TRANSLATION) = point;
    return true;
}

void BuildTurn(const GameObjectPtr& object, float heading)
{
    if (CollisionSystemImpl::Exists())
    {
        COLLISIONSYSTEM()->SetObjectRotation(object, heading);
        return;
    }
    WrapAngle(heading);
    object->GetVariable<NiPoint3>(ROTATION).z = heading;
}

void BuildTakeOutOfScene(const GameObject& object)
{
    STDvector<uint32> ids = BuildChildIds(object);
    ids.insert(ids.begin(), object.GetId());
    for (const uint32 id : ids)
    {
        if (CollisionSystemImpl::Exists())
            COLLISIONSYSTEM()->RemoveObject(id);
        if (GraphicSystemImpl::Exists())
            GRAPHICSYSTEM()->RemoveObject(id);
    }
}

GameObjectPtr BuildCreate(const WString& name, const WString& folder, const char16_t* source)
{
    GameObjectPtr object;
    if (GameObjectHost::Get()->HasDataEntry(name, folder))
        GameObjectManager::GetInstance()->CreateObject(&object, name, folder, 0);
    if (!object)
        ErrorAt(source, __LINE__)->DebugFormat(u"# in # not found", name, folder);
    return object;
}
