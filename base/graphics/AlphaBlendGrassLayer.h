#pragma once
// Grass as one alpha-blended geometry refilled on every update with the cells around the
// camera, back to front, drawn with the "Grass" shader. The tops sway on the processor
// when animation is on; there is no shadow-map pass.
#include "base/graphics/GrassLayer.h"

class AlphaBlendGrassLayer : public GrassLayer
{
public:
    struct Cell
    {
        STDvector<int32> m_Decals;
        bool m_bChanged = true;
    };
    struct DrawRecord
    {
        int32 m_iCell = 0;
        int32 m_iDecal = 0;
        float m_fDistance = 0.0f;
        float m_fAlpha = 1.0f;
        bool m_bChanged = false;
    };

    AlphaBlendGrassLayer();
    ~AlphaBlendGrassLayer() override;

    bool Initialize(uint32 cells) override;
    void Shutdown() override;
    bool Prepare() override;
    bool OnCellsChanged(int32 kind, const CellSet& cells) override;
    bool Update(NiCamera* camera, float time) override;
    void Draw(NiCamera* camera, bool shadows) override;
    bool SetShadowMapPass(bool /*on*/) override { return false; }

    // Vertices the one geometry needs for cells of size c: quads within the hide limit.
    static uint32 VertexBudget(float cellSize, uint32 density);
    // The draw records of the cells around eye looking along view, within hide; false when
    // no cell is listed.
    bool CollectRecords(const NiPoint3& eye, const NiPoint3& view, float fadeStart, float hide,
                        STDvector<DrawRecord>& records);
    // Writes the records (sorted far to near) into the geometry; the quads written.
    uint32 WriteRecords(const STDvector<DrawRecord>& records, float fadeStart, float hide);

    float m_afSway[kVariants] = {};
    STDvector<Cell> m_Cells;
    STDvector<GrassDecal> m_Decals;
    NiRefPtr<NiTriShape> m_spGeometry;
};
