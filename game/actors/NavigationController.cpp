/*
 * Advances an actor's move time and then its movement, once per update and more often while it
 * owes delay. In the other direction it passes animation starts, animation changes and blocked
 * moves to the behaviour controller, which is looked up by the actor's controller name on each
 * call; without one these calls do nothing. Animation codes passed by reference let the behaviour
 * put another animation in place of the caller's. The settings are static, so they are shared by
 * all controllers of this class.
 */
#include "game/actors/NavigationController.h"

#include "base/ai/AISystemImpl.h"
#include "base/ai/AnimCodes.h"
#include "base/application/input/EventSystem.h"
#include <cmath>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/graphics/GraphicData.h"
#include "game/actors/ActorMotionMath.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/MathFunctions.h"
#include "base/utils/PathInterpolator.h"
#include "base/utils/StringConversion.h"
#include "game/actors/ActorController.h"
#include "game/actors/ActorHost.h"
#include "game/objects/FindVariable.h"
#include "game/objects/Inventory.h"

namespace
{
const char16_t* const kNavigationLogSource = u"Source\\NavigationController";

// The folders a trigger item is looked for in, in this order.
const char16_t* const kTriggerItemFolders[] = {u"item", u"item\\location"};

// The first item of the owner's inventory with that name and folder.
GameObjectPtr FindTriggerItem(const GameObjectPtr& owner, const WString& name, const WString& folder)
{
    GameObjectManager* manager = GameObjectManager::GetInstance();
    // A null owner is looked up as id 0, and ids whose object no longer exists are skipped.
    for (uint32 id : Inventory::GetInventoryList(owner ? owner->GetId() : 0))
    {
        GameObjectPtr item;
        if (manager->GetObject(id, &item) && item && item->GetName() == name && item->GetFolder() == folder)
            return item;
    }
    return GameObjectPtr();
}

// Any parent counts, whichever object it is; the item must not be null.
bool IsEquipped(const GameObjectPtr& item)
{
    return ObjectSubordinator::GetInstance()->GetParentId(item->GetId()) != 0;
}

// The name the animation's trigger variable of the actor holds; false without one.
bool TriggerItemName(const GameObjectPtr& actor, AnimCode code, WString& name)
{
    const HashKey key = AnimCodes::GetKey(AnimCodes::kKeyTrigger, code);
    if (key == HashKey(0) || !actor->HasVariable<String>(key))
        return false;
    name = ToWide(actor->GetVariable<String>(key));
    return true;
}
} // namespace

bool NavigationController::Initialize()
{
    // A parameter that is not given leaves the shared setting as it stands, which may be the value
    // an earlier controller read, not the default.
    if (m_Parameters.HasValue<bool>("adjustanimtargetdeviation"))
        s_bAdjustAnimTargetDeviation = m_Parameters.GetValue<bool>("adjustanimtargetdeviation", nullptr, true);
    if (m_Parameters.HasValue<bool>("visitorcollision"))
        s_bVisitorCollision = m_Parameters.GetValue<bool>("visitorcollision", nullptr, true);
    s_fMaxTurnAngle = actormotion::kPi;
    return true;
}

void NavigationController::ResetSettings()
{
    s_bAdjustAnimTargetDeviation = true;
    s_bVisitorCollision = true;
    s_fMaxTurnAngle = 0.0f;
}

// Returns true on every path, also when there is no transition or no motion path to restore.
bool NavigationController::OnAddObject(GameObjectPtr actor)
{
    if (!actor || !actor->HasVariable<AnimCode>(ANIMATION))
        return true;
    const AnimCode code = actor->GetVariable<AnimCode>(ANIMATION);
    if (!AnimCodes::IsTransferAnimation(code))
        return true;
    PathInterpolator* path = GetAnimationPath(actor, code);
    if (!path)
        return true;
    // MOVETIME times TIMESCALE gives the time on the path: 0.5 at a scale of 2 resumes at 1.0. The
    // time is set on the path the actor hands back, which may be null.
    actor->SetAnimationPath(path);
    // An actor loaded in the middle of a transition goes on where it was.
    if (PathInterpolator* own = actor->GetAnimationPath())
        own->Update(actor->GetVariable<float>(MOVETIME) * actor->GetVariable<float>(TIMESCALE));
    return true;
}

void NavigationController::OnUpdate(GameObjectPtr actor)
{
    if (!actor)
        return;
    const float tick = EVENTSYSTEM()->GetTickInterval();
    // Every walker every tick: the delay is looked up once, and most have none.
    if (const float* pending = FindVariable<float>(*actor, NAVIGATIONDELAY); pending && *pending > 0.0f)
    {
        // A delay from data or a save can be so large that subtracting a tick no longer
        // shrinks it in float: the catch-up is bounded and the rest is dropped.
        int32 steps = 0;
        // With a delay of 0.1 and a tick of 0.04, the delay runs 0.06, 0.02, -0.02: three catch-up
        // steps, then the ordinary one below. The small negative rest counts as no delay on the
        // next update.
        do
        {
            ActorController::AdvanceMoveTime(actor);
            ActorController::UpdateMovement(actor);
            // Looked up again in each round, because the movement step can call behaviour code
            // that changes the actor's variables; the pointer from the test above is not used
            // after it.
            actor->GetVariable<float>(NAVIGATIONDELAY) -= tick;
            ++steps;
        } while (actor->GetVariable<float>(NAVIGATIONDELAY) > 0.0f && steps < kMaxCatchUpSteps);
        float& delay = actor->GetVariable<float>(NAVIGATIONDELAY);
        if (delay > 0.0f)
        {
            ErrorAt(kNavigationLogSource, __LINE__)
                ->DebugFormat(u"NAVIGATIONDELAY (#) of # not caught up in # steps, dropped", delay, actor->GetName(),
                              steps);
            delay = 0.0f;
        }
    }
    ActorController::AdvanceMoveTime(actor);
    ActorController::UpdateMovement(actor);
}

PathInterpolator* NavigationController::GetAnimationPath(GameObjectPtr actor, AnimCode code)
{
    if (!actor || !actor->HasVariable<String>(CAST))
        return nullptr;
    WString name;
    WString folder;
    // CAST may name only part of the graphic: a missing folder or name is filled in from the actor
    // itself.
    SplitPathNarrow(actor->GetVariable<String>(CAST), name, folder);
    if (folder.empty())
        folder = actor->GetFolder();
    if (name.empty())
        name = actor->GetName();
    return GRAPHICDATA()->GetRootMotionPath(folder, name, code);
}

ActorController* NavigationController::BehaviourOf(const GameObjectPtr& actor)
{
    if (!actor || actor->m_sActorControllerName.empty() || !AISystemImpl::Exists())
        return nullptr;
    return AISYSTEM()->FindControllerAs<ActorController>(actor->m_sActorControllerName);
}

void NavigationController::NotifyAnimationStart(GameObjectPtr actor, GameObjectPtr interactor, AnimCode& code)
{
    ActorController* controller = BehaviourOf(actor);
    if (!controller)
        return;
    ActorHost* host = ActorHost::Get();
    const auto markerOf = [](const GameObjectPtr& object)
    { return object->HasVariable<WString>(OBJECTMARKER) ? object->GetVariable<WString>(OBJECTMARKER) : WString(); };
    // Sent before OnStartAction, so the host hears of the animation first asked for, even when the
    // behaviour then changes the code.
    host->SendObjectStartAction(code, actor->GetName(), actor->GetFolder(), markerOf(actor));
    if (interactor && AnimCodes::IsAttachedAnimation(code))
        host->SendActorMount(interactor->GetName(), interactor->GetFolder(), markerOf(interactor));
    controller->OnStartAction(actor, interactor, code);
}

void NavigationController::OnAnimationChange(GameObjectPtr actor, AnimCode oldCode, AnimCode newCode)
{
    ActorController* controller = BehaviourOf(actor);
    if (!controller)
        return;
    // Items are swapped before the behaviour is told, and only for objects whose ACTOR flag is
    // set. Note the order of the codes: old, new here, but new, old in OnAnimationChanged.
    if (actor->GetBoolVariable(ACTOR))
        SwapTriggerItems(actor, oldCode, newCode);
    controller->OnAnimationChanged(actor, newCode, oldCode);
}

void NavigationController::SwapTriggerItems(const GameObjectPtr& actor, AnimCode oldCode, AnimCode newCode)
{
    WString oldName;
    WString newName;
    // Taking off comes before putting on. When both animations name the same item, it comes off
    // and goes on again; the other way round it would end up off.
    const bool takeOff = TriggerItemName(actor, oldCode, oldName);
    const bool putOn = TriggerItemName(actor, newCode, newName);
    if (!takeOff && !putOn)
        return;
    const GameObjectPtr avatar = ObjectsHost::Get()->GetCurrentUser().avatar;
    const bool isAvatar = avatar && avatar->GetId() == actor->GetId();
    // Taken off: only the first folder that holds one.
    if (takeOff)
        for (const char16_t* folder : kTriggerItemFolders)
            if (GameObjectPtr item = FindTriggerItem(actor, oldName, folder))
            {
                // The first match ends the search even when it is not equipped, so an equipped
                // item of that name in the second folder then stays on.
                if (IsEquipped(item))
                    Inventory::UnequipItem(actor->GetId(), item->GetId(), actor->GetId(), isAvatar, 0, true);
                break;
            }
    // Put on: from every folder.
    if (putOn)
        for (const char16_t* folder : kTriggerItemFolders)
            if (GameObjectPtr item = FindTriggerItem(actor, newName, folder); item && !IsEquipped(item))
                Inventory::EquipItem(actor->GetId(), item->GetId(), actor->GetId(), true, true,
                                     actor->GetBoolVariable(ACTIVE));
}

// Without a behaviour controller the code stays as the caller set it; the same holds for the two
// calls below.
void NavigationController::ForwardMoveBlocked(GameObjectPtr actor, GameObjectPtr other, float heading,
                                              AnimCode& code)
{
    if (ActorController* controller = BehaviourOf(actor))
        controller->OnMoveBlocked(actor, other, heading, code);
}

void NavigationController::ForwardBlockedByObject(GameObjectPtr actor, GameObjectPtr other, float heading,
                                                  AnimCode& code)
{
    if (ActorController* controller = BehaviourOf(actor))
        controller->OnMoveContact(actor, other, heading, code);
}

void NavigationController::ForwardAnimationExpired(GameObjectPtr actor, AnimCode& code)
{
    if (ActorController* controller = BehaviourOf(actor))
        controller->ChooseNextAnimation(actor, code);
}
