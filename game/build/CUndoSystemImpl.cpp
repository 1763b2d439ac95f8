/*
 * Keeps three stores: one open step that the Record calls fill, a deque of closed steps, and a
 * deque of inverse steps for Redo. BeginStep, the Record calls and EndStep run in that order, and
 * a Record call must come before the change it describes overwrites the grid. An undone step stays
 * at the back of the history, marked by a count, until the next closed step pushes it out. Undo
 * and Redo share the three Apply methods, which write to the object manager, the ground grid and
 * the economy. A flag set while objects are replayed makes the object Record calls refuse, so a
 * replay does not record itself.
 */
#include "game/build/CUndoSystemImpl.h"

#include <algorithm>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/terrain/GroundGrid.h"
#include "base/terrain/TerrainImpl.h"
#include "game/build/BuildHost.h"
#include "game/build/BuildShared.h"
#include "game/economy/EcoSimImpl.h"
#include "game/objects/AppGameObject.h"

CUndoSystemImpl* UNDOSYSTEM()
{
    return CUndoSystemImpl::Instance();
}

CUndoSystemImpl::~CUndoSystemImpl() = default;

void CUndoSystemImpl::Clear()
{
    // The recorded-height bits belong to the open step. Dropping the step without clearing them
    // would make the next one skip those cells as recorded already, and its Undo would leave them
    // changed.
    if (m_pOpenStep)
        CloseHeights(*m_pOpenStep);
    m_pOpenStep.reset();
    m_History.clear();
    m_RedoSteps.clear();
    m_iUndoneCount = 0;
}

bool CUndoSystemImpl::BeginStep()
{
    if (m_pOpenStep)
        return false;
    // The step last dropped from the history lends its lists' room to the new one: a held
    // brush's first step of a stroke then records its heights without an allocation.
    m_pOpenStep = m_pSpareStep ? std::move(m_pSpareStep) : std::make_unique<Step>();
    return true;
}

// With 5 closed steps of which 2 are undone, the 2 newest are popped, the new one becomes the
// fourth and the undone count is 0 again. Moving the open step into the history leaves the pointer
// null, which is what lets BeginStep open the next.
bool CUndoSystemImpl::EndStep()
{
    if (!m_pOpenStep || m_pOpenStep->IsEmpty())
        return false;
    CloseHeights(*m_pOpenStep);
    // A new action throws the undone steps away.
    for (; m_iUndoneCount > 0 && !m_History.empty(); --m_iUndoneCount)
        m_History.pop_back();
    m_iUndoneCount = 0;
    m_History.push_back(std::move(m_pOpenStep));
    // A call adds one step, so at most one is over the limit: the eleventh push sends the oldest
    // to the spare.
    if (static_cast<int32>(m_History.size()) > kMaxSteps)
    {
        m_pSpareStep = std::move(m_History.front());
        m_History.pop_front();
        m_pSpareStep->Clear();
    }
    // The redo steps were taken against a state that this action has now replaced.
    m_RedoSteps.clear();
    return true;
}

bool CUndoSystemImpl::RecordPlaced(GameObjectPtr object, bool charged)
{
    if (m_bReplaying || !m_pOpenStep || !object)
        return false;
    // Keeps the handle itself, not a copy: the copy for Redo is made by Undo, so it carries what
    // changed on the object in between.
    m_pOpenStep->objects.push_back({object, false, charged});
    return true;
}

bool CUndoSystemImpl::RecordRemoved(GameObjectPtr object, bool charged)
{
    if (m_bReplaying || !m_pOpenStep || !object)
        return false;
    m_pOpenStep->objects.push_back({GameObjectPtr(new GameObject(*object)), true, charged});
    return true;
}

bool CUndoSystemImpl::RecordGroundHeights(const STDvector<int32>& cells)
{
    return RecordHeights(cells, [](int32 cell) { return cell; });
}

bool CUndoSystemImpl::RecordVertexHeights(const STDvector<std::pair<int32, float>>& vertices)
{
    // Only the cell number of a pair is used. The float beside it is ignored, because the value
    // kept is the one the grid holds at this moment.
    return RecordHeights(vertices, [](const std::pair<int32, float>& pair) { return pair.first; });
}

template <typename List, typename CellOf> bool CUndoSystemImpl::RecordHeights(const List& cells, CellOf cellOf)
{
    // True means the list was taken in, not that something was added: cells recorded earlier in
    // the step or lying outside the grid add nothing.
    if (!m_pOpenStep || cells.empty() || !TerrainImpl::Exists())
        return false;
    const STDvector<float>& heights = TERRAINIMPL()->m_kGroundGrid.Heights().GetCells();
    STDvector<std::pair<int32, float>>& recorded = m_pOpenStep->heights;
    // A grid of another size (a terrain made while the step was open) is flagged afresh.
    if (m_HeightRecordedCells != heights.size())
    {
        m_HeightRecordedCells = heights.size();
        // Rounded up to whole words: 65 cells need (65 + 63) / 64 = 2 words.
        m_HeightRecorded.assign((heights.size() + 63) / 64, 0);
        // Cells the step already holds are flagged again, so their first value is not followed by
        // a later one.
        for (const auto& entry : recorded)
            if (entry.first >= 0 && static_cast<std::size_t>(entry.first) < heights.size())
                m_HeightRecorded[static_cast<std::size_t>(entry.first) / 64] |= uint64_t{1} << (entry.first % 64);
    }
    // Room grows by halves at least: a brush moving on adds a few cells a step.
    if (recorded.capacity() < recorded.size() + cells.size())
        recorded.reserve(std::max(recorded.size() + cells.size(), recorded.capacity() * 3 / 2));
    // The bits keep each cell's first record without a search or a sort per step; the step
    // sorts its cells once, when it closes. The lists' sizes and places are held in locals:
    // each append's store could have changed them for the compiler, which read them again.
    const std::size_t size = heights.size();
    const float* const values = heights.data();
    uint64_t* const bits = m_HeightRecorded.data();
    for (const auto& item : cells)
    {
        // A negative cell turns into a huge number here (-1 becomes 4294967295), so the one
        // comparison below rejects it along with cells past the end.
        const auto cell = static_cast<std::size_t>(static_cast<uint32>(cellOf(item)));
        if (cell >= size)
            continue;
        // Cell 130 is bit 2 of word 2.
        uint64_t& word = bits[cell / 64];
        const uint64_t bit = uint64_t{1} << (cell % 64);
        if (word & bit)
            continue;
        word |= bit;
        recorded.emplace_back(static_cast<int32>(cell), values[cell]);
    }
    return true;
}

void CUndoSystemImpl::CloseHeights(Step& step)
{
    STDvector<std::pair<int32, float>>& recorded = step.heights;
    // Clears only the bits this step set, so the cost follows the step's size and not the grid's.
    // The range check passes over entries recorded on a larger grid.
    for (const auto& entry : recorded)
        if (entry.first >= 0 && static_cast<std::size_t>(entry.first) < m_HeightRecordedCells)
            m_HeightRecorded[static_cast<std::size_t>(entry.first) / 64] &= ~(uint64_t{1} << (entry.first % 64));
    const auto byCell = [](const auto& a, const auto& b) { return a.first < b.first; };
    if (!std::is_sorted(recorded.begin(), recorded.end(), byCell))
        std::sort(recorded.begin(), recorded.end(), byCell);
}

bool CUndoSystemImpl::RecordGroundSurfaces(const std::map<int32, SurfaceEntry>& entries)
{
    if (!m_pOpenStep || entries.empty())
        return false;
    // Inserting into a map leaves existing keys alone, so a cell recorded twice in one step keeps
    // its first surface.
    m_pOpenStep->surfaces.insert(entries.begin(), entries.end());
    return true;
}

bool CUndoSystemImpl::Undo()
{
    const int32 count = static_cast<int32>(m_History.size());
    if (count == 0 || m_iUndoneCount >= count)
        return false;
    // The newest step not yet undone: with 5 steps and 2 undone the index is 5 - 1 - 2 = 2.
    const Step& step = *m_History[static_cast<std::size_t>(count - 1 - m_iUndoneCount)];
    auto inverse = std::make_unique<Step>();
    ApplyObjects(step, inverse.get(), 1);
    if (!step.heights.empty())
        ApplyHeights(step, inverse.get());
    if (!step.surfaces.empty())
        ApplySurfaces(step, inverse.get());
    m_RedoSteps.push_back(std::move(inverse));
    ++m_iUndoneCount;
    return true;
}

bool CUndoSystemImpl::Redo()
{
    if (m_RedoSteps.empty())
        return false;
    // The reference points into the deque, so the step may be popped only after the three Apply
    // calls. No inverse is built: the original step is still in the history, and lowering the
    // undone count makes it the next to undo.
    const Step& step = *m_RedoSteps.back();
    ApplyObjects(step, nullptr, 0);
    if (!step.heights.empty())
        ApplyHeights(step, nullptr);
    if (!step.surfaces.empty())
        ApplySurfaces(step, nullptr);
    m_RedoSteps.pop_back();
    --m_iUndoneCount;
    return true;
}

// Two passes. The first brings removed objects back and fills the inverse; the second destroys the
// placed ones and restores links. Both walk backwards, so a step with A then B gives an inverse
// with B then A, and Redo, walking that backwards, handles A first again.
void CUndoSystemImpl::ApplyObjects(const Step& step, Step* inverse, int32 mode)
{
    m_bReplaying = true;
    GameObjectManager* manager = GameObjectManager::GetInstance();
    for (auto entry = step.objects.rbegin(); entry != step.objects.rend(); ++entry)
    {
        const GameObjectPtr& object = entry->object;
        if (!entry->removed)
        {
            // Copied now, while the placed object still exists: the second pass destroys it.
            if (inverse)
                inverse->objects.push_back({GameObjectPtr(new GameObject(*object)), true, entry->charged});
            continue;
        }
        if (inverse)
            inverse->objects.push_back({object, false, entry->charged});
        manager->AddObject(object);
        // The kept object still carries the cell it was in when it went; that is dropped before it
        // is activated again.
        if (object->HasVariable<int32, VAR_INT>(CELL))
            object->GetVariable<int32, VAR_INT>(CELL) = -1;
        AppGameObject::Activate(object, true);
        if (entry->charged && EcoSimImpl::Exists())
            ECOSIM()->TradeObject(object, BuildEconomyCategory(object), true, mode != 0);
    }
    // Links need both ends back, so they wait for the first pass to end.
    ObjectLinkManager* links = ObjectLinkManager::GetInstance();
    for (auto entry = step.objects.rbegin(); entry != step.objects.rend(); ++entry)
    {
        const GameObjectPtr& object = entry->object;
        if (!entry->removed)
        {
            AppGameObject::DestroyObject(object->GetId(), entry->charged, mode);
            continue;
        }
        if (!object->HasVariable<STDvector<uint32>>(LINKEDOBJECTS))
            continue;
        // A copy of the list, so that the loop does not depend on what AddLink does to the
        // object's own list.
        const STDvector<uint32> linked = object->GetVariable<STDvector<uint32>>(LINKEDOBJECTS);
        for (const uint32 id : linked)
        {
            links->AddLink(id, object->GetId());
            links->AddLink(object->GetId(), id);
        }
    }
    m_bReplaying = false;
}

void CUndoSystemImpl::ApplyHeights(const Step& step, Step* inverse)
{
    if (!TerrainImpl::Exists())
        return;
    TerrainImpl* terrain = TERRAINIMPL();
    STDvector<float>& heights = terrain->m_kGroundGrid.Heights().GetCells();
    CellSet refresh;
    for (const auto& [cell, height] : step.heights)
    {
        if (cell < 0 || static_cast<std::size_t>(cell) >= heights.size())
            continue;
        // The present value is saved before it is overwritten. Cells come in ascending order from
        // a closed step, so the inverse is in order too and needs no sort.
        if (inverse)
            inverse->heights.emplace_back(cell, heights[static_cast<std::size_t>(cell)]);
        heights[static_cast<std::size_t>(cell)] = height;
        AddCellAndNeighbours(cell, terrain->GetSize(), refresh);
    }
    if (!refresh.empty())
        BuildHost::Get()->RefreshTerrainCells({GroundGrid::kHeightsChanged, true, true}, refresh);
}

void CUndoSystemImpl::ApplySurfaces(const Step& step, Step* inverse)
{
    if (!TerrainImpl::Exists())
        return;
    TerrainImpl* terrain = TERRAINIMPL();
    STDvector<SurfaceData>& surfaces = terrain->m_kGroundGrid.Surfaces().GetCells();
    CellSet refresh;
    for (const auto& [cell, entry] : step.surfaces)
    {
        // A blocked account ends the walk here; cells changed before that are still refreshed
        // below.
        if (EcoSimImpl::Exists() && ECOSIM()->IsAccountBlocked("construction"))
            break;
        if (cell < 0 || static_cast<std::size_t>(cell) >= surfaces.size())
            continue;
        SurfaceData& surface = surfaces[static_cast<std::size_t>(cell)];
        if (inverse)
            inverse->surfaces.emplace(
                cell, SurfaceEntry{static_cast<int32>(surface.m_uBaseSurface), surface.m_fSnow, entry.cost, false});
        // An entry with changed set passes false here when undone. Its inverse is stored with
        // changed false, so the redo passes true for the same cost.
        if (EcoSimImpl::Exists())
            ECOSIM()->Transaction("ground", entry.cost, 1.0f, !entry.changed, true);
        surface.m_uBaseSurface = static_cast<uint32>(entry.type);
        surface.m_fSnow = entry.weight;
        AddCellAndNeighbours(cell, terrain->GetSize(), refresh);
    }
    if (refresh.empty())
        return;
    BuildHost* host = BuildHost::Get();
    host->RefreshTerrainCells({kBuildOverlayRefresh, true, false}, refresh);
    host->RefreshTerrainCells({GroundGrid::kSurfacesChanged, false, true}, refresh);
}
