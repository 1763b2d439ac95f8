#pragma once
// The lights of the scene.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class LightSystemImpl : public Singleton<LightSystemImpl>
{
public:
    bool Initialize() { return true; }
    void ReleaseLights() {}
};

LightSystemImpl* LIGHTSYSTEM();
