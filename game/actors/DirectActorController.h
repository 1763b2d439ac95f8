#pragma once
// The player's direct steering of their avatar ("directactor"): the left button walks it to
// the point under the mouse (by path, or straight towards the mouse), a click on an object
// lets it act on the object, the keys walk, turn and side-step it, and the portals and
// quest holders it walks into are used. The object moved is the avatar's way guide (its
// mount when it rides); the avatar's own actor controller does the walking and the camera
// follows. No state machine of its own: it steers through the actor services.
#include "base/ai/AIController.h"
#include "base/gameobject/AnimCode.h"
#include "base/utils/Types.h"

class NiCamera;
class NiPoint3;

class DirectActorController : public AIController
{
public:
    static constexpr AnimCode kAnimStand = AnimCode(110);
    static constexpr AnimCode kAnimWalk = AnimCode(114);
    static constexpr AnimCode kAnimRun = AnimCode(121);
    static constexpr AnimCode kAnimTrot = AnimCode(363);
    // The mouse this near the walker (squared, in x and y) makes it stand.
    static constexpr float kStandDistanceSquared = 5000.0f;
    // How far from the clicked point a free stand point may lie.
    static constexpr float kFreePointDistance = 2000.0f;

    // What every instance shares, from start-up to shutdown.
    struct SharedState
    {
        // The objects added to any instance, in adding order; an id may stand twice.
        STDvector<uint32> controlledObjects;
        // Keeps a held button from steering an avatar just added until the next press.
        bool newObject = false;
        uint16 pathStepCountdown = 0;
        // Another part's animation on the player's avatar; steering only while 110.
        AnimCode selectedAnimation = kAnimStand;
        // The walk animation before ChooseWalkAnimation last replaced it.
        uint32 savedWalkAnimation = kAnimWalk;
    };
    static SharedState& Shared();

    // Its own Shutdown, the defaults, the parameters and, once, the input handler.
    bool Initialize() override;
    // Empties the list of controlled objects; the input handler stays.
    void Shutdown() override;
    bool OnAddObject(GameObjectPtr object) override;
    bool OnRemoveObject(GameObjectPtr object) override;
    // The input events the player steers with; never takes an event.
    bool OnEvent(GameObjectPtr object, const EventData& event) override;
    void OnUpdate(GameObjectPtr object) override;

    // The avatar the player steers: in the online client the first listed one of the
    // client's user, else the first listed one.
    static GameObjectPtr GetControlledActor();

    bool OnKeyPress(GameObjectPtr object, int32 code);
    bool OnKeyRelease(int32 code, GameObjectPtr object);
    bool OnDoubleClick(GameObjectPtr object);
    // A path step: act on the object under the mouse, else walk to the ground point.
    bool NavigateToMouse(GameObjectPtr object, bool run);
    // Straight walking towards the mouse.
    void WalkTowardsMouse(GameObjectPtr object, bool run);
    void KeyboardStep(GameObjectPtr walker);
    // The move the held keys ask for, and its animation (110 with no steering key).
    AnimCode ReadKeyboardMove(GameObjectPtr walker, NiPoint3& translation, NiPoint3& rotation);
    // Walk, trot or run by how far the mouse lies from the walker on the screen.
    void ChooseWalkAnimation(GameObjectPtr walker, bool run);
    // The point's place in the camera's view, 0 to 1, y growing downwards as the mouse's;
    // false behind the camera or outside the view.
    static bool ProjectThroughCamera(const NiCamera& camera, const NiPoint3& point, float& x, float& y);

    // The parameters ("controller\directactor").
    float m_fTurnSpeed = 0.0f;
    float m_fTurnTolerance = 0.0f;
    bool m_bKeyboardNavigation = true;
    bool m_bPathNavigation = true;
    uint16 m_uPathNavigationRate = 1;
    float m_fWalkSwitchDistance1 = 0.15f;
    float m_fWalkSwitchDistance2 = 0.35f;
    bool m_bUseWalkerPosition = true;
    // The portal in front for which "noaccess" was shown last.
    uint32 m_uRefusedPortal = 0;
    // The quest holder whose quest was created while the walker still overlaps it: the
    // quest is made on first contact only.
    uint32 m_uTouchedQuestHolder = 0;

protected:
    // The scene under the mouse and the walker's place on the screen through the master
    // camera (as ProjectThroughCamera); tests stand in for the graphics.
    virtual uint32 PickObjectUnderMouse();
    virtual bool GetGroundPointUnderMouse(NiPoint3& point);
    virtual bool ProjectToScreen(const NiPoint3& point, float& x, float& y);

private:
    // The walker of a controlled object the player may steer now, else empty.
    GameObjectPtr FindSteerableWalker(GameObjectPtr object);
    bool PassesEventGate(GameObjectPtr object, GameObjectPtr walker);
    void WarnOfPortalAhead(GameObjectPtr walker);
    // True when an object touched ends the update.
    bool UseTouchedObjects(GameObjectPtr walker);
    void SteerByMouse(GameObjectPtr object);

    bool m_bHandlerRegistered = false;
};
