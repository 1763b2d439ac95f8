#pragma once
// A room of the airline; the base of the other rooms. Entering hides the game windows,
// takes the direct actor's control and the terrain ground away and dresses the styled
// objects; the personnel office's advisor reports missing crew. Leaving gives control and
// ground back. Quest holders, passengers and airplanes may be selected, and a part of a
// door selects the door.
#include "game/app/LocationState.h"

class StateRoom : public LocationState
{
public:
    StateRoom() : StateRoom("room", u"") {}

    bool IsObjectSelectable(const GameObjectPtr& object) override;
    bool IsParentSelectable(const GameObjectPtr& object) override;
    void OnEntered(const String& previous, bool locationChanged) override;
    void OnLeaving(const String& next) override;

protected:
    StateRoom(const String& name, const WString& location) : LocationState(name, location) {}

    // Hides the game windows, switches the direct actor and the ground off and applies the
    // location styles; returns the current user's avatar (empty without one).
    static GameObjectPtr SetUpRoomView();
    // The direct actor and the ground back on.
    static void RestoreRoomView();
    // An airplane or a part of one, or a quest holder.
    static bool IsAgencySelectable(const GameObjectPtr& object);
};
