#pragma once
// The advertising agency: a room where airplanes and their parts may be selected.
#include "game/app/StateRoom.h"

class StateAdAgency : public StateRoom
{
public:
    StateAdAgency() : StateRoom("adagency", u"adagency") {}

    bool IsObjectSelectable(const GameObjectPtr& object) override { return IsAgencySelectable(object); }
    void OnEntered(const String& previous, bool locationChanged) override;

    uint32 m_uAgencyAirplaneId = 0;
};
