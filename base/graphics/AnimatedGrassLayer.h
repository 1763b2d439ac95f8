#pragma once
// Grass cut into square nodes of terrain cells, each with its own geometry built once at full
// size. An update rewrites only the nodes that changed and lie within the hide distance and
// the view; the sway runs in the "AnimatedGrass" shader from "TIME", "WIND" and the normals.
#include <memory>

#include "base/graphics/GrassLayer.h"

struct GrassNode
{
    float m_fX = 0.0f, m_fY = 0.0f, m_fZ = 0.0f;
    float m_fRadius = 0.0f;
    float m_fDistance = 0.0f;
    STDvector<GrassDecal> m_Decals;
    NiRefPtr<NiTriShape> m_spGeometry;
    bool m_bDirty = true;
    bool m_bVisible = true;
    bool m_bUpToDate = false;
};

class AnimatedGrassLayer : public GrassLayer
{
public:
    AnimatedGrassLayer();
    ~AnimatedGrassLayer() override;

    bool Initialize(uint32 cells) override;
    void Shutdown() override;
    bool Prepare() override;
    bool OnCellsChanged(int32 kind, const CellSet& cells) override;
    bool Update(NiCamera* camera, float time) override;
    void Draw(NiCamera* camera, bool shadows) override;
    bool SetShadowMapPass(bool on) override;

    // Vertices one node needs: n x n cells of density quads.
    static uint32 NodeVertexBudget(uint32 cellsPerSide, uint32 density);
    // The node's quads for the fade; the number of quads written.
    uint32 RebuildNode(GrassNode& node, float fade);
    // Makes the nodes' decals without geometry (the terrain's vertices per side v).
    void MakeNodes(int32 v, float cellSize, bool geometry);

    STDvector<std::unique_ptr<GrassNode>> m_Nodes;
    float m_fLastTime = 0.0f;
    float m_fAnimationTime = 0.0f;
};
