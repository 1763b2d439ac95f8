#pragma once
// The shader water with its reflection. Until it comes it draws nothing.
#include "base/utils/Types.h"

class WaterSurface
{
public:
    // The water's default parameters: built in, the data over them, then made active.
    bool Initialize();
    bool ReloadShaders() { return true; }
    // The mirror object's scene object is no longer to be reflected.
    void ForgetMirrorObject() {}
};
