#pragma once
// Grass cut into square nodes of terrain cells, each with its own geometry built once at full
// size. An update rewrites only the nodes that changed and lie within the hide distance and
// the view, far nodes with a share of their quads that falls with the distance; the sway runs
// in the "AnimatedGrass" shader from "TIME", "WIND" and the normals.
#include <memory>

#include "base/graphics/GrassLayer.h"

class NiPixelData;

struct GrassNode
{
    float m_fX = 0.0f, m_fY = 0.0f, m_fZ = 0.0f;
    float m_fRadius = 0.0f;
    float m_fDistance = 0.0f;
    // The share of its quads the node draws at its distance.
    float m_fShare = 1.0f;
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
    // The share of a node's quads drawn at a distance: all up to a third of the fade start,
    // then falling as that distance over the node's, in eighths, so that a moving camera
    // rebuilds a node only when its share changes. Far quads cover few pixels each, but cost
    // a software renderer as much geometry as near ones.
    static float ThinnedShare(float distance, float fadeStart);
    // The node's quads for its share and the fade, which thins them further and shortens
    // them; the number of quads written.
    uint32 RebuildNode(GrassNode& node, float fade);
    // Makes the nodes' decals without geometry (the terrain's vertices per side v).
    void MakeNodes(int32 v, float cellSize, bool geometry);
    // Measures, for every picture row and variant of column and repeats, the share of a quad's
    // height below the empty top of its part of the decal texture (pixels top row first, four
    // bytes each, alpha the high byte); a quad is cut down to that share, since the fragments
    // above it would all fail the alpha test. All kept for pixels of another layout.
    void MeasureKeptHeights(const NiPixelData* pixels);
    // The share kept of a quad's height (1 before any measure).
    float KeptHeight(const GrassDecal& decal, int32 row) const;

    STDvector<std::unique_ptr<GrassNode>> m_Nodes;
    // Kept height shares by picture row, then column and repeats variant.
    STDvector<float> m_KeptHeight;
    // The visible nodes of the last draw, nearest first.
    STDvector<GrassNode*> m_DrawOrder;
    float m_fLastTime = 0.0f;
    float m_fAnimationTime = 0.0f;
};
