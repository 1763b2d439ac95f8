// What an animal's need objects are worth to it, the shelter a hot or cold animal seeks
// first, and what it consumes of the object it uses.
#include <algorithm>
#include <cmath>

#include "base/ai/AnimCodes.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyCache.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/BaseApplication.h"
#include "base/utils/FileFunctions.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/DoorController.h"
#include "game/actors/InteractorListController.h"
#include "game/airline/AppAI.h"
#include "game/economy/EcoSimImpl.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/FindVariable.h"
#include "game/people/AnimalAIController.h"
#include "game/people/PeopleFrame.h"
#include "game/people/PeopleHost.h"
#include "platform/pathengine/cPosition.h"

namespace
{
// Objects carrying this id stand for lawn cells. Object ids are unsigned, so NeedsIsLawnCell casts
// -7 before comparing. The id does not tell which cell is meant; that index is read from the
// object's CELL variable.
constexpr int32 kTargetLawnCellId = -7;
constexpr AnimCode kTargetAnimFight = AnimCode(117);
constexpr AnimCode kTargetAnimStartSwim = AnimCode(103);
constexpr AnimCode kTargetAnimSwim = AnimCode(134);
constexpr AnimCode kTargetAnimRelax = AnimCode(215);
constexpr AnimCode kTargetAnimWaterRelax = AnimCode(229);
constexpr AnimCode kTargetAnimFeed = AnimCode(119);
constexpr NeedCode kTargetNeedJump = NeedCode(2);
constexpr NeedCode kTargetNeedSwim = NeedCode(6);
constexpr NeedCode kTargetNeedRest = NeedCode(10);
constexpr NeedCode kTargetNeedFlesh = NeedCode(21);
constexpr NeedCode kTargetNeedFish = NeedCode(22);
constexpr NeedCode kTargetNeedInsect = NeedCode(25);
constexpr NeedCode kTargetNeedCopulate = NeedCode(34);
constexpr NeedCode kTargetNeedRelax = NeedCode(38);
constexpr NeedCode kTargetNeedMilk = NeedCode(54);
// Heat must lie strictly beyond this, on either side of 0, before shelter is sought: 0.3 looks for
// a roof, -0.3 for an enclosed building, and exactly 0.25 for neither.
constexpr float kTargetShelterHeat = 0.25f;

bool NeedsFlag(const GameObject& object, HashKey key)
{
    return object.GetBoolVariable(key);
}

HashKey NeedsKey(NeedCodes::Key key, NeedCode need)
{
    return NeedCodes::GetKey(key, need);
}

// Death is read from the state machine: a dead animal is one whose AISTATE is the decaying state.
// An object without AISTATE falls back to 0 and is judged by that value. The ANIMAL flag does not
// decide this, so callers test both.
bool NeedsIsDead(const GameObjectPtr& object)
{
    return FindValueOr<int32>(*object, AISTATE, 0) == PeopleFrame::kStateDecaying;
}

// The needs whose partner is another living animal.
bool NeedsIsPartnerNeed(NeedCode need)
{
    return need == 8 || need == 33 || need == 34 || need == 41 || need == 54 || need == 403;
}

// The needs of which the animal eats or drinks the object up.
bool NeedsIsConsumption(NeedCode need)
{
    return (need >= 16 && need <= 32) || need == 36 || need == 37 || (need >= 54 && need <= 68);
}

// A vet's cure and examination, which a severely ill animal still takes.
bool NeedsIsCure(NeedCode need)
{
    return need == 500 || need == 501;
}

// A keeper's pose of offering food.
bool NeedsOffersFood(AnimCode code)
{
    return code == kTargetAnimFeed || (code >= 418 && code <= 426);
}

bool NeedsIsLawnCell(const GameObject& object)
{
    return object.GetId() == static_cast<uint32>(kTargetLawnCellId);
}

// The surface record of a terrain cell; none outside the grid.
SurfaceData* NeedsSurfaceOf(int32 cell)
{
    // The negative test has to come before the cast to size_t, because -1, the default callers use
    // for a missing CELL, would otherwise become a huge index. Callers must handle the null
    // result.
    if (!TerrainImpl::Exists() || cell < 0)
        return nullptr;
    STDvector<SurfaceData>& cells = TERRAINIMPL()->m_kGroundGrid.Surfaces().GetCells();
    return static_cast<std::size_t>(cell) < cells.size() ? &cells[static_cast<std::size_t>(cell)] : nullptr;
}

GameObjectPtr NeedsItemInHand(const GameObjectPtr& holder)
{
    GameObjectPtr item;
    AppGameObject::GetItemInSlot(&item, holder, String("righthand"));
    return item;
}

// The candidate's animation before the value: the water variants off the living, a hunt of
// living prey, then what the candidate's mount asks.
AnimCode NeedsAnimation(const GameObject& animal, const GameObject& candidate, NeedCode need, AnimCode code,
                        bool deadPrey)
{
    // These flags tell the kind of object, not whether it is alive. A carcass still counts as
    // living here, and deadPrey is what keeps it from getting the fight animation, so that it is
    // eaten instead of hunted.
    const bool living = NeedsFlag(candidate, ANIMAL) || NeedsFlag(candidate, AVATAR);
    const bool hunted = need == kTargetNeedFlesh || need == kTargetNeedFish || need == kTargetNeedInsect;
    if (living && hunted && !deadPrey)
        code = kTargetAnimFight;
    else if (!living || hunted)
    {
        const String* relaxType = FindVariable<String>(animal, RELAXTYPE);
        if (code == kTargetAnimSwim)
            code = kTargetAnimStartSwim;
        else if (code == kTargetAnimRelax && relaxType && *relaxType == "cellwater")
            code = kTargetAnimWaterRelax;
    }
    // The mount overrides run last and in this order. ANIMMOUNTED replaces whatever was chosen
    // above, and the attached test below then looks at that new code. ANIMMOUNT replaces it again
    // only when it is non-zero and the code is attached without being a transfer.
    if (const uint32* mounted = FindVariable<uint32>(candidate, ANIMMOUNTED))
        code = static_cast<AnimCode>(*mounted);
    if (AnimCodes::IsAttachedAnimation(code) && !AnimCodes::IsTransferAnimation(code))
        if (const uint32 mount = FindValueOr<uint32>(candidate, ANIMMOUNT, 0u); mount != 0)
            code = static_cast<AnimCode>(mount);
    return code;
}

// Whether a hunter may take the prey: prey of another kind and weaker, and alive only where
// animals can die.
bool NeedsMayHunt(const GameObjectPtr& animal, const GameObjectPtr& prey)
{
    const bool living = NeedsFlag(*prey, ANIMAL) || NeedsFlag(*prey, AVATAR);
    if (living && !NeedsIsDead(prey) && !PeopleHost::Get()->AnimalsCanDie())
        return false;
    // Strength must be strictly greater, so equal animals do not hunt each other. A missing
    // STRENGTH counts as 0, which means a hunter without one can take nothing of strength 0 or
    // more.
    return !AnimalAIController::IsSameKind(animal, prey) &&
           FindValueOr(*animal, STRENGTH, 0.0f) > FindValueOr(*prey, STRENGTH, 0.0f);
}

// The refusals of a candidate that offers something.
bool NeedsRefused(const GameObjectPtr& animal, const GameObjectPtr& candidate, bool building, NeedCode need)
{
    const GameObject& c = *candidate;
    // Disease closes every building to the animal, including one reached through its door, since
    // the caller passes building as true for both. ChooseNeedTarget skips its shelter search for
    // an ill animal in the same way.
    if (building && ActorController::HasDisease(animal))
        return true;
    if (ActorController::HasSevereDisease(animal) && !NeedsIsCure(need) && need != kTargetNeedRelax && need != kTargetNeedRest)
        return true;
    if (NeedsFlag(c, AVATAR) && need == kTargetNeedFlesh && ActorController::HasDisease(candidate))
        return true;
    // A partner whose own copulate level is above the satisfied threshold is not willing. Without
    // a level it counts as 0 here.
    if (NeedsFlag(c, ANIMAL) && need == kTargetNeedCopulate &&
        FindValueOr(c, NeedsKey(NeedCodes::kKeySatisfaction, kTargetNeedCopulate), 0.0f) >
            NeedCodes::GetSatisfiedThreshold(kTargetNeedCopulate))
        return true;
    if (NeedsFlag(c, ACTOR) && NeedsFlag(c, INDOOR))
        return true;
    if (const int32* most = FindVariable<int32>(c, MAXINTERACTORCOUNT))
    {
        // A full object stays usable for an animal that already occupies one of its places;
        // otherwise the animal would lose its place as soon as the last one was taken. With a
        // maximum of 2 and a count of 2, a newcomer is refused, while an animal indoors or
        // attached with this object as its interactor is not.
        const bool usingIt = FindValueOr<uint32>(*animal, INTERACTORID, 0u) == c.GetId() &&
                            (NeedsFlag(*animal, INDOOR) || ActorController::IsAttachedAnimation(animal));
        if (FindValueOr<int32>(c, INTERACTORCOUNT, 0) >= *most && !usingIt)
            return true;
    }
    // Only an OPEN variable that exists and is false refuses the candidate. Objects without the
    // variable count as open.
    const bool* open = FindVariable<bool>(c, OPEN);
    return open && !*open;
}

// A keeper or the player offers only what it holds in its right hand, and food only while
// it holds it out.
bool NeedsHeldOffer(const GameObjectPtr& holder, AnimCode code, NeedCode need, float& value)
{
    const GameObjectPtr item = NeedsItemInHand(holder);
    const uint32* offered = item ? FindVariable<uint32>(*item, INTERACTORANIM) : nullptr;
    // The item must be meant for the same basic action as the one chosen, compared by base code so
    // that variants such as the high one still match. A holder that is attached or between
    // animations offers nothing for the moment.
    if (!offered || AnimCodes::GetBase(static_cast<AnimCode>(*offered)) != AnimCodes::GetBase(code) ||
        ActorController::IsAttachedAnimation(holder) || ActorController::IsInTransition(holder))
        return false;
    // The item's own offer replaces the value worked out from the holder, including any decay
    // already multiplied in. When the item has no offer for this need, the holder's value stands.
    if (const float* offer = FindVariable<float>(*item, NeedsKey(NeedCodes::kKeyOffer, need)))
        value = *offer;
    return !AnimCodes::IsEatAnimation(code) || NeedsOffersFood(ActorController::GetTargetAnimation(holder));
}

// The first known building by a door, with the flag, that takes the animal in.
bool NeedsSeekShelter(AnimalAIController& controller, const GameObjectPtr& animal, HashKey flag)
{
    CollisionSystemImpl* world = CollisionSystemImpl::Exists() ? COLLISIONSYSTEM() : nullptr;
    const STDvector<uint32>* doors = FindVariable<STDvector<uint32>>(*animal, LISTDOOR);
    const STDvector<float>* values = FindVariable<STDvector<float>>(*animal, LISTDOORVALUE);
    if (!doors || !values)
        return false;
    // Read by index each time: a walk may change the lists.
    for (std::size_t i = 0; i < doors->size() && i < values->size(); ++i)
    {
        // The flag is cleared before each door and read after it, so the loop learns whether this
        // door cost a path query. It stops after the first one that did, which limits the path
        // searches of a single call. Without a collision system there is no such limit.
        if (world)
            world->ClearPathQueryRan();
        GameObjectPtr door;
        if ((*values)[i] > 0.0f && GameObjectManager::GetInstance()->GetObject((*doors)[i], &door))
        {
            // GoToInteractor comes last because it starts the walk. The flag, vendor and influence
            // tests must have passed by then, or the animal would set off for a building it may
            // not use.
            const GameObjectPtr building = DoorController::FindLinked(door, BUILDING);
            if (building && NeedsFlag(*building, flag) && !NeedsFlag(*building, VENDOR) &&
                controller.IsPositionInInfluence(animal, FindValueOr(*building, POSITION, cPosition())) &&
                ActorController::GoToInteractor(animal, building, ActorController::kAnimGoIndoor, false))
                return true;
        }
        InteractorListController::ResetListCursor(animal, LISTDOOR, LISTDOORPOS);
        if (world && world->m_bPathQueryRan)
            break;
    }
    return false;
}

// DECAY grows by the step's share of what the object offers, at most to 1.
void NeedsWear(GameObject& object, float step, float offer)
{
    // With a step of 0.02 and an offer of 0.5, DECAY grows by 0.04, so a richer object lasts
    // longer. An offer of 0 is skipped because it would divide by zero, and an object without
    // DECAY does not wear.
    float* decay = FindVariable<float>(object, DECAY);
    if (decay && *decay < 1.0f && offer > 0.0f)
        *decay = std::min(1.0f, *decay + step / offer);
}
} // namespace

bool AnimalAIController::OnInitialize()
{
    m_fUseScale = 1.0f;
    if (m_Parameters.HasValue<float>("usescale"))
        m_fUseScale = m_Parameters.GetValue<float>("usescale", nullptr, 1.0f);
    return true;
}

// Works by elimination. The value starts at 0 and stays there through the early returns; after
// that the offer is taken and scaled down or zeroed. The returned code is meaningful only with a
// value above 0, because a refused candidate still yields an animation. Callers must therefore
// test the value and not the code.
AnimCode AnimalAIController::EvaluateNeedObject(GameObjectPtr animal, GameObjectPtr candidate, int32 need,
                                                float& value)
{
    value = 0.0f;
    const NeedCode n = NeedCode(need);
    AnimCode code = NeedCodes::GetAnimation(n);
    if (!animal || !candidate || n == 0 || !NeedsFlag(*candidate, ACTIVE) || !NeedCodes::IsListNeed(n) ||
        !animal->HasVariable<float>(NeedsKey(NeedCodes::kKeyNeed, n)))
        return code;
    const bool byDoor = NeedsFlag(*candidate, DOOR);
    // A door stands for the building behind it, and everything below is judged on that building.
    // byDoor keeps the fact, so that NeedsRefused treats the candidate as a building even if it
    // lacks the BUILDING flag.
    if (byDoor)
        candidate = DoorController::FindLinked(candidate, BUILDING);
    if (!candidate)
        return code;
    const GameObject& c = *candidate;
    const float* offer = FindVariable<float>(c, NeedsKey(NeedCodes::kKeyOffer, n));
    // The mere presence of an int FEE variable rules the object out, whatever amount it holds.
    if (!offer || c.HasVariable<int32>(FEE))
        return code;

    code = NeedsAnimation(*animal, c, n, code, NeedsIsDead(candidate));
    if ((n == kTargetNeedMilk || n == kTargetNeedCopulate) && NeedsFlag(c, MALE))
        return code;
    if (AnimCodes::IsEatAnimation(code))
    {
        // With MAXEATHEIGHT 100, food starting at 120 is out of reach, food at 60 is taken with
        // the high variant where one exists, and food at 40 with the ordinary one. A MAXEATHEIGHT
        // of 0 sets no upper limit, and any height above 0 then asks for the high variant.
        const float reach = FindValueOr(*animal, MAXEATHEIGHT, 0.0f);
        const float low = FindValueOr(c, MINFEEDHEIGHT, 0.0f);
        if (reach > 0.0f && low > reach)
            return code;
        if (low > reach * 0.5f)
            if (const AnimCode high = AnimCodes::ToHighAnimation(code); high != 0)
                code = high;
    }
    if (code == kTargetAnimFight && !NeedsMayHunt(animal, candidate))
        return code;
    // An attached animation needs the animal's own move vector for that code. An animal without
    // one cannot get onto the object, so the offer is dropped.
    if (AnimCodes::IsAttachedAnimation(code) &&
        !animal->HasVariable<NiPoint3>(AnimCodes::GetKey(AnimCodes::kKeyMove, code)))
        return code;
    if (n == kTargetNeedJump && GetJumpHeightOver(animal, candidate) == 0.0f)
        return code;
    const String* relaxType = FindVariable<String>(*animal, RELAXTYPE);
    bool suitable = true;
    if (relaxType && n == kTargetNeedRelax)
    {
        const GameObject* parent = GameObjectManager::GetInstance()->PeekObject(FindValueOr<uint32>(c, PARENTID, 0u));
        // RELAXTYPE holds the name of a bool variable. The place suits the animal when either the
        // candidate or its parent object has that bool set; an animal without RELAXTYPE accepts
        // any place.
        suitable = HasVariableNamed(candidate, *relaxType) ||
                   (parent && parent->GetBoolVariable(HashKeyCache::GetKey(std::string_view(*relaxType))));
    }

    value = *offer;
    if (NeedsFlag(c, ANIMAL) && NeedsIsPartnerNeed(n) &&
        (NeedsIsDead(candidate) || (n == kTargetNeedCopulate && IsSameKind(animal, candidate) && IsSameSex(animal, candidate))))
        value = 0.0f;
    if (NeedsIsLawnCell(c))
        if (const SurfaceData* surface = NeedsSurfaceOf(FindValueOr<int32, VAR_INT>(c, CELL, -1)))
            value *= 1.0f - surface->m_fDecay;
    // Wear reduces the appeal in proportion: an offer of 0.8 with DECAY 0.25 is worth 0.6, and at
    // DECAY 1 nothing is left. This is what ends a meal, since OnInteractionTick evaluates the
    // food again while the animal eats.
    if (const float* decay = FindVariable<float>(c, DECAY))
        value *= 1.0f - *decay;
    if (value > 0.0f && NeedsRefused(animal, candidate, byDoor || NeedsFlag(c, BUILDING), n))
        value = 0.0f;
    if (value > 0.0f && (NeedsFlag(c, AVATAR) || NeedsFlag(c, STAFF)) && !NeedsHeldOffer(candidate, code, n, value))
        value = 0.0f;
    if (NeedsFlag(c, CELLWATER) && (n == kTargetNeedSwim || (n == kTargetNeedRelax && relaxType && *relaxType == "cellwater")))
    {
        const float depth = FindValueOr(c, WATERDEPTH, 0.0f);
        // The depth needed grows with the animal's size. With SWIMDEPTH 100 and MORPHSCALE 0.5 it
        // must exceed 50: a depth of 80 and an offer of 0.5 give 80 * 0.01 * 0.5 = 0.4, while a
        // depth of exactly 50 gives 0. Deeper water is worth more, and above 100 the value exceeds
        // the offer.
        const float needed = FindValueOr(*animal, SWIMDEPTH, 0.0f) * FindValueOr(*animal, MORPHSCALE, 1.0f);
        value = depth > needed ? depth * 0.01f * value : 0.0f;
    }
    // Last gate before the value leaves: an infinite or undefined product must not win a
    // comparison between candidates.
    if (!suitable || !std::isfinite(value))
        value = 0.0f;
    return code;
}

// When shelter is found the result is true while need stays 0, so a caller must not take true to
// mean that a need was chosen. If no shelter can be reached, the search goes on with the base
// class as for any other animal.
bool AnimalAIController::ChooseNeedTarget(GameObjectPtr animal, int32& need, bool skipShelter)
{
    need = 0;
    if (!animal || IsAttachedAnimation(animal))
        return false;
    if (const float* heat = FindVariable<float>(*animal, HEAT); heat && !skipShelter && !HasDisease(animal))
    {
        if (*heat > kTargetShelterHeat && NeedsSeekShelter(*this, animal, ROOFING))
            return true;
        if (*heat < -kTargetShelterHeat && NeedsSeekShelter(*this, animal, ENCLOSED))
            return true;
    }
    return ActorController::ChooseNeedTarget(animal, need, skipShelter);
}

// On an online client the consumption is left out, but the base class still learns of the
// increase. The object used is the animal's current interactor, so this must run before that link
// is dropped.
void AnimalAIController::OnSatisfactionIncreased(GameObjectPtr animal, int32 need, float amount)
{
    if (animal && !HasNetworkMode(BaseApplication::kClient))
        ConsumeFrom(animal, GetInteractor(animal), NeedCode(need), amount);
    ActorController::OnSatisfactionIncreased(animal, need, amount);
}

void AnimalAIController::ConsumeFrom(const GameObjectPtr& animal, const GameObjectPtr& used, NeedCode n, float amount)
{
    if (!animal || !used || !NeedsIsConsumption(n))
        return;
    const float use = FindValueOr(*animal, NeedsKey(NeedCodes::kKeyUse, n), 1.0f);
    // The amount by which the need rose is turned into what is taken from the object. With a use
    // scale of 1, a use of 2 and a rise of 0.01, the step is 0.02. A missing use key counts as 1.
    const float step = m_fUseScale * use * amount;
    // Anything held in the right hand is consumed in place of its holder, and this branch returns,
    // so a keeper or player does not wear down.
    if (const GameObjectPtr item = NeedsItemInHand(used))
    {
        const float offer = FindValueOr(*item, NeedsKey(NeedCodes::kKeyOffer, n), 0.0f);
        int32 price = 0;
        // A bottle that offers no milk books nothing: the count would divide by zero.
        if (n == kTargetNeedMilk && NeedsFlag(*used, STAFF) && AppAI::GetItemPrice("item\\milkbottle", price) &&
            offer > 0.0f && EcoSimImpl::Exists())
        {
            // A price of 10, a step of 0.01 and an offer of 1 give 0.1, which floors to 0 and is
            // raised to 1, so each booking costs at least 1. The upper bound keeps the cast within
            // int32.
            const double units = std::floor(static_cast<double>(price) * step / offer);
            ECOSIM()->Transaction("fodder", static_cast<int32>(std::clamp(units, 1.0, 1.0e9)), 1.0f, true, false);
        }
        if (float* decay = FindVariable<float>(*item, DECAY))
            *decay += offer > 0.0f ? step / offer : FindValueOr(*animal, DECAYSPEED, 0.0f) * amount;
        return;
    }
    const int32 cell = FindValueOr<int32, VAR_INT>(*used, CELL, -1);
    if (NeedsIsLawnCell(*used))
    {
        const GameObjectPtr ground = cell >= 0 ? PeopleHost::Get()->GetCellSurfaceObject(cell) : GameObjectPtr();
        const float* offer = ground ? FindVariable<float>(*ground, NeedsKey(NeedCodes::kKeyOffer, n)) : nullptr;
        SurfaceData* surface = NeedsSurfaceOf(cell);
        // A cell already worn to 1 is left alone, which also avoids restaging it for nothing. At
        // 0.95 a share of 0.1 stops at 1, and EvaluateNeedObject then multiplies the cell's value
        // by 0. The restaging must follow the change so that it sees the new decay.
        if (offer && surface && surface->m_fDecay < 1.0f && *offer > 0.0f)
        {
            surface->m_fDecay = std::min(1.0f, surface->m_fDecay + step / *offer);
            PeopleHost::Get()->RestageCell(cell);
        }
        return;
    }
    // A suckling takes nothing from its mother.
    if (NeedsFlag(*used, ANIMAL) && n == kTargetNeedMilk)
        return;
    // A larger object holds more: with a step of 0.1, an offer of 0.5 and a MORPHSCALE of 2, DECAY
    // grows by 0.1 instead of 0.2.
    if (const float* offer = FindVariable<float>(*used, NeedsKey(NeedCodes::kKeyOffer, n)))
        NeedsWear(*used, step, *offer * FindValueOr(*used, MORPHSCALE, 1.0f));
}

void AnimalAIController::OnWaypointAction(GameObjectPtr animal, GameObjectPtr, AnimCode& animation)
{
    // Codes 104 to 106 are replaced by standing, both on the animal and in the caller's reference,
    // so that the two agree. Other animations pass through unchanged.
    if (animation >= 104 && animation <= 106)
    {
        StartAnimation(animal, kAnimStand);
        animation = kAnimStand;
    }
}
