#pragma once
// "newgame": the avatar scene before a game starts. With the avatar choice set it opens
// the avatar creation; otherwise (after a mission's end) it makes the known avatar again
// and opens the mission selection with the next mission picked. Leaving for a game keeps
// the avatar's name and its body parts as its defaults. The game itself is started by the
// windows and their quest commands, not here.
#include "game/app/LocationState.h"

class StateNewGame : public LocationState
{
public:
    StateNewGame() : LocationState("newgame", u"avatar") {}

    void OnStateEnter(const String& previous) override;
    void OnStateLeave(const String& next) override;
    int32 GetEnterSteps() override { return 1; }
    bool IsParentSelectable(const GameObjectPtr& /*object*/) override { return false; }

    // The avatar to make on the next entry and the mission to offer; clears the choice.
    void SetAvatar(WString folder, WString name, WString mission);

    bool m_bAvatarChoice = true;
    WString m_sAvatarName;
    WString m_sAvatarFolder;
    WString m_sMission;

private:
    void RecreateAvatar();
};
