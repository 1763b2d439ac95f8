#pragma once
// A layer that marks a set of terrain cells with a soft-edged mask ("layer_mask" of the
// "special" graphics): the owner adds rectangles, the layer takes the ground triangles over
// their cells and picks mask coordinates by which corners are marked.
#include <memory>

#include "base/graphics/LayerGeometry.h"
#include "base/terrain/CellSet.h"

class LayerRegion;
class NiNode;

class TerrainCellLayer : public LayerGeometry
{
public:
    explicit TerrainCellLayer(int32 triangleBudget);
    ~TerrainCellLayer() override;

    bool Collect() override;
    void SetupMaterial(NiTriShape* chunk) override;

    // A square of half size around centre; its cells join the set.
    void AddRegion(const NiPoint3& centre, float halfSize);
    void ClearRegions();

    // Mask coordinates of one triangle: case row c (0 to 15) at the subdivision.
    static void MaskCoordinates(int32 row, int32 subdivision, NiFloatPair uv[3]);

    STDvector<std::unique_ptr<LayerRegion>> m_kRegions;
    CellSet m_kCells;

private:
    void CollectNode(NiAVObject* node, int32 subdivision);
    void CollectShape(NiTriShape* shape, int32 subdivision);
};
