#pragma once
// What the computer airlines' decisions tell the news: a message naming the airline first and
// pointing at its avatar, and the texts of the language's folders ("port", "kind").
#include "base/gameobject/GameObject.h"
#include "base/utils/Types.h"

// The airline's OBJECTNAME before the parameters; no camera jump.
void ReportAirline(const WString& reporter, const WString& label, const GameObject& airline,
                   WStringList parameters = {});
// The entry's text in the language folder; the label itself where there is none.
WString GetLanguageText(const char16_t* folder, const String& label);
WString GetPortText(const String& port);
