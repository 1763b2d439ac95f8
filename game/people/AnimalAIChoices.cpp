// What an animal does on its own besides its needs: flight from predators, shelter from bad
// weather, rest, keeping by the object it is linked to, and its idle choices.
#include "base/ai/AnimCodes.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/utils/MTRand.h"
#include "base/utils/MathFunctions.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorMotionMath.h"
#include "game/actors/CellListController.h"
#include "game/actors/DoorController.h"
#include "game/objects/AppGameObject.h"
#include "game/people/AnimalAIController.h"
#include "game/people/PeopleFrame.h"
#include "game/people/PeopleHost.h"

using actormotion::ObjectOfId;
using actormotion::SquaredDistance;

namespace
{
constexpr AnimCode kChoiceRun = AnimCode(121);
constexpr AnimCode kChoiceHurt = AnimCode(118);
constexpr AnimCode kChoiceRest = AnimCode(202);
constexpr AnimCode kChoiceWait = AnimCode(113);
constexpr AnimCode kChoiceFollow = AnimCode(120);
constexpr AnimCode kChoiceJump = AnimCode(404);
constexpr AnimCode kChoiceHeld = AnimCode(221);
constexpr NeedCode kChoiceRestNeed = NeedCode(10);
constexpr NeedCode kChoiceSwimNeed = NeedCode(6);
// Distance ahead that TryFlee probes for an obstacle before it starts a run in a random direction.
constexpr float kChoiceSidestep = 10.0f;
constexpr int32 kChoiceFollowTolerance = 20;
// Caps the fences tried in one idle update; kChoicePlaces does the same for water cells and roofs.
// ForKnown counts an entry against the cap as soon as its value is positive, even if its object
// can't be found.
constexpr std::size_t kChoiceFences = 4;
constexpr std::size_t kChoicePlaces = 3;
constexpr int32 kChoiceSideBehind = 2;

// The objects of a known-place list whose value is above 0, in order, at most limit of them;
// each is handed to choose until it starts something.
template <class Choose>
bool ForKnown(const GameObject& animal, HashKey list, HashKey values, std::size_t limit, Choose choose)
{
    // The two lists are parallel: the value at an index belongs to the id at the same index. If
    // either is absent there is nothing to try.
    const STDvector<uint32>* ids = FindVariable<STDvector<uint32>>(animal, list);
    const STDvector<float>* rates = FindVariable<STDvector<float>>(animal, values);
    if (!ids || !rates)
        return false;
    // A copy: a started walk may refill the lists.
    const STDvector<uint32> known = *ids;
    const STDvector<float> rated = *rates;
    std::size_t taken = 0;
    for (std::size_t i = 0; i < known.size() && i < rated.size() && taken < limit; ++i)
    {
        // Written as a negated comparison so that a NaN value is skipped along with zero and
        // negative ones.
        if (!(rated[i] > 0.0f))
            continue;
        ++taken;
        if (const GameObjectPtr object = ObjectOfId(known[i]); object && choose(object))
            return true;
    }
    return false;
}

// The same for the known water cells, by their cell objects.
template <class Choose> bool ForKnownWater(const GameObject& animal, Choose choose)
{
    const STDvector<int32>* cells = CellListController::FindCells(animal, LISTSWIMWATER);
    const STDvector<float>* rates = FindVariable<STDvector<float>>(animal, LISTSWIMWATERVALUE);
    if (!cells || !rates || !CollisionSystemImpl::Exists())
        return false;
    // Copied for the same reason as in ForKnown: choose may start a walk while the loop still
    // runs.
    const STDvector<int32> known = *cells;
    const STDvector<float> rated = *rates;
    std::size_t taken = 0;
    for (std::size_t i = 0; i < known.size() && i < rated.size() && taken < kChoicePlaces; ++i)
    {
        if (!(rated[i] > 0.0f))
            continue;
        ++taken;
        const GameObjectPtr cell = COLLISIONSYSTEM()->GetCellObject(CollisionSystemImpl::kWater, known[i]);
        if (cell && choose(cell))
            return true;
    }
    return false;
}

cPosition PlaceOf(const GameObject& object)
{
    return FindValueOr(object, POSITION, cPosition());
}

// L made this animal: its emitter target and folder name the animal.
bool IsMadeBy(const GameObject& animal, const GameObject& linked)
{
    const STDvector<String>* targets = FindVariable<STDvector<String>>(linked, EMITTERTARGET);
    const STDvector<String>* folders = FindVariable<STDvector<String>>(linked, EMITTERFOLDER);
    // Only the first entry of each list counts. Without a folder entry, the linked object's own
    // folder is compared, so an emitter can name a target that lies beside it.
    const WString target = targets && !targets->empty() ? ToWide(targets->front()) : WString();
    const WString folder = folders && !folders->empty() ? ToWide(folders->front()) : linked.GetFolder();
    return target == animal.GetName() && folder == animal.GetFolder();
}

// The needs an animal consumes at a place of its own kind.
bool IsConsumptionNeed(NeedCode need)
{
    return (need >= 16 && need <= 32) || need == 36 || need == 37 || (need >= 54 && need <= 68);
}

// A uniform angle in [0, 2 pi).
float TurnDraw()
{
    return static_cast<float>(MTRAND()->RandExcTo(actormotion::kTwoPi));
}

bool CoinDraw()
{
    // RandIntMax includes its bound, so the draw is 0 or 1 with equal chance. Each call draws
    // anew, which makes the coins of FollowHerd and Wander independent.
    return MTRAND()->RandIntMax(1) == 0;
}
} // namespace

// Searches from index onward and leaves index on the entry it found, so a caller gets the next
// threat by passing index + 1. The result is the first match in list order, which need not be the
// nearest one.
GameObjectPtr AnimalAIController::FindNearThreat(const GameObjectPtr& animal, std::size_t& index)
{
    const STDvector<uint32>* escape = FindVariable<STDvector<uint32>>(*animal, LISTESCAPE);
    const STDvector<float>* values = FindVariable<STDvector<float>>(*animal, LISTESCAPEVALUE);
    if (!escape || !values)
        return GameObjectPtr();
    const float reach = FindValueOr(*animal, ESCAPEDISTANCE, 0.0f);
    const cPosition here = PlaceOf(*animal);
    for (; index < escape->size() && index < values->size(); ++index)
    {
        if (!((*values)[index] > 0.0f))
            continue;
        const GameObjectPtr other = ObjectOfId((*escape)[index]);
        // Squared whole units in 64 bits: a large world's distances pass 32.
        if (other && IsThreatenedBy(animal, other) &&
            SquaredDistance(PlaceOf(*other), here) <= static_cast<double>(reach) * reach)
            return other;
    }
    return GameObjectPtr();
}

// Starts a flight from the first known threat that allows one. Returns true only when a movement
// was started, so false leaves the caller free to choose something else.
bool AnimalAIController::TryFlee(const GameObjectPtr& animal)
{
    if (!animal || HasSevereDisease(animal) || !GetGravityMode(animal) || animal->GetBoolVariable(INDOOR))
        return false;
    // The avatar the user currently controls never flees by itself, and an animal already running
    // or in the hurt animation isn't given a second flight.
    const GameObjectPtr own = PeopleHost::Get()->GetCurrentUserAvatar();
    const AnimCode now = FindValueOr(*animal, ANIMATION, AnimCode(0));
    if ((own && own->GetId() == animal->GetId()) || now == kChoiceRun || now == kChoiceHurt)
        return false;

    const float reach = FindValueOr(*animal, ESCAPEDISTANCE, 0.0f);
    const float* stopping =
        FindVariable<float>(*animal, actormotion::AnimKey(AnimCodes::kKeyDistanceToStand, kChoiceRun));
    // The flight goes beyond the escape distance by twice the run's stopping distance, or by the
    // escape distance again when none is stored. With a reach of 10 and a stopping distance of 3
    // it is 16; without the latter it is 20.
    const float distance = reach + (stopping ? 2.0f * *stopping : reach);
    std::size_t index = 0;
    // The pre-increment moves past the threat just handled; without it FindNearThreat would return
    // the same one forever.
    for (GameObjectPtr threat = FindNearThreat(animal, index); threat;
         threat = FindNearThreat(animal, ++index))
    {
        if (FleeFrom(animal, PlaceOf(*threat), distance))
            return true;
        // No way away: a run within a quarter turn of the heading, else straight back.
        const float half = 0.5f * actormotion::kPi;
        // Subtracting half of pi from a draw over pi centres the range on the current heading: at
        // heading 1.0 the result lies between about -0.57 and 2.57, hence the wrapping below.
        float heading = GetHeading(animal) - half + static_cast<float>(MTRAND()->RandTo(actormotion::kPi));
        // The second attempt adds pi to the heading already tried, so it points exactly opposite
        // to the first draw. If both are blocked, the next threat is considered.
        for (int32 attempt = 0; attempt < 2; ++attempt, heading += actormotion::kPi)
        {
            WrapAngle(heading);
            GameObjectPtr blocker;
            float rest = -1.0f;
            if (!IsBlockedToward(animal, heading, kChoiceSidestep, blocker, rest))
            {
                AnimateInPlace(animal, heading, kChoiceRun, GameObjectPtr(), 0);
                return true;
            }
        }
    }
    return false;
}

// Walks the known doors to the first building that has a roof, isn't a vendor's and lies within
// the animal's influence. Any disease rules this out, while TryFlee stops only for a severe one.
bool AnimalAIController::SeekShelter(const GameObjectPtr& animal)
{
    if (!animal || HasDisease(animal) || animal->GetBoolVariable(INDOOR) || !IsWeatherTooBad(animal))
        return false;
    return ForKnown(*animal, LISTDOOR, LISTDOORVALUE, SIZE_MAX,
                    [&](const GameObjectPtr& door)
                    {
                        // The door is just the way to find the building. Reach is tested against
                        // the building's position, and the building is also the target of the
                        // walk.
                        const GameObjectPtr building = DoorController::FindLinked(door, BUILDING);
                        return building && building->GetBoolVariable(ROOFING) &&
                               !building->GetBoolVariable(VENDOR) &&
                               IsPositionInInfluence(animal, PlaceOf(*building)) &&
                               GoToInteractor(animal, building, kAnimGoIndoor, false);
                    });
}

// Rests on the spot once the rest level has fallen to its threshold or below. An animal without
// that level never rests this way.
bool AnimalAIController::TryRest(const GameObjectPtr& animal)
{
    const float* rest =
        animal ? FindVariable<float>(*animal, NeedCodes::GetKey(NeedCodes::kKeySatisfaction, kChoiceRestNeed))
               : nullptr;
    if (!rest || !(*rest <= NeedCodes::GetSatisfiedThreshold(kChoiceRestNeed)))
        return false;
    // A rest already under way counts as success, so repeated calls neither restart it nor let a
    // later choice replace it.
    if (AnimCodes::GetBase(GetTargetAnimation(animal)) == kChoiceRest)
        return true;
    const cPosition here = PlaceOf(*animal);
    float value = 0.0f;
    // The place must be usable for resting and have a positive value. The walk then targets the
    // animal's own position, with the rest animation as what it does there.
    return EvaluateNeedPosition(animal, here, GetHeading(animal), kChoiceRestNeed, value) != 0 &&
           value > 0.0f && GoTo(animal, here, -1.0f, kChoiceRest, GameObjectPtr(), 0, true);
}

// First tries to bring the animal beside its linked object. Failing that, an animal standing idle
// may look for a need nearby, and finally it turns to the follow animation where it stands.
bool AnimalAIController::FollowLinkedObject(const GameObjectPtr& animal)
{
    if (!animal)
        return false;
    const AnimCode target = GetTargetAnimation(animal);
    // The waiting and held animations are left alone. A walk under way may be replaced only when
    // it ends in standing or following, so a trip made for a need is not cut short.
    if (target == kChoiceWait || target == kChoiceHeld ||
        (GetAIStateTarget(animal) == PeopleFrame::kStateUnderWay && target != kAnimStand &&
         target != kChoiceFollow))
        return false;
    const GameObjectPtr linked = ObjectOfId(ObjectLinkManager::GetInstance()->GetLinkedId(animal, 0));
    // A young an emitter made is free of it; one linked to its mother keeps by her.
    if (!linked || IsMadeBy(*animal, *linked))
        return false;
    const cPosition at = PlaceOf(*linked);
    if (!IsPositionInInfluence(animal, at))
        return false;

    STDvector<cPosition> places;
    double farthest = 0.0;
    if (CollisionSystemImpl::Exists())
        for (const int32 side : {1, 3, 2, 0})
        {
            // The sides are collected in the order 1, 3, 2, 0, and the walk below tries them in
            // that order. A side for which no position can be computed is left out.
            cPosition place;
            float heading = -1.0f;
            if (!COLLISIONSYSTEM()->ComputeInteractionPosition(place, heading, animal, linked, side, 1, 0))
                continue;
            places.push_back(place);
            farthest = std::max(farthest, SquaredDistance(place, at));
        }
    // The farthest free side sets how much distance is tolerated. With sides at squared distances
    // 100 and 144, an animal at 130 stays put and one at 150 walks, unless the linked object's
    // animation is of a kind other than 0, which makes it walk in any case. With no free side,
    // both loops are empty and the method goes on.
    if (SquaredDistance(PlaceOf(*animal), at) > farthest ||
        AnimCodes::GetKind(FindValueOr(*linked, ANIMATION, AnimCode(0))) != 0)
        for (const cPosition& place : places)
            if (GoTo(animal, place, -1.0f, kAnimStand, GameObjectPtr(), 0, true))
                return true;

    if (IsBusy(animal) || target != kAnimStand)
        return false;
    int32 need = 0;
    if (ChooseNeedTarget(animal, need, true))
        return true;
    // Only an animal whose overall satisfaction is below 1 gets the follow animation; a fully
    // satisfied one simply stays as it is.
    const float* satisfaction = FindVariable<float>(*animal, SATISFACTION);
    if (!satisfaction || !(*satisfaction < 1.0f))
        return false;
    const float heading = HeadingBetweenPoints(FindValueOr(*linked, TRANSLATION, NiPoint3::ZERO),
                                               FindValueOr(*animal, TRANSLATION, NiPoint3::ZERO));
    AnimateInPlace(animal, heading, kChoiceFollow, linked, kChoiceFollowTolerance);
    return true;
}

// Tries the idle choices in a fixed order of priority and stops at the first that starts
// something: fence, begging, cooling, water, herd, wandering, then the base controller's walk.
// Moving one changes which behaviour wins when several are possible.
bool AnimalAIController::OnActionUpdate(const GameObjectPtr& animal)
{
    if (!animal)
        return false;
    const GameObject& self = *animal;
    const AnimCode target = GetTargetAnimation(animal);
    // An idle animation already chosen is left to run, and true tells the caller that the update
    // is dealt with.
    if (IsIdleAnimation(animal, target))
        return true;
    const auto inReach = [&](const GameObjectPtr& object)
    { return IsPositionInInfluence(animal, PlaceOf(*object)); };
    // Builds a callback for ForKnown that walks to an object within influence and plays the given
    // code there. It refers to this call's locals, so it must not outlive the method.
    const auto goTo = [&](AnimCode code)
    {
        return [&animal, &inReach, code](const GameObjectPtr& object)
        { return inReach(object) && GoToInteractor(animal, object, code, false); };
    };

    // Break-out over a low fence.
    const float* satisfaction = FindVariable<float>(self, SATISFACTION);
    const float jump = FindValueOr(self, MAXJUMPHEIGHT, 0.0f);
    if (satisfaction && *satisfaction < 0.3f &&
        ForKnown(self, LISTFENCE, LISTFENCEVALUE, kChoiceFences,
                 [&](const GameObjectPtr& fence)
                 {
                     // The z of DIMENSION is doubled before it is compared with the jump height: a
                     // fence with z 0.6 needs a MAXJUMPHEIGHT of at least 1.2.
                     return FindValueOr(*fence, DIMENSION, NiPoint3::ZERO).z * 2.0f <= jump &&
                            inReach(fence) && GoToInteractor(animal, fence, kChoiceJump, false);
                 }))
        return true;

    if (Beg(animal))
        return true;

    // Cooling off in water, then under a roof; water animals go back to their water.
    const auto toWater = [&](const GameObjectPtr& cell)
    {
        float value = 0.0f;
        // The cell must serve the swim need with a positive value before a walk is tried. The
        // animal only stands there on arrival.
        return EvaluateNeedObject(animal, cell, kChoiceSwimNeed, value) != 0 && value > 0.0f &&
               inReach(cell) && GoToInteractor(animal, cell, kAnimStand, false);
    };
    // Both searches depend on HEAT being above 0, and a roof is tried only when no known water
    // cell worked. Water navigators repeat the water search below whatever their HEAT is.
    if (FindValueOr(self, HEAT, 0.0f) > 0.0f &&
        (ForKnownWater(self, toWater) ||
         ForKnown(self, LISTROOFING, LISTROOFINGVALUE, kChoicePlaces, goTo(kAnimStand))))
        return true;
    if (self.GetBoolVariable(WATERNAVIGATOR) && ForKnownWater(self, toWater))
        return true;

    if (FollowHerd(animal) || Wander(animal, target))
        return true;
    return ActorController::ChooseWalkTarget(animal);
}

// Goes to the user's avatar when the item in its right hand would serve a need that is at or below
// its threshold. The animal must not be null here or in FollowHerd and Wander; OnActionUpdate
// checks it first.
bool AnimalAIController::Beg(const GameObjectPtr& animal)
{
    const GameObjectPtr avatar = PeopleHost::Get()->GetCurrentUserAvatar();
    if (!avatar)
        return false;
    GameObjectPtr item;
    AppGameObject::GetItemInSlot(&item, avatar, String("righthand"));
    if (!item)
        return false;
    float urgency = 0.0f;
    // The action the animal would take towards the avatar is translated back into the need it
    // serves. A result of 0 means no need, and the return below rejects it.
    const NeedCode need = NeedCodes::GetNeedOfAnimation(GetActionForObject(animal, avatar, urgency));
    const float* level = FindVariable<float>(*animal, NeedCodes::GetKey(NeedCodes::kKeySatisfaction, need));
    return need != 0 && level && NeedCodes::GetSatisfiedThreshold(need) >= *level &&
           GoToInteractor(animal, avatar, kChoiceFollow, false);
}

bool AnimalAIController::FollowHerd(const GameObjectPtr& animal)
{
    // The coin is drawn first, so about half the calls end here and herd animals don't follow at
    // every update.
    if (!CoinDraw() || FindValueOr<int32>(*animal, MINHERDSIZE, 0) <= 1 || !CollisionSystemImpl::Exists())
        return false;
    const int64 age = FindValueOr<int64>(*animal, LIFECOUNT, 0);
    return ForKnown(*animal, LISTHERD, LISTHERDVALUE, SIZE_MAX,
                    [&](const GameObjectPtr& member)
                    {
                        const int64 older = FindValueOr<int64>(*member, LIFECOUNT, 0);
                        // Only an older member is followed, with the higher id deciding between
                        // equal ages. Of two equally old animals with ids 5 and 9, 5 may follow 9
                        // but never the reverse, so no two members chase each other. A member that
                        // is animating is passed over.
                        if (GetAIStateTarget(member) == PeopleFrame::kStateAnimating ||
                            !(older > age || (older == age && member->GetId() > animal->GetId())))
                            return false;
                        cPosition place;
                        float heading = -1.0f;
                        return COLLISIONSYSTEM()->ComputeInteractionPosition(place, heading, animal, member,
                                                                             kChoiceSideBehind, 1, 0) &&
                               GoTo(animal, place, -1.0f, kAnimStand, GameObjectPtr(), 0, false);
                    });
}

bool AnimalAIController::Wander(const GameObjectPtr& animal, AnimCode target)
{
    // Only a standing animal wanders, and again only on about half the calls.
    if (target != kAnimStand || !CoinDraw() || !CollisionSystemImpl::Exists())
        return false;
    const GameObject& self = *animal;
    cPosition centre = PlaceOf(self);
    // Round the first place of the first consumption need that offers something.
    if (const STDvector<NeedCode>* needs = FindVariable<STDvector<NeedCode>>(self, NEEDLIST))
        for (const NeedCode need : *needs)
        {
            // Needs without a stored list of places are skipped. The first consumption need that
            // has one settles the search, because the loop breaks after it.
            if (!IsConsumptionNeed(need) ||
                !self.HasVariable<STDvector<uint32>>(NeedCodes::GetKey(NeedCodes::kKeyList, need)))
                continue;
            const HashKey offer = NeedCodes::GetKey(NeedCodes::kKeyOffer, need);
            // The limit of 1 confines this to the first place with a positive value. The callback
            // moves the centre only if that place offers something within influence; otherwise the
            // animal's own position remains. Its return value just ends the search.
            ForKnown(self, NeedCodes::GetKey(NeedCodes::kKeyList, need),
                     NeedCodes::GetKey(NeedCodes::kKeyListValue, need), 1,
                     [&](const GameObjectPtr& place)
                     {
                         if (FindValueOr(*place, offer, 0.0f) > 0.0f &&
                             IsPositionInInfluence(animal, PlaceOf(*place)))
                             centre = PlaceOf(*place);
                         return true;
                     });
            break;
        }
    const float radius = GetInfluenceRadius(animal);
    const float angle = TurnDraw();
    // The distance runs from a quarter of the influence radius to just under nine tenths of it:
    // with a radius of 40, from 10 to almost 36. The lower bound keeps the spot from falling on
    // the centre itself.
    const float distance = 0.25f * radius + static_cast<float>(MTRAND()->RandExcTo(0.65 * radius));
    const cPosition spot =
        COLLISIONSYSTEM()->GetPositionAtPoint(static_cast<float>(centre.x) + std::cos(-angle) * distance,
                                              static_cast<float>(centre.y) + std::sin(-angle) * distance);
    return GoTo(animal, spot, -1.0f, kAnimStand, GameObjectPtr(), 0, true);
}
