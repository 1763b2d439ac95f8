#pragma once
// What the objectives ask of the libraries above game/objectives: the user manager's
// avatars, the windows, the game's states and locations. The game installs its host at start-up
// (Game::SetupGameCallbacks); without it the objectives find no avatar and change nothing.
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/HostDoor.h"
#include "base/utils/Types.h"

class ObjectivesHost : public HostDoor<ObjectivesHost>
{
public:
    virtual ~ObjectivesHost();

    // --- the calendar and clock objectives ---
    // The avatar status window's quest page takes in changed progress texts.
    virtual void RefreshQuestList() {}
    // Whether the day-change window, also the time skip's load screen, is open.
    virtual bool IsLoadScreenShown() { return false; }
    // Opens it with the text of the label in that language folder, its progress running
    // from one AI tick to the other and its bar at 0.
    virtual void ShowLoadScreen(const WString& /*label*/, const WString& /*folder*/, int64 /*from*/, int64 /*to*/) {}

    // --- the airline objectives ---
    // The user manager's airlines: the avatar of a player number (none without the host, so
    // no airline objective loads), the number of player numbers, the current user's player
    // number (-1 without one) and the first airline to fulfil its objective (-1 while none).
    virtual GameObjectPtr GetAvatarByPlayerNumber(int32 /*playerNumber*/) { return GameObjectPtr(); }
    virtual int32 GetPlayerCount() { return 4; }
    virtual int32 GetCurrentUserPlayerNumber() { return -1; }
    virtual int32 GetWinner() { return -1; }
    virtual void SetWinner(int32 /*playerNumber*/) {}
    // The application's current state name; a fulfilled airline objective sends the player
    // to the meeting room: the day-change window closes, the clock runs at normal speed and
    // the game goes to state "meeting" in location "meetingroom".
    virtual String GetStateName() { return String(); }
    virtual void GoToMeetingRoom() {}

    // --- the location, actor and object objectives ---
    // The current user's avatar, 0 for none.
    virtual uint32 GetCurrentUserAvatarId() { return 0; }
    // The owner's actors of the name and folder; -1 for an owner without an actor list or
    // without such actors (the user manager's count), and without the host.
    virtual int32 CountUserActors(uint32 /*ownerId*/, const WString& /*name*/, const WString& /*folder*/) { return -1; }
    // The location of the state registered under the name when it is a location state;
    // false, location unchanged, for any other state or an unknown name.
    virtual bool GetStateLocation(const String& /*state*/, WString& /*location*/) { return false; }
    // In client mode: the current location as the client location manager holds it; false
    // without the manager.
    virtual bool GetClientLocationName(String& /*location*/) { return false; }

    // --- the VIP order objective ---
    // The user manager gives the current user the quest of that folder and name; false
    // without a user or when the quest cannot be made.
    virtual bool CreateQuestForActiveUser(const WString& /*folder*/, const WString& /*name*/) { return false; }
};
