#pragma once
// The game-side graphics system: graphic objects in the scene.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class GraphicSystemImpl : public Singleton<GraphicSystemImpl>
{
public:
    bool Initialize() { return true; }
    void Shutdown() {}
    // Told before and after each device reset.
    void OnDeviceReset(bool /*before*/) {}

    bool m_bDeveloper = false; // objects without graphic data are shown too
};

GraphicSystemImpl* GRAPHICSYSTEM();
