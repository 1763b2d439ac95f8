#pragma once
// What the online managers ask of the libraries above them: the user's network id, the
// login error's box, the application's state and the way back to the login, the load bar,
// the clock that paces the links and the "portallocked" notice; for a shared location the
// terrain, the scene's settings and the game objects' systems, windows and controllers.
// The defaults answer neutrally (no state, no load bar, no box, no terrain); tests install
// a recording double.
#include "engine/main/HostDoor.h"
#include "engine/main/NiPoint3.h"
#include "base/gameobject/AnimCode.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Types.h"

class ClientCreateLocation;

class OnlineHost : public HostDoor<OnlineHost>
{
public:
    virtual ~OnlineHost() = default;

    virtual void SetUserNetworkId(uint32 /*id*/) {}
    // The "LoginError" box with text, and the box closed when it is open.
    virtual void ShowLoginError(const WString& /*text*/) {}
    virtual void CloseLoginError() {}
    virtual String GetCurrentStateName() { return String(); }
    virtual void ReopenLoginWindow() {}
    virtual void SetStateAndLocation(const String& /*state*/, const WString& /*location*/) {}
    virtual bool IsLoadBarShown() { return false; }
    virtual void BeginLoadBar(int32 /*steps*/) {}
    virtual void StepLoadBar(const WString& /*label*/) {}
    virtual void CloseLoadBar() {}
    // Milliseconds of a steady clock.
    virtual uint32 NowMs() { return 0; }
    // The main thread stops for ms (the load bar stays on screen).
    virtual void Wait(uint32 /*ms*/) {}
    virtual bool IsNoticeShowing() { return false; }
    virtual void ShowPortLockedNotice(const WString& /*locationText*/) {}

    // A "Warning" box with text.
    virtual void ShowWarning(const WString& /*text*/) {}

    // --- a shared location's scene ---
    // An empty terrain in place of the location (its objects go with it).
    virtual bool NewTerrain(int32 /*tiles*/, int32 /*tileVertices*/, float /*cellSize*/) { return false; }
    // The clock, weather, exterior and water settings the message carries, and back.
    virtual void ApplyLocationScene(const ClientCreateLocation& /*scene*/) {}
    virtual void FillLocationScene(ClientCreateLocation& /*scene*/) {}
    // The water height, its mirror and the ground tiles' redraw.
    virtual void SetWaterHeight(float /*height*/) {}
    virtual float GetWaterHeight() { return 0.0f; }
    // Every terrain cell refreshed after a ground update.
    virtual void RefreshAllCells() {}
    // The client's view stands on the location's ground, once all of it has arrived.
    virtual void StandViewOnGround() {}

    // --- the objects of a shared location ---
    virtual void StartObject(GameObjectPtr /*object*/, bool /*start*/) {}
    virtual void AttachObject(GameObjectPtr /*object*/, bool /*attach*/) {}
    virtual void RefreshInventory() {}
    virtual void PlayTargetMove(GameObjectPtr /*actor*/, AnimCode /*anim*/, const NiPoint3& /*translation*/,
                                const NiPoint3& /*rotation*/)
    {
    }
    virtual void ApplyMoveOrder(GameObjectPtr /*actor*/, const NiPoint3& /*first*/, const NiPoint3& /*second*/,
                                uint16 /*code*/)
    {
    }
    // Drops the selection when it is the object (its windows close).
    virtual void DeselectObject(uint32 /*id*/) {}
    // The need controller of the object hears of a change: slot 0 satisfied, 1 increased,
    // 2 decreased, by amount.
    virtual void NotifyNeed(GameObjectPtr /*object*/, int32 /*need*/, int32 /*slot*/, float /*amount*/) {}
    // The client's avatar, made for the location at its entrance; 0 when it cannot be.
    virtual uint32 CreateAvatar(uint32 /*clientId*/, const String& /*userName*/) { return 0; }
    // An object of the data made at the origin and announced to the clients; 0 when the data
    // has no entry for it.
    virtual uint32 CreateGameObject(const WString& /*name*/, const WString& /*folder*/) { return 0; }
    // Destroys the object with its clients told.
    virtual void DestroyGameObject(uint32 /*id*/) {}
    // The object goes into the avatar's inventory, inactive.
    virtual void PutIntoInventory(uint32 /*avatarId*/, uint32 /*objectId*/) {}
};
