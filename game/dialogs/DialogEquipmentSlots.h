#pragma once
// What the equipment entries share: the consumable slots (priced by their upkeep), the
// airplane chosen in the airplane list, and an equipment's language text.
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Types.h"

bool IsConsumableSlot(const String& slot);
// The airplane of the dialog's chosen object; none when it names nothing or no airplane.
GameObjectPtr ChosenAirplane();
WString EquipmentText(const WString& name);
