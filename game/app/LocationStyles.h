#pragma once
// The looks of a location's styled objects. An object follows one kind of style by
// carrying its marker (AVATARINDIVIDUALSTYLE, PLAYERINDIVIDUALSTYLE, ...), lists the looks
// it has in GRAPHICARRAY and shows MORPHSTATE; a style changes it only to a look it has.
// The rooms and airports apply every style on entering; the airports' random events apply
// the event style when an event starts.
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKey.h"
#include "base/utils/Types.h"

// Every object with the marker, by ascending id, shows the style when it has that look.
// True when any object changed; an empty style changes nothing.
bool ApplyStyle(const String& style, HashKey marker);
// The style of the current user's airport events: the named event, else the last event
// within the last game hour, else the home airport's latest event, else "default".
void ApplyEventStyle(const String& eventName);
// Avatar, owner, climate, banner, continent, event and ranking styles, in that order; the
// avatar may be empty.
void ApplyLocationStyles(const GameObjectPtr& avatar);
