// The controller's start and end, its switches and queries, and the operations that place,
// aim, zoom, drag and turn the camera.
#include "game/actors/DirectCameraControllerImpl.h"

#include <cmath>
#include <cstdio>

#include "base/application/Application.h"
#include "base/application/input/CursorSystemImpl.h"
#include "base/application/input/EventSystem.h"
#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/GraphicsHost.h"
#include "base/graphics/ScenePicker.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiPlacement.h"
#include "engine/main/NiRotMatrix.h"
#include "game/actors/ActorController.h"
#include "game/actors/ActorMotionMath.h"

using actormotion::kPi;
using actormotion::ValueOr;

namespace
{
// BeginRotate shows the first of these cursors and EndRotate goes back to the second.
constexpr int32 kCursorRotate = 12;
constexpr int32 kCursorStandard = 2;

// Ties a key of the parameter entry to the member it fills, so that Initialize can load them in
// one loop.
struct CameraParameter
{
    const char* name;
    float DirectCameraControllerImpl::*field;
};
// A new parameter needs its member and a row here. m_fHeightSpeedFactor has no row, so Initialize
// leaves it at its 4.0.
const CameraParameter kCameraParameters[] = {
    {"screenmargin", &DirectCameraControllerImpl::m_fScreenMargin},
    {"turnspeed", &DirectCameraControllerImpl::m_fTurnSpeed},
    {"flyspeed", &DirectCameraControllerImpl::m_fFlySpeed},
    {"zoomspeed", &DirectCameraControllerImpl::m_fZoomSpeed},
    {"zoomattenuation", &DirectCameraControllerImpl::m_fZoomAttenuation},
    {"pitchspeed", &DirectCameraControllerImpl::m_fPitchSpeed},
    {"maxcameraheight", &DirectCameraControllerImpl::m_fMaxCameraHeight},
};

// One handler registration per row; the timer every tick, the rest as they come.
struct CameraRegistration
{
    int32 type;
    int32 key;
    int32 modifier;
};
// The input file compares key events with its own copies of these two codes, kSteerPrior and
// kSteerNext, so a change here must be made there as well.
constexpr int32 kKeyPrior = 33;
constexpr int32 kKeyNext = 34;
const CameraRegistration kCameraRegistrations[] = {
    {evtTimer, 0, 0},
    {evtMouseWheel, 0, 0},
    {evtDirectMouseMoveX, 0, 0},
    {evtDirectMouseMoveY, 0, 0},
    {evtKeyPress, kInputMouseLeft, 0},
    {evtKeyPress, kInputMouseMiddle, 0},
    {evtKeyPress, kInputMouseMiddle, kInputShift},
    {evtKeyPress, kKeyNext, 0},
    {evtKeyPress, kKeyPrior, 0},
    {evtKeyRepeat, kInputMouseMiddle, 0},
    {evtKeyRepeat, kInputMouseMiddle, kInputShift},
    {evtKeyRepeat, kKeyNext, 0},
    {evtKeyRepeat, kKeyPrior, 0},
    {evtKeyRelease, kInputMouseLeft, 0},
    {evtKeyRelease, kInputMouseMiddle, 0},
    {evtKeyRelease, kInputMouseMiddle, kInputShift},
    {evtKeyRelease, kKeyNext, 0},
    {evtKeyRelease, kKeyPrior, 0},
};
// Shutdown unregisters by type and handler name alone, so one entry stands for all rows of that
// type. A row of a new type above needs its type added here too, or Shutdown would pass it over.
const int32 kCameraEventTypes[] = {evtTimer,    evtMouseWheel, evtDirectMouseMoveX, evtDirectMouseMoveY,
                                   evtKeyPress, evtKeyRepeat,  evtKeyRelease};

// The drag tests points with this before storing them: one NaN in the anchor or the translation
// would carry over into every sum made from it.
bool CameraIsFinite(const NiPoint3& point)
{
    return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

void CameraSetCursor(int32 id)
{
    CURSORSYSTEM()->SetCursor(id, false);
}
} // namespace

DirectCameraControllerImpl* DIRECTCAMERACONTROLLER()
{
    return DirectCameraControllerImpl::Instance();
}

DirectCameraControllerImpl::~DirectCameraControllerImpl()
{
    Shutdown();
}

bool DirectCameraControllerImpl::Initialize()
{
    // Each member's present value goes in as the fallback, so a key missing from the entry keeps
    // the default from the header: 2 for the screen margin, but 0 for the speeds, which leaves
    // that motion without effect.
    Config config(kConfigName, u".");
    for (const CameraParameter& parameter : kCameraParameters)
    {
        bool found = false;
        this->*parameter.field = config.GetValue<float>(parameter.name, &found, this->*parameter.field);
    }
    EventSystem* events = EVENTSYSTEM();
    for (const CameraRegistration& row : kCameraRegistrations)
    {
        auto* callback = NewCallback<MethodCallback1Param<DirectCameraControllerImpl, bool, const EventData&>>(
            this, &DirectCameraControllerImpl::EventHandler);
        events->RegisterCallback(kHandlerName, callback, row.type, row.key, row.modifier,
                                 row.type == evtTimer ? 1 : 0, 0);
    }
    GraphicsHost::Get()->SetRadarViewProvider(this);
    return true;
}

void DirectCameraControllerImpl::Shutdown()
{
    // The destructor comes through here too, possibly after an earlier Shutdown and after the
    // event system has gone, hence the test before the instance is asked for.
    if (EventSystem::Exists())
        for (int32 type : kCameraEventTypes)
            EVENTSYSTEM()->UnregisterCallback(type, kHandlerName);
    // Withdraws only its own registration; a provider that has taken over in the meantime stays in
    // place.
    if (GraphicsHost::Get()->GetRadarViewProvider() == this)
        GraphicsHost::Get()->SetRadarViewProvider(nullptr);
}

GameObjectPtr DirectCameraControllerImpl::GetCamera()
{
    // The master id is resolved anew on every call. Nothing here keeps the pointer between calls,
    // so a change of master camera takes effect with the next operation.
    return CameraSystemImpl::Exists() ? actormotion::ObjectOfId(CAMERASYSTEM()->m_uiMasterId) : GameObjectPtr();
}

bool DirectCameraControllerImpl::IsSteered(const GameObject& camera)
{
    return camera.GetBoolVariable(ACTOR);
}

bool DirectCameraControllerImpl::IsLocked(const GameObject& camera, HashKey lock) const
{
    return camera.GetBoolVariable(lock) && !m_bFreeCamera;
}

bool DirectCameraControllerImpl::IsEditorPresent()
{
    Application* application = GetApplication();
    return application && application->IsDialogActive();
}

bool DirectCameraControllerImpl::IsKeyDown(int32 key)
{
    return EVENTSYSTEM()->IsKeyDown(key, false);
}

void DirectCameraControllerImpl::ClampToWorld(const GameObjectPtr& camera) const
{
    if (!m_bFreeCamera)
        CameraSystemImpl::ClampToArea(camera);
}

void DirectCameraControllerImpl::ClampMovedCamera(const GameObjectPtr& camera) const
{
    // The heights are the last tick's, or a camera's defaults of 0 before any tick steered it
    // (a room whose camera the controller leaves alone), which would put it on the floor.
    UpdateHeights(camera, actormotion::ObjectOfId(ValueOr<uint32>(*camera, INTERACTORID, 0u)));
    ClampToWorld(camera);
}

// --- switches ---------------------------------------------------------------------------

void DirectCameraControllerImpl::SetFreeFlight(bool on)
{
    // GRAVITYMODE is the opposite of flight, so the flag is stored negated and IsFreeFlight
    // negates it again when reading.
    if (const GameObjectPtr camera = GetCamera())
        camera->GetVariable<bool>(GRAVITYMODE) = !on;
}

bool DirectCameraControllerImpl::IsFreeFlight() const
{
    const GameObjectPtr camera = GetCamera();
    return !camera || !camera->GetBoolVariable(GRAVITYMODE);
}

void DirectCameraControllerImpl::SetLockMove(bool on)
{
    if (const GameObjectPtr camera = GetCamera())
        camera->GetVariable<bool>(LOCKMOVE) = on;
}

void DirectCameraControllerImpl::SetLockZoom(bool on)
{
    if (const GameObjectPtr camera = GetCamera())
        camera->GetVariable<bool>(LOCKZOOM) = on;
}

void DirectCameraControllerImpl::SetChaseMode(bool on)
{
    if (const GameObjectPtr camera = GetCamera())
        camera->GetVariable<bool>(CHASEMODE) = on;
}

bool DirectCameraControllerImpl::GetChaseMode() const
{
    const GameObjectPtr camera = GetCamera();
    return camera && camera->GetBoolVariable(CHASEMODE);
}

void DirectCameraControllerImpl::SetInteractor(uint32 id)
{
    const GameObjectPtr camera = GetCamera();
    if (!camera)
        return;
    camera->GetVariable<uint32>(INTERACTORID) = id;
    // Goes back to -1 on every call, even when the id is the one already followed.
    camera->GetVariable<int32>(INTERACTORDIFF) = -1;
}

uint32 DirectCameraControllerImpl::GetInteractorId() const
{
    const GameObjectPtr camera = GetCamera();
    // 0 means either no camera or a camera whose variable was never set; callers can't tell the
    // two apart.
    return camera ? ValueOr<uint32>(*camera, INTERACTORID, 0u) : 0u;
}

void DirectCameraControllerImpl::SetLookAt(uint32 id, const String& node)
{
    const GameObjectPtr camera = GetCamera();
    if (!camera)
        return;
    // Only stores the aim. GetViewHeight and BeginRotate read the id later, LookAtObject the node
    // name.
    camera->GetVariable<uint32>(LOOKATID) = id;
    camera->GetVariable<String>(LOOKATNODE) = node;
}

uint32 DirectCameraControllerImpl::GetLookAtId() const
{
    const GameObjectPtr camera = GetCamera();
    return camera ? ValueOr<uint32>(*camera, LOOKATID, 0u) : 0u;
}

// --- placing and aiming -----------------------------------------------------------------

void DirectCameraControllerImpl::MoveTo(const NiPoint3& point)
{
    const GameObjectPtr camera = GetCamera();
    if (!camera || m_bFreeCamera || camera->GetBoolVariable(LOCKMOVE))
        return;
    // Walking, the point becomes the camera object's own position. Flying, it is the ground point
    // the view is to look at, and the camera system places the object to suit.
    if (!IsFreeFlight())
        ActorController::SetTranslation(point, camera);
    else
        CameraSystemImpl::LookAtGroundPoint(camera, point.x, point.y, point.z);
    ClampMovedCamera(camera);
}

// The target is the object's position raised by GetViewHeight. The move itself goes through
// MoveTo, so a set LOCKMOVE or the free camera stops the jump as well.
void DirectCameraControllerImpl::JumpToObject(uint32 id)
{
    const GameObjectPtr object = actormotion::ObjectOfId(id);
    if (!object || !GetCamera())
        return;
    NiPoint3 point = object->GetVariable<NiPoint3>(TRANSLATION);
    point.z += GetViewHeight();
    MoveTo(point);
}

// Walking, the VIEWHEIGHT of the looked-at object goes before the camera's own. Flying, the height
// follows from the pitch: with PITCH a quarter of pi, MAXDISTANCE 10, an OFFSET z of 2 and
// LIFTHEIGHT 1 it is 1 * 10 + 2 + 1 = 13.
float DirectCameraControllerImpl::GetViewHeight() const
{
    const GameObjectPtr camera = GetCamera();
    if (!camera)
        return 0.0f;
    const GameObject& c = *camera;
    if (c.GetBoolVariable(GRAVITYMODE))
    {
        const GameObjectPtr lookAt = actormotion::ObjectOfId(ValueOr<uint32>(c, LOOKATID, 0u));
        const float* height = lookAt ? FindVariable<float>(*lookAt, VIEWHEIGHT) : nullptr;
        return height ? *height : ValueOr<float>(c, VIEWHEIGHT, 0.0f);
    }
    const float pitch = ValueOr<float>(c, PITCH, 0.0f);
    // The tangent grows without bound towards a quarter turn either way, so pitches from there on
    // give 0. The negated form sends NaN the same way.
    if (!(pitch > -0.5f * kPi && pitch < 0.5f * kPi))
        return 0.0f;
    return std::tan(pitch) * ValueOr<float>(c, MAXDISTANCE, 0.0f) + ValueOr<NiPoint3>(c, OFFSET, NiPoint3::ZERO).z +
           ValueOr<float>(c, LIFTHEIGHT, 0.0f);
}

void DirectCameraControllerImpl::TurnTowards(const NiPoint3& point)
{
    if (const GameObjectPtr camera = GetCamera())
        CameraSystemImpl::TurnTo(camera, point.x, point.y, point.z);
}

// Without a node name the aim is the object's position plus the view height. With one it is the
// node's world position, with no height added; if the node isn't found or there is no graphics
// system, the object's bare position remains.
void DirectCameraControllerImpl::LookAtObject(uint32 id)
{
    const GameObjectPtr object = actormotion::ObjectOfId(id);
    const GameObjectPtr camera = GetCamera();
    if (!object || !camera)
        return;
    NiPoint3 point = object->GetVariable<NiPoint3>(TRANSLATION);
    const String node = ValueOr<String>(*camera, LOOKATNODE, String());
    if (node.empty())
        point.z += GetViewHeight();
    else if (GraphicSystemImpl::Exists())
    {
        NiPlacement placement;
        if (GRAPHICSYSTEM()->GetNodeWorldTransform(object, node.c_str(), placement, false))
            point = placement.m_kTranslate;
    }
    TurnTowards(point);
}

void DirectCameraControllerImpl::GetViewCenter(NiPoint3& point, bool& found) const
{
    // Both results are set before the first return, so a caller without a camera reads zero and
    // false, not its own old values.
    point = NiPoint3::ZERO;
    found = false;
    const GameObjectPtr camera = GetCamera();
    if (!camera)
        return;
    NiPoint3 eye;
    NiPoint3 direction;
    CameraSystemImpl::GetCameraPosition(camera, eye);
    CameraSystemImpl::GetViewDirection(direction, camera);
    GetScenePicker()->PickPoint(point, eye, direction, found);
}

bool DirectCameraControllerImpl::IsDistantView() const
{
    const GameObjectPtr camera = GetCamera();
    if (!camera || IsLocked(*camera, LOCKZOOM))
        return false;
    const GameObject& c = *camera;
    // The view's offset behind the object is a negative x. With MINDISTANCE 3, an x of -5 is
    // distant and -2 is near; flight is distant whatever the offset. A zoom lock has already
    // answered false above, even in flight.
    return !(c.GetBoolVariable(GRAVITYMODE) &&
             ValueOr<NiPoint3>(c, OFFSET, NiPoint3::ZERO).x >= -ValueOr<float>(c, MINDISTANCE, 0.0f));
}

void DirectCameraControllerImpl::BlendZoom(GameObjectPtr camera, float t)
{
    if (!camera)
        return;
    // Both ends must exist before anything is written, so a camera with only one of them keeps its
    // ZOOM.
    const float* ego = FindVariable<float>(*camera, ZOOMEGOVIEW);
    const float* god = FindVariable<float>(*camera, ZOOMGODVIEW);
    if (!ego || !god)
        return;
    // Written so that NaN counts as 0.
    if (!(t > 0.0f))
        t = 0.0f;
    else if (t > 1.0f)
        t = 1.0f;
    // With 40 at the ego end, 60 at the god end and t 0.25 this gives 30 + 15 = 45.
    camera->GetVariable<float>(ZOOM) = (1.0f - t) * *ego + t * *god;
}

// --- zoom -------------------------------------------------------------------------------

void DirectCameraControllerImpl::ZoomIn(float amount)
{
    const GameObjectPtr camera = GetCamera();
    // A non-finite amount would leave the view at NaN for good.
    if (!camera || IsLocked(*camera, LOCKZOOM) || !std::isfinite(amount))
        return;
    // Walking, the amounts add up in m_fZoomVelocity: with a zoom speed of 0.5, two calls of 2
    // raise it by 2 in all. Flying, each call sets a new target move at once.
    if (camera->GetBoolVariable(GRAVITYMODE))
        m_fZoomVelocity += m_fZoomSpeed * amount;
    else
        FlyBy(camera, actormotion::Code(155), amount);
}

void DirectCameraControllerImpl::ZoomOut(float amount)
{
    const GameObjectPtr camera = GetCamera();
    if (!camera || IsLocked(*camera, LOCKZOOM) || !std::isfinite(amount))
        return;
    // The walking case returns before the LOCKTAKEOFF test, so that lock bars only the climb in
    // flight and leaves the walking zoom alone.
    if (camera->GetBoolVariable(GRAVITYMODE))
    {
        m_fZoomVelocity -= m_fZoomSpeed * amount;
        return;
    }
    if (!IsEditorPresent() && camera->GetBoolVariable(LOCKTAKEOFF) && !m_bFreeCamera)
        return;
    FlyBy(camera, actormotion::Code(154), amount);
}

void DirectCameraControllerImpl::ZoomOutFully()
{
    // The locks tested in ZoomOut still hold for this large amount. The update then runs without
    // waiting for the next timer tick, whether or not the zoom was let through.
    ZoomOut(10000.0f);
    UpdateCamera();
}

void DirectCameraControllerImpl::FlyBy(const GameObjectPtr& camera, AnimCode code, float amount) const
{
    NiPoint3 translation;
    NiPoint3 rotation;
    // The move under way is read first and the zoom step added to it, because the target move
    // below is given whole vectors; with the step alone, a sideways flight would be left out of
    // the new target. With a fly speed of 0.5 and an amount of 3, a step of -2 adds -3.
    ActorController::EvaluateMoveBlend(camera, translation, rotation);
    NiPoint3 stepTranslation;
    NiPoint3 stepRotation;
    ActorController::GetAnimationMove(camera, code, stepTranslation, stepRotation);
    const float scale = m_fFlySpeed * amount;
    ActorController::StartTargetMove(camera, translation + stepTranslation * scale, rotation + stepRotation * scale,
                                     actormotion::Code(148));
}

// --- drag -------------------------------------------------------------------------------

void DirectCameraControllerImpl::StartDrag()
{
    NiPoint3 point;
    if (!GetCamera() || !GraphicSystemImpl::Exists() || !GRAPHICSYSTEM()->GetGroundPointUnderMouse(point, 0.0f) ||
        !CameraIsFinite(point))
        return;
    // Very large coordinates can need more than 160 characters; snprintf then cuts the line short
    // and still ends it properly.
    char line[160];
    std::snprintf(line, sizeof(line), "StartDrag: groundpos=(%f,%f,%f)", static_cast<double>(point.x),
                  static_cast<double>(point.y), static_cast<double>(point.z));
    EVENTSYSTEM()->LogAction(String(line));
    // The anchor is the world point that UpdateDrag keeps under the mouse until the left button is
    // released.
    m_kDragAnchor = point;
    m_bDragging = true;
}

void DirectCameraControllerImpl::UpdateDrag()
{
    if (!m_bDragging)
        return;
    const GameObjectPtr camera = GetCamera();
    // A lock met during a drag only skips the tick. m_bDragging stays set, so the drag goes on
    // from the same anchor once the lock is lifted.
    if (!camera || IsLocked(*camera, LOCKMOVE))
        return;
    const NiCamera* view = CAMERASYSTEM()->GetMasterCamera();
    int32 x = 0;
    int32 y = 0;
    EVENTSYSTEM()->GetMousePosition(x, y);
    NiPoint3 origin;
    NiPoint3 direction;
    if (!view || !view->ScreenPointToRay(x, y, origin, direction))
        return;
    // A ray along the anchor's plane meets it nowhere: this tick leaves the camera.
    if (!(std::fabs(direction.z) >= 1e-6f))
        return;
    // Meets the mouse ray with the level plane through the anchor. From an origin at z 10 with
    // direction z -0.5 and an anchor at z 0, the factor is -10 / -0.5 = 20.
    const NiPoint3 hit = origin + direction * ((m_kDragAnchor.z - origin.z) / direction.z);
    NiPoint3 place = camera->GetVariable<NiPoint3>(TRANSLATION);
    // Shifting the camera by the gap brings the anchor back under the mouse: anchor x 4 and hit x
    // 7 move it by -3. Its z isn't touched.
    place.x += m_kDragAnchor.x - hit.x;
    place.y += m_kDragAnchor.y - hit.y;
    if (!CameraIsFinite(place))
        return;
    ActorController::SetTranslation(place, camera);
    // The rays of the drag come from the engine camera, so it is brought to the new position at
    // once.
    CAMERASYSTEM()->UpdateCamera(camera);
    ClampMovedCamera(camera);
}

// --- the rotation gesture ---------------------------------------------------------------

void DirectCameraControllerImpl::BeginRotate()
{
    const GameObjectPtr camera = GetCamera();
    // A call during a running gesture changes nothing, so a held key can't shift the centre or the
    // starting values.
    if (!camera || camera->GetBoolVariable(ROTATEMODE))
        return;
    GameObject& c = *camera;
    NiPoint3 center = c.GetVariable<NiPoint3>(TRANSLATION);
    bool found = true;
    // Walking, the camera turns on its own position. Flying, it circles the looked-at object or,
    // without one, the point where the view meets the ground, raised by the view height.
    if (!c.GetBoolVariable(GRAVITYMODE))
    {
        if (const GameObjectPtr lookAt = actormotion::ObjectOfId(ValueOr<uint32>(c, LOOKATID, 0u)))
            center = lookAt->GetVariable<NiPoint3>(TRANSLATION);
        else
            GetViewCenter(center, found);
        center.z += GetViewHeight();
    }
    c.GetVariable<NiPoint3>(ROTATECENTER) = center;
    // With no centre ROTATEMODE stays off, and Rotate then does nothing.
    if (!found)
        return;
    int32 x = 0;
    int32 y = 0;
    EVENTSYSTEM()->GetMousePosition(x, y);
    // OnKeyRepeat measures the mouse's way from this x and adds it to the heading stored next, so
    // both must date from the same moment.
    c.GetVariable<int32>(ROTATEPOSX) = x;
    c.GetVariable<float>(ROTATESTART) = ActorController::GetHeading(camera);
    c.GetVariable<bool>(ROTATEMODE) = true;
    CameraSetCursor(kCursorRotate);
}

void DirectCameraControllerImpl::Rotate(float angle)
{
    const GameObjectPtr camera = GetCamera();
    // Works only between BeginRotate and EndRotate. LOCKMOVE is read directly here, so it holds
    // for the free camera too.
    if (!camera || !camera->GetBoolVariable(ROTATEMODE) || camera->GetBoolVariable(LOCKMOVE))
        return;
    GameObject& c = *camera;
    if (!c.GetBoolVariable(GRAVITYMODE))
    {
        const NiPoint3 center = c.GetVariable<NiPoint3>(ROTATECENTER);
        NiRotMatrix turn;
        turn.SetRotationZ(angle);
        const NiPoint3 place = c.GetVariable<NiPoint3>(TRANSLATION);
        // Turns the arm from the centre to the camera and keeps its length. The heading below
        // changes by the same angle, so the centre stays at the same place in the view.
        ActorController::SetTranslation(center + turn * (place - center), camera);
    }
    ActorController::SetRotation(camera, ActorController::GetHeading(camera) + angle);
}

void DirectCameraControllerImpl::EndRotate()
{
    const GameObjectPtr camera = GetCamera();
    if (!camera)
        return;
    // No lock is tested, so a gesture can still end when LOCKMOVE was set in the middle of it.
    camera->GetVariable<bool>(ROTATEMODE) = false;
    CameraSetCursor(kCursorStandard);
}
