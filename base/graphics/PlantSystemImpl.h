#pragma once
// Grass and plants of a location, drawn by a plant renderer. Until the renderers come it has
// none: it keeps its switches, registers nobody and draws nothing.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class AITime;

class PlantSystemImpl : public Singleton<PlantSystemImpl>
{
public:
    bool Initialize()
    {
        m_bInitialized = true;
        return true;
    }
    // Deletes the renderer and marks the system uninitialised.
    void Shutdown() { m_bInitialized = false; }
    // The renderer registers or forgets the object; nothing without a renderer.
    void AddObject(uint32 /*objectId*/) {}
    void RemoveObject(uint32 /*objectId*/) {}
    // True without a renderer.
    bool ReloadShaders() { return true; }

    float m_fWindStrength = 0.0f;
    bool m_bShow = false;
    bool m_bAnimate = false;
    bool m_bAlphaBlend = false;
    bool m_bInitialized = false;
    // The AI clock the plants' animation follows; handed over when the clock is made.
    const AITime* m_pClock = nullptr;
};

PlantSystemImpl* PLANTSYSTEM();
