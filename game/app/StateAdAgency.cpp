/*
 * Entering forgets the agency's airplane id before the shared room entry runs.
 */
#include "game/app/StateAdAgency.h"

void StateAdAgency::OnEntered(const String& previous, bool locationChanged)
{
    m_uAgencyAirplaneId = 0;
    StateRoom::OnEntered(previous, locationChanged);
}
