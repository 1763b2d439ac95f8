#pragma once
// The ground of the sample locations, one builder for all of them: a terrain of 8 x 8
// tiles of 16 cells 16 apart (129 vertices a side, 2048 wide), lawn at height 0, a hill,
// a lake 20 deep below the water level and the runway's gravel under the airport's apron
// around the origin. The red marker stands on the lake's shore, where the debug camera
// sees it and its mirror image.
#include <string>

class TerrainImpl;

namespace locgen
{
inline constexpr int kTiles = 8;
inline constexpr int kTileVertices = 17;
inline constexpr float kCellSize = 16.0f;

inline constexpr float kWaterLevel = -4.0f;
inline constexpr float kLakeDepth = 20.0f;
inline constexpr float kLakeCentre[2] = {300.0f, 560.0f};
inline constexpr float kLakeRadius = 120.0f;
inline constexpr float kHillCentre[2] = {1400.0f, 1400.0f};
inline constexpr float kHillRadius = 500.0f;
inline constexpr float kHillHeight = 300.0f;
// The airport's ground (1200 x 540 about the origin) covers these cells of the terrain.
inline constexpr float kApronEnd[2] = {600.0f, 270.0f};
// On the lawn just off the lake's southern shore.
inline constexpr float kMarker[3] = {300.0f, 420.0f, 0.0f};

// World height of the sample ground at (x, y).
float GroundHeight(float x, float y);
// Paints the terrain (sized as above) with the heights and the surfaces of the names
// "gras", "gravel", "sand" and "meadow" in the ground surface list. False with the reason.
bool PaintGround(TerrainImpl& terrain, std::string& error);
} // namespace locgen
