/*
 * Turns a GroundPlan into terrain heights and surfaces. PaintGround visits every vertex, takes its
 * world height from GroundHeight and then picks a surface. Both test the apron first, then the
 * lake, then the hill, so where shapes overlap the earlier one wins.
 */
#include "tools/locgen/LocationGround.h"

#include <cmath>

#include "base/graphics/GroundSurfaceManager.h"
#include "base/terrain/TerrainImpl.h"

namespace locgen
{
namespace
{
// 1 at the centre, falling smoothly to 0 at radius.
float Bump(float x, float y, const float (&centre)[2], float radius)
{
    const float d = std::hypot(x - centre[0], y - centre[1]) / radius;
    if (d >= 1.0f)
        return 0.0f;
    // Half a cosine wave: 0.5 at half the radius, and level at both ends, so slopes meet the flat
    // lawn without a crease.
    return 0.5f + 0.5f * std::cos(d * 3.14159265f);
}

bool OnApron(const GroundPlan& plan, float x, float y)
{
    // Measured about kOrigin, not plan.origin: x from 40 to 1240, y from 310 to 970, edges
    // included.
    return plan.airport && std::fabs(x - kOrigin[0]) <= kAirportHalf[0] && std::fabs(y - kOrigin[1]) <= kAirportHalf[1];
}
} // namespace

float GroundHeight(const GroundPlan& plan, float x, float y)
{
    if (OnApron(plan, x, y))
        return kAirportGround;
    // The lake's rim is at height 0, its bottom kLakeDepth below the water.
    const float lake = Bump(x, y, plan.lakeCentre, plan.lakeRadius);
    // With the water at -4 and a depth of 20, the centre lies at -24 and half the radius at -12.
    if (lake > 0.0f)
        return (kWaterLevel - kLakeDepth) * lake;
    return plan.hillHeight * Bump(x, y, plan.hillCentre, plan.hillRadius);
}

bool PaintGround(const GroundPlan& plan, TerrainImpl& terrain, std::string& error)
{
    const GroundSurfaceManager& surfaces = *GROUNDSURFACEMANAGER();
    const uint32 lawn = surfaces.GetSurfaceIndex(u"gras");
    const uint32 runway = surfaces.GetSurfaceIndex(u"gravel");
    const uint32 shore = surfaces.GetSurfaceIndex(u"sand");
    const uint32 hill = surfaces.GetSurfaceIndex(u"meadow");
    const int32 n = terrain.GetSize();
    // Neighbouring tiles share their edge vertices: 8 tiles of 17 give 16 * 8 + 1 = 129. Index 0
    // counts as a missing surface.
    if (n != (plan.tileVertices - 1) * plan.tiles + 1 || lawn == 0 || runway == 0 || shore == 0 || hill == 0)
    {
        error = "the terrain is not the sample's size, or a sample surface is missing";
        return false;
    }
    STDvector<float>& heights = terrain.m_kGroundGrid.Heights().GetCells();
    STDvector<SurfaceData>& cells = terrain.m_kGroundGrid.Surfaces().GetCells();
    for (int32 y = 0; y < n; ++y)
        for (int32 x = 0; x < n; ++x)
        {
            const float wx = static_cast<float>(x) * kCellSize;
            const float wy = static_cast<float>(y) * kCellSize;
            const float height = GroundHeight(plan, wx, wy);
            const std::size_t i = static_cast<std::size_t>(x + y * n);
            // Stored as a fraction of the world size; the hill test below needs the unscaled
            // height.
            heights[i] = height / terrain.GetWorldSize();
            uint32 surface = plan.lawn ? lawn : runway;
            // The sand reaches 15% past the lake's rim, 138 for a radius of 120.
            if (OnApron(plan, wx, wy))
                surface = runway;
            else if (Bump(wx, wy, plan.lakeCentre, plan.lakeRadius * 1.15f) > 0.0f)
                surface = shore;
            else if (height > 20.0f)
                surface = hill;
            cells[i].m_uBaseSurface = cells[i].m_uShownSurface = surface;
        }
    // These follow the loop, once every height is in place.
    terrain.m_kGroundGrid.UpdateHeightRange();
    terrain.m_kGroundGrid.ComputeNormals();
    return true;
}
} // namespace locgen
