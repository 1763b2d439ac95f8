/*
 * Turns cabin part names into positions in the list AirplaneCtrl supplies and back, so a position
 * holds only as long as that list keeps its order.
 */
#include <algorithm>

#include "game/airline/AirplaneController.h"
#include "game/airline/AirplaneCtrl.h"

uint16 AirplaneController::GetCabinPartIndex(const WString& name)
{
    const WStringList& names = AirplaneCtrl::GetCabinPartNames();
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? uint16(0xFFFF) : static_cast<uint16>(found - names.begin());
}

WString AirplaneController::GetCabinPartName(uint16 index)
{
    const WStringList& names = AirplaneCtrl::GetCabinPartNames();
    return index < names.size() ? names[index] : WString();
}
