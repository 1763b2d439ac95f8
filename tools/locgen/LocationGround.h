#pragma once
// The ground of the sample locations: a terrain painted from a plan of its size, lawn at
// height 0, a hill, a lake (a pond) 20 deep below the water level and, for the airport's
// locations, the runway's gravel under the airport. Most locations share one plan of 8 x 8
// tiles of 16 cells 16 apart (129 vertices a side, 2048 wide); their source is laid out about
// its origin, which comes to lie at kOrigin, so that every object stands on the ground. The
// red marker stands on the lake's far shore as the debug location's camera sees it, so that
// its mirror image lies in the open water. Camp, which a location service sends its clients
// in runs of 32 vertices, has a small plan of its own.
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
// Camp as its clients see it: 2 x 2 tiles of 32 cells 16 apart (65 vertices a side, 1024
// wide). A client builds the location over a new terrain, whose camera stands on the ground at
// the terrain's middle looking along +x with its wide default view (40 pixels for a unit across
// at a unit's distance), its eye raised over the lawn and turned a little down once the ground
// has arrived (AppTerrain::StandViewOnGround): the entrance, where every avatar arrives, lies
// just ahead of it and the two markers, red (+y, on the left) and gold, a little beyond on
// either side, all on the flat lawn. The hill rises on the left beyond the red marker, the pond
// lies on the right beyond the gold one, far enough to its right that the marker hides none of
// its water; neither reaches the lawn the camera, the entrance and the markers stand on.
inline constexpr int kCampTiles = 2;
inline constexpr int kCampTileVertices = 33;
inline constexpr float kCampView[2] = {512.0f, 512.0f};
inline constexpr float kCampEntrance[2] = {522.0f, 512.0f};
inline constexpr float kCampMarkers[2][2] = {{552.0f, 537.0f}, {552.0f, 487.0f}};
inline constexpr float kCampHillCentre[2] = {612.0f, 732.0f};
inline constexpr float kCampHillRadius = 110.0f;
inline constexpr float kCampHillHeight = 80.0f;
inline constexpr float kCampPondCentre[2] = {562.0f, 382.0f};
inline constexpr float kCampPondRadius = 40.0f;
// Calm water: the waves shift the reflection by a pixel or two, not the marker's width.
inline constexpr float kCalmReflectScale = 0.005f;

// What a location's ground holds: its size, where the source's origin comes to lie, a lake, a
// hill and whether the airport's ground lies about kOrigin.
struct GroundPlan
{
    int tiles;
    int tileVertices;
    float origin[2];
    float lakeCentre[2];
    float lakeRadius;
    float hillCentre[2];
    float hillRadius;
    float hillHeight;
    bool airport;
    // Lawn where nothing else lies; else gravel, on which no grass grows.
    bool lawn = true;
};
inline constexpr GroundPlan kSampleGround{kTiles,
                                          kTileVertices,
                                          {kOrigin[0], kOrigin[1]},
                                          {kLakeCentre[0], kLakeCentre[1]},
                                          kLakeRadius,
                                          {kHillCentre[0], kHillCentre[1]},
                                          kHillRadius,
                                          kHillHeight,
                                          true};
// Camp's source (the avatar location) comes about the clients' view: its camera behind it.
inline constexpr GroundPlan kCampGround{kCampTiles,
                                        kCampTileVertices,
                                        {kCampView[0], kCampView[1]},
                                        {kCampPondCentre[0], kCampPondCentre[1]},
                                        kCampPondRadius,
                                        {kCampHillCentre[0], kCampHillCentre[1]},
                                        kCampHillRadius,
                                        kCampHillHeight,
                                        false};

// The world maps' ground: the sample plan's airport without its hill and lake, and gravel for
// its lawn, so that nothing of the ground rises through the desk round the map's board in the
// view from above: the lawn's blades stood through it, and the desk, which reaches past the
// view, hid the rest of them at the cost of more than the whole map's own drawing.
inline constexpr GroundPlan kFlatGround{kTiles,       kTileVertices, {kOrigin[0], kOrigin[1]}, {-1.0e5f, -1.0e5f}, 1.0f,
                                        {-1.0e5f, -1.0e5f}, 1.0f,     0.0f,                     true,
                                        false};

// World height of the plan's ground at (x, y).
float GroundHeight(const GroundPlan& plan, float x, float y);
// Paints the terrain (sized as the plan) with the heights and the surfaces of the names
// "gras", "gravel", "sand" and "meadow" in the ground surface list. False with the reason.
bool PaintGround(const GroundPlan& plan, TerrainImpl& terrain, std::string& error);
} // namespace locgen
