#pragma once
// What the world map knows of one airport for its information window: the airport list's
// row fills it, the information window shows a copy of it.
#include "base/utils/Types.h"

struct AirportData_t
{
    // The airport object's name; also the label of its description in the texts of "port".
    WString name = u"name";
    // What the airport's row shows as its name.
    WString city = u"city";
    // Labels of the texts of "global"; the continent also names the row's continent picture.
    WString continent = u"continent";
    WString country = u"country";
    // The daily passengers all the airport's routes can carry.
    int32 passengerVolume = 0;
};
