// The actor's choice of a need and of the object, place or cell that satisfies it, the
// ratings of objects and places for a need, and the weather, shelter and disease predicates.
#include <cstddef>

#include "base/ai/AnimCodes.h"
#include "base/ai/CAIWeatherSystemImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/actors/ActorController.h"
#include "game/actors/ActorHost.h"
#include "game/actors/ActorMotionMath.h"
#include "game/actors/CellListController.h"
#include "game/actors/DoorController.h"
#include "game/actors/InteractorListController.h"

using actormotion::ValueOr;

namespace
{
// Counts list positions looked at, not usable entries: an entry whose value is zero or whose
// object is gone still uses up one of the 20.
constexpr int32 kCandidateLimit = 20;
constexpr int32 kStaffCandidateLimit = 100;
constexpr NeedCode kNeedRest = NeedCode(10);
constexpr NeedCode kNeedRelax = NeedCode(38);
constexpr AnimCode kAnimRelax = AnimCode(215);

// An actor's list of objects or cells with its values and cursor.
struct DecisionList
{
    // The list and its values run in parallel: entry i of one belongs to entry i of the other, and
    // the shorter of the two bounds a walk. The cursor is only reset here, never read.
    HashKey list;
    HashKey values;
    HashKey cursor;
};

struct DecisionActorList
{
    int32 need;
    DecisionList keys;
};

// Needs 16 and 53 also have a row in the cell table. Objects are walked first, so their cells get
// a turn only when the object list is exhausted.
const DecisionActorList kDecisionActorLists[] = {
    {8, {LISTPLAYACTOR, LISTPLAYACTORVALUE, LISTPLAYACTORPOS}},
    {16, {LISTWATERACTOR, LISTWATERACTORVALUE, LISTWATERACTORPOS}},
    {21, {LISTFLESHACTOR, LISTFLESHACTORVALUE, LISTFLESHACTORPOS}},
    {22, {LISTFISHACTOR, LISTFISHACTORVALUE, LISTFISHACTORPOS}},
    {25, {LISTINSECTACTOR, LISTINSECTACTORVALUE, LISTINSECTACTORPOS}},
    {33, {LISTCLEANOTHERACTOR, LISTCLEANOTHERACTORVALUE, LISTCLEANOTHERACTORPOS}},
    {34, {LISTCOPULATEACTOR, LISTCOPULATEACTORVALUE, LISTCOPULATEACTORPOS}},
    {36, {LISTEATACTOR, LISTEATACTORVALUE, LISTEATACTORPOS}},
    {39, {LISTRIDEACTOR, LISTRIDEACTORVALUE, LISTRIDEACTORPOS}},
    {40, {LISTWATCHACTOR, LISTWATCHACTORVALUE, LISTWATCHACTORPOS}},
    {41, {LISTSTROKEACTOR, LISTSTROKEACTORVALUE, LISTSTROKEACTORPOS}},
    {44, {LISTFEEDFORAGEACTOR, LISTFEEDFORAGEACTORVALUE, LISTFEEDFORAGEACTORPOS}},
    {53, {LISTWORKACTOR, LISTWORKACTORVALUE, LISTWORKACTORPOS}},
    {54, {LISTMILKACTOR, LISTMILKACTORVALUE, LISTMILKACTORPOS}},
    {403, {LISTPARENTACTOR, LISTPARENTACTORVALUE, LISTPARENTACTORPOS}},
};

// The cell kind is the one whose environment object stands for a cell of the list.
struct DecisionCellList
{
    int32 need;
    DecisionList keys;
    // Passed with a cell number to GetCellObject, so that a cell can be rated and walked to like
    // any other object.
    int32 kind;
};

// Needs 6 and 38 share the swim water list, but the row for 38 counts only for an actor whose
// RELAXTYPE is "cellwater".
const DecisionCellList kDecisionCellLists[] = {
    {17, {LISTLAWN, LISTLAWNVALUE, LISTLAWNPOS}, CollisionSystemImpl::kLawn},
    {14, {LISTMUD, LISTMUDVALUE, LISTMUDPOS}, CollisionSystemImpl::kMud},
    {6, {LISTSWIMWATER, LISTSWIMWATERVALUE, LISTSWIMWATERPOS}, CollisionSystemImpl::kWater},
    {38, {LISTSWIMWATER, LISTSWIMWATERVALUE, LISTSWIMWATERPOS}, CollisionSystemImpl::kWater},
    {16, {LISTWATERSIDE, LISTWATERSIDEVALUE, LISTWATERSIDEPOS}, CollisionSystemImpl::kWaterSide},
    {2, {LISTROCKSIDE, LISTROCKSIDEVALUE, LISTROCKSIDEPOS}, CollisionSystemImpl::kRockSide},
    {53, {LISTWORKCELL, LISTWORKCELLVALUE, LISTWORKCELLPOS}, CollisionSystemImpl::kLawn},
};

// The movement needs and the training need that must be complete first.
struct DecisionTraining
{
    int32 need;
    int32 training;
};

// Read as need, then training: need 6, for example, is held back while the satisfaction of 272 is
// below 1.0.
const DecisionTraining kDecisionTrainings[] = {{1, 271}, {3, 274}, {5, 273}, {6, 272}};

// An object without the variable reads as false, so a flag never set and a flag cleared are the
// same to the callers.
bool DecisionFlag(const GameObject& object, HashKey key)
{
    return ValueOr<bool>(object, key, false);
}

// Null when the actor has no such variable. The callers rely on telling that apart from a stored
// zero.
const float* DecisionSatisfaction(const GameObject& actor, NeedCode need)
{
    return FindVariable<float>(actor, NeedCodes::GetKey(NeedCodes::kKeySatisfaction, need));
}

// A missing satisfaction counts as not satisfied, and so does one exactly at the threshold.
bool DecisionSatisfied(const GameObject& actor, NeedCode need)
{
    const float* satisfaction = DecisionSatisfaction(actor, need);
    return satisfaction && *satisfaction > NeedCodes::GetSatisfiedThreshold(need);
}

// The needs a restricted actor may still take up.
bool DecisionAllowedWhenRestricted(NeedCode need)
{
    // Both ends of each range are included: 16 and 32 pass, while 33 and 53 do not.
    return (need >= 16 && need <= 32) || need == 36 || need == 37 || (need >= 54 && need <= 68);
}

// A movement need whose training need the actor has and has not completed.
bool DecisionUntrained(const GameObject& actor, NeedCode need)
{
    // The first matching row decides. A need without a row, or an actor without the training
    // variable, is not held back.
    for (const DecisionTraining& row : kDecisionTrainings)
        if (row.need == need)
        {
            const float* training = DecisionSatisfaction(actor, NeedCode(row.training));
            return training && *training < 1.0f;
        }
    return false;
}

// Null while no collision system exists; every caller has to cope with that.
CollisionSystemImpl* DecisionWorld()
{
    return CollisionSystemImpl::Exists() ? COLLISIONSYSTEM() : nullptr;
}

// Has to run before each entry is tried; otherwise the flag left by an earlier query would be
// taken for this entry's own and end the walk too soon.
void DecisionClearQueryRan()
{
    if (CollisionSystemImpl* world = DecisionWorld())
        world->ClearPathQueryRan();
}

bool DecisionQueryRan()
{
    CollisionSystemImpl* world = DecisionWorld();
    return world && world->m_bPathQueryRan;
}

// How a walk through a candidate list ends.
enum class ListOutcome
{
    // kWalking means the actor is on its way. kExhausted means no entry led to a walk or ran a
    // path query, which includes missing lists. kSearched means a path query ran without a walk
    // starting.
    kWalking,
    kExhausted,
    kSearched,
};

// The entries of a list from the front, up to the limit: the first whose object the actor
// rates for the need, has in its influence and can walk to starts the walk. After each
// entry the cursor is reset; an entry that ran a path query ends the walk through the list.
template <class Ids, VariableType V, class ObjectOf, class ResetCursor>
ListOutcome WalkCandidateList(ActorController& controller, const GameObjectPtr& actor, NeedCode need,
                              const DecisionList& keys, int32 limit, ObjectOf objectOf,
                              ResetCursor resetCursor)
{
    const Ids* ids = FindVariable<Ids, V>(*actor, keys.list);
    const STDvector<float>* values = FindVariable<STDvector<float>>(*actor, keys.values);
    if (!ids || !values)
        return ListOutcome::kExhausted;
    // Read by index each time: a walk may change the lists.
    for (std::size_t i = 0; i < ids->size() && i < values->size() && i < static_cast<std::size_t>(limit); ++i)
    {
        DecisionClearQueryRan();
        // An entry rated zero or less is not even looked up. It still has its cursor reset below
        // like any other failed entry.
        const GameObjectPtr object = (*values)[i] > 0.0f ? objectOf((*ids)[i]) : GameObjectPtr();
        if (object)
        {
            float value = 0.0f;
            // Code and value are both tested because EvaluateNeedObject can return an animation
            // with a value of 0, as for a closed object.
            const AnimCode code = controller.EvaluateNeedObject(actor, object, need, value);
            // GoToInteractor stands last because it starts the walk: the short circuit keeps it
            // from running until the rating and the influence test have passed. On success the
            // function returns before the reset, leaving the cursor as the walk set it.
            if (code != 0 && value > 0.0f &&
                controller.IsPositionInInfluence(actor, ValueOr(*object, POSITION, cPosition())) &&
                ActorController::GoToInteractor(actor, object, code, false))
                return ListOutcome::kWalking;
        }
        resetCursor(actor, keys.list, keys.cursor);
        // Limits a list to one unsuccessful path search per call, however many entries remain.
        if (DecisionQueryRan())
            return ListOutcome::kSearched;
    }
    return ListOutcome::kExhausted;
}

ListOutcome WalkObjectList(ActorController& controller, const GameObjectPtr& actor, NeedCode need,
                           const DecisionList& keys, int32 limit)
{
    return WalkCandidateList<STDvector<uint32>, VAR_ULONG_VECTOR>(controller, actor, need, keys, limit,
                                                                  actormotion::ObjectOfId,
                                                                  InteractorListController::ResetListCursor);
}

ListOutcome WalkCellList(ActorController& controller, const GameObjectPtr& actor, NeedCode need,
                         const DecisionCellList& row, int32 limit)
{
    // Without a world the list counts as exhausted, so the choice goes on to the next need instead
    // of ending.
    CollisionSystemImpl* world = DecisionWorld();
    if (!world)
        return ListOutcome::kExhausted;
    const auto cellObject = [world, &row](int32 cell) { return world->GetCellObject(row.kind, cell); };
    return WalkCandidateList<STDvector<int32>, CellListController::kCellsKind>(
        controller, actor, need, row.keys, limit, cellObject, CellListController::RestartCursor);
}

// The walk to the place with the animation the place offers for the need; false, walking
// nowhere, when it offers nothing.
bool WalkToOfferedPlace(ActorController& controller, const GameObjectPtr& actor, const cPosition& place,
                        float heading, NeedCode need, AnimCode arrival, float arrivalHeading, bool& walked)
{
    // The return value says whether the place offered something, and walked whether GoTo accepted
    // the walk. A refused walk therefore still returns true, and walked is left untouched when the
    // result is false.
    float value = 0.0f;
    const AnimCode code = controller.EvaluateNeedPosition(actor, place, heading, need, value);
    // Written as a negated comparison so that a value that is not a number is turned down as well.
    if (code == 0 || !(value > 0.0f))
        return false;
    // An arrival of 0 means the animation the rating returned; any other code replaces it.
    walked = ActorController::GoTo(actor, place, arrivalHeading, arrival != 0 ? arrival : code, GameObjectPtr(),
                                   0, true);
    return true;
}
} // namespace

// --- the need choice --------------------------------------------------------------------------

bool ActorController::ChooseNeedTarget(GameObjectPtr actor, int32& need, bool hereOnly)
{
    // The need is stored before its tests run, so after a false result it names the last one
    // considered, not a chosen one. Callers have to go by the return value.
    need = 0;
    if (!actor)
        return false;
    const bool restricted = IsRestrictedActor(actor);
    const STDvector<NeedCode>* needs = FindVariable<STDvector<NeedCode>>(*actor, NEEDLIST);
    if (!needs)
        return false;
    const int32 limit = DecisionFlag(*actor, STAFF) ? kStaffCandidateLimit : kCandidateLimit;
    // A copy: the walks may change the actor's variables.
    const STDvector<NeedCode> order = *needs;
    // Pressing needs go first, whatever their place in the list; within each pass the order of
    // NEEDLIST holds. With an ordinary need listed before a pressing one, the pressing one is
    // still tried first.
    for (const bool pressing : {true, false})
        for (const NeedCode n : order)
        {
            if (n == 0 || NeedCodes::IsPressingNeed(n) != pressing)
                continue;
            need = n;
            if (restricted && !DecisionAllowedWhenRestricted(n))
                continue;
            if (DecisionSatisfied(*actor, n) || DecisionUntrained(*actor, n))
                continue;
            const cPosition here = ValueOr(*actor, POSITION, cPosition());
            const float heading = GetHeading(actor);
            bool walked = false;
            // EvaluateNeedPosition turns down list needs, so for them this block has no effect
            // even when hereOnly is set.
            if (!NeedCodes::IsListNeed(n) || hereOnly)
            {
                // Any valid position offers a need that has an animation, so this normally settles
                // the need on the spot. The stored place matters only when the current position is
                // turned down, for instance because it has no cell.
                if (WalkToOfferedPlace(*this, actor, here, heading, n, AnimCode(0), -1.0f, walked))
                    return walked;
                const cPosition place =
                    ValueOr(*actor, NeedCodes::GetKey(NeedCodes::kKeyPosition, n), cPosition());
                if (!hereOnly && WalkToOfferedPlace(*this, actor, place, heading, n, AnimCode(0), -1.0f, walked))
                    return walked;
            }
            if (NeedCodes::IsListNeed(n))
            {
                const DecisionList keys{NeedCodes::GetKey(NeedCodes::kKeyList, n),
                                        NeedCodes::GetKey(NeedCodes::kKeyListValue, n),
                                        NeedCodes::GetKey(NeedCodes::kKeyListPosition, n)};
                // Only a started walk ends the choice here. After a search without a walk, the
                // tables below still get their turn.
                if (WalkObjectList(*this, actor, n, keys, limit) == ListOutcome::kWalking)
                    return true;
            }
            const bool animal = DecisionFlag(*actor, ANIMAL);
            const String* relaxType = FindVariable<String>(*actor, RELAXTYPE);
            // An animal without a RELAXTYPE relaxes where it could rest: the place is rated for
            // need 10, but the arrival animation is 215 and the reported need stays 38.
            if (n == kNeedRelax && animal && !relaxType)
            {
                // On the spot the actor's present heading is also the arrival heading, so it does
                // not turn; the stored resting place below gets -1.0 instead.
                if (WalkToOfferedPlace(*this, actor, here, heading, kNeedRest, kAnimRelax, heading, walked))
                    return walked;
                const cPosition place =
                    ValueOr(*actor, NeedCodes::GetKey(NeedCodes::kKeyPosition, kNeedRest), cPosition());
                if (WalkToOfferedPlace(*this, actor, place, heading, kNeedRest, kAnimRelax, -1.0f, walked))
                    return walked;
            }
            for (const DecisionActorList& row : kDecisionActorLists)
                if (row.need == n)
                {
                    // A search that found no walk ends the whole choice with false, so later needs
                    // are not tried in this call. Only an exhausted list lets the loop go on.
                    const ListOutcome outcome = WalkObjectList(*this, actor, n, row.keys, limit);
                    if (outcome != ListOutcome::kExhausted)
                        return outcome == ListOutcome::kWalking;
                }
            // Need 38 uses its cell row only with a RELAXTYPE of "cellwater"; the null test has to
            // come before the comparison.
            for (const DecisionCellList& row : kDecisionCellLists)
                if (row.need == n && (n != kNeedRelax || (relaxType && *relaxType == "cellwater")))
                {
                    const ListOutcome outcome = WalkCellList(*this, actor, n, row, limit);
                    if (outcome != ListOutcome::kExhausted)
                        return outcome == ListOutcome::kWalking;
                }
        }
    return false;
}

// --- ratings of objects and places ------------------------------------------------------------

AnimCode ActorController::EvaluateNeedObject(GameObjectPtr actor, GameObjectPtr object, int32 need, float& value)
{
    // Cleared before the tests so that every early return leaves a rating of 0.
    value = 0.0f;
    const NeedCode n = NeedCode(need);
    if (!actor || !object || !DecisionFlag(*object, ACTIVE) ||
        !actor->HasVariable<float>(NeedCodes::GetKey(NeedCodes::kKeyNeed, n)) || !NeedCodes::IsListNeed(n))
        return AnimCode(0);
    // The object must carry an offer for this very need. One with a FEE variable is turned down
    // whatever the fee amounts to.
    const float* offer = FindVariable<float>(*object, NeedCodes::GetKey(NeedCodes::kKeyOffer, n));
    if (!offer || object->HasVariable<int32>(FEE))
        return AnimCode(0);
    value = *offer;
    // An offer of 0.8 with a decay of 0.25 rates 0.8 * 0.75 = 0.6. At a decay of 1.0 nothing is
    // left.
    if (const float* decay = FindVariable<float>(*object, DECAY))
        value *= 1.0f - *decay;
    // Only an OPEN that exists and is false closes the object; one without the variable counts as
    // reachable.
    const bool* open = FindVariable<bool>(*object, OPEN);
    // Zeroes the rating but not the animation returned below, so callers must check the value as
    // well as the code.
    if (value > 0.0f && ((DecisionFlag(*object, ACTOR) && DecisionFlag(*object, INDOOR)) || (open && !*open)))
        value = 0.0f;
    return NeedCodes::GetAnimation(n);
}

AnimCode ActorController::EvaluateNeedPosition(GameObjectPtr, const cPosition& position, float, int32 need,
                                               float& value)
{
    value = 0.0f;
    const NeedCode n = NeedCode(need);
    // List needs are met by objects, not by places, so no position rates for them.
    if (n == 0 || position.cell == -1 || NeedCodes::IsListNeed(n))
        return AnimCode(0);
    const CollisionSystemImpl* world = DecisionWorld();
    // The position is checked only when a world with a mesh exists; otherwise having a cell is
    // enough.
    if (world && world->m_pMesh && !world->IsValidPosition(position))
        return AnimCode(0);
    // A place rates either 0 or 1.0: there are no better and worse places for a need.
    value = 1.0f;
    return NeedCodes::GetAnimation(n);
}

AnimCode ActorController::EvaluatePosition(GameObjectPtr actor, const cPosition& position, float direction,
                                           float& value)
{
    value = 0.0f;
    const STDvector<NeedCode>* needs = actor ? FindVariable<STDvector<NeedCode>>(*actor, NEEDLIST) : nullptr;
    if (!needs)
        return AnimCode(0);
    const STDvector<NeedCode> order = *needs;
    // The first need the position can serve wins. Nothing is compared, and neither satisfaction
    // nor training is looked at.
    for (const NeedCode n : order)
    {
        const AnimCode code = EvaluateNeedPosition(actor, position, direction, n, value);
        if (code != 0)
            return code;
    }
    // A need without an animation returns code 0 but leaves the value at 1.0, so it has to be
    // cleared again here.
    value = 0.0f;
    return AnimCode(0);
}

AnimCode ActorController::GetActionForObject(GameObjectPtr actor, GameObjectPtr object, float& urgency)
{
    // Stays at -1.0 when the object serves none of the actor's needs.
    urgency = -1.0f;
    const STDvector<NeedCode>* needs = actor ? FindVariable<STDvector<NeedCode>>(*actor, NEEDLIST) : nullptr;
    if (!needs)
        return AnimCode(0);
    const STDvector<NeedCode> order = *needs;
    AnimCode best = AnimCode(0);
    for (const NeedCode n : order)
    {
        float value = 0.0f;
        const AnimCode code = EvaluateNeedObject(actor, object, n, value);
        if (code == 0 || !(value > 0.0f))
            continue;
        const float* satisfaction = DecisionSatisfaction(*actor, n);
        // The less satisfied need is the more urgent: a satisfaction of 0.3 gives 0.7 and beats
        // one of 0.6, which gives 0.4. A missing satisfaction counts as 0 and gives 1.0.
        const float candidate = 1.0f - (satisfaction ? *satisfaction : 0.0f);
        // The first usable need is taken whatever its urgency. After that only a strictly higher
        // one replaces it, so on a tie the need earlier in NEEDLIST stays.
        if (best == 0 || candidate > urgency)
        {
            best = code;
            urgency = candidate;
        }
    }
    return best;
}

// --- weather, shelter and disease ---------------------------------------------------------------

bool ActorController::IsRestrictedActor(GameObjectPtr actor)
{
    return actor && ActorHost::Get()->IsRestrictedActor(actor);
}

bool ActorController::IsWeatherTooBad(GameObjectPtr actor)
{
    // An actor without MAXWEATHER never finds the weather too bad.
    const float* tolerated = actor ? FindVariable<float>(*actor, MAXWEATHER) : nullptr;
    if (!tolerated || !CAIWeatherSystemImpl::Exists())
        return false;
    // Being indoors lowers the limit by 0.1: with a MAXWEATHER of 0.5, a weather of 0.45 is too
    // bad indoors but not outdoors.
    const float limit = *tolerated - (DecisionFlag(*actor, INDOOR) ? 0.1f : 0.0f);
    // A limit of 0.2 or less switches the test off: a MAXWEATHER of 0.25 indoors gives 0.15, and
    // no weather counts as too bad.
    return limit > 0.2f && AIWEATHERSYSTEM()->m_fCurrentWeather > limit;
}

bool ActorController::HasRoofedShelter(GameObjectPtr actor)
{
    if (!actor)
        return false;
    const STDvector<uint32>* doors = FindVariable<STDvector<uint32>>(*actor, LISTDOOR);
    const STDvector<float>* values = FindVariable<STDvector<float>>(*actor, LISTDOORVALUE);
    if (!doors || !values)
        return false;
    const bool animal = DecisionFlag(*actor, ANIMAL);
    // One suitable door is enough. Unlike the candidate walks, this looks at the whole list
    // without a limit.
    for (std::size_t i = 0; i < doors->size() && i < values->size(); ++i)
    {
        const GameObjectPtr door = (*values)[i] > 0.0f ? actormotion::ObjectOfId((*doors)[i]) : GameObjectPtr();
        const GameObjectPtr building = door ? DoorController::FindLinked(door, BUILDING) : GameObjectPtr();
        // The building behind the door must have ROOFING. For an animal, a building marked VENDOR
        // does not count as shelter.
        if (building && DecisionFlag(*building, ROOFING) && !(animal && DecisionFlag(*building, VENDOR)))
            return true;
    }
    return false;
}

bool ActorController::HasDisease(GameObjectPtr actor)
{
    const String* disease = actor ? FindVariable<String>(*actor, DISEASE) : nullptr;
    // An empty DISEASE string means healthy, the same as having no such variable.
    return disease && !disease->empty();
}

bool ActorController::HasSevereDisease(GameObjectPtr actor)
{
    // HasDisease has to come first: it establishes that the actor exists and carries a DISEASE
    // before that variable is read.
    return HasDisease(actor) &&
           ActorHost::Get()->GetDiseaseCategory(actor->GetVariable<String>(DISEASE)) == "severedisease";
}
