#pragma once
// The frame-rate element of the screen. Until it comes it counts and shows nothing.
#include "base/utils/Types.h"

class FrameRateDisplay
{
public:
    void Reset() {}
    void Start() {}
};
