#pragma once
// The ground of the sample locations, one builder for all of them: a terrain of 8 x 8
// tiles of 16 cells 16 apart (129 vertices a side, 2048 wide), lawn at height 0, a hill,
// a lake 20 deep below the water level and the runway's gravel under the airport. The
// source locations are laid out about their origin, which comes to lie at kOrigin, so
// that every object stands on the ground. The red marker stands on the lake's far shore as
// the debug location's camera sees it, so that its mirror image lies in the open water.
#include <string>

class TerrainImpl;

namespace locgen
{
inline constexpr int kTiles = 8;
inline constexpr int kTileVertices = 17;
inline constexpr float kCellSize = 16.0f;

inline constexpr float kWaterLevel = -4.0f;
inline constexpr float kLakeDepth = 20.0f;
// Where the source locations' origin lies on the terrain.
inline constexpr float kOrigin[2] = {640.0f, 640.0f};
inline constexpr float kLakeCentre[2] = {940.0f, 1200.0f};
inline constexpr float kLakeRadius = 120.0f;
inline constexpr float kHillCentre[2] = {1650.0f, 1650.0f};
inline constexpr float kHillRadius = 500.0f;
inline constexpr float kHillHeight = 300.0f;
// Half the size of the airport's ground (apron and runway) about the origin.
inline constexpr float kAirportHalf[2] = {600.0f, 330.0f};
// The ground under the airport lies this far below the slabs' tops, which are at 0, so
// that the two never fight for the same depth.
inline constexpr float kAirportGround = -0.5f;
// On the sand just beyond the water's edge, on the line from the debug location's camera
// through the lake's centre.
inline constexpr float kMarker[3] = {1015.0f, 1305.0f, 0.0f};
// The object test's marked cube stands this far along +x from the entrance: near enough for
// the avatar arriving there, clear of it.
inline constexpr float kEntranceMarkerOffset = 20.0f;
// The debug location's camera, at (-100, 0, 100) about the source's origin: turned 25
// degrees left towards the lake and 28 degrees down, so that the sky shows above the hill
// and the airport stays in view below. Angles about x, y and z as the camera object keeps them.
inline constexpr float kDebugCameraRotation[3] = {0.0f, 5.794493f, 5.846853f};
// Camp as its clients see it. A client builds the location over a new terrain, whose camera
// stands on the ground at the terrain's middle looking along +x with its wide default view
// (40 pixels for a unit across at a unit's distance): the entrance, where every avatar
// arrives, lies just ahead of it and the two markers, red (+y, on the left) and gold, a
// little beyond on either side.
inline constexpr float kCampView[2] = {1024.0f, 1024.0f};
inline constexpr float kCampEntrance[2] = {1034.0f, 1024.0f};
inline constexpr float kCampMarkers[2][2] = {{1064.0f, 1049.0f}, {1064.0f, 999.0f}};
// Calm water: the waves shift the reflection by a pixel or two, not the marker's width.
inline constexpr float kCalmReflectScale = 0.005f;

// World height of the sample ground at (x, y).
float GroundHeight(float x, float y);
// Paints the terrain (sized as above) with the heights and the surfaces of the names
// "gras", "gravel", "sand" and "meadow" in the ground surface list. False with the reason.
bool PaintGround(TerrainImpl& terrain, std::string& error);
} // namespace locgen
