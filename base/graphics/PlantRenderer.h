#pragma once
// The renderer of a location's grass, in one of two kinds: plain or alpha-blended. Until the
// grass itself comes it keeps its kind and switches, registers nobody and draws nothing:
// its draw is named to the draw-step trace.
#include "base/graphics/DrawStepTrace.h"
#include "base/utils/Types.h"

class NiCamera;

class PlantRenderer
{
public:
    explicit PlantRenderer(bool alphaBlended) : m_bAlphaBlended(alphaBlended) {}

    // For cells terrain cells; false when the renderer cannot hold them.
    bool Initialize(uint32 cells)
    {
        m_uCells = cells;
        return true;
    }
    bool ReloadShaders() { return true; }
    void Draw(NiCamera* /*camera*/, bool /*flag*/) { drawsteps::Note(m_bAlphaBlended ? "alpha plants" : "plants"); }
    void SetDepthMapMode(bool on) { m_bDepthMap = on; }
    void AddObject(uint32 /*objectId*/) {}
    void RemoveObject(uint32 /*objectId*/) {}

    const bool m_bAlphaBlended;
    uint32 m_uCells = 0;
    bool m_bAnimated = false;
    bool m_bDepthMap = false;
};
