#pragma once
// The terrain: a square height field of GroundGrid vertices spread over a world extent.
#include "base/terrain/GroundGrid.h"
#include "base/terrain/IAPGrid2D.h"
#include "base/terrain/Integrator.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class NiPoint3;

class TerrainImpl : public Singleton<TerrainImpl>, public Integrator<TerrainImpl>
{
public:
    TerrainImpl();
    ~TerrainImpl() override;

    // Stored height times the height scale. Bad indices log and give 0.
    float GetVertexHeight(int32 index) const
    {
        const STDvector<float>& heights = m_kGroundGrid.Heights().GetCells();
        if (index >= 0 && static_cast<std::size_t>(index) < heights.size()) [[likely]]
            return heights[static_cast<std::size_t>(index)] * m_fHeightScale;
        ReportInvalidVertex();
        return 0.0f;
    }

    // The height (and, when normal is given, the ground normal) at world (x, y). Outside
    // the grid: the default height and the up vector. false, with the outputs untouched,
    // while the ground grid has too few vertices to give a height.
    bool GetHeight(float x, float y, bool flag, float& height, NiPoint3* normal) const;
    // The height at world (x, y); 0 where the full query gives none.
    float GetHeight(float x, float y, bool flag) const;

    // World units along one side of the square terrain; the grid spans 0..extent.
    void SetExtent(float extent) { m_fExtent = extent; }
    float GetExtent() const { return m_fExtent; }

    GroundGrid m_kGroundGrid;
    IAPGrid2D<int> m_kGrid;
    float m_fHeightScale = 1.0f;
    float m_fDefaultHeight = 0.0f;

private:
    static void ReportInvalidVertex();

    float m_fExtent = 1.0f;
};

TerrainImpl* TERRAIN();
