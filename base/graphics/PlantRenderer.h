#pragma once
// The renderer of a location's grass, in one of two kinds: node grass or alpha-blended grass.
// It owns the grass layer, forwards objects and cell changes to it, and updates and draws it
// each frame; a layer that could not load stays empty and draws nothing.
#include <memory>

#include "base/graphics/GrassLayer.h"
#include "base/terrain/CellSet.h"
#include "base/utils/Types.h"

class NiCamera;

class PlantRenderer
{
public:
    explicit PlantRenderer(bool alphaBlended);
    ~PlantRenderer();

    // For cells terrain cells. A layer that fails to load is kept empty: true all the same.
    bool Initialize(uint32 cells);
    bool ReloadShaders();
    void Draw(NiCamera* camera, bool shadows);
    void SetDepthMapMode(bool on);
    void SetAnimated(bool on);
    void AddObject(uint32 objectId);
    void RemoveObject(uint32 objectId);
    void UpdateCells(int32 kind, const CellSet& cells);

    const bool m_bAlphaBlended;
    uint32 m_uCells = 0;
    bool m_bAnimated = false;
    bool m_bDepthMap = false;
    // Whether the layer loaded its decals and geometry.
    bool m_bLayerReady = false;
    std::unique_ptr<GrassLayer> m_pLayer;
};
