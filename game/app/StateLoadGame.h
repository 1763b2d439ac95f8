#pragma once
// Choosing a saved profile: the avatar selection over the location "avatar". While it is
// current the player's direct actor control and the quest processing pause.
#include "game/app/LocationState.h"

class StateLoadGame : public LocationState
{
public:
    StateLoadGame();

    void OnStateEnter(const String& previous) override;
    void OnStateLeave(const String& next) override;
    int32 GetEnterSteps() override { return 1; }

    // From "statemusiclist" of the data object "loadgame".
    WStringList m_musicList;
};
