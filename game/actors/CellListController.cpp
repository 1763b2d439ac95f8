/*
 * Keeps ranked lists of ground cells in an object's own variables, where a cursor divides each
 * list into a rated front and a rest still to be rated. An update files new cells, prunes the
 * lists on every tenth turn and then rates entries at the cursor, and SortInAndAdvance puts each
 * rated entry in its place. Most lists go through EvaluateAtCursor, which tests paths under a
 * budget; rock sides and lawn are scored by distance alone. Ratings call out to the actor
 * controller, which may change the object's variables, so pointers into the lists have to be
 * fetched again afterwards.
 */
#include "game/actors/CellListController.h"

#include <algorithm>
#include <utility>

#include "base/ai/AISystemImpl.h"
#include "base/ai/AITime.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/MathFunctions.h"
#include "game/actors/ActorController.h"
#include "game/actors/ListRechecks.h"
#include "game/objects/FindVariable.h"

namespace
{
// The use code for standing on a cell without a need. It must not be 0, because a code of 0 means
// that the cell cannot serve.
constexpr AnimCode kCellListStand = static_cast<AnimCode>(110);
// Path length at which a cell's value has fallen to nothing; longer paths are cut to it.
constexpr float kCellListFarPath = 3000.0f;

// One list's variables; null cells when the object lacks any of the three. Values that do not
// match the cells in length are padded or cut, so that no index runs past either.
struct CellListView
{
    STDvector<int32>* cells = nullptr;
    STDvector<float>* values = nullptr;
    uint32* cursor = nullptr;
};

// Either all three pointers are set or none is, so callers test cells alone. They point at the
// vectors inside the object: erasing entries leaves them usable, but a call that may remove or
// replace the variables does not.
CellListView FindCellListView(GameObject& object, const CellListController::CellList& list)
{
    CellListView view;
    view.cells = CellListController::FindCells(object, list.cells);
    view.values = FindVariable<STDvector<float>>(object, list.values);
    view.cursor = FindVariable<uint32>(object, list.cursor);
    if (!view.cells || !view.values || !view.cursor)
        return CellListView();
    if (view.values->size() != view.cells->size())
        view.values->resize(view.cells->size(), 0.0f);
    return view;
}

// The presence of the need variable decides, not its value; a need standing at 0 still counts.
bool CellListHasNeed(const GameObject& object, NeedCode need)
{
    return FindVariable<float>(object, NeedCodes::GetKey(NeedCodes::kKeyNeed, need)) != nullptr;
}

bool CellListFlag(const GameObject& object, HashKey key)
{
    const bool* flag = FindVariable<bool>(object, key);
    return flag && *flag;
}

bool CellListIsVisitorOrPassenger(const GameObject& object)
{
    return CellListFlag(object, VISITOR) || CellListFlag(object, PASSENGER);
}

// The actor controller the object is attached to, found once per step rather than once per
// rating.
ActorController* CellListRater(const GameObjectPtr& object)
{
    // Without a controller, CellListRate returns code 0 for real needs. New cells are then not
    // filed under those needs, and EvaluateAtCursor removes the entries it reaches.
    if (!object || object->m_sActorControllerName.empty() || !AISystemImpl::Exists())
        return nullptr;
    return AISYSTEM()->FindControllerAs<ActorController>(object->m_sActorControllerName);
}

AnimCode CellListRate(ActorController* rater, const GameObjectPtr& object, const GameObjectPtr& cellObject,
                      NeedCode need, float& value)
{
    value = 0.0f;
    // Need 0 is answered without the controller, so way sides can be rated for objects that have
    // none.
    if (need == 0)
    {
        value = 1.0f;
        return kCellListStand;
    }
    return rater ? rater->EvaluateNeedObject(object, cellObject, need, value) : static_cast<AnimCode>(0);
}


// The entry moves forward past every entry it rates at least as high as, then the cursor on.
void SortInAndAdvance(const CellListView& view, std::size_t index, float value)
{
    (*view.values)[index] = value;
    // Equal values also swap, so the newer entry ends up in front of older ones with the same
    // value. With values 0.9, 0.5, 0.5 and a new 0.5 at index 3, the entry stops at index 1,
    // behind the 0.9.
    while (index > 0 && value >= (*view.values)[index - 1])
    {
        std::swap((*view.cells)[index], (*view.cells)[index - 1]);
        std::swap((*view.values)[index], (*view.values)[index - 1]);
        --index;
    }
    // The entry now lies somewhere in the front part, which has grown by one, so the cursor points
    // at the next unrated entry.
    ++*view.cursor;
}

// The path query limit of the collision world for the span of one rating step: the limit the
// path queries count down from, as the interactor lists and the command bounds set it.
class CellListQueryLimit
{
public:
    // Saves the limit before replacing it; the destructor puts it back on every way out of the
    // step, including the early returns that remove a cell.
    CellListQueryLimit(CollisionSystemImpl& world, int32 limit) : m_World(world), m_iSaved(world.m_iSettingB)
    {
        world.SetQueryLimit(limit);
    }
    ~CellListQueryLimit() { m_World.SetQueryLimit(m_iSaved); }
    // Not copyable, since a copy's destructor would restore the limit a second time, possibly in
    // the middle of a step.
    CellListQueryLimit(const CellListQueryLimit&) = delete;
    CellListQueryLimit& operator=(const CellListQueryLimit&) = delete;

private:
    CollisionSystemImpl& m_World;
    int32 m_iSaved;
};
} // namespace

const CellListController::CellList CellListController::kRockSide = {LISTROCKSIDE, LISTROCKSIDEVALUE, LISTROCKSIDEPOS,
                                                                    CollisionSystemImpl::kRockSide};
const CellListController::CellList CellListController::kWaterSide = {LISTWATERSIDE, LISTWATERSIDEVALUE,
                                                                     LISTWATERSIDEPOS, CollisionSystemImpl::kWaterSide};
const CellListController::CellList CellListController::kWaySide = {LISTWAYSIDE, LISTWAYSIDEVALUE, LISTWAYSIDEPOS,
                                                                   CollisionSystemImpl::kWaySide};
const CellListController::CellList CellListController::kSwimWater = {LISTSWIMWATER, LISTSWIMWATERVALUE,
                                                                     LISTSWIMWATERPOS, CollisionSystemImpl::kWater};
const CellListController::CellList CellListController::kMud = {LISTMUD, LISTMUDVALUE, LISTMUDPOS,
                                                               CollisionSystemImpl::kMud};
const CellListController::CellList CellListController::kLawn = {LISTLAWN, LISTLAWNVALUE, LISTLAWNPOS,
                                                                CollisionSystemImpl::kLawn};
// Shares its cell kind with kLawn, so one cell can stand in both lists. They differ in need and
// rating: work cells are rated by the actor controller and by path, lawn by distance.
const CellListController::CellList CellListController::kWorkCell = {LISTWORKCELL, LISTWORKCELLVALUE,
                                                                    LISTWORKCELLPOS, CollisionSystemImpl::kLawn};

namespace
{
// Where a new cell is filed, in this order, and for which need; need 0: for visitors and
// passengers, unrated.
struct CellListFiling
{
    const CellListController::CellList* list;
    int32 need;
};
// IntegrateNewCells tries every row for each cell, so a cell can be filed in several lists. The
// need numbers have to match those that the switch in OnUpdate rates for the same list.
const CellListFiling kCellListFilings[] = {
    {&CellListController::kRockSide, 2}, {&CellListController::kWaterSide, 16}, {&CellListController::kWaySide, 0},
    {&CellListController::kSwimWater, 6}, {&CellListController::kMud, 14},     {&CellListController::kLawn, 17},
    {&CellListController::kWorkCell, 53},
};
} // namespace

STDvector<int32>* CellListController::FindCells(GameObject& object, HashKey list)
{
    return FindVariable<STDvector<int32>, kCellsKind>(object, list);
}

const STDvector<int32>* CellListController::FindCells(const GameObject& object, HashKey list)
{
    return FindVariable<STDvector<int32>, kCellsKind>(object, list);
}

bool CellListController::Initialize()
{
    // IsWithinMaxRange tests against this range, and cells that fail the test are removed, so it
    // has to be read before the first update.
    m_Range.Read(m_Parameters);
    return true;
}

void CellListController::RestartCursor(GameObjectPtr object, HashKey listKey, HashKey cursorKey)
{
    if (!object)
        return;
    uint32* cursor = FindVariable<uint32>(*object, cursorKey);
    if (!cursor)
        return;
    const STDvector<int32>* cells = FindCells(*object, listKey);
    // A cursor still inside the list is left alone, so a pass under way is not cut short: with 5
    // cells, a cursor of 3 stays and one of 5 returns to 0.
    if (*cursor >= (cells ? cells->size() : 0u))
        *cursor = 0;
}

bool CellListController::IsWithinMaxRange(GameObjectPtr object, GameObjectPtr other) const
{
    if (!object || !other)
        return false;
    return IsWithinMaxRangeOf(object->GetPosition(), *other);
}

bool CellListController::IsWithinMaxRangeOf(const cPosition& own, const GameObject& other) const
{
    // An object without a POSITION counts as out of range, which makes the callers drop its cell.
    const cPosition* theirs = FindVariable<cPosition>(other, POSITION);
    return theirs && m_Range.Contains(own, *theirs);
}

void CellListController::OnUpdate(GameObjectPtr object)
{
    if (!object || CellListFlag(*object, COLLIDING))
        return;
    IntegrateNewCells(object);

    // Path queries of this update stay within the object's influence square.
    CollisionSystemImpl* world = COLLISIONSYSTEM();
    const float radius = object->GetInfluenceRadius();
    // Stays in force until UnboundQueries at the end of this method; a return added in between
    // would leave the bound set for later queries.
    world->BoundQueries(static_cast<int32>(radius), object->GetPosition());

    // Each object refreshes once in ten of its updates, spread over the objects by id.
    const int32 interval = m_iInterval > 0 ? m_iInterval : 1;
    const int32 turn = AITime::Exists() ? AITIME()->GetCount32() / interval : 0;
    // With an interval of 200 and a count of 12600 the turn is 63, so objects whose id ends in 3
    // refresh. The cast keeps the remainder from going negative. Without AITime the turn is 0, and
    // ids ending in 0 refresh at each update.
    if (static_cast<uint32>(turn) % 10u == object->GetId() % 10u)
        for (const CellList* list : {&kRockSide, &kWaterSide, &kSwimWater, &kMud, &kLawn, &kWaySide, &kWorkCell})
            RefreshCellList(object, *list);

    // Remembers, per list and need, how much of the rated front has been re-checked in this
    // update, so that repeated steps do not test the same entries again.
    ListRechecks rechecked;
    const auto evaluate = [&](const CellList& list, NeedCode need, bool byNeed, int32 budget)
    { EvaluateAtCursor(object, list, need, byNeed, budget, rechecked.For(list.cells, need)); };

    if (const STDvector<NeedCode>* needs = FindVariable<STDvector<NeedCode>>(*object, NEEDLIST))
    {
        int32 budget = CellListFlag(*object, STAFF) ? 10 : 5;
        int32 rounds = 1;
        const bool* gravity = FindVariable<bool>(*object, GRAVITYMODE);
        // Only a GRAVITYMODE that is present and false doubles the rounds and lifts the budget to
        // 10; an object without the variable gets a single round.
        if (gravity && !*gravity)
        {
            rounds = 2;
            budget = 10;
        }
        // A copy: a rating may call out to the actor controller, which may change the needs.
        const STDvector<NeedCode> needList = *needs;
        for (const NeedCode need : needList)
        {
            if (need == 0 || !NeedCodes::IsListNeed(need))
                continue;
            for (int32 round = 0; round < rounds; ++round)
            {
                const auto byNeed = [&](const CellList& list, NeedCode rated, int32 steps)
                {
                    // The flag is cleared before each list and ends the loop once a path query has
                    // run. Steps that need no query, such as removing a cell or passing one
                    // outside the influence, let the loop go on, up to the given number of steps.
                    world->ClearPathQueryRan();
                    for (int32 step = 0; step < steps && !world->m_bPathQueryRan; ++step)
                        evaluate(list, rated, true, budget);
                };
                switch (static_cast<int32>(need))
                {
                case 53: byNeed(kWorkCell, need, 15); break;
                case 6:
                // Need 38 is rated as need 6, the need under which water cells are filed.
                case 38: byNeed(kSwimWater, static_cast<NeedCode>(6), 5); break;
                case 14: byNeed(kMud, need, 5); break;
                case 16: byNeed(kWaterSide, need, 5); break;
                case 2:
                    // Distance ratings do not watch the path query flag, so the number of steps
                    // alone limits the work here and for lawn. Rock sides count up to half the
                    // influence radius, lawn up to the whole of it.
                    for (int32 step = 0; step < 5; ++step)
                        EvaluateNextCellByDistance(object, kRockSide, radius * 0.5f);
                    break;
                case 17:
                    for (int32 step = 0; step < 15; ++step)
                        EvaluateNextCellByDistance(object, kLawn, radius);
                    break;
                default: break;
                }
            }
        }
    }

    if (CellListIsVisitorOrPassenger(*object))
    {
        world->ClearPathQueryRan();
        // Way sides are rated without a need and with a budget of 1, again only until a path query
        // has run.
        for (int32 step = 0; step < 5 && !world->m_bPathQueryRan; ++step)
            evaluate(kWaySide, static_cast<NeedCode>(0), false, 1);
    }
    world->UnboundQueries();
}

void CellListController::IntegrateNewCells(GameObjectPtr object)
{
    STDvector<int32>* fresh = FindVariable<STDvector<int32>, VAR_INT_VECTOR>(*object, NEWCELLLIST);
    if (!fresh)
        return;
    CollisionSystemImpl* world = COLLISIONSYSTEM();
    ActorController* rater = CellListRater(object);
    const auto fileRated = [&](GameObjectPtr env, const CellList& list, NeedCode need, int32 cell)
    {
        float value = 0.0f;
        // The code decides whether a cell is filed, not the value: a cell that fits but offers 0
        // at the moment still enters the list.
        if (CellListRate(rater, object, env, need, value) != 0)
            AddCell(object, env, list, cell, value);
    };
    while (!fresh->empty())
    {
        // Taken off the list before any rating, so the cell is not handled twice if a call out
        // changes the list. Cells that no row accepts are thus discarded.
        const int32 cell = fresh->back();
        fresh->pop_back();
        // The cell objects are one shared object per kind, moved onto the cell each time.
        for (const CellListFiling& row : kCellListFilings)
        {
            const bool wanted = row.need == 0 ? CellListIsVisitorOrPassenger(*object)
                                              : CellListHasNeed(*object, static_cast<NeedCode>(row.need));
            GameObjectPtr env = wanted ? world->GetCellObject(row.list->kind, cell) : GameObjectPtr();
            if (!env)
                continue;
            if (row.need == 0)
                AddCell(object, env, *row.list, cell, 0.0f);
            else
                fileRated(env, *row.list, static_cast<NeedCode>(row.need), cell);
        }
        // The rating may have called out; the list may be gone.
        fresh = FindVariable<STDvector<int32>, VAR_INT_VECTOR>(*object, NEWCELLLIST);
        if (!fresh)
            return;
    }
}

AnimCode CellListController::EvaluateCellForNeed(GameObjectPtr object, GameObjectPtr cellObject, NeedCode need,
                                                 float& value)
{
    return CellListRate(need == 0 ? nullptr : CellListRater(object), object, cellObject, need, value);
}

void CellListController::AddCell(GameObjectPtr object, GameObjectPtr cellObject, const CellList& list, int32 cell,
                                 float value)
{
    const CellListView view = FindCellListView(*object, list);
    // A cell is listed once at most; filing it again changes neither its value nor the cursor.
    if (!view.cells || std::find(view.cells->begin(), view.cells->end(), cell) != view.cells->end())
        return;
    view.cells->push_back(cell);
    view.values->push_back(0.0f);
    const uint32 last = static_cast<uint32>(view.cells->size() - 1);
    // With 4 cells and a finished pass (cursor 4), a cell with a positive offer within the
    // influence gets index 4 and is rated next. Any other new cell moves the cursor to 5, so the
    // pass stays finished. If the pass is still under way, the cursor stays where it is and
    // reaches the new cell later.
    if (value > 0.0f && cellObject && object->IsInInfluence(cellObject))
        *view.cursor = std::min(*view.cursor, last);
    else if (*view.cursor >= last)
        *view.cursor = last + 1;
}

// Leaves the cursor alone. For a removal at the cursor that is right, as the next entry slides
// into its place; for one before it, the caller has to move the cursor back, as RefreshCellList
// does.
void CellListController::RemoveCellAt(GameObjectPtr object, const CellList& list, std::size_t index)
{
    STDvector<int32>* cells = FindCells(*object, list.cells);
    STDvector<float>* values = FindVariable<STDvector<float>>(*object, list.values);
    if (!cells || !values || index >= cells->size() || index >= values->size())
        return;
    cells->erase(cells->begin() + static_cast<std::ptrdiff_t>(index));
    values->erase(values->begin() + static_cast<std::ptrdiff_t>(index));
}

void CellListController::RefreshCellList(GameObjectPtr object, const CellList& list)
{
    const CellListView view = FindCellListView(*object, list);
    if (!view.cells)
        return;
    CollisionSystemImpl* world = COLLISIONSYSTEM();
    // There is no step forward after a removal, because the next entry has moved to the same
    // index. FindCellListView made both vectors equally long, so each removal shortens the list
    // and the loop ends.
    for (std::size_t i = 0; i < view.cells->size();)
    {
        GameObjectPtr env = world->GetCellObject(list.kind, (*view.cells)[i]);
        if (env && IsWithinMaxRange(object, env))
        {
            ++i;
            continue;
        }
        RemoveCellAt(object, list, i);
        // Keeps the cursor on the same entry: with the cursor at 3, removing index 1 makes it 2.
        if (i < *view.cursor && *view.cursor != 0)
            --*view.cursor;
    }
}

void CellListController::EvaluateNextCell(GameObjectPtr object, const CellList& list, NeedCode need, int32 budget)
{
    // Starts from 0 on each call, so the whole rated front is checked again, unlike the steps of
    // an update, which share their progress.
    uint32 checked = 0;
    EvaluateAtCursor(object, list, need, true, budget, checked);
}

void CellListController::EvaluateNextWaySideCell(GameObjectPtr object, const CellList& list, int32 budget)
{
    uint32 checked = 0;
    EvaluateAtCursor(object, list, static_cast<NeedCode>(0), false, budget, checked);
}

void CellListController::EvaluateAtCursor(GameObjectPtr object, const CellList& list, NeedCode need, bool byNeed,
                                          int32 budget, uint32& checked)
{
    CellListView view = FindCellListView(*object, list);
    if (!view.cells || *view.cursor >= view.cells->size())
        return;
    CollisionSystemImpl* world = COLLISIONSYSTEM();
    ActorController* rater = byNeed ? CellListRater(object) : nullptr;

    // 1. The rated part again: an entry that no longer serves keeps its place at value 0. An
    // entry at 0 stays there whatever its re-check finds.
    const cPosition own = object->GetPosition();
    // The smaller bound covers a cursor that has been moved back since the last step. The cursor
    // is read again in each pass, because the view is fetched anew inside the loop.
    for (std::size_t i = std::min<std::size_t>(checked, *view.cursor); i < *view.cursor && i < view.cells->size();
         ++i)
    {
        if (i < view.values->size() && ListRechecks::IsPlainZero((*view.values)[i]))
            continue;
        GameObjectPtr env = world->GetCellObject(list.kind, (*view.cells)[i]);
        bool serves = env && IsWithinMaxRangeOf(own, *env);
        AnimCode use = kCellListStand;
        if (serves && byNeed)
        {
            float value = 0.0f;
            use = CellListRate(rater, object, env, need, value);
            serves = use != 0 && value != 0.0f;
        }
        float length = 0.0f;
        serves = serves && object->IsInInfluence(env) &&
                 ActorController::CanReachObject(object, env, use, length, true, false);
        // The calls out may have changed the list.
        view = FindCellListView(*object, list);
        if (!view.cells)
        {
            checked = 0;
            return;
        }
        if (!serves && i < view.values->size())
            (*view.values)[i] = 0.0f;
    }
    // Entries may have vanished during the re-check, leaving nothing at the cursor to rate.
    if (*view.cursor >= view.cells->size())
    {
        checked = 0;
        return;
    }
    checked = *view.cursor;

    // 2.-7. The entry at the cursor, within the step's path budget.
    const CellListQueryLimit limit(*world, budget);
    const std::size_t at = *view.cursor;
    GameObjectPtr env = world->GetCellObject(list.kind, (*view.cells)[at]);
    if (!env || !IsWithinMaxRange(object, env))
        return RemoveCellAt(object, list, at);
    if (budget == 0)
    {
        // Without a budget the entry keeps its old value and is merely passed; it lies beyond the
        // checked part, so the next step re-checks it unless its value is 0.
        ++*view.cursor;
        return;
    }
    float value = 1.0f;
    AnimCode use = kCellListStand;
    if (byNeed)
    {
        use = CellListRate(rater, object, env, need, value);
        // Code 0 removes the entry for good, whereas a usable code with value 0 keeps it in the
        // list at 0.
        if (use == 0)
            return RemoveCellAt(object, list, at);
        // The call out may have moved the shared cell object.
        env = world->GetCellObject(list.kind, (*view.cells)[at]);
        if (!env)
            return RemoveCellAt(object, list, at);
    }
    // Settled before the reach test, so a cell outside the influence costs no path query and the
    // update can go on to the next entry.
    if (!object->IsInInfluence(env))
        value = 0.0f;
    if (value > 0.0f)
    {
        float length = 0.0f;
        if (!ActorController::CanReachObject(object, env, use, length, false, false))
            value = 0.0f;
        else
        {
            // The value falls evenly with path length: an offer of 0.8 over a path of 1500 becomes
            // 0.4. From 3000 on it would be 0, so it is raised to 0.01, which ranks a distant
            // reachable cell above unreachable ones.
            value *= 1.0f - std::min(length, kCellListFarPath) / kCellListFarPath;
            if (!(value > 0.0f))
                value = 0.01f;
        }
    }
    view = FindCellListView(*object, list);
    // The reach test may have shortened the list or taken it away, and the index from before would
    // then point past its end.
    if (!view.cells || at >= view.cells->size())
    {
        checked = 0;
        return;
    }
    // Entries shift only within the part up to the old cursor, so everything before the new cursor
    // has been re-checked or has just been rated.
    SortInAndAdvance(view, at, value);
    // A value that passed the reach test passes its re-check as well; one at 0 is skipped
    // there. Any other value is re-checked by the next step.
    checked = value > 0.0f || ListRechecks::IsPlainZero(value) ? *view.cursor : 0;
}

void CellListController::EvaluateNextCellByDistance(GameObjectPtr object, const CellList& list, float range)
{
    const CellListView view = FindCellListView(*object, list);
    if (!view.cells || *view.cursor >= view.cells->size())
        return;
    const std::size_t at = *view.cursor;
    GameObjectPtr env = COLLISIONSYSTEM()->GetCellObject(list.kind, (*view.cells)[at]);
    // Two limits apply: beyond the controller's maximum range the cell is removed, while beyond
    // the narrower range given here it merely gets value 0.
    if (!env || !IsWithinMaxRange(object, env))
        return RemoveCellAt(object, list, at);
    const cPosition* ownPosition = FindVariable<cPosition>(*object, POSITION);
    const cPosition* theirPosition = FindVariable<cPosition>(*env, POSITION);
    if (!ownPosition || !theirPosition)
        return RemoveCellAt(object, list, at);
    const cPosition own = *ownPosition;
    const cPosition theirs = *theirPosition;
    // Exact squares: in 32 bits they wrap at 46,341 units and make far cells look near.
    const float distance2 = static_cast<float>(static_cast<double>(SquaredDifference(theirs.x, own.x)) +
                                               static_cast<double>(SquaredDifference(theirs.y, own.y)));
    const float range2 = range * range;
    float value = 0.0f;
    // The value falls with the square of the distance: at half the range it is still 0.75. The
    // strict comparison also rules out a division by zero when the range is 0. No path is tested,
    // so a cell near by but hard to reach can rank high.
    if (distance2 < range2 && ActorController::HasFreeInteractionSlot(object, env, static_cast<AnimCode>(0)))
        value = 1.0f - distance2 / range2;
    SortInAndAdvance(view, at, value);
}
