#pragma once
// The design agency: the room where one of the player's airplanes is shown on the agency's
// stand while it is chosen in the airplane list, and put away when another is chosen or the
// agency is left.
#include "game/app/StateRoom.h"

class StateDesignAgency : public StateRoom
{
public:
    StateDesignAgency() : StateRoom("designeragency", u"designeragency") {}

    bool IsObjectSelectable(const GameObjectPtr& object) override { return IsAgencySelectable(object); }
    void OnEntered(const String& previous, bool locationChanged) override;
    void OnLeaving(const String& next) override;

    // Puts the shown airplane away and shows this one; nothing for 0.
    void ShowAgencyAirplane(uint32 airplaneId);
    // The shown airplane stands and leaves the scene.
    void ReleaseAgencyAirplane();
    // The agency drops the airplane it works on (a deselection without a new selection).
    void ClearObject() { ReleaseAgencyAirplane(); }

    uint32 m_uAgencyAirplaneId = 0;
};
