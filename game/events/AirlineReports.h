#pragma once
// What the computer airlines' decisions tell the news: a message naming the airline first and
// pointing at its avatar, and an airport's text of the language folder "port".
#include "base/gameobject/GameObject.h"
#include "base/utils/Types.h"

// The airline's OBJECTNAME before the parameters; no camera jump.
void ReportAirline(const WString& reporter, const WString& label, const GameObject& airline,
                   WStringList parameters = {});
// The port's name itself where the language has no text for it.
WString GetPortText(const String& port);
