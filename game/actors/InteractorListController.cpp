/*
 * Gives each actor working lists of nearby objects: ids, a parallel list of ratings and a cursor,
 * all held in the actor's own variables. An update files newly met objects into the lists, drops
 * those out of range on some updates, and then rates a few waiting entries. Entries before the
 * cursor have had their turn, the better rated towards the front; those from the cursor on still
 * wait. Controller calls may change these variables, so the steps open a list again after such
 * calls and give up a result that no longer fits it.
 */
#include "game/actors/InteractorListController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/ai/AISystemImpl.h"
#include "base/ai/AITime.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyCache.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/MathFunctions.h"
#include "game/actors/ActorController.h"
#include "game/actors/ActorMotionMath.h"
#include "game/actors/ListRechecks.h"
#include "game/actors/StateQueryBounds.h"
#include "game/objects/FindVariable.h"

namespace
{
using ListKeys = InteractorListController::ListKeys;

// Pastes the suffixes onto the list's name: LISTDOOR gives LISTDOOR, LISTDOORVALUE and
// LISTDOORPOS. A new fixed list therefore needs all three keys in the vocabulary.
#define INTERACTOR_LIST(name) ListKeys{name, name##VALUE, name##POS}

// How a fixed actor list takes a candidate.
enum class Filing
{
    kRated,   // rated for the row's need
    kWatched, // rated for the need and of a species the actor does not watch
    kThreat,  // the actor's controller sees a threat
    kHerd,    // the same KIND
};

// One fixed list for other actors. The rows are tested independently, so the same candidate can
// land in several lists.
struct ActorList
{
    ListKeys keys;
    // 0 where the rule asks for no rating (threat and herd). Otherwise it is the need rated when
    // filing and, with stepAfterNeed, the need after whose own list this one is stepped.
    int32 need;
    Filing filing;
    // One rating step right after the need's own list.
    bool stepAfterNeed;
};

// In filing order.
const ActorList kActorLists[] = {
    {INTERACTOR_LIST(LISTWORKACTOR), 53, Filing::kRated, false},
    {INTERACTOR_LIST(LISTRIDEACTOR), 39, Filing::kRated, true},
    {INTERACTOR_LIST(LISTFEEDFORAGEACTOR), 44, Filing::kRated, true},
    {INTERACTOR_LIST(LISTWATCHACTOR), 40, Filing::kWatched, false},
    {INTERACTOR_LIST(LISTWATERACTOR), 16, Filing::kRated, true},
    {INTERACTOR_LIST(LISTFLESHACTOR), 21, Filing::kRated, true},
    {INTERACTOR_LIST(LISTFISHACTOR), 22, Filing::kRated, true},
    {INTERACTOR_LIST(LISTINSECTACTOR), 25, Filing::kRated, true},
    {INTERACTOR_LIST(LISTMILKACTOR), 54, Filing::kRated, true},
    {INTERACTOR_LIST(LISTEATACTOR), 36, Filing::kRated, true},
    {INTERACTOR_LIST(LISTESCAPE), 0, Filing::kThreat, false},
    {INTERACTOR_LIST(LISTPLAYACTOR), 8, Filing::kRated, true},
    {INTERACTOR_LIST(LISTCLEANOTHERACTOR), 33, Filing::kRated, true},
    {INTERACTOR_LIST(LISTSTROKEACTOR), 41, Filing::kRated, true},
    {INTERACTOR_LIST(LISTPARENTACTOR), 403, Filing::kRated, true},
    {INTERACTOR_LIST(LISTCOPULATEACTOR), 34, Filing::kRated, true},
    {INTERACTOR_LIST(LISTHERD), 0, Filing::kHerd, false},
};

// The fixed lists in pruning order, after the need lists.
const ListKeys kPrunedLists[] = {
    INTERACTOR_LIST(LISTRIDEACTOR),     INTERACTOR_LIST(LISTFEEDFORAGEACTOR), INTERACTOR_LIST(LISTWATCHACTOR),
    INTERACTOR_LIST(LISTWORKACTOR),     INTERACTOR_LIST(LISTWATERACTOR),      INTERACTOR_LIST(LISTFLESHACTOR),
    INTERACTOR_LIST(LISTFISHACTOR),     INTERACTOR_LIST(LISTINSECTACTOR),     INTERACTOR_LIST(LISTMILKACTOR),
    INTERACTOR_LIST(LISTEATACTOR),      INTERACTOR_LIST(LISTPLAYACTOR),       INTERACTOR_LIST(LISTCLEANOTHERACTOR),
    INTERACTOR_LIST(LISTSTROKEACTOR),   INTERACTOR_LIST(LISTPARENTACTOR),     INTERACTOR_LIST(LISTCOPULATEACTOR),
    INTERACTOR_LIST(LISTHERD),          INTERACTOR_LIST(LISTDOOR),            INTERACTOR_LIST(LISTROOFING),
    INTERACTOR_LIST(LISTESCAPE),        INTERACTOR_LIST(LISTFENCE),
};

constexpr ListKeys kDoorList = INTERACTOR_LIST(LISTDOOR);
constexpr ListKeys kRoofingList = INTERACTOR_LIST(LISTROOFING);
constexpr ListKeys kFenceList = INTERACTOR_LIST(LISTFENCE);
constexpr ListKeys kHerdList = INTERACTOR_LIST(LISTHERD);
constexpr ListKeys kEscapeList = INTERACTOR_LIST(LISTESCAPE);
constexpr ListKeys kWatchList = INTERACTOR_LIST(LISTWATCHACTOR);
constexpr ListKeys kWorkList = INTERACTOR_LIST(LISTWORKACTOR);
#undef INTERACTOR_LIST

// This need's actor list gets a full run of steps in OnUpdate, which is why its row above has
// stepAfterNeed false.
constexpr int32 kNeedWork = 53;
constexpr int32 kNeedTrain = 2;
constexpr int32 kNeedTrick = 9;
constexpr int32 kStepsPerTurn = 10;
// Path lengths are capped here when a rating is scaled by distance, so the factor cannot go below
// 0.
constexpr float kLongestPath = 3000.0f;

// The keys follow from the need's code and say nothing about whether the actor has such a list;
// filing tests for the variable, and the steps stop when Open finds none.
ListKeys NeedListKeys(NeedCode need)
{
    return {NeedCodes::GetKey(NeedCodes::kKeyList, need), NeedCodes::GetKey(NeedCodes::kKeyListValue, need),
            NeedCodes::GetKey(NeedCodes::kKeyListPosition, need)};
}

// A missing variable reads as false, so objects need not carry the flags that do not concern them.
bool ListFlag(const GameObject& object, HashKey key)
{
    const bool* flag = FindVariable<bool>(object, key);
    return flag && *flag;
}

// May be null, for instance before the AI system exists. The callers cope: without a controller
// nothing is rated and no threat is seen.
ActorController* OwnController(const GameObjectPtr& actor)
{
    if (!AISystemImpl::Exists())
        return nullptr;
    return AISYSTEM()->FindControllerAs<ActorController>(actor->m_sActorControllerName);
}

// The actor's rating of the candidate for the need by its own controller, found once per step
// rather than once per rating; 0 without a controller, rating untouched.
AnimCode RateCandidate(ActorController* controller, const GameObjectPtr& actor, const GameObjectPtr& candidate,
                       int32 need, float& rating)
{
    // Without a controller the rating stays as the caller set it: 0 while filing, 1 in a rating
    // step.
    return controller ? controller->EvaluateNeedObject(actor, candidate, need, rating) : AnimCode(0);
}

// A step for no need (doors, the herd, roofs) keeps its rating of 1 for the reach test: the
// controllers rate need 0 as nothing offered, which would leave every such entry unusable and
// no door ever taken for shelter.
AnimCode RateStepCandidate(ActorController* controller, const GameObjectPtr& actor,
                           const GameObjectPtr& candidate, int32 need, float& rating)
{
    // The code is still fetched for need 0, because the reach test takes it as an argument.
    const AnimCode code = RateCandidate(controller, actor, candidate, need, rating);
    if (need == 0)
        rating = 1.0f;
    return code;
}

cPosition PositionOf(const GameObject& object)
{
    const cPosition* position = FindVariable<cPosition>(object, POSITION);
    return position ? *position : cPosition();
}

// A list's three variables as the steps use them; usable when the actor has the ids and the
// values. A value list shorter than its ids is padded with 0 (one record), so no step reads
// past it.
struct OpenList
{
    // These point into the actor's variables and own nothing. After a call that may change the
    // lists, use a freshly opened OpenList rather than the old pointers.
    STDvector<uint32>* ids = nullptr;
    STDvector<float>* values = nullptr;
    // The index of the next entry to rate; equal to the size when nothing waits. It may be null
    // even when the list is usable, so code that needs it tests it separately.
    uint32* cursor = nullptr;

    explicit operator bool() const { return ids && values; }
    uint32 Size() const { return static_cast<uint32>(ids->size()); }
};

OpenList Open(GameObject& actor, const ListKeys& keys)
{
    OpenList open{FindVariable<STDvector<uint32>>(actor, keys.list), FindVariable<STDvector<float>>(actor, keys.values),
                  FindVariable<uint32>(actor, keys.cursor)};
    if (open && open.values->size() < open.ids->size())
    {
        ErrorAt(u"InteractorListController", __LINE__)
            ->DebugFormat(u"object #: list # has # ids but # values; the missing values are 0", actor.GetId(),
                          HashKeyCache::GetName(keys.list), static_cast<int32>(open.ids->size()),
                          static_cast<int32>(open.values->size()));
        open.values->resize(open.ids->size(), 0.0f);
    }
    return open;
}

// Moves the entry towards the front while its rating is at least the one before it.
void MoveForward(OpenList& open, uint32 index)
{
    // One insertion step: with ratings 0.9, 0.5, 0.2 and a new 0.5 at index 3, the entry passes
    // 0.2 and the equal 0.5 and stops at index 1. Of two equal ratings the later one thus comes
    // first. Ids and values must be swapped together, as only their index links them.
    while (index > 0 && (*open.values)[index] >= (*open.values)[index - 1])
    {
        std::swap((*open.values)[index], (*open.values)[index - 1]);
        std::swap((*open.ids)[index], (*open.ids)[index - 1]);
        --index;
    }
}

// Sets the path-search limit for one rating step and restores it after.
class SearchLimit
{
public:
    // Without a collision system the object does nothing, neither here nor at its end.
    explicit SearchLimit(int32 limit) : m_pWorld(CollisionSystemImpl::Exists() ? COLLISIONSYSTEM() : nullptr)
    {
        if (!m_pWorld)
            return;
        // Kept before the new limit is set, so the destructor can put it back on whichever return
        // ends the step.
        m_iOld = m_pWorld->m_iSettingB;
        m_pWorld->SetQueryLimit(limit);
    }
    ~SearchLimit()
    {
        if (m_pWorld)
            m_pWorld->SetQueryLimit(m_iOld);
    }
    // A copy would restore the old limit when it ended, while the first object was still in use.
    SearchLimit(const SearchLimit&) = delete;
    SearchLimit& operator=(const SearchLimit&) = delete;

private:
    CollisionSystemImpl* m_pWorld;
    int32 m_iOld = 0;
};

// To be called before a run of steps: the flag stays set otherwise, and a search made for an
// earlier list would end the new run after its first step.
void ClearSearchFlag()
{
    if (CollisionSystemImpl::Exists())
        COLLISIONSYSTEM()->ClearPathQueryRan();
}

bool SearchRan()
{
    return CollisionSystemImpl::Exists() && COLLISIONSYSTEM()->m_bPathQueryRan;
}

// Whether the fixed actor list's rule takes the candidate, and its rating.
bool ActorListTakes(ActorController* controller, const ActorList& row, const GameObjectPtr& actor,
                    const GameObjectPtr& candidate, float& rating)
{
    // The rating counts only when the result is true; the threat and herd rules set it to 1 even
    // for a candidate they refuse.
    rating = 0.0f;
    switch (row.filing)
    {
    case Filing::kThreat: {
        rating = 1.0f;
        return controller && controller->IsThreatenedBy(actor, candidate);
    }
    case Filing::kHerd: {
        const String* own = FindVariable<String>(*actor, KIND);
        const String* theirs = FindVariable<String>(*candidate, KIND);
        rating = 1.0f;
        // Both must have a KIND: two actors without one are no herd.
        return own && theirs && *own == *theirs;
    }
    case Filing::kWatched:
        // An actor without this list excludes no species, and the rule is then the same as kRated.
        if (const auto* watched = FindVariable<STDvector<String>>(*actor, WATCHEDSPECIESLIST))
        {
            const String* kind = FindVariable<String>(*candidate, KIND);
            const String species = kind ? *kind : String();
            if (std::find(watched->begin(), watched->end(), species) != watched->end())
                return false;
        }
        // The code decides, not the rating: a candidate rated 0 is still filed when the controller
        // names a code for it.
        return RateCandidate(controller, actor, candidate, row.need, rating) != 0;
    case Filing::kRated:
        return RateCandidate(controller, actor, candidate, row.need, rating) != 0;
    }
    return false;
}

// Files an object that is no actor: first into at most one of the door, roofing and fence lists,
// then into the list of each need for which the controller returns a code.
void FileObject(ActorController* controller, const GameObjectPtr& actor, const GameObjectPtr& candidate)
{
    GameObject& object = *candidate;
    // The flags are tried in this order and the first match ends the chain, so a door that fails
    // its place test is not tried as a fence.
    if (ListFlag(object, DOOR))
    {
        // Only the yes or no of FindPlaceAtActor is used; the heading and place it fills in are
        // dropped.
        float heading = -1.0f;
        cPosition place;
        if (actor->HasVariable<STDvector<uint32>>(LISTDOOR) &&
            ActorController::FindPlaceAtActor(actor, candidate, true, heading, place))
            InteractorListController::AddListEntry(actor, candidate, kDoorList, 0.0f);
    }
    else if (ListFlag(object, ROOFING) && !ListFlag(object, BUILDING))
        InteractorListController::AddListEntry(actor, candidate, kRoofingList, 0.0f);
    else if (ListFlag(object, FENCE) && object.HasVariable<float>(STABILITY))
    {
        // A fence is listed only if its x dimension exceeds the actor's y dimension. If either
        // lacks DIMENSION it is left out.
        const NiPoint3* theirs = FindVariable<NiPoint3>(object, DIMENSION);
        const NiPoint3* own = FindVariable<NiPoint3>(*actor, DIMENSION);
        if (theirs && own && theirs->x > own->y)
            InteractorListController::AddListEntry(actor, candidate, kFenceList, 0.0f);
    }
    // Buildings are never offered for needs; the door and fence lists above are the only ones they
    // can enter here.
    if (ListFlag(object, BUILDING))
        return;
    const STDvector<NeedCode>* needs = FindVariable<STDvector<NeedCode>>(*actor, NEEDLIST);
    if (!needs)
        return;
    // A copy: a rating may change the need list.
    const STDvector<NeedCode> order = *needs;
    for (const NeedCode n : order)
    {
        if (n == 0)
            continue;
        const ListKeys keys = NeedListKeys(n);
        // Tested before the rating, so the controller is not asked about a need whose result could
        // not be stored.
        if (!actor->HasVariable<STDvector<uint32>>(keys.list))
            continue;
        float rating = 0.0f;
        // The rating found here is not stored. It only tells AddListEntry whether the entry should
        // wait for a rating step; the stored value starts at 0.
        if (RateCandidate(controller, actor, candidate, n, rating) != 0)
            InteractorListController::AddListEntry(actor, candidate, keys, rating);
    }
}
} // namespace

bool InteractorListController::Initialize()
{
    m_Range.Read(m_Parameters);
    return true;
}

// A null actor or candidate counts as out of range.
bool InteractorListController::IsInRange(GameObjectPtr actor, GameObjectPtr candidate) const
{
    if (!actor || !candidate)
        return false;
    return m_Range.Contains(actor->GetPosition(), PositionOf(*candidate));
}

// Starts a new round once the cursor has passed the last entry: with 4 entries a cursor of 4 goes
// back to 0, one of 3 stays. Entries keep their ratings and places until their turn comes again. A
// missing list counts as empty.
void InteractorListController::ResetListCursor(GameObjectPtr actor, HashKey listKey, HashKey cursorKey)
{
    if (!actor)
        return;
    uint32* cursor = FindVariable<uint32>(*actor, cursorKey);
    if (!cursor)
        return;
    const STDvector<uint32>* list = FindVariable<STDvector<uint32>>(*actor, listKey);
    if (*cursor >= (list ? list->size() : 0u))
        *cursor = 0;
}

// Appends an id once; a duplicate, or a list lacking its ids or values, changes nothing.
void InteractorListController::AddListEntry(GameObjectPtr actor, GameObjectPtr candidate, const ListKeys& keys,
                                            float rating)
{
    if (!actor || !candidate)
        return;
    OpenList open = Open(*actor, keys);
    const uint32 id = candidate->GetId();
    if (!open || std::find(open.ids->begin(), open.ids->end(), id) != open.ids->end())
        return;
    open.ids->push_back(id);
    // Also cuts a value list that was longer than the ids. The last value is then set to 0, since
    // a leftover there would belong to no entry.
    open.values->resize(open.ids->size(), 0.0f);
    (*open.values)[open.ids->size() - 1] = 0.0f;
    if (!open.cursor)
        return;
    const uint32 n = open.Size();
    uint32& cursor = *open.cursor;
    // With 3 entries all rated, the cursor is 3 and the new entry makes n 4. A positive rating
    // within the actor's influence leaves the cursor at 3, so the entry waits to be rated.
    // Otherwise the cursor moves to 4 and the entry rests at 0 until a new round. If older entries
    // still wait, say with the cursor at 1, the new one simply queues behind them. A cursor past
    // the end, such as 7, is pulled back to 3 in the first case.
    if (rating > 0.0f && actor->IsInInfluence(PositionOf(*candidate)))
    {
        if (cursor >= n)
            cursor = n - 1;
    }
    else if (cursor >= n - 1)
        cursor = n;
}

// Leaves the cursor alone. A caller removing an entry before the cursor must lower it by one; when
// the entry at the cursor goes, the next one moves into its place and the cursor already fits.
void InteractorListController::RemoveListEntry(GameObjectPtr actor, HashKey listKey, HashKey valuesKey,
                                               uint32 index)
{
    if (!actor)
        return;
    STDvector<uint32>* ids = FindVariable<STDvector<uint32>>(*actor, listKey);
    STDvector<float>* values = FindVariable<STDvector<float>>(*actor, valuesKey);
    if (!ids || !values || index >= ids->size() || index >= values->size())
        return;
    ids->erase(ids->begin() + index);
    values->erase(values->begin() + index);
}

void InteractorListController::ProcessNewInteractors(GameObjectPtr actor)
{
    if (!actor)
        return;
    const uint32 own = actor->GetId();
    ActorController* controller = OwnController(actor);
    for (;;)
    {
        // Found again each time: filing may add to the list.
        STDvector<uint32>* met = FindVariable<STDvector<uint32>>(*actor, NEWINTERACTORLIST);
        if (!met || met->empty())
            return;
        const uint32 id = met->back();
        // Taken off before filing: popping afterwards could remove an id that the filing had just
        // added.
        met->pop_back();
        // The actor's own id and ids that no longer lead to an object are dropped without being
        // filed.
        const GameObjectPtr candidate = id == own ? GameObjectPtr() : actormotion::ObjectOfId(id);
        if (!candidate)
            continue;
        if (!ListFlag(*candidate, ACTOR))
        {
            FileObject(controller, actor, candidate);
            continue;
        }
        // Actors go through the fixed table only and do not enter the need, door, roofing or fence
        // lists here.
        for (const ActorList& row : kActorLists)
        {
            float rating = 0.0f;
            if (actor->HasVariable<STDvector<uint32>>(row.keys.list) &&
                ActorListTakes(controller, row, actor, candidate, rating))
                AddListEntry(actor, candidate, row.keys, rating);
        }
    }
}

// Drops entries whose object is gone or out of range and keeps the cursor on the same waiting
// entry: with the cursor at 3, removing index 1 lowers it to 2, while removing index 3 or later
// leaves it.
void InteractorListController::PruneList(GameObjectPtr actor, const ListKeys& keys) const
{
    if (!actor)
        return;
    OpenList open = Open(*actor, keys);
    for (uint32 i = 0; open && i < open.Size(); ++i)
    {
        const GameObjectPtr object = actormotion::ObjectOfId((*open.ids)[i]);
        if (object && IsInRange(actor, object))
            continue;
        RemoveListEntry(actor, keys.list, keys.values, i);
        // The index still advances: what moves into the freed place waits for the next pass.
        if (open.cursor && i < *open.cursor && *open.cursor != 0)
            --*open.cursor;
        open = Open(*actor, keys);
    }
}

void InteractorListController::EvaluateNextEntry(GameObjectPtr actor, const ListKeys& keys, int32 need,
                                                 int32 limit) const
{
    // Starting at 0 has all the rated entries checked again, as no count is carried over from an
    // earlier step.
    uint32 checked = 0;
    EvaluateEntry(actor, keys, need, limit, checked);
}

// Re-checks the rated entries, then rates the one at the cursor. True means an entry was waiting,
// even if the step ended by removing it or giving up; false means there was nothing to do. The
// count in checked says how many leading entries need no re-check; it is carried from step to
// step, and goes back to 0 when the list changed unexpectedly.
bool InteractorListController::EvaluateEntry(GameObjectPtr actor, const ListKeys& keys, int32 need, int32 limit,
                                             uint32& checked) const
{
    if (!actor)
        return false;
    OpenList open = Open(*actor, keys);
    if (!open || !open.cursor || *open.cursor >= open.Size())
        return false;
    ActorController* controller = OwnController(actor);

    // The rated part keeps its order; an entry no longer usable drops to 0 in place. An entry
    // at 0 stays there whatever its re-check finds.
    const cPosition own = actor->GetPosition();
    // The smaller of the two, because the cursor may have dropped below the count since the last
    // step.
    for (uint32 i = std::min(checked, *open.cursor); i < *open.cursor && i < open.Size(); ++i)
    {
        if (ListRechecks::IsPlainZero((*open.values)[i]))
            continue;
        const GameObjectPtr object = actormotion::ObjectOfId((*open.ids)[i]);
        float rating = 1.0f;
        const AnimCode code =
            object ? RateStepCandidate(controller, actor, object, need, rating) : AnimCode(0);
        float length = 0.0f;
        // The order matters: the null test guards the ones after it, and the reach test comes last
        // so that it is skipped once a simpler test has failed.
        if (!object || !m_Range.Contains(own, PositionOf(*object)) || rating == 0.0f ||
            !actor->IsInInfluence(PositionOf(*object)) ||
            (rating > 0.0f && !ActorController::CanReachObject(actor, object, code, length, true, false)))
        {
            open = Open(*actor, keys);
            if (!open || i >= open.Size())
            {
                // The list shrank during the tests, so the count no longer describes it.
                checked = 0;
                return true;
            }
            (*open.values)[i] = 0.0f;
        }
    }
    if (!open.cursor || *open.cursor >= open.Size())
    {
        checked = 0;
        return true;
    }
    // Set before the returns below: removing the entry at the cursor leaves the ones before it
    // checked.
    checked = *open.cursor;

    // Holds until the step returns; the re-checks above ran under the limit that was set before.
    const SearchLimit searchLimit(limit);
    const uint32 at = *open.cursor;
    const GameObjectPtr object = actormotion::ObjectOfId((*open.ids)[at]);
    if (!object || !IsInRange(actor, object))
    {
        // The cursor stays, as the next entry moves into this place.
        RemoveListEntry(actor, keys.list, keys.values, at);
        return true;
    }
    if (limit == 0)
    {
        // A limit of 0 passes the entry by with its present value, unrated.
        ++*open.cursor;
        return true;
    }
    float rating = 1.0f;
    const AnimCode code = RateStepCandidate(controller, actor, object, need, rating);
    // For a real need, code 0 means the object has nothing to offer and leaves the list. For need
    // 0 the code is not judged and the entry stays.
    if (need != 0 && code == 0)
    {
        RemoveListEntry(actor, keys.list, keys.values, at);
        return true;
    }
    // In range but outside the influence radius: the entry keeps its place in the list at 0 and
    // can be rated again in a later round.
    if (!actor->IsInInfluence(PositionOf(*object)))
        rating = 0.0f;
    if (rating > 0.0f)
    {
        float length = 0.0f;
        if (ActorController::CanReachObject(actor, object, code, length, false, false))
        {
            // A rating of 0.8 becomes 0.4 at a path length of 1500. At 3000 or more the product is
            // 0 and is raised to 0.01 below.
            rating *= 1.0f - std::min(length, kLongestPath) / kLongestPath;
            // Far but reachable still beats unreachable.
            if (!(rating > 0.0f))
                rating = 0.01f;
        }
        else
            rating = 0.0f;
    }
    // The rating and reach tests may have changed the list.
    open = Open(*actor, keys);
    // The rating is written only if the same object is still at the same index and the cursor has
    // not moved; otherwise it could land on another entry.
    if (!open || !open.cursor || *open.cursor != at || at >= open.Size() || (*open.ids)[at] != object->GetId())
    {
        checked = 0;
        return true;
    }
    (*open.values)[at] = rating;
    MoveForward(open, at);
    ++*open.cursor;
    // A rating that passed the reach test passes its re-check as well; one at 0 is skipped
    // there. Any other value is re-checked by the next step.
    checked = rating > 0.0f || ListRechecks::IsPlainZero(rating) ? *open.cursor : 0;
    return true;
}

// The cheaper step: it rates by straight distance and a free slot, without a reach test, and does
// not re-check the entries already rated.
void InteractorListController::EvaluateNextEntryByDistance(GameObjectPtr actor, const ListKeys& keys, int32 need,
                                                           float distance) const
{
    if (!actor)
        return;
    OpenList open = Open(*actor, keys);
    if (!open || !open.cursor || *open.cursor >= open.Size())
        return;
    const uint32 at = *open.cursor;
    const GameObjectPtr object = actormotion::ObjectOfId((*open.ids)[at]);
    if (!object || !IsInRange(actor, object))
    {
        RemoveListEntry(actor, keys.list, keys.values, at);
        return;
    }
    const cPosition own = PositionOf(*actor);
    const cPosition theirs = PositionOf(*object);
    // Only x and y count, so a difference in height does not lower the rating.
    const double d2 = static_cast<double>(SquaredDifference(theirs.x, own.x)) +
                      static_cast<double>(SquaredDifference(theirs.y, own.y));
    const double limit2 = static_cast<double>(distance) * distance;
    // Strictly less, so a distance of 0 rates everything 0 and the division by limit2 below is
    // never reached with 0.
    float rating = d2 < limit2 ? 1.0f : 0.0f;
    if (rating > 0.0f)
    {
        // Falls with the square of the distance: for a distance of 10, an object 5 away gets 1 -
        // 25/100 = 0.75. Without a free slot it gets 0 but stays listed.
        rating = ActorController::HasFreeInteractionSlot(actor, object, NeedCodes::GetAnimation(NeedCode(need)))
                     ? static_cast<float>(1.0 - std::min(d2, limit2) / limit2)
                     : 0.0f;
        open = Open(*actor, keys);
        if (!open || !open.cursor || *open.cursor != at || at >= open.Size())
            return;
    }
    (*open.values)[at] = rating;
    MoveForward(open, at);
    ++*open.cursor;
}

void InteractorListController::OnUpdate(GameObjectPtr actor)
{
    // A colliding actor skips the whole update; what it has met stays in NEWINTERACTORLIST for a
    // later one.
    if (!actor || ListFlag(*actor, COLLIDING))
        return;
    // Comes first, so objects just met can be pruned and rated in the same update.
    ProcessNewInteractors(actor);
    const StateQueryBounds bounds(actor->GetInfluenceRadius(), actor->GetPosition());

    // Holds the checked count for each list and need during this update. It is local, so the next
    // update checks the rated entries afresh.
    ListRechecks rechecked;
    const auto evaluate = [&](const ListKeys& keys, int32 need, int32 limit) {
        return EvaluateEntry(actor, keys, need, limit, rechecked.For(keys.list, need));
    };

    if (const STDvector<NeedCode>* needList = FindVariable<STDvector<NeedCode>>(*actor, NEEDLIST))
    {
        // A copy: the ratings may change the need list.
        STDvector<NeedCode> needs;
        for (const NeedCode n : *needList)
            if (n != 0 && NeedCodes::IsListNeed(n))
                needs.push_back(n);

        // Pruning on one update in ten, spread over the actors by their ids.
        const int64 interval = std::max(m_iInterval, 1);
        // With an interval of 50 and a count of 1230, 1230 / 50 = 24 and 24 % 10 = 4, so the
        // actors whose ids end in 4 prune now.
        if ((AITIME()->GetCount() / interval) % 10 == actor->GetId() % 10)
        {
            for (const NeedCode n : needs)
                PruneList(actor, NeedListKeys(n));
            for (const ListKeys& keys : kPrunedLists)
                PruneList(actor, keys);
        }

        // Turns per need and the path-search limit for their steps. The first matching flag wins:
        // staff get one turn at limit 10, visitors and passengers one at 2, GRAVITYMODE one at 4,
        // and the rest two at 10.
        int32 turns = 2;
        int32 limit = 10;
        if (ListFlag(*actor, STAFF))
            turns = 1;
        else if (ListFlag(*actor, VISITOR) || ListFlag(*actor, PASSENGER))
            turns = 1, limit = 2;
        else if (ListFlag(*actor, GRAVITYMODE))
            turns = 1, limit = 4;

        // Up to ten steps, ending after the first that ran a path search.
        const auto steps = [&](const ListKeys& keys, int32 need) {
            ClearSearchFlag();
            // A list with nothing pending stays so for the rest of the turn.
            for (int32 step = 0; step < kStepsPerTurn; ++step)
                if (!evaluate(keys, need, limit) || SearchRan())
                    return;
        };
        for (const NeedCode n : needs)
        {
            for (int32 turn = 0; turn < turns; ++turn)
            {
                steps(NeedListKeys(n), n);
                if (n == kNeedWork)
                    steps(kWorkList, kNeedWork);
                else if (n == kNeedTrain)
                {
                    // An actor with a level of 5 or more also gets one step for the trick need,
                    // whether or not that need is in its own list; without the variable it gets
                    // none.
                    const float* level = FindVariable<float>(*actor, TRAINLEVEL);
                    if (level && *level >= 5.0f)
                        evaluate(NeedListKeys(NeedCode(kNeedTrick)), kNeedTrick, limit);
                }
                else
                {
                    // A single step each, not a run: need 39, for example, steps LISTRIDEACTOR
                    // once per turn.
                    for (const ActorList& row : kActorLists)
                        if (row.stepAfterNeed && row.need == n)
                            evaluate(row.keys, n, limit);
                }
            }
        }
        // Inside the NEEDLIST block, so an actor without needs neither prunes nor rates its herd.
        EvaluateNextEntry(actor, kHerdList, 0, 1);
    }

    // Runs without a NEEDLIST too. With need 0 the rating starts at 1, so a door's value shows
    // only how short the way to it is.
    EvaluateNextEntry(actor, kDoorList, 0, 1);
    const float* heat = FindVariable<float>(*actor, HEAT);
    if (heat && *heat > 0.0f)
        EvaluateNextEntry(actor, kRoofingList, 0, 1);
    // Without ESCAPEDISTANCE the distance is 0: threats and fences are still stepped through, but
    // all are rated 0.
    const float* escape = FindVariable<float>(*actor, ESCAPEDISTANCE);
    const float e = escape ? *escape : 0.0f;
    EvaluateNextEntryByDistance(actor, kEscapeList, 0, e);
    if (actor->HasVariable<STDvector<uint32>>(LISTWATCHACTOR))
        EvaluateNextEntryByDistance(actor, kWatchList, 40, actor->GetInfluenceRadius());
    // Three entries per update instead of one, so a round through the fences ends sooner.
    for (int32 i = 0; i < 3; ++i)
        EvaluateNextEntryByDistance(actor, kFenceList, 0, e);
}
