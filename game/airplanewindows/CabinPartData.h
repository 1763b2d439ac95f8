#pragma once
// One offered cabin part as the cabin part list's row holds it and the cabin part info panel
// copies it: what it is, its price per seat and its attractiveness. A number the part's data
// lacks stays 0; the note is carried along for the panel.
#include "base/utils/Types.h"

struct CabinPartData
{
    WString name;
    WString folder;
    // The first of its "parentslotlist".
    String slot;
    String kind;
    int32 price = 0;
    float attractiveness = 0.0f;
    WString note;
};
