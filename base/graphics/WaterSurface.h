#pragma once
// The shader water with its reflection. Until it comes it draws nothing: its draw is named
// to the draw-step trace.
#include "base/utils/Types.h"

class NiCamera;
class NiTexture;

class WaterSurface
{
public:
    // The water's default parameters: built in, the data over them, then made active.
    bool Initialize();
    bool ReloadShaders() { return true; }
    // The mirror object's scene object is no longer to be reflected.
    void ForgetMirrorObject() {}
    // The water over the extents with the reflection texture, scaled by textureScale.
    void Draw(NiCamera* camera, float extentX, float extentY, float textureScale, NiTexture* reflection);
};
