#pragma once
// What the actor services ask of the game libraries above game/actors: whether a recorded
// game is replayed or recorded, the online roles, the record message of an actor's changes,
// the water depth of the people's terrain rule and the objective events of an animation
// start. The state name, the current user's avatar, the inventories and the online update
// messages are game/objects' (ObjectsHost), which the services call directly. The game
// installs its host at start-up (Game::SetupGameCallbacks); until then the defaults stand
// in: no replay, no recording, no online role, nothing recorded or sent, and the water depth
// of the current terrain. The way manager asks the editor's way dialog and the mouse gesture
// help window through it too. The reaction hooks ask it for the game states, the location's
// disease setting, the entrance check, news messages and, through it, the object sounds.
// The decisions ask whether the need controller restricts an actor (nobody, by default) and
// what the disease table makes of a disease (nothing, by default). The decay controllers ask
// whether an object belongs to an airplane (none does, by default), the edit-mode controller
// which way the way editor has selected (no way editor, by default), and the emitters
// whether the user may have another animal.
#include <set>

#include "base/gameobject/AnimCode.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKey.h"
#include "base/utils/HostDoor.h"
#include "base/utils/Types.h"
#include "game/objects/ObjectsHost.h"

class NiPoint3;
class TerrainImpl;

class ActorHost : public HostDoor<ActorHost>
{
public:
    using NetVariable = ObjectsHost::NetVariable;

    virtual ~ActorHost() = default;

    // --- the record system and the online roles ---
    virtual bool IsReplaying() { return false; }
    virtual bool IsRecording() { return false; }
    virtual bool IsLocationService() { return false; }
    virtual bool IsClient() { return false; }
    // On a network client or while a recording is replayed the objects follow replicated or
    // recorded variables: the actors then decide nothing themselves.
    bool FollowsOthers() { return IsClient() || IsReplaying(); }
    // The record message (52) of the object's changes, the entries in order; called only
    // while recording, also with no entry (the record system drops an empty one).
    virtual void RecordChanges(uint32 /*objectId*/, const STDvector<NetVariable>& /*variables*/) {}

    // --- the state machine ---
    // Every change of an actor's target state, as it is requested; the default passes it to
    // nobody.
    virtual void OnStateTargetChanged(GameObjectPtr /*object*/, int32 /*state*/) {}

    // --- the terrain ---
    // Water level minus ground height at (x, y) of the terrain; flag goes to its height
    // query. The default is the terrain's own rule (GetWaterDepthAt).
    virtual float GetWaterDepthAt(TerrainImpl* terrain, float x, float y, bool flag);

    // --- objective events of an animation start ---
    // ObjectStartAction (415): the actor's animation, name, folder and OBJECTMARKER (empty
    // without one).
    virtual void SendObjectStartAction(AnimCode /*code*/, const WString& /*name*/, const WString& /*folder*/,
                                       const WString& /*marker*/)
    {
    }
    // ActorMount (401): the interactor's name, folder and OBJECTMARKER.
    virtual void SendActorMount(const WString& /*name*/, const WString& /*folder*/, const WString& /*marker*/) {}

    // --- the object lists' area query ---
    // The ids filed in the partition cells of the area of the half extents around the
    // object's TRANSLATION + offset, turned by its ROTATION z; with actors only actors. False
    // when the area covers no cell. The default finds nothing.
    virtual bool CollectObjectsAround(const GameObjectPtr& /*object*/, const NiPoint3& /*halfExtents*/,
                                      const NiPoint3& /*offset*/, std::set<uint32>& /*ids*/, bool /*actors*/,
                                      bool /*obstacles*/)
    {
        return false;
    }

    // --- the way editor and the way guidance ---
    // The level editor's way dialog, when open, refreshes its lists of ways and waypoints.
    virtual void RefreshWayDialog() {}
    // The mouse gesture help window shows the gesture (shown when hidden), or is hidden.
    virtual void ShowMouseGesture(const NiPoint3& /*gesture*/) {}
    virtual void HideMouseGesture() {}

    // --- the reaction hooks: states, settings, the economy, messages and sounds ---
    // The application's game states (the live world's); the default knows none.
    virtual bool IsGameStateName(const String& /*name*/) { return false; }
    // The location setting "animalscangetdiseases"; on by default.
    virtual bool AnimalsCanGetDiseases() { return true; }
    // The economy's entrance check of the actor at the building (it settles the fee); the
    // default lets every actor in.
    virtual bool CheckEntrance(GameObjectPtr /*actor*/, GameObjectPtr /*building*/) { return true; }
    // A news message of the reporter with the label about the object; the default posts
    // nothing.
    virtual void AddMessage(const String& /*reporter*/, const String& /*label*/, const WString& /*objectName*/,
                            uint32 /*objectId*/)
    {
    }
    // The sound the audio system holds for the object under the key (0 for none), playing
    // it at the object and releasing it. The defaults ask the audio system.
    virtual uint32 FindObjectSound(uint32 objectId, HashKey key);
    virtual void PlayObjectSound(GameObjectPtr object, uint32 handle, bool loop);
    virtual void ReleaseSound(uint32 handle);

    // --- the decisions: the need controller and the disease table ---
    // The need controller keeps the actor to the restricted needs; the default keeps nobody.
    virtual bool IsRestrictedActor(GameObjectPtr /*actor*/) { return false; }
    // The category the application's disease table gives the disease; the default knows none.
    virtual String GetDiseaseCategory(const String& /*disease*/) { return String(); }

    // --- the object controllers: airplanes and the way editor ---
    // The object is an airplane or one of its ancestors is.
    virtual bool IsAirplaneObject(const GameObjectPtr& /*object*/) { return false; }
    // True while the way editor's dialog is open, with the way selected there (0 for none).
    virtual bool GetWayEditorSelection(uint32& /*wayId*/) { return false; }

    // --- the camera ---
    // The build system has objects in placement (a left click then places, not drags); the
    // default places nothing.
    virtual bool IsPlacingObjects() { return false; }

    // --- the avatars and the player's steering ---
    // The defaults: no client user, no load, a 1024 x 768 window, the mouse over no window,
    // no portal usable, nothing in front, no notice, no quest and no objective event.
    // The user id of the online client's connection.
    virtual uint32 GetClientUserId() { return 0; }
    virtual bool IsLoadBarActive() { return false; }
    virtual void GetWindowSize(int32& width, int32& height)
    {
        width = 1024;
        height = 768;
    }
    virtual bool IsPointerOverGui() { return false; }
    // Whether the current user's avatar may use the portal; unless testOnly the game then
    // goes to the portal's target.
    virtual bool UsePortal(GameObjectPtr /*portal*/, bool /*testOnly*/) { return false; }
    // The first object that blocks an agent of that size moving from the actor to the
    // points at distance ahead, tries directions fanning out from its heading; null for none.
    virtual void GetFrontObject(GameObjectPtr& out, const String& /*collisionType*/, GameObjectPtr /*actor*/,
                                float /*agentSize*/, float /*distance*/, uint16 /*tries*/, bool /*secondMap*/)
    {
        out = GameObjectPtr();
    }
    // Queues the notice of the key.
    virtual void AddNotice(const WString& /*key*/) {}
    // The quest of the data entry for the current user.
    virtual bool CreateQuestForActiveUser(const WString& /*folder*/, const WString& /*name*/) { return false; }
    // ActorStartAction (405): the animation and the interactor's id (0 for none).
    virtual void SendActorStartAction(AnimCode /*code*/, uint32 /*interactorId*/) {}
    // The economy admits the object as attractive for the actor's need, and as able to serve
    // it; by default every object is.
    virtual bool IsAttractiveFor(GameObjectPtr /*actor*/, GameObjectPtr /*object*/, int32 /*need*/) { return true; }
    virtual bool CanServe(GameObjectPtr /*actor*/, GameObjectPtr /*object*/, int32 /*need*/) { return true; }

    // --- the emitters ---
    // The current user has an avatar, an animal limit and at least that many animals among
    // its actors, so no emitter makes another animal; the default has no user and no limit.
    virtual bool IsUserAnimalLimitReached() { return false; }
};
