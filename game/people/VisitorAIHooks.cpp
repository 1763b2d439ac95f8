// What the actor base and the need controller tell a visitor: an animation applied, a tick of
// its interaction, a timed animation run out, a need served or rising, and the search for a
// need target. They decide what follows eating, drinking, watching, shopping and binning.
#include <algorithm>

#include "base/ai/AnimCodes.h"
#include "base/ai/NeedCodes.h"
#include "base/application/input/EventSystem.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/terrain/TerrainImpl.h"
#include "game/actors/ActorHost.h"
#include "game/actors/AvatarController.h"
#include "game/actors/SyncAnimController.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/FindVariable.h"
#include "game/objects/Inventory.h"
#include "game/people/PeopleFrame.h"
#include "game/people/PeopleUse.h"
#include "game/people/VisitorAIController.h"

namespace
{
// These values go two ways: they are compared with the raw need argument of the hooks, and HookKey
// turns them into the keys of the offer, use, speed and need variables. A changed value therefore
// moves both the branch taken and the variable read.
enum HookNeed : int32
{
    kHookNeedRest = 10,
    kHookNeedWater = 16,
    kHookNeedToilet = 35,
    kHookNeedEat = 36,
    kHookNeedDrink = 37,
    kHookNeedWatch = 40,
    kHookNeedShopping = 42,
    kHookNeedGarbage = 51,
    kHookNeedInfo = 52,
    kHookNeedSweetie = 68,
};
// The one code outside 450 to 489 that HookIsTransition accepts. As 404 it also stands in
// kHookSpectacles, where it is looked up for the watched one and not for the visitor.
constexpr AnimCode kHookAnimJump = AnimCode(404);
constexpr AnimCode kHookAnimApplause = AnimCode(401);
constexpr AnimCode kHookAnimCheer = AnimCode(402);
constexpr AnimCode kHookAnimShot = AnimCode(403);
constexpr AnimCode kHookAnimGarbage = AnimCode(407);
constexpr AnimCode kHookAnimOperate = AnimCode(410);
constexpr AnimCode kHookAnimWatch = AnimCode(414);
constexpr AnimCode kHookAnimShopping = AnimCode(417);

// The array is taken by reference, so its length is deduced and a code added to a table needs no
// other change.
template <std::size_t N> bool HookIsOneOf(AnimCode code, const AnimCode (&codes)[N])
{
    return std::find(std::begin(codes), std::end(codes), code) != std::end(codes);
}

// Both bounds count, so 450 and 489 are transitions while 449 and 490 are not. OnStartAction
// leaves the state alone for these codes, and OnInteractionTick lets them run on.
bool HookIsTransition(AnimCode code)
{
    return code == kHookAnimJump || (code >= 450 && code <= 489);
}

// The visitor's own actions, which animate in state 16.
constexpr AnimCode kHookOwnActions[] = {
    AnimCode(201), AnimCode(203), AnimCode(231), AnimCode(236), AnimCode(237), AnimCode(238),
    AnimCode(239), AnimCode(244), AnimCode(353), AnimCode(401), AnimCode(402), AnimCode(403),
    AnimCode(406), AnimCode(407), AnimCode(410), AnimCode(414), AnimCode(417), AnimCode(436)};
// Target animations that end an interaction: stand, sit, mounted stand, ride, drive.
constexpr AnimCode kHookRestingTargets[] = {AnimCode(110), AnimCode(129), AnimCode(349), AnimCode(411),
                                            AnimCode(413)};
// The animations between which OnInteractionTick switches a watching visitor. Each of the four is
// also in kHookOwnActions, so starting one sets the animating state.
constexpr AnimCode kHookSpectators[] = {kHookAnimApplause, kHookAnimCheer, kHookAnimShot, kHookAnimWatch};
// What the watched one does that deserves applause.
constexpr AnimCode kHookSpectacles[] = {
    AnimCode(124), AnimCode(168), AnimCode(169), AnimCode(178), AnimCode(179), AnimCode(181), AnimCode(205),
    AnimCode(210), AnimCode(211), AnimCode(212), AnimCode(216), AnimCode(217), AnimCode(218), AnimCode(219),
    AnimCode(404), AnimCode(458), AnimCode(460), AnimCode(478), AnimCode(486), AnimCode(488)};

HashKey HookKey(NeedCodes::Key key, int32 need)
{
    return NeedCodes::GetKey(key, NeedCode(need));
}

// Id 0 and a missing manager give a null pointer, so callers test the result and not the id.
GameObjectPtr HookObject(uint32 id)
{
    GameObjectPtr object;
    if (id != 0 && GameObjectManager::Exists())
        GameObjectManager::GetInstance()->GetObject(id, &object);
    return object;
}

// A null object and a missing variable both read as false. FinishNeed relies on this when it asks
// about an interactor that may be null.
bool HookFlag(const GameObjectPtr& object, HashKey key)
{
    return object && FindValueOr<bool>(*object, key, false);
}

// The object is dereferenced unchecked, so the caller must pass one that exists. An object without
// the variable stays without it.
void HookSetOne(const GameObjectPtr& object, HashKey key)
{
    if (float* value = FindVariable<float>(*object, key))
        *value = 1.0f;
}

// State 3 indoors, else 2.
void HookRequestRest(const GameObjectPtr& person)
{
    ActorController::SetAIStateTarget(person, HookFlag(person, INDOOR) ? PeopleFrame::kStateIndoors
                                                                       : PeopleFrame::kStateOutdoors);
}

// The list keeps the order of first sighting and holds each kind added here once. A null object,
// or one without KIND, adds nothing, so callers can pass a failed lookup straight in.
void HookAddSpecies(STDvector<String>& watched, const GameObjectPtr& object)
{
    const String* kind = object ? FindVariable<String>(*object, KIND) : nullptr;
    if (kind && std::find(watched.begin(), watched.end(), *kind) == watched.end())
        watched.push_back(*kind);
}

// Tick length x the "speed" of water x interval onto the cell and its neighbours, each
// capped at 1.
void HookWaterCells(const GameObjectPtr& visitor, const GameObjectPtr& plant, int32 interval)
{
    if (!TerrainImpl::Exists() || !EventSystem::Exists())
        return;
    auto& surfaces = TERRAINIMPL()->m_kGroundGrid.Surfaces();
    STDvector<SurfaceData>& cells = surfaces.GetCells();
    const int32* at = FindVariable<int32, VAR_INT>(*plant, CELL);
    // A plant without CELL yields -1, which the range test below turns away together with indices
    // past the end of the grid.
    const int32 cell = at ? *at : -1;
    if (cell < 0 || static_cast<std::size_t>(cell) >= cells.size())
        return;
    // With a tick of 0.1, a speed of 0.2 and an interval of 5, the step is 0.1 x 0.2 x 5 = 0.1. A
    // visitor without the speed variable gets 0 and so adds no water.
    const float step = EVENTSYSTEM()->GetTickInterval() *
                       FindValueOr<float>(*visitor, HookKey(NeedCodes::kKeySpeed, kHookNeedWater), 0.0f) *
                       static_cast<float>(interval);
    STDvector<int> watered;
    surfaces.GetGrid().GetNeighbours(cell, watered);
    // The plant's own cell joins the list so that it passes through the same bounds test and cap
    // as its neighbours.
    watered.insert(watered.begin(), cell);
    for (const int index : watered)
    {
        // An index outside the grid is skipped on its own; the remaining neighbours still get
        // their water.
        if (index < 0 || static_cast<std::size_t>(index) >= cells.size())
            continue;
        float& water = cells[static_cast<std::size_t>(index)].m_fWetness;
        // Water of 0.95 plus a step of 0.1 ends at 1. A cell already at 1 or above is not written,
        // so a higher value is not pulled down.
        if (water < 1.0f)
            water = std::min(1.0f, water + step);
    }
}
} // namespace

AnimCode VisitorAIController::EvaluateNeedObject(GameObjectPtr visitor, GameObjectPtr object, int32 need,
                                                 float& value)
{
    return AvatarController::RateNeedObjectFor(*this, visitor, object, need, value);
}

// Sets the state that fits an animation being applied. Own actions only switch the state target;
// other codes go through the base and then RemoveIfLeft. Walking, a parked visitor and
// switched-off behaviour change nothing here.
void VisitorAIController::OnStartAction(GameObjectPtr visitor, GameObjectPtr interactor, AnimCode& animation)
{
    if (!visitor || PeopleFrame::IsBehaviourOff() || GetAIStateTarget(visitor) == PeopleFrame::kStateParked ||
        animation == kAnimWalk)
        return;
    // StandIfUnable stands on the left so that it is asked for transitions too; with the operands
    // swapped, a jump would skip it.
    if (PeopleFrame::StandIfUnable(visitor, interactor, animation) || HookIsTransition(animation))
        return;
    if (HookIsOneOf(animation, kHookOwnActions))
        SetAIStateTarget(visitor, PeopleFrame::kStateAnimating);
    else
    {
        ActorController::OnStartAction(visitor, interactor, animation);
        RemoveIfLeft(visitor, interactor);
    }
}

// Checks whether the interaction may go on, in a fixed order: blending, interactor in place,
// transition, resting target, spectator's reaction, then the base. The two false results given
// here directly both follow a request for the resting state.
bool VisitorAIController::OnInteractionTick(GameObjectPtr visitor, GameObjectPtr interactor,
                                            AnimCode animation)
{
    // While a blend or transition runs nothing is judged, so the tests below do not act on a
    // half-changed pose.
    if (!visitor || IsBlending(visitor) || IsInTransition(visitor))
        return true;
    const bool indoor = HookFlag(visitor, INDOOR);
    // This comes before the transition test, so a visitor whose interactor is out of place stands
    // up even in the middle of a jump. Indoors it stands in relation to the interactor, outdoors
    // without one.
    if (!IsInteractorInPlace(visitor))
    {
        StartAnimation(visitor, kAnimStand, indoor ? interactor : GameObjectPtr());
        HookRequestRest(visitor);
        return false;
    }
    if (HookIsTransition(animation))
        return true;
    // The target animation is tested, not the one passed in: what counts is the pose the visitor
    // is heading for.
    if (HookIsOneOf(GetTargetAnimation(visitor), kHookRestingTargets))
    {
        HookRequestRest(visitor);
        return false;
    }
    if (interactor && HookIsOneOf(animation, kHookSpectators))
    {
        AnimCode reaction = kHookAnimWatch;
        // A missing ANIMATION reads as 0, which is no spectacle. The reaction then stays at
        // watching, and a visitor who was clapping goes back to it once the spectacle ends.
        if (HookIsOneOf(FindValueOr<AnimCode>(*interactor, ANIMATION, AnimCode(0)), kHookSpectacles))
        {
            const GameObjectPtr item = GetHeldItem(visitor);
            // The choice hangs on the id, so it stays the same from tick to tick: id 17 cheers, id
            // 18 applauds. With a camera in hand the visitor takes a shot; any other item keeps
            // the current animation, which makes the test below fail and avoids a restart.
            if (!item)
                reaction = visitor->GetId() % 2 == 1 ? kHookAnimCheer : kHookAnimApplause;
            else
                reaction = item->GetName() == u"camera" ? kHookAnimShot : animation;
        }
        // Only a changed reaction starts an animation. Without this test the same one would start
        // again on every tick; an unchanged reaction falls through to the base.
        if (reaction != animation)
        {
            const float distance = AppGameObject::GetDistance2D(visitor, interactor);
            // The delay-like argument is half the distance, cut to a whole number: 7 gives 3.5 and
            // so 3.
            StartAnimation(visitor, reaction, interactor, static_cast<int32>(distance * 0.5f), String());
            return true;
        }
    }
    return ActorController::OnInteractionTick(visitor, interactor, animation);
}

void VisitorAIController::ChooseNextAnimation(GameObjectPtr visitor, AnimCode& animation)
{
    const GameObjectPtr interactor = visitor ? GetInteractor(visitor) : GameObjectPtr();
    // Operating and shopping count as being at a counter only with an interactor; without one they
    // take the base's way. Binning needs no interactor to be handled here.
    const bool atCounter = (animation == kHookAnimOperate || animation == kHookAnimShopping) && interactor;
    if (!visitor || PeopleFrame::IsBehaviourOff() || (animation != kHookAnimGarbage && !atCounter))
        ActorController::ChooseNextAnimation(visitor, animation);
    else if (animation == kHookAnimGarbage)
    {
        ThrowAwayHeldItem(visitor, interactor);
        // The throw is over: it stands, or it would throw on with an empty hand for ever.
        ActorController::ChooseNextAnimation(visitor, animation);
    }
    else
        LeaveCounter(*this, visitor, interactor);
}

bool VisitorAIController::OnNeedSatisfied(GameObjectPtr person, int32 need)
{
    return FinishNeed(*this, person, need);
}

// Ends a served need for the given controller: stand or return to the mounted pose, rest, release
// the interactor, use up the item. True means this whole path ran; resting, shopping, binning and
// a person who has not arrived give false.
bool VisitorAIController::FinishNeed(ActorController& controller, const GameObjectPtr& person, int32 need)
{
    // The qualified name bypasses virtual dispatch. A plain call would land in the override above,
    // which calls FinishNeed again without end. It runs before the checks, so clients get the base
    // handling too.
    controller.ActorController::OnNeedSatisfied(person, need);
    if (!person || ActorHost::Get()->IsClient())
        return false;
    const GameObjectPtr interactor = GetInteractor(person);
    const bool attached = AnimCodes::GetKind(GetTargetAnimation(person)) == 7;
    if (need == kHookNeedRest)
    {
        // Someone attached to an interactor, or with a DISEASE set, keeps the present animation
        // even though the rest is complete. A missing DISEASE counts as healthy.
        if (!attached && FindValueOr<String>(*person, DISEASE, String()).empty())
        {
            StartAnimation(person, kAnimStand, interactor);
            HookRequestRest(person);
        }
        return false;
    }
    // Shopping and binning are closed by ChooseNextAnimation when their animation runs out. A
    // person still on the way must not be made to stand by a need that filled up meanwhile.
    if (need == kHookNeedShopping || need == kHookNeedGarbage || !HasArrived(person))
        return false;
    const AnimCode next =
        attached && interactor ? AnimCode(FindValueOr<uint32>(*interactor, ANIMMOUNTED, 0u)) : kAnimStand;
    StartAnimation(person, next, interactor);
    HookRequestRest(person);
    // An actor that is also an avatar is stopped and sent to the outdoor state; any other actor is
    // left alone. The second branch tests for null itself, because HookFlag gives false for null
    // and the negation would let it through.
    if (HookFlag(interactor, ACTOR) && HookFlag(interactor, AVATAR))
    {
        Stop(interactor);
        SetAIStateTarget(interactor, PeopleFrame::kStateOutdoors);
    }
    else if (interactor && !HookFlag(interactor, ACTOR))
        SyncAnimController::Stop(interactor);
    // Only an item that offers this very need is used up. Indoors it is discarded at once;
    // outdoors it stays in the hand with DECAY at 1, and ChooseNeedTarget deals with carried items
    // on the next search.
    if (need == kHookNeedEat || need == kHookNeedDrink || need == kHookNeedSweetie || need == kHookNeedInfo)
        if (const GameObjectPtr item = GetHeldItem(person);
            item && item->HasVariable<float>(HookKey(NeedCodes::kKeyOffer, need)))
        {
            HookSetOne(item, DECAY);
            if (HookFlag(person, INDOOR))
            {
                DiscardItem(person, item);
            }
        }
    return true;
}

// Watching wears nothing down and instead records what was seen. Other needs pass on to
// WearInteractor with the shared use scale and this controller's interval.
void VisitorAIController::OnSatisfactionIncreased(GameObjectPtr visitor, int32 need, float amount)
{
    if (need == kHookNeedWatch)
    {
        if (visitor && GetInteractor(visitor) && !ActorHost::Get()->IsClient())
            RecordWatchedSpecies(visitor);
        return;
    }
    WearInteractor(visitor, need, amount, m_Shared.useScale, m_iInterval);
}

void VisitorAIController::WearInteractor(const GameObjectPtr& person, int32 need, float amount, float useScale,
                                         int32 interval)
{
    const GameObjectPtr interactor = person ? GetInteractor(person) : GameObjectPtr();
    if (!interactor || ActorHost::Get()->IsClient())
        return;
    // A plant used for this need waters the ground and returns, so its DECAY is not touched.
    if (need == kHookNeedToilet && HookFlag(interactor, PLANT))
    {
        HookWaterCells(person, interactor, interval);
        return;
    }
    // Needs 16 to 32, 36, 37 and 54 to 68 use up what serves them. Need 40 or 42, for example,
    // leaves DECAY as it is.
    const bool wears = (need >= 16 && need <= 32) || need == kHookNeedEat || need == kHookNeedDrink ||
                       (need >= 54 && need <= 68);
    float* decay = FindVariable<float>(*interactor, DECAY);
    const float* offer = FindVariable<float>(*interactor, HookKey(NeedCodes::kKeyOffer, need));
    if (!wears || !decay || !(*decay < 1.0f) || !offer)
        return;
    const float use = FindValueOr<float>(*person, HookKey(NeedCodes::kKeyUse, need), 1.0f);
    const float scaled = *offer * FindValueOr<float>(*interactor, MORPHSCALE, 1.0f);
    // With useScale 1, use 1, amount 0.1, an offer of 2 and a MORPHSCALE of 2, DECAY rises by 0.1
    // / 4 = 0.025, so larger objects last longer. The test above keeps a zero offer from dividing.
    if (scaled > 0.0f)
        *decay = std::min(1.0f, *decay + useScale * use * amount / scaled);
}

// Collects kinds from three places: the interactor itself, the open objects in the building that
// holds it, and the watch list of a visitor riding in a vehicle.
void VisitorAIController::RecordWatchedSpecies(const GameObjectPtr& visitor)
{
    const GameObjectPtr interactor = visitor ? GetInteractor(visitor) : GameObjectPtr();
    auto* watched = visitor ? FindVariable<STDvector<String>>(*visitor, WATCHEDSPECIESLIST) : nullptr;
    if (!interactor || !watched || !visitor->HasVariable<float>(HookKey(NeedCodes::kKeyNeed, kHookNeedWatch)))
        return;
    const HashKey offersWatch = HookKey(NeedCodes::kKeyOffer, kHookNeedWatch);
    if (HookFlag(interactor, ANIMAL) && interactor->HasVariable<float>(offersWatch))
        HookAddSpecies(*watched, interactor);
    // Two different parents are used: PARENTID leads to the holder here, while the subordinator's
    // parent below tells whether the interactor belongs to a vehicle.
    const GameObjectPtr holder = HookObject(FindValueOr<uint32>(*interactor, PARENTID, 0u));
    if (HookFlag(holder, BUILDING) && holder->HasVariable<float>(offersWatch))
        for (const uint32 id : Inventory::GetInventoryList(holder ? holder->GetId() : 0))
            if (const GameObjectPtr inside = HookObject(id); HookFlag(inside, OPEN))
                HookAddSpecies(*watched, inside);
    const GameObjectPtr parent =
        ObjectSubordinator::Exists()
            ? HookObject(ObjectSubordinator::GetInstance()->GetParentId(interactor->GetId()))
            : GameObjectPtr();
    if (!HookFlag(parent, VEHICLE))
        return;
    const auto* ids = FindVariable<STDvector<uint32>>(*visitor, LISTWATCHACTOR);
    const auto* values = FindVariable<STDvector<float>>(*visitor, LISTWATCHACTORVALUE);
    const std::size_t count = ids && values ? std::min(ids->size(), values->size()) : std::size_t(0);
    // The loop ends at the first value that is not positive: with 0.8, 0.3, 0, 0.5 only the first
    // two objects are recorded.
    for (std::size_t i = 0; i < count && (*values)[i] > 0.0f; ++i)
        HookAddSpecies(*watched, HookObject((*ids)[i]));
}

// An attached visitor does not search. One with an item in hand first tries to use it, then to bin
// it, and only when both decline does the base look for a target; hereOnly matters to that last
// step alone.
bool VisitorAIController::ChooseNeedTarget(GameObjectPtr visitor, int32& need, bool hereOnly)
{
    if (!visitor || IsAttachedAnimation(visitor))
        return false;
    if (const GameObjectPtr item = GetHeldItem(visitor))
        if (AvatarController::UseCarriedItem(*this, visitor, item) ||
            AvatarController::TakeToGarbage(*this, visitor, item, need))
            return true;
    return ActorController::ChooseNeedTarget(visitor, need, hereOnly);
}
