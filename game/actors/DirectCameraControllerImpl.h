#pragma once
// The player's camera: keyboard, mouse and wheel steer the camera system's master camera
// object, and the game aims it (jump to, follow or look at an object, zoom fully out). The
// controller owns no camera: the master camera object is an actor of the movement model,
// steered by target moves built from its per-animation move vectors, and its view variables
// (distance, pitch, offset, zoom) are written here directly. GRAVITYMODE chooses the regime:
// the walking view (the object on the ground, the view behind it between MINDISTANCE and
// MAXDISTANCE) or free flight (the wheel sinks and climbs). Every operation first looks the
// master camera up and does nothing without one. The camera system turns the object into the
// engine camera; the movement step moves it.
#include "base/gameobject/AnimCode.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKey.h"
#include "base/graphics/RadarViewProvider.h"
#include "base/utils/EventData.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "engine/main/NiPoint3.h"

class GameObject;
class Window;

class DirectCameraControllerImpl : public Singleton<DirectCameraControllerImpl>, public RadarViewProvider
{
public:
    static constexpr const char* kHandlerName = "DirectCameraControllerImpl::EventHandler";
    // The parameter entry in the data folder ".".
    static constexpr const char16_t* kConfigName = u"directcameracontroller";

    DirectCameraControllerImpl() = default;
    // Unregisters as Shutdown does.
    ~DirectCameraControllerImpl() override;

    // Reads the parameters, registers the handler and, through the graphics host, answers the
    // radar map's view question.
    // Always true.
    bool Initialize();
    // Unregisters the handler (twice is harmless) and leaves the radar map's question.
    void Shutdown();
    // Never consumes the event.
    bool EventHandler(const EventData& event);
    // One tick of the camera: heights, the movement step, zoom, chasing, looking at.
    void UpdateCamera();

    // Walking: the zoom velocity; flying: a move down (in) or up (out).
    void ZoomIn(float amount);
    void ZoomOut(float amount);
    void ZoomOutFully();
    void StartDrag();
    void UpdateDrag();
    void BeginRotate();
    void Rotate(float angle);
    void EndRotate();

    void SetFreeFlight(bool on);
    // True without a camera.
    bool IsFreeFlight() const;
    void SetLockMove(bool on);
    void SetLockZoom(bool on);
    void SetChaseMode(bool on);
    bool GetChaseMode() const;
    // The camera follows that object.
    void SetInteractor(uint32 id);
    uint32 GetInteractorId() const;
    // The camera looks at the node of that object (the object itself for no node).
    void SetLookAt(uint32 id, const String& node);
    uint32 GetLookAtId() const;

    void MoveTo(const NiPoint3& point);
    void JumpToObject(uint32 id);
    void TurnTowards(const NiPoint3& point);
    void LookAtObject(uint32 id);
    float GetViewHeight() const;
    // Where the view's centre meets the ground; found false (the point zero) without one.
    void GetViewCenter(NiPoint3& point, bool& found) const;
    bool IsDistantView() const;
    // ZOOM between ZOOMEGOVIEW and ZOOMGODVIEW, t clamped to [0, 1]; nothing without both.
    static void BlendZoom(GameObjectPtr camera, float t);

    // The radar overlay draws the view's triangle while the camera flies.
    bool UseRadarViewTriangle() const override { return IsFreeFlight(); }

    // The master camera object; empty without one.
    static GameObjectPtr GetCamera();

    // Input and the per-tick update run while either is set; the login state clears
    // m_bEnabled. The free camera is the developer's: it ignores every lock.
    void SetEnabled(bool on) { m_bEnabled = on; }
    bool m_bEnabled = true;
    void SetFreeCamera(bool free) { m_bFreeCamera = free; }
    bool m_bFreeCamera = false;
    // Set while the handheld editor's plain scene is shown.
    void SetHandheld(bool on) { m_bHandheld = on; }
    bool m_bHandheld = false;
    // The parameters.
    float m_fScreenMargin = 2.0f;
    float m_fTurnSpeed = 0.0f;
    float m_fFlySpeed = 0.0f;
    float m_fZoomSpeed = 0.0f;
    float m_fZoomAttenuation = 0.0f;
    float m_fPitchSpeed = 0.0f;
    float m_fMaxCameraHeight = 1000000.0f;
    // Positive brings the walking view nearer, per tick.
    float m_fZoomVelocity = 0.0f;
    float m_fHeightSpeedFactor = 4.0f;
    bool m_bDragging = false;
    NiPoint3 m_kDragAnchor = NiPoint3(0.0f, 0.0f, 0.0f);
    // The window whose borders scroll; the application's when null.
    const Window* m_pWindow = nullptr;

private:
    // Only an actor camera moves by the movement model: a location's fixed camera (menus,
    // the world map, level shots) stays where its location put it.
    static bool IsSteered(const GameObject& camera);
    // The lock variable is set and the free camera is off.
    bool IsLocked(const GameObject& camera, HashKey lock) const;
    static bool IsEditorPresent();
    static bool IsKeyDown(int32 key);
    // The handler's parts (DirectCameraControllerInput.cpp).
    void OnKeyPress(GameObjectPtr camera, int32 key);
    void OnKeyRepeat(const GameObjectPtr& camera, int32 key);
    void OnKeyRelease(int32 key);
    void OnMouseMoveX(const GameObjectPtr& camera, int32 dx);
    void OnMouseMoveY(const GameObjectPtr& camera, int32 dy);
    void SteerByKeys(const GameObjectPtr& camera);
    void SteerWalkingNear(const GameObjectPtr& camera, NiPoint3& translation, NiPoint3& rotation) const;
    void SteerWalkingFar(const GameObjectPtr& camera, NiPoint3& translation, NiPoint3& rotation) const;
    void SteerFlying(const GameObjectPtr& camera);
    // The mouse on the screen borders of a full-screen window: -1 the low (top, left) border,
    // 1 the high one, 0 neither.
    void GetBorders(int32& vertical, int32& horizontal) const;
    // The update's parts (DirectCameraControllerUpdate.cpp).
    void UpdateHeights(const GameObjectPtr& camera, const GameObjectPtr& followed) const;
    void UpdateWalkingView(const GameObjectPtr& camera, const GameObjectPtr& followed);
    void UpdateFlight(const GameObjectPtr& camera);
    void FollowObject(const GameObjectPtr& camera, const GameObjectPtr& followed);
    // A flying zoom step: the current move plus the animation's vector times FlySpeed x amount.
    void FlyBy(const GameObjectPtr& camera, AnimCode code, float amount) const;
    void ClampToWorld(const GameObjectPtr& camera) const;
    // The clamp of a move made between ticks, with the heights for where the camera now is.
    void ClampMovedCamera(const GameObjectPtr& camera) const;
};

DirectCameraControllerImpl* DIRECTCAMERACONTROLLER();
