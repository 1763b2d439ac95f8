/*
 * Turns the held left button, the keys and input events into orders for the walker, the object
 * GetWayGuide yields for a controlled object. OnUpdate and OnEvent both begin with
 * FindSteerableWalker, whose empty result bars steering. An update sets the camera's targets,
 * warns of a portal ahead, uses what the walker touches and, unless that ends it, steers. Events
 * pass a second gate and start path steps, put back the walk animation or stop the walker.
 * Controlled ids, countdown and animations are shared by the instances; parameters and the
 * remembered portal and quest holder are not.
 */
#include "game/actors/DirectActorController.h"

#include <algorithm>

#include "base/ai/CollisionSystemImpl.h"
#include "base/application/input/CursorSystemImpl.h"
#include "base/application/input/EventSystem.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/actors/ActorController.h"
#include "game/actors/ActorHost.h"
#include "game/actors/ActorMotionMath.h"
#include "game/actors/DirectCameraControllerImpl.h"
#include "game/actors/WayManager.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/ObjectsHost.h"

using actormotion::ValueOr;

namespace
{
constexpr int32 kSteerShift = 16;
constexpr int32 kSteerMouseLeft = 256;
constexpr int32 kSteerCursorStandard = 2;
// Portals in front of the walker: the sweep's width, rays, collision type and length, and
// the query radius round the walker meanwhile.
constexpr float kFrontWidth = 35.0f;
constexpr uint16 kFrontRays = 3;
constexpr float kFrontLength = 100.0f;
constexpr int32 kFrontQueryRadius = 100;

bool DirectKeyDown(int32 code)
{
    return EventSystem::Exists() && EVENTSYSTEM()->IsKeyDown(code, false);
}

bool IsFreeCamera()
{
    return DIRECTCAMERACONTROLLER()->m_bFreeCamera;
}
} // namespace

DirectActorController::SharedState& DirectActorController::Shared()
{
    // Built at the first call, so the static GetControlledActor can read it without an instance.
    // Initialize and Shutdown empty only the id list; the flag, the countdown and the animations
    // carry over.
    static SharedState s_state;
    return s_state;
}

// --- lifecycle ------------------------------------------------------------------------------

bool DirectActorController::Initialize()
{
    Shutdown();
    m_fTurnSpeed = 0.0f;
    m_fTurnTolerance = 0.0f;
    m_bKeyboardNavigation = true;
    m_bPathNavigation = true;
    m_uPathNavigationRate = 1;
    m_fWalkSwitchDistance1 = 0.15f;
    m_fWalkSwitchDistance2 = 0.35f;
    m_bUseWalkerPosition = true;
    m_uRefusedPortal = 0;
    m_uTouchedQuestHolder = 0;
    Config& p = m_Parameters;
    if (p.HasValue<float>("turnspeed"))
        m_fTurnSpeed = p.GetValue<float>("turnspeed", nullptr, 0.0f);
    // Given in degrees but kept in radians, because WalkTowardsMouse compares it with a difference
    // of headings: 10 becomes about 0.175.
    if (p.HasValue<float>("turntolerance"))
        m_fTurnTolerance = p.GetValue<float>("turntolerance", nullptr, 0.0f) * actormotion::kPi / 180.0f;
    if (p.HasValue<bool>("keyboardnavigation"))
        m_bKeyboardNavigation = p.GetValue<bool>("keyboardnavigation", nullptr, true);
    if (p.HasValue<bool>("pathnavigation"))
        m_bPathNavigation = p.GetValue<bool>("pathnavigation", nullptr, true);
    if (p.HasValue<uint16>("pathnavigationrate"))
        m_uPathNavigationRate = p.GetValue<uint16>("pathnavigationrate", nullptr, 1);
    if (p.HasValue<float>("walkanimswitchdistance1"))
        m_fWalkSwitchDistance1 = p.GetValue<float>("walkanimswitchdistance1", nullptr, 0.15f);
    if (p.HasValue<float>("walkanimswitchdistance2"))
        m_fWalkSwitchDistance2 = p.GetValue<float>("walkanimswitchdistance2", nullptr, 0.35f);
    if (p.HasValue<bool>("walkanimusecontrolledobjcoords"))
        m_bUseWalkerPosition = p.GetValue<bool>("walkanimusecontrolledobjcoords", nullptr, true);
    // Once: a second registration would hand every key to the controller twice.
    if (!m_bHandlerRegistered)
    {
        RegisterEventHandler(evtKeyPress, 0);
        RegisterEventHandler(evtKeyRelease, 0);
        RegisterEventHandler(evtKeyRelease, kSteerShift);
        RegisterEventHandler(evtDoubleClick, 0);
        RegisterEventHandler(evtDoubleClick, kSteerShift);
        m_bHandlerRegistered = true;
    }
    return true;
}

void DirectActorController::Shutdown()
{
    // Swapping with an empty temporary releases the memory too, which clear() need not do. The
    // list is shared, so shutting down one instance empties it for the others.
    STDvector<uint32>().swap(Shared().controlledObjects);
}

bool DirectActorController::OnAddObject(GameObjectPtr object)
{
    if (object && object->GetId() != 0)
    {
        Shared().controlledObjects.push_back(object->GetId());
        Shared().newObject = true;
    }
    m_uRefusedPortal = 0;
    return true;
}

bool DirectActorController::OnRemoveObject(GameObjectPtr object)
{
    // Removes every entry with this id, so one removal undoes two additions of the same object.
    if (object)
        std::erase(Shared().controlledObjects, object->GetId());
    return true;
}

GameObjectPtr DirectActorController::GetControlledActor()
{
    const STDvector<uint32>& ids = Shared().controlledObjects;
    if (ids.empty())
        return GameObjectPtr();
    // Outside the client the first id alone decides: if it yields no object, the later ids are not
    // tried. The client's loop below does skip such ids.
    if (!ActorHost::Get()->IsClient())
        return actormotion::ObjectOfId(ids.front());
    const uint32 user = ActorHost::Get()->GetClientUserId();
    for (const uint32 id : ids)
    {
        const GameObjectPtr object = actormotion::ObjectOfId(id);
        const uint32* owner = object ? FindVariable<uint32>(*object, USERID) : nullptr;
        if (owner && *owner == user)
            return object;
    }
    return GameObjectPtr();
}

// --- who may be steered ---------------------------------------------------------------------

GameObjectPtr DirectActorController::FindSteerableWalker(GameObjectPtr object)
{
    ActorHost* host = ActorHost::Get();
    if (!object || !host->IsGameStateName(ObjectsHost::Get()->GetCurrentStateName()) ||
        object->GetBoolVariable(NPC) || host->IsLocationService() || IsFreeCamera())
        return GameObjectPtr();
    GameObjectPtr walker;
    AppGameObject::GetWayGuide(&walker, object);
    if (!walker || ActorController::IsAttachedAnimation(walker))
        return GameObjectPtr();
    if (host->IsClient())
    {
        // Ownership is read from the walker, not from the controlled object. A mount without the
        // client's USERID therefore cannot be steered, even when its rider carries it.
        const uint32* owner = FindVariable<uint32>(*walker, USERID);
        if (!owner || *owner != host->GetClientUserId() || host->IsLoadBarActive())
            return GameObjectPtr();
    }
    return walker;
}

bool DirectActorController::PassesEventGate(GameObjectPtr object, GameObjectPtr walker)
{
    if (ActorHost::Get()->IsPlacingObjects())
        return false;
    const int32 state = ActorController::GetAIStateTarget(walker);
    // State 5 passes only while the target animation is the stand: 5 with 110 goes on to the
    // checks below, 5 with 114 is refused. States 2, 22 and 16 pass with any target animation.
    // OnUpdate does not ask this gate, so a held button can still redirect a walker that is on its
    // way.
    const bool standing = state == 5 && ActorController::GetTargetAnimation(walker) == kAnimStand;
    if (!standing && state != 2 && state != 22 && state != 16)
        return false;
    if (ActorController::IsInTransition(object))
        return false;
    // A walker guided along a way is left to the way.
    return !(state == 5 && WayManager::Exists() && WAYMANAGER()->GetCurrentWaypoint(walker));
}

// --- input ----------------------------------------------------------------------------------

bool DirectActorController::OnEvent(GameObjectPtr object, const EventData& event)
{
    const GameObjectPtr walker = FindSteerableWalker(object);
    if (!walker || !PassesEventGate(object, walker))
        return false;
    if (event.type == evtKeyPress)
        OnKeyPress(object, event.key);
    else if (event.type == evtKeyRelease)
        OnKeyRelease(event.key, object);
    else if (event.type == evtDoubleClick && event.key == kSteerMouseLeft)
        OnDoubleClick(object);
    return false;
}

bool DirectActorController::OnKeyPress(GameObjectPtr object, int32 code)
{
    // Must come before the path step, because NavigateToMouse refuses while another animation is
    // selected. Any key press that passes the gate unlocks steering this way, not just the mouse
    // button.
    Shared().selectedAnimation = kAnimStand;
    if (code == kSteerMouseLeft && m_bPathNavigation)
        NavigateToMouse(object, DirectKeyDown(kSteerShift));
    Shared().newObject = false;
    return false;
}

bool DirectActorController::OnDoubleClick(GameObjectPtr object)
{
    // Unlike a press, a double click leaves selectedAnimation alone, so with another animation
    // selected this call does nothing.
    if (m_bPathNavigation)
        NavigateToMouse(object, true);
    Shared().newObject = false;
    return false;
}

bool DirectActorController::OnKeyRelease(int32 code, GameObjectPtr object)
{
    GameObjectPtr walker;
    AppGameObject::GetWayGuide(&walker, object);
    if (!walker)
        return false;
    // Undoes a run chosen with shift held: a walker switched from 114 to 121 by
    // ChooseWalkAnimation left 114 in the shared state and gets it back here.
    if (code == kSteerShift)
        ActorController::SetWalkAnimation(walker, Shared().savedWalkAnimation);
    // Letting go of the button stops the walker only in straight walking. In path navigation the
    // walk goes on to its goal.
    if (code != kSteerMouseLeft || m_bPathNavigation)
        return false;
    if (ActorController::GetAIStateTarget(object) == 5 || ActorController::IsAttachedAnimation(walker))
        return false;
    ActorController::Stop(walker);
    if (walker->GetBoolVariable(AVATAR))
        ActorController::SetAIStateTarget(walker, 2);
    if (CursorSystemImpl::Exists())
        CURSORSYSTEM()->SetCursor(kSteerCursorStandard, false);
    return false;
}

// --- the update -----------------------------------------------------------------------------

void DirectActorController::OnUpdate(GameObjectPtr object)
{
    const GameObjectPtr walker = FindSteerableWalker(object);
    if (!walker)
        return;
    DIRECTCAMERACONTROLLER()->SetInteractor(walker->GetId());
    DIRECTCAMERACONTROLLER()->SetLookAt(object->GetId(), String());
    WarnOfPortalAhead(walker);
    if (UseTouchedObjects(walker))
        return;
    SteerByMouse(object);
}

void DirectActorController::WarnOfPortalAhead(GameObjectPtr walker)
{
    CollisionSystemImpl* world = CollisionSystemImpl::Exists() ? COLLISIONSYSTEM() : nullptr;
    if (world)
    {
        // Has to be paired with UnboundQueries at the end of the method; a return added in between
        // would leave the queries bounded for later callers.
        world->BoundQueries(kFrontQueryRadius, walker->GetPosition());
    }
    ActorHost* host = ActorHost::Get();
    GameObjectPtr front;
    host->GetFrontObject(front, "staff", walker, kFrontWidth, kFrontLength, kFrontRays, false);
    if (front && front->GetBoolVariable(PORTAL))
    {
        // Shown once per portal faced, again after facing something else.
        if (!host->UsePortal(front, true) && front->GetId() != m_uRefusedPortal)
        {
            // Only the last refused portal is remembered. Facing portal 7 for fifty updates adds
            // one notice; turning to a refused portal 8 and back to 7 adds two more.
            m_uRefusedPortal = front->GetId();
            host->AddNotice(u"noaccess");
        }
    }
    else
        m_uRefusedPortal = 0;
    if (world)
        world->UnboundQueries();
}

bool DirectActorController::UseTouchedObjects(GameObjectPtr walker)
{
    CollisionSystemImpl::IdSet ids;
    if (CollisionSystemImpl::Exists())
        COLLISIONSYSTEM()->FindOverlappingObjects(walker, ids, true, true);
    // Once the walker has left the quest holder it is forgotten, so walking into it again creates
    // the quest anew. Without a collision system the set is empty and the holder is forgotten as
    // well.
    if (!ids.count(m_uTouchedQuestHolder))
        m_uTouchedQuestHolder = 0;
    ActorHost* host = ActorHost::Get();
    for (const uint32 id : ids)
    {
        const GameObjectPtr touched = actormotion::ObjectOfId(id);
        if (!touched)
            continue;
        if (touched->GetBoolVariable(PORTAL) && host->UsePortal(touched, false))
            return true;
        if (ActorController::IsAttachedAnimation(walker) || !touched->GetBoolVariable(QUESTHOLDER))
            continue;
        const uint32 minimum = ValueOr<uint32>(*touched, MINLEVEL, 0u);
        const uint32* level = FindVariable<uint32>(*walker, QUESTLEVEL);
        // A walker without QUESTLEVEL passes, and a missing MINLEVEL counts as 0. With MINLEVEL 5,
        // level 4 is skipped and level 5 goes on.
        if (level && *level < minimum)
            continue;
        // Every further call would load the quest and run its pre-commands again.
        if (m_uTouchedQuestHolder != id)
        {
            m_uTouchedQuestHolder = id;
            host->CreateQuestForActiveUser(touched->GetFolder(), touched->GetName());
        }
        // Also reached while the overlap merely lasts, so SteerByMouse is left out on those
        // updates too; clicks still arrive through OnEvent.
        return true;
    }
    return false;
}

void DirectActorController::SteerByMouse(GameObjectPtr object)
{
    SharedState& shared = Shared();
    if (!DirectKeyDown(kSteerMouseLeft) || ActorHost::Get()->IsPointerOverGui())
    {
        if (m_bKeyboardNavigation)
        {
            GameObjectPtr walker;
            AppGameObject::GetWayGuide(&walker, object);
            KeyboardStep(walker);
        }
        return;
    }
    // The event system is known to exist here, since DirectKeyDown was true. With a release
    // already queued the button is about to go up, so no further step is started.
    if (EVENTSYSTEM()->IsLeftReleaseQueued() || shared.newObject)
        return;
    if (!m_bPathNavigation)
    {
        if (ActorController::GetAIStateTarget(object) != 5)
            WalkTowardsMouse(object, DirectKeyDown(kSteerShift));
        return;
    }
    // Rate 0 switches off steps from a held button, while clicks still navigate through
    // OnKeyPress. It must return here: the decrement below would otherwise wrap the unsigned
    // countdown from 0 to 65535.
    if (m_uPathNavigationRate == 0)
        return;
    // Limits the path searches of a held button. With rate 3 the first update steps and leaves 2,
    // the next two count down to 0, and the fourth steps again.
    if (shared.pathStepCountdown == 0)
    {
        shared.pathStepCountdown = m_uPathNavigationRate;
        NavigateToMouse(object, DirectKeyDown(kSteerShift));
    }
    --shared.pathStepCountdown;
}
