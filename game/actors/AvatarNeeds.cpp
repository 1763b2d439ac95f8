// The avatars' needs: how an object would satisfy one, what a computer-controlled avatar
// does with what it carries, and the walk back through a portal.
#include <algorithm>

#include "base/ai/AnimCodes.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/utils/MTRand.h"
#include "game/actors/ActorHost.h"
#include "game/actors/ActorMotionMath.h"
#include "game/actors/AvatarController.h"
#include "game/actors/InteractorListController.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/Inventory.h"

using actormotion::ValueOr;

namespace
{
// Need numbers that this file treats specially; AvatarNeedKey casts them to NeedCode, so the
// values have to agree with the codes of that type.
enum AvatarNeed : int32
{
    kNeedToilet = 35,
    kNeedEat = 36,
    kNeedDrink = 37,
    kNeedWatch = 40,
    kNeedMoney = 43,
    kNeedGarbage = 51,
    kNeedInfo = 52,
    kNeedSweetie = 68,
};
// RateNeedOffer compares the animation code with this one, not the need, to decide whether decay
// raises or lowers an offer.
constexpr AnimCode kAnimGarbage = AnimCode(407);
// What a computer-controlled avatar tries with an item in its hand, in this order.
constexpr int32 kItemNeeds[] = {kNeedDrink, kNeedEat, kNeedSweetie, kNeedInfo};
// The garbage list entries looked at per decision.
constexpr std::size_t kGarbageEntries = 4;

HashKey AvatarNeedKey(NeedCodes::Key key, int32 need)
{
    return NeedCodes::GetKey(key, static_cast<NeedCode>(need));
}

GameObjectPtr ItemInHand(const GameObjectPtr& avatar, const char* slot)
{
    GameObjectPtr item;
    AppGameObject::GetItemInSlot(&item, avatar, String(slot));
    return item;
}

// An object without a KIND matches nothing, so it does not count as already watched.
bool IsWatchedKind(const GameObject& object, const STDvector<String>& watched)
{
    const String* kind = FindVariable<String>(object, KIND);
    return kind && std::find(watched.begin(), watched.end(), *kind) != watched.end();
}

} // namespace

// Later sources override earlier ones: the need's default code, then INTERACTORANIM, then
// ANIMMOUNTED, and last ANIMMOUNT. With INTERACTORANIM 300 on a provider and ANIMMOUNTED 320, the
// code is 320 before the ANIMMOUNT step.
AnimCode AvatarController::GetNeedAnimation(const GameObject& object, int32 need)
{
    AnimCode result = NeedCodes::GetAnimation(static_cast<NeedCode>(need));
    const uint32* interactorAnim = FindVariable<uint32>(object, INTERACTORANIM);
    // INTERACTORANIM counts just for objects that list provided items or have a money offer
    // variable, whatever its size; elsewhere it is ignored.
    const bool provider = object.HasVariable<STDvector<String>>(PROVIDEITEMLIST) ||
                          object.HasVariable<float>(AvatarNeedKey(NeedCodes::kKeyOffer, kNeedMoney));
    if (interactorAnim && provider)
        result = AnimCode(*interactorAnim);
    if (const uint32* mounted = FindVariable<uint32>(object, ANIMMOUNTED))
        result = AnimCode(*mounted);
    // Code 404 and the codes 450 to 489 stay as they are even when attached. Other attached codes
    // give way to a non-zero ANIMMOUNT; a missing one reads as 0 and changes nothing.
    const bool transition = result == 404 || (result >= 450 && result <= 489);
    if (AnimCodes::IsAttachedAnimation(result) && !transition)
        if (const uint32 mount = ValueOr<uint32>(object, ANIMMOUNT, 0u); mount != 0)
            result = AnimCode(mount);
    return result;
}

bool AvatarController::CanUseNeedObject(const GameObjectPtr& avatar, const GameObjectPtr& target, AnimCode code)
{
    // An attached animation needs the avatar's own move vector for that code; without the variable
    // the object is refused.
    if (AnimCodes::IsAttachedAnimation(code) &&
        !avatar->HasVariable<NiPoint3>(actormotion::AnimKey(AnimCodes::kKeyMove, code)))
        return false;
    const uint32 parentId =
        ObjectSubordinator::Exists() ? ObjectSubordinator::GetInstance()->GetParentId(target->GetId()) : 0;
    const GameObjectPtr parent = actormotion::ObjectOfId(parentId);
    // An object whose parent is an ACTOR is taken, with two exceptions: the parent is the avatar
    // itself, or the avatar's INTERACTORID already names the object.
    return !(parent && parent->GetBoolVariable(ACTOR) && parentId != avatar->GetId() &&
             ValueOr<uint32>(*avatar, INTERACTORID, 0u) != target->GetId());
}

// A result of 0 or below means "not now": RateNeedObjectFor still returns the animation code but
// skips its remaining checks.
float AvatarController::RateNeedOffer(const GameObjectPtr& avatar, const GameObjectPtr& target, int32 need,
                                      AnimCode code)
{
    const float offer = ValueOr<float>(*target, AvatarNeedKey(NeedCodes::kKeyOffer, need), 0.0f);
    if (offer <= 0.0f)
        return offer;
    const String disease = ValueOr<String>(*avatar, DISEASE, String());
    const float toiletSat = ValueOr<float>(*avatar, AvatarNeedKey(NeedCodes::kKeySatisfaction, kNeedToilet), 0.0f);
    const bool* open = FindVariable<bool>(*target, OPEN);
    // Each of these zeroes the offer: an actor that is indoors, a diseased avatar with a need
    // other than the toilet, a toilet outside a building while toilet satisfaction is above 0, and
    // an OPEN flag that is present and false. An object without OPEN passes.
    if ((target->GetBoolVariable(ACTOR) && target->GetBoolVariable(INDOOR)) ||
        (!disease.empty() && need != kNeedToilet) ||
        (need == kNeedToilet && !target->GetBoolVariable(BUILDING) && toiletSat > 0.0f) || (open && !*open))
        return 0.0f;
    // What the avatar holds decides what it eats, drinks, reads, and throws away.
    if (const GameObjectPtr item = ItemInHand(avatar, "righthand"))
    {
        // The id comparison leaves the held item itself as the one source for these four needs,
        // which is what lets UseCarriedItem rate it. A held item with DECAY below 1 is not yet
        // garbage; an empty right hand restricts nothing.
        const bool consumed = need == kNeedEat || need == kNeedDrink || need == kNeedInfo || need == kNeedSweetie;
        if ((consumed && item->GetId() != target->GetId()) ||
            (need == kNeedGarbage && ValueOr<float>(*item, DECAY, 0.0f) < 1.0f))
            return 0.0f;
    }
    const float* decay = FindVariable<float>(*target, DECAY);
    // Decay works in opposite directions: with an offer of 0.8 and a decay of 0.25, the garbage
    // animation yields 0.2 and any other code 0.6. A target without DECAY keeps its plain offer.
    return decay ? offer * (code == kAnimGarbage ? *decay : 1.0f - *decay) : offer;
}

AnimCode AvatarController::EvaluateNeedObject(GameObjectPtr avatar, GameObjectPtr object, int32 need, float& value)
{
    return RateNeedObjectFor(*this, avatar, object, need, value);
}

// Callers need both results: the early exits give code 0 and value 0, while a code with a value of
// 0 or less marks an object that fits the need but is not to be used now. The controller passed in
// supplies positions only.
AnimCode AvatarController::RateNeedObjectFor(NavigatorController& controller, GameObjectPtr avatar,
                                             GameObjectPtr object, int32 need, float& value)
{
    value = 0.0f;
    if (!avatar || need == 0 || !object || !AppGameObject::IsActive(object) ||
        !NeedCodes::IsListNeed(static_cast<NeedCode>(need)) ||
        !avatar->HasVariable<float>(AvatarNeedKey(NeedCodes::kKeyNeed, need)))
        return AnimCode(0);
    // A door stands for its building; the distance is the door's.
    GameObjectPtr target = object;
    // The offer, the flags and the animation are read from the linked building; a door without one
    // is rated as itself.
    if (object->GetBoolVariable(DOOR) && ObjectLinkManager::Exists())
        if (GameObjectPtr building =
                actormotion::ObjectOfId(ObjectLinkManager::GetInstance()->FindLinkedObject(object->GetId(), BUILDING)))
            target = building;
    const float* offer = FindVariable<float>(*target, AvatarNeedKey(NeedCodes::kKeyOffer, need));
    if (!offer)
        return AnimCode(0);
    const AnimCode result = GetNeedAnimation(*target, need);
    if (!CanUseNeedObject(avatar, target, result))
        return AnimCode(0);
    value = RateNeedOffer(avatar, target, need, result);
    if (value <= 0.0f)
        return result;
    // Watching has no distance limit, and neither has an avatar that is indoors. Elsewhere a
    // target exactly at the limit still counts, since only a larger square zeroes the value.
    if (need != kNeedWatch && !avatar->GetBoolVariable(INDOOR))
    {
        const cPosition from = controller.GetPosition(avatar);
        const cPosition to = controller.GetPosition(object);
        const double dx = static_cast<double>(to.x) - from.x;
        const double dy = static_cast<double>(to.y) - from.y;
        if (dx * dx + dy * dy > kMaxTargetDistanceSquared)
            value = 0.0f;
    }
    if (need == kNeedWatch)
        if (const STDvector<String>* watched = FindVariable<STDvector<String>>(*avatar, WATCHEDSPECIESLIST))
        {
            // One open inhabitant of a listed kind is enough to zero a whole building, even when
            // others inside have not been watched yet.
            bool seen = target->GetBoolVariable(ANIMAL) && IsWatchedKind(*target, *watched);
            if (target->GetBoolVariable(BUILDING))
                for (const uint32 id : Inventory::GetInventoryList(target->GetId()))
                {
                    const GameObjectPtr inside = actormotion::ObjectOfId(id);
                    seen = seen || (inside && inside->GetBoolVariable(OPEN) && IsWatchedKind(*inside, *watched));
                }
            if (seen)
                value = 0.0f;
        }
    ActorHost* host = ActorHost::Get();
    if (value > 0.0f && !(host->IsAttractiveFor(avatar, target, need) && host->CanServe(avatar, target, need)))
        value = 0.0f;
    return result;
}

// --- what a computer-controlled avatar does --------------------------------------------------

bool AvatarController::ChooseNeedTarget(GameObjectPtr avatar, int32& need, bool hereOnly)
{
    // Cleared first, so a true result with need still 0 means that UseCarriedItem has started an
    // animation instead of choosing a target.
    need = 0;
    if (!avatar || !avatar->GetBoolVariable(NPC) || IsAttachedAnimation(avatar))
        return false;
    if (const GameObjectPtr item = ItemInHand(avatar, "righthand"))
        if (UseCarriedItem(*this, avatar, item) || TakeToGarbage(*this, avatar, item, need))
            return true;
    return ActorController::ChooseNeedTarget(avatar, need, hereOnly);
}

bool AvatarController::UseCarriedItem(ActorController& controller, GameObjectPtr avatar, GameObjectPtr item)
{
    // The first need with a positive value wins, not the best one: an item rated 0.1 for drinking
    // and 0.9 for eating is drunk.
    for (const int32 need : kItemNeeds)
    {
        float value = 0.0f;
        const AnimCode code = controller.EvaluateNeedObject(avatar, item, need, value);
        if (code != 0 && value > 0.0f)
        {
            StartAnimation(avatar, code, item);
            return true;
        }
    }
    return false;
}

bool AvatarController::TakeToGarbage(ActorController& controller, GameObjectPtr avatar, GameObjectPtr item,
                                     int32& need)
{
    if (!avatar->HasVariable<float>(AvatarNeedKey(NeedCodes::kKeyNeed, kNeedGarbage)) ||
        ValueOr<float>(*item, DECAY, 0.0f) < 1.0f)
        return false;
    // Set before the search and left set when no bin is reached; the base class's choice then
    // receives the same reference.
    need = kNeedGarbage;
    const HashKey listKey = AvatarNeedKey(NeedCodes::kKeyList, kNeedGarbage);
    const HashKey cursorKey = AvatarNeedKey(NeedCodes::kKeyListPosition, kNeedGarbage);
    // Copies: a walk may rewrite the lists.
    const STDvector<uint32> bins = ValueOr<STDvector<uint32>>(*avatar, listKey, STDvector<uint32>());
    const STDvector<float> values =
        ValueOr<STDvector<float>>(*avatar, AvatarNeedKey(NeedCodes::kKeyListValue, kNeedGarbage), STDvector<float>());
    CollisionSystemImpl* world = CollisionSystemImpl::Exists() ? COLLISIONSYSTEM() : nullptr;
    // The shortest of the three bounds the loop, so lists of unequal length are not overrun: 6
    // bins with 3 values give 3 tries.
    const std::size_t count = std::min({kGarbageEntries, bins.size(), values.size()});
    for (std::size_t i = 0; i < count; ++i)
    {
        if (world)
            world->ClearPathQueryRan();
        bool walking = false;
        if (const GameObjectPtr bin = values[i] > 0.0f ? actormotion::ObjectOfId(bins[i]) : GameObjectPtr())
        {
            float value = 0.0f;
            const AnimCode code = controller.EvaluateNeedObject(avatar, bin, kNeedGarbage, value);
            // The order matters: GoToInteractor starts the walk, so it comes last, after the
            // rating and the influence test have passed.
            walking = code != 0 && value > 0.0f &&
                      controller.IsPositionInInfluence(avatar, controller.GetPosition(bin)) &&
                      GoToInteractor(avatar, bin, code, false);
        }
        InteractorListController::ResetListCursor(avatar, listKey, cursorKey);
        if (walking)
            return true;
        // A failed try that ran a path query ends the search, while entries dropped without one
        // cost nothing. With values 0, 0.7 and 0.5, the first is passed over; if the second fails
        // after a query, the third is not tried in this decision.
        if (world && world->m_bPathQueryRan)
            break;
    }
    return false;
}

bool AvatarController::ChooseWalkTarget(GameObjectPtr avatar)
{
    if (!avatar || FollowsOthers())
        return false;
    const WString home = ValueOr<WString>(*avatar, APPLASTLOCATION, WString());
    const int32 player = ValueOr<int32>(*avatar, PLAYERNUMBER, 0);
    STDvector<GameObjectPtr> portals;
    if (GameObjectManager::Exists())
        GameObjectManager::GetInstance()->GetFlaggedObjects(portals, PORTAL);
    STDvector<GameObjectPtr> candidates;
    for (const GameObjectPtr& portal : portals)
    {
        // A portal without PLAYEROWNED is open to every player. The comparison is made in 64 bits
        // so that a player number of -1 does not equal an owner of 4294967295.
        const uint32* owner = FindVariable<uint32>(*portal, PLAYEROWNED);
        if (AppGameObject::IsActive(portal) && ValueOr<WString>(*portal, TARGETLOCATION, WString()) == home &&
            (!owner || static_cast<int64>(*owner) == player))
            candidates.push_back(portal);
    }
    if (candidates.empty())
        return ActorController::ChooseWalkTarget(avatar);
    // The empty case has returned above, so the subtraction cannot wrap. If the walk to the picked
    // portal fails, neither another portal nor the base class is tried.
    const uint32 pick = MTRAND()->RandIntMax(static_cast<uint32>(candidates.size() - 1));
    return GoToInteractor(avatar, candidates[pick], kAnimGoIndoor, false);
}

bool AvatarController::PlayIdleAnimation(GameObjectPtr avatar)
{
    if (!avatar)
        return false;
    // An idle animation that is already the target counts as success and is not started again;
    // this test comes before the left hand is looked at, so a held item does not interrupt it.
    if (IsIdleAnimation(avatar, GetTargetAnimation(avatar)))
        return true;
    if (ItemInHand(avatar, "lefthand"))
        return false;
    return ActorController::PlayIdleAnimation(avatar);
}
