#pragma once
// What the cabin entries share: the cabin of the airplane the dialog chose, standing it in the
// cabin editor, and its seat part.
#include "base/gameobject/GameObjectPtr.h"

// The cabin of the dialog's chosen airplane; empty when the airplane or its cabin is missing.
GameObjectPtr ChosenCabin();
// The same cabin, shown in the cabin editor (put at the room's "cabin" marker only when the
// editor showed another).
GameObjectPtr ShowChosenCabin();
// The cabin's first child of KIND "cabinpart"; empty without one.
GameObjectPtr FirstCabinPart(const GameObjectPtr& cabin);
