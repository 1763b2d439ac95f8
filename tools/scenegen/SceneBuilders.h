#pragma once
// The sample scenes of the data set, one builder function each: the tool writes what they
// build, and its test compares the written files with a fresh build.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/main/NiPoint3.h"
#include "engine/main/NiRefPtr.h"

class NiColor;
class NiControllerSequence;
class NiMaterialProperty;
class NiNode;
class NiTriShape;

namespace scenegen
{
class PartMesh;

// A cube of 24 vertices (positions, normals, colours, one texture set) with material and
// z-buffer properties and a texturing property whose base map is checker.tga.
NiRefPtr<NiNode> BuildTexturedCube();
// The textured cube naming a sample shader: "UnlitTextured", "LitTextured" (with a
// directional light along kSampleLightDirection) and "Glow".
NiRefPtr<NiNode> BuildUnlitCube();
NiRefPtr<NiNode> BuildLitCube();
NiRefPtr<NiNode> BuildGlowCube();
// A red cube of 10 units standing on its origin: the sample location's marker on the shore.
NiRefPtr<NiNode> BuildMarker();
NiRefPtr<NiNode> BuildGuideMarker();
// The default light direction of the lit sample shader (the way the light travels).
inline constexpr float kSampleLightDirection[3] = {0.6f, 0.0f, -0.8f};
// A geometry's shader implementation that asks for the best one the device runs.
inline constexpr std::uint32_t kBestImplementation = 0xFFFFFFFFu;
// A ribbon of two triangle strips.
NiRefPtr<NiNode> BuildStripShape();
// The world map's line: a flat ribbon 3 units wide along x from 0 to 1 whose first texture
// coordinate runs along it, so that bending it along a spline puts each vertex at its place.
NiRefPtr<NiNode> BuildPathLine();
// A tube along x skinned to two bones (upper arm and forearm) with one hardware partition.
NiRefPtr<NiNode> BuildSkinnedArm();
// Ground under an ambient, a directional, a point and a spot light.
NiRefPtr<NiNode> BuildLitScene();
// Sixteen particles on a spiral with radii, sizes and rotations.
NiRefPtr<NiNode> BuildParticleShape();
// An LOD node with range data and three children of falling detail.
NiRefPtr<NiNode> BuildLodNode();
// A 100 x 100 ground of two triangles, a cube with a box volume and a cube tested by its
// triangles.
NiRefPtr<NiNode> BuildPickGround();
// One object with collision data per kind of bounding volume.
NiRefPtr<NiNode> BuildVolumes();
// Smoke rising from a box: world space, 64 slots with colours and rotations, an emitter
// controller at 20 particles a second.
NiRefPtr<NiNode> BuildSmoke();
// Sparks from a sphere that fall back and split when they strike a floor, in a swirl
// that strengthens over a two-second loop.
NiRefPtr<NiNode> BuildSparks();
// Tumbling debris drawn as boxes from a pool of 8 filled on load.
NiRefPtr<NiNode> BuildDebris();

// The airport's ground: a flat apron of the grey tarmac texture with a runway beside it, its
// markings in the runway texture and white threshold bars at its ends, the tops at z = 0, the
// runway's edge lights on it, and the taxiway between the two (kTaxiwayFileName) with its links.
NiRefPtr<NiNode> BuildAirport();
// An airliner along +x (nose at +x), standing on its wheels at z = 0, 40 long, 34 across and
// 13 high: a white fuselage with windows, doors and a red cheat line, swept wings, the red tail
// fin and stabilisers ("Fuselage", "Wings", "Tail"), and the node kEngineAnchor under the
// wings' middle where its engines, parts of their own, hang. The wide-body the same with a
// fatter body.
NiRefPtr<NiNode> BuildAirliner();
NiRefPtr<NiNode> BuildWidebody();
// Lower case: the data's node names (parentnodename) are read in lower case.
inline constexpr const char* kEngineAnchor = "engines";
// The same airliners worn out: their tail fin black.
NiRefPtr<NiNode> BuildDamagedAirliner();
NiRefPtr<NiNode> BuildDamagedWidebody();
// The narrow-body as scenery: its standard engines fitted at the anchor, in one model.
NiRefPtr<NiNode> BuildParkedAirliner();
// Each type's pair of engines about its anchor, one under each wing: the standard pair with
// light grey nacelles, the uprated pair a fifth larger with nacelles of kUpratedNacelleBlue
// ("Nacelles", "Fans", "Pylons").
NiRefPtr<NiNode> BuildAirlinerEngines();
NiRefPtr<NiNode> BuildAirlinerEnginesPlus();
NiRefPtr<NiNode> BuildWidebodyEngines();
NiRefPtr<NiNode> BuildWidebodyEnginesPlus();
inline constexpr float kUpratedNacelleBlue[3] = {0.1f, 0.3f, 0.75f};
// The terminal: a hall of kTerminalEdges standing on its origin, glazed on both long faces
// (the apron at -x), the entrance under a canopy at +x, and boarding bridges to the airliners
// parked nose-in at the two stands kTerminalStandY to each side, kTerminalStandGap before it.
NiRefPtr<NiNode> BuildTerminal();
inline constexpr float kTerminalEdges[3] = {30.0f, 160.0f, 12.0f};
inline constexpr float kTerminalStandY = 25.0f;
inline constexpr float kTerminalStandGap = 20.0f;
inline constexpr float kTerminalConcrete[3] = {0.76f, 0.79f, 0.82f};
inline constexpr float kTerminalGlass[3] = {0.3f, 0.52f, 0.62f};
// The public airport's hall about the location's own check-in desks, entrances and the passage
// into the lounge (its origin the location's, the floor's top at kHallFloorTop): the floor of
// concrete slabs from kHallBack to the airside front at kHallFront, kHallSide to each side,
// glazed side walls and landside front with the entrance's doors, the airside front's posts
// and blue band ("HallBand") over clear glass; queue lanes before the desks at kHallDeskY to
// each side, the lounge's navy seat rows, the gate counters, the passage's frame at
// kHallPassageX, the information point, snack bar, shop, bins and the departures board; and
// outside, the bridges from the gates at kHallGateY to the front doors of the airliners parked
// nose-in at the stands (kHallStandX, +-kHallStandY), with the stands' lead-in lines and stop
// bars and the line along the front ground equipment waits behind. No part stands where the
// passengers walk.
NiRefPtr<NiNode> BuildPublicHall();
// The meeting room about its entrance at the origin, its floor's top at kMeetingFloorTop: a
// parquet floor from kMeetingFront (towards the camera) to the back wall at kMeetingBackWall,
// kMeetingSide to each side, a rug, the back wall with a window of glass behind the manager's
// place, the side walls, and the table (x from kMeetingTable[0] to [1], kMeetingTable[2] to each
// side, its top at [3]) between the four seats, clear of the entrance and the manager.
NiRefPtr<NiNode> BuildMeetingRoom();
inline constexpr float kMeetingFront = -60.0f;
inline constexpr float kMeetingBackWall = 44.0f;
inline constexpr float kMeetingSide = 36.0f;
inline constexpr float kMeetingWallHeight = 40.0f;
inline constexpr float kMeetingFloorTop = 0.1f;
inline constexpr float kMeetingTable[4] = {5.0f, 19.0f, 8.0f, 7.5f};
// A seat of the meeting room, its foot at the origin, 5.4 square, its back towards -x: navy
// cloth over a grey frame, the seat's top at kMeetingSeatTop, the back's at kMeetingChairTop.
NiRefPtr<NiNode> BuildMeetingChair();
inline constexpr float kMeetingSeatTop = 4.5f;
inline constexpr float kMeetingChairTop = 10.0f;
// The lounge about its entrances at the origin, its carpet's top at kLoungeFloorTop: the carpet
// (kCarpetFileName) from kLoungeFront (towards the camera) to the airside wall at
// kLoungeWindowWall, between the side walls at kLoungeLeftWall (the doorway back to the hall)
// and kLoungeRightWall (the gate's glass doors), each doorway kLoungeDoorHalf to each side of
// y = 0 and kLoungeDoorHeight high; the airside wall a sill, posts every kLoungePane and the
// beam from kLoungeBeam up, clear glass between them onto the tarmac apron outside (x from
// kLoungeApron[0] to [2], y up to [3]) with the stand's lead-in line at kLoungeStandY, the
// taxi line and the service road's edge nearer the glass, and the boarding bridge; seat rows in
// kLoungeSeatTeal facing the windows at kLoungeSeatRowY (x spans kLoungeSeatRows), armchairs in
// kLoungeArmchairRed (x, y, facing +1 or -1 along y) about low tables, the buffet (counter of
// kLoungeCounterWhite at x kLoungeBuffet[0] from y [1] to [2], its top at kLoungeCounterTop)
// along the left wall, the departures board (x from kLoungeBoard[0] to [1], z from [2] to [3])
// under the beam and the plants. No part stands where the passengers walk.
NiRefPtr<NiNode> BuildLounge();
inline constexpr float kLoungeFloorTop = 0.1f;
inline constexpr float kLoungeTile = 8.0f;
inline constexpr float kLoungeFront = -60.0f;
inline constexpr float kLoungeWindowWall = 40.0f;
inline constexpr float kLoungeLeftWall = -56.0f;
inline constexpr float kLoungeRightWall = 66.0f;
inline constexpr float kLoungeWallHeight = 36.0f;
inline constexpr float kLoungeDoorHalf = 6.0f;
inline constexpr float kLoungeDoorHeight = 16.0f;
inline constexpr float kLoungeSill = 1.5f;
inline constexpr float kLoungeBeam = 30.0f;
inline constexpr float kLoungePane = 12.0f;
inline constexpr float kLoungeApron[4] = {-170.0f, 40.0f, 180.0f, 200.0f};
inline constexpr float kLoungeStandY = 72.0f;
// The airliner parked outside (the location's scenery\airliner) faces -x with its nose at
// kLoungeStandNose; the bridge runs from its rotunda at kLoungeRotunda outside the glass to the
// front door.
inline constexpr float kLoungeStandNose = 16.0f;
inline constexpr float kLoungeRotunda[2] = {52.0f, 45.0f};
inline constexpr float kLoungeSeatTop = 4.5f;
inline constexpr float kLoungeSeatRowY = 33.0f;
inline constexpr float kLoungeSeatRows[3][2] = {{-46.0f, -32.0f}, {-16.0f, 2.0f}, {10.0f, 28.0f}};
inline constexpr float kLoungeArmchairs[4][3] = {
    {44.0f, 35.0f, -1.0f}, {56.0f, 35.0f, -1.0f}, {-48.0f, -30.0f, 1.0f}, {-40.0f, -30.0f, 1.0f}};
inline constexpr float kLoungeTables[2][2] = {{50.0f, 29.0f}, {-44.0f, -24.0f}};
inline constexpr float kLoungeBuffet[3] = {-49.5f, 14.0f, 34.0f};
inline constexpr float kLoungeCounterTop = 6.0f;
inline constexpr float kLoungeBoard[4] = {30.0f, 48.0f, 20.0f, 27.0f};
inline constexpr float kLoungePlants[5][2] = {
    {-52.0f, -36.0f}, {62.0f, -36.0f}, {62.5f, 36.5f}, {6.0f, 35.0f}, {-24.0f, 35.0f}};
inline constexpr float kLoungeSeatTeal[3] = {0.1f, 0.45f, 0.5f};
inline constexpr float kLoungeArmchairRed[3] = {0.6f, 0.16f, 0.18f};
inline constexpr float kLoungeCounterWhite[3] = {0.88f, 0.88f, 0.9f};
// The office about the boss's place (the entrance at kOfficeBoss, facing the camera along -x)
// behind the desk, its floor's top at kOfficeFloorTop: an oak floor from kOfficeFront (towards
// the camera) to the back wall at kOfficeBackWall, kOfficeSide to each side, kOfficeWallHeight
// high, a rug under the desk, the back wall's window behind the boss (y within kOfficeWindow[0],
// z from [1] to [2]), the boss's chair behind the entrance, a bookshelf of kOfficeShelfWood
// along the -y wall, a filing cabinet and a floor lamp on the +y side and a plant in a corner.
NiRefPtr<NiNode> BuildOffice();
inline constexpr float kOfficeFloorTop = 0.1f;
inline constexpr float kOfficeFront = -60.0f;
inline constexpr float kOfficeBackWall = 44.0f;
inline constexpr float kOfficeSide = 40.0f;
inline constexpr float kOfficeWallHeight = 40.0f;
inline constexpr float kOfficeBoss = 24.0f;
inline constexpr float kOfficeWindow[3] = {22.0f, 8.0f, 30.0f};
inline constexpr float kOfficeWallBlue[3] = {0.7f, 0.76f, 0.82f};
inline constexpr float kOfficeShelfWood[3] = {0.36f, 0.22f, 0.12f};
// The boss's desk, its foot's middle at the origin, 16 along x and 8 along y (its front, the
// side the visitor sees, at -y), its top at kOfficeDeskTop in kOfficeDeskWood: two pedestals
// of drawers under the top, a modesty panel at the front, a green-shaded lamp, a screen and
// papers on it.
NiRefPtr<NiNode> BuildOfficeDesk();
inline constexpr float kOfficeDeskTop = 7.0f;
inline constexpr float kOfficeDeskWood[3] = {0.55f, 0.33f, 0.16f};
// A matte plant in a pot on the floor at (x, y), the leaves' top height over the pot's: the
// rooms' greenery.
void AddRoomPlant(PartMesh& pot, PartMesh& leaves, float x, float y, float floor, float height);
// A shape of a room over a white material, attached to root: a tiling texture, or the solid
// paint of its colour (a model of which some parts are textured is drawn textured whole, and a
// part without a base map would show black).
NiTriShape* AddRoomPart(NiNode* root, const PartMesh& mesh, const char* name, const float (&colour)[3],
                        const char* texture = nullptr);
// A box given by its foot's middle, as furniture stands.
void StandRoomBox(PartMesh& mesh, float x, float y, float z, float ex, float ey, float ez);
inline constexpr float kHallBack = -42.0f;
inline constexpr float kHallFront = 58.0f;
inline constexpr float kHallSide = 64.0f;
inline constexpr float kHallWallHeight = 10.0f;
inline constexpr float kHallFloorTop = 0.1f;
inline constexpr float kHallTile = 8.0f;
inline constexpr float kHallEntranceHalf = 16.0f;
inline constexpr float kHallDeskY = 20.0f;
inline constexpr float kHallGateY = 20.0f;
inline constexpr float kHallPassageX = 50.0f;
inline constexpr float kHallPassageHalf = 6.0f;
inline constexpr float kHallStandX = 92.0f;
inline constexpr float kHallStandY = 30.0f;
inline constexpr float kHallInfoPoint[2] = {-24.0f, 40.0f};
inline constexpr float kHallBins[4][2] = {{-14.0f, -42.0f}, {24.0f, 34.0f}, {-34.0f, 30.0f}, {26.0f, -34.0f}};
inline constexpr float kHallBandBlue[3] = {0.1f, 0.3f, 0.7f};
// The avatar creation's studio about the spot where the avatar stands (the origin): a floor
// (its top at kStudioFloorTop) from kStudioFront (behind the camera) to the cove of radius
// kStudioCove that bends it up into the pale blue backdrop at kStudioBack, the side walls at
// kStudioLeft and kStudioRight, kStudioHeight high; the round navy mark of kStudioMarkRadius
// under the avatar, its top at kStudioMarkTop, with a yellow rim; softboxes on stands at
// kStudioLamps turned to the mark, their glowing faces kStudioLampSize square about
// kStudioLampHeight, and a truss across the room at kStudioTruss (x and height) with three spots.
NiRefPtr<NiNode> BuildStudio();
inline constexpr float kStudioFront = -45.0f;
inline constexpr float kStudioBack = 30.0f;
inline constexpr float kStudioLeft = 45.0f;
inline constexpr float kStudioRight = -70.0f;
inline constexpr float kStudioCove = 8.0f;
inline constexpr float kStudioHeight = 55.0f;
// Sums of halves, so that the parts built about them end exactly there.
inline constexpr float kStudioFloorTop = 0.03125f;
inline constexpr float kStudioMarkRadius = 5.0f;
inline constexpr float kStudioMarkTop = 0.0625f;
inline constexpr float kStudioLamps[2][2] = {{6.0f, 14.0f}, {8.0f, -9.0f}};
inline constexpr float kStudioLampHeight = 12.0f;
inline constexpr float kStudioLampSize = 6.0f;
inline constexpr float kStudioTruss[2] = {20.0f, 36.0f};
inline constexpr float kStudioFloorGrey[3] = {0.3f, 0.31f, 0.35f};
inline constexpr float kStudioBackdropBlue[3] = {0.55f, 0.64f, 0.76f};
inline constexpr float kStudioWallGrey[3] = {0.2f, 0.21f, 0.25f};
inline constexpr float kStudioMarkNavy[3] = {0.14f, 0.16f, 0.3f};
inline constexpr float kStudioLampWhite[3] = {0.96f, 0.95f, 0.9f};
// The world map's board under the airport markers, in the map's units (east along +x, north
// along +y, three a degree): the sheet of kWorldMapHalf about the origin, its top at
// kWorldMapTop just under the markers' feet, showing kWorldMapFileName once over it (its first
// texture row the south edge); a gold frame kWorldMapFrame wide round it, its top at
// kWorldMapFrameTop; and the walnut desk from the frame out kWorldMapDeskReach, its top at
// kWorldMapDeskTop, past every edge of the view and above the lawn's grass.
NiRefPtr<NiNode> BuildWorldMapBoard();
inline constexpr float kWorldMapHalf[2] = {540.0f, 270.0f};
inline constexpr float kWorldMapTop = -0.125f;
inline constexpr float kWorldMapFrame = 16.0f;
inline constexpr float kWorldMapFrameTop = 22.0f;
inline constexpr float kWorldMapDeskReach = 800.0f;
inline constexpr float kWorldMapDeskTop = 20.0f;
inline constexpr float kWorldMapDeskWalnut[3] = {0.45f, 0.28f, 0.15f};
// The map's texture: kWorldMapTexture texels (longitude by latitude) of the sea, the land and
// the ice, each one colour, an uncompressed 24-bit TGA file.
inline constexpr const char* kWorldMapFileName = "worldmap.tga";
inline constexpr int kWorldMapTexture[2] = {256, 128};
inline constexpr float kWorldMapSea[3] = {0.16f, 0.33f, 0.5f};
inline constexpr float kWorldMapLand[3] = {0.45f, 0.55f, 0.3f};
inline constexpr float kWorldMapIce[3] = {0.82f, 0.85f, 0.88f};
std::vector<std::uint8_t> MakeWorldMapTga();
// The cabin editor's cabin: a floor 36 long along x and 12 wide with low side walls, the
// anchors "Seats", "Galley" (at the front, +x) and "Screens"; and its fittings: eight seat rows
// blue (economy) or red (comfort), a galley block grey or teal, the seat-back screens black.
NiRefPtr<NiNode> BuildCabin();
NiRefPtr<NiNode> BuildEconomySeats();
NiRefPtr<NiNode> BuildComfortSeats();
NiRefPtr<NiNode> BuildEconomyGalley();
NiRefPtr<NiNode> BuildComfortGalley();
NiRefPtr<NiNode> BuildSeatScreens();
inline constexpr float kEconomySeatBlue[3] = {0.15f, 0.3f, 0.75f};
inline constexpr float kComfortSeatRed[3] = {0.65f, 0.1f, 0.2f};
inline constexpr float kEconomyGalleyGrey[3] = {0.55f, 0.55f, 0.55f};
inline constexpr float kComfortGalleyTeal[3] = {0.1f, 0.5f, 0.5f};
inline constexpr float kScreenBlack[3] = {0.05f, 0.05f, 0.08f};
// The focus arrow over the selected object: a shaft above a tip that points down to the
// origin, cyan, with material and z-buffer properties.
NiRefPtr<NiNode> BuildArrow();
// A runway light: one strip (node "Lamp") over a box of kRunwayLightEdges standing on its
// origin, lit amber.
NiRefPtr<NiNode> BuildRunwayLight();
inline constexpr float kRunwayLightEdges[3] = {3.0f, 3.0f, 2.0f};
inline constexpr float kRunwayLightColor[3] = {1.0f, 0.65f, 0.1f};
// The debug location's obstacles on the apron: a blue crate of kCrateEdges standing on its
// origin, and a red door panel of kDoorEdges standing across its origin whose node "Hinge", at
// the panel's -x edge, turns it kDoorOpenAngle about the up axis over kDoorOpenTime seconds
// of the object's animation time (clamped at both ends).
NiRefPtr<NiNode> BuildCrate();
inline constexpr float kCrateEdges[3] = {12.0f, 12.0f, 12.0f};
inline constexpr float kCrateBlue[3] = {0.15f, 0.3f, 0.9f};
NiRefPtr<NiNode> BuildDoor();
inline constexpr float kDoorEdges[3] = {30.0f, 1.0f, 12.0f};
inline constexpr float kDoorRed[3] = {0.85f, 0.05f, 0.05f};
inline constexpr float kDoorOpenAngle = 1.5707964f;
inline constexpr float kDoorOpenTime = 1.0f;
// The debug location's pad beside the way's end: a flat green slab of kPadEdges standing on
// its origin, a green apart from the lawn's and the grass's (far more green than red, blue
// about half the green), so that a picture tells it by its colour.
NiRefPtr<NiNode> BuildPad();
inline constexpr float kPadEdges[3] = {20.0f, 20.0f, 1.0f};
inline constexpr float kPadGreen[3] = {0.08f, 0.85f, 0.45f};
// The debug location's lawn, each moved by the object's animation time over [0, 1] s, in colours
// a picture tells apart even on the faces the sun misses. A white
// balloon of kBalloonEdges standing on its origin that shrinks about its centre from its size at
// 0 to nothing at 1 (held before and after).
NiRefPtr<NiNode> BuildBalloon();
inline constexpr float kBalloonEdges[3] = {14.0f, 14.0f, 18.0f};
inline constexpr float kBalloonWhite[3] = {1.0f, 1.0f, 1.0f};
// A clock: a white dial of kClockDial facing -y on a post kClockPostHeight high, its black hand
// "Hand" before the dial pointing up at 0 and turning once clockwise (as the face is seen) to 1.
NiRefPtr<NiNode> BuildClock();
inline constexpr float kClockDial[3] = {20.0f, 1.0f, 20.0f};
inline constexpr float kClockPostHeight = 6.0f;
inline constexpr float kClockHand[3] = {1.6f, 0.6f, 9.0f};
inline constexpr float kClockBlack[3] = {0.0f, 0.0f, 0.0f};
// A windsock: a pole kWindsockPoleHeight high whose purple sock "Sock" of kWindsockSock hangs
// out along +x from its top, swinging from -kWindsockSwing at 0 to +kWindsockSwing at 0.5 and
// back at 1, about the up axis.
NiRefPtr<NiNode> BuildWindsock();
inline constexpr float kWindsockPoleHeight = 16.0f;
inline constexpr float kWindsockSock[3] = {12.0f, 3.0f, 3.0f};
inline constexpr float kWindsockSwing = 0.6f;
inline constexpr float kWindsockPurple[3] = {0.8f, 0.1f, 1.0f};
// A trolley heading +x: a grey body of kTrolleyBody over a dark wheel "Wheel" of kTrolleyWheel
// under its middle, whose one red spoke points up at 0 and turns once about the axle (y) to 1.
NiRefPtr<NiNode> BuildTrolley();
inline constexpr float kTrolleyBody[3] = {14.0f, 8.0f, 5.0f};
inline constexpr float kTrolleyWheel[3] = {10.0f, 1.0f, 10.0f};
inline constexpr float kTrolleySpoke[3] = {2.0f, 1.6f, 5.0f};
inline constexpr float kTrolleyRed[3] = {1.0f, 0.05f, 0.05f};
// A box of the given edges around the origin, four vertices per face so that every face
// keeps its own normal, colour and texture corners.
NiTriShape* MakeBox(const char* name, float sizeX, float sizeY, float sizeZ, bool withColors);
// A matte material of one colour: lit by the sun alone, its ambient part follows the diffuse
// colour, without highlights.
NiMaterialProperty* MatteMaterial(const NiColor& colour);

struct Sample
{
    const char* m_pcFileName;
    NiRefPtr<NiNode> (*m_pfnBuild)();
    // Written to the cast root (the folder above the samples) rather than the samples folder.
    bool m_bCastRoot = false;
};
// Every scene with its file name, in the order the tool writes them.
const std::vector<Sample>& GetSamples();

// The texture the cube is drawn with: 64 x 64 pixels in 8 x 8 squares, an uncompressed
// 24-bit TGA file.
inline constexpr const char* kCheckerFileName = "checker.tga";
std::vector<std::uint8_t> MakeCheckerTga();
// An 8 x 8 picture of one colour: the spectators' looks.
std::vector<std::uint8_t> MakeSolidTga(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
// The airliners' white (texture list entry "white"), the base map of the parts the designer
// agency paints, a fuselage and its wings: 8 x 8 white pixels.
inline constexpr const char* kWhitePaintFileName = "white.tga";
// The solid base maps the airliners' parts were given so far, white among them, by file name
// with their colour: written beside the models, after them.
const std::map<std::string, std::array<std::uint8_t, 3>>& GetPartPaints();
// The file of the solid base map of that colour, made one of the part paints when new: for a
// model of which some parts are textured, whose untextured parts would draw black.
const char* SolidPaintFor(const NiColor& colour);
// The airliners' red paint (texture list entry "red"): 8 x 8 pixels of kRedPaint.
inline constexpr const char* kRedPaintFileName = "red.tga";
inline constexpr std::uint8_t kRedPaint[3] = {200, 30, 30};
std::vector<std::uint8_t> MakeRedPaintTga();
// The airport's tarmac: 16 x 16 pixels of one grey (kTarmacGrey in each channel).
inline constexpr const char* kTarmacFileName = "tarmac.tga";
inline constexpr std::uint8_t kTarmacGrey = 96;
std::vector<std::uint8_t> MakeTarmacTga();
// The runway's markings on the tarmac's grey: 32 x 32 pixels, the edge lines along both
// sides and the centre line's dash, one tile every kRunwayTile units along the runway.
inline constexpr const char* kRunwayFileName = "runway.tga";
inline constexpr float kRunwayTile = 60.0f;
std::vector<std::uint8_t> MakeRunwayTga();
// The hall's tiling textures, 16 x 16 each: concrete slabs of kConcreteGrey with their joints,
// a pane of kGlassColour glass in its frame, the taxiway's tarmac with its yellow centre line
// along the strip's middle.
inline constexpr const char* kConcreteFileName = "concrete.tga";
inline constexpr std::uint8_t kConcreteGrey = 150;
std::vector<std::uint8_t> MakeConcreteTga();
inline constexpr const char* kGlassFileName = "glass.tga";
inline constexpr std::uint8_t kGlassColour[3] = {70, 120, 140};
std::vector<std::uint8_t> MakeGlassTga();
inline constexpr const char* kTaxiwayFileName = "taxiway.tga";
std::vector<std::uint8_t> MakeTaxiwayTga();
// The lounge's carpet: 16 x 16 pixels of a blue-grey weave about kCarpetColour, uncompressed
// 24-bit.
inline constexpr const char* kCarpetFileName = "carpet.tga";
inline constexpr std::uint8_t kCarpetColour[3] = {70, 84, 104};
std::vector<std::uint8_t> MakeCarpetTga();
// The airliner's dirt layer: 16 x 16 pixels of what grown grime takes of each channel
// (kDirtAbsorption, blue, green, red as the file stores them), an uncompressed 24-bit TGA file.
inline constexpr const char* kDirtFileName = "dirt_airliner.tga";
inline constexpr std::uint8_t kDirtAbsorption[3] = {200, 170, 140};
std::vector<std::uint8_t> MakeDirtTga();
// The start airplane's logo layer: 16 x 16 pixels of what the logo takes of each channel, as
// the dirt layer holds it, so that a part without the layer (its sampler black) keeps its look:
// over white the airline's blue (kLogoBlue) on the middle quarter of each face (rows 6 to 9
// along its second texture axis, which on the fuselage's skin runs nose to tail: a band round
// the fuselage over the wings' root), nothing elsewhere. An uncompressed 24-bit TGA file.
inline constexpr const char* kLogoFileName = "logo_airliner.tga";
inline constexpr std::uint8_t kLogoBlue[3] = {30, 60, 200};
std::vector<std::uint8_t> MakeLogoTga();

// A new[] copy of values, for the engine classes that take their arrays over.
template <class T> T* NewArray(const std::vector<T>& values)
{
    T* array = new T[values.size()];
    for (std::size_t i = 0; i < values.size(); ++i)
        array[i] = values[i];
    return array;
}

// The walking character: "Root" -> "Hip" -> "Leg" with a shape "WalkerSkin" under "Root" ->
// "HD", skinned over the two bones, in plain orange, and a bone LOD controller of two levels.
NiRefPtr<NiNode> BuildWalker();
inline constexpr float kWalkerOrange[3] = {1.0f, 0.4f, 0.0f};
// The people: human figures (head, torso, arms, legs) on one skeleton, Root -> "Hip" ->
// "Spine" -> "head", "ArmL", "ArmR" (with the nodes "lefthand", "righthand") and "Hip" ->
// "Leg", "LegR" -> "KneeL", "KneeR", a unit tall on the origin facing +x; under "HD" a few
// skinned shapes of one colour each, "WalkerSkin" the largest in the kind's colour: the
// passengers' yellow coat, the visitors' magenta, the staff's cyan overalls, none of the
// scene's other colours. The others (pilot, steward, the avatars, the manager) are written with
// them by GetPersonSamples.
NiRefPtr<NiNode> BuildPassengerPerson();
NiRefPtr<NiNode> BuildVisitorPerson();
NiRefPtr<NiNode> BuildStaffPerson();
inline constexpr float kPassengerYellow[3] = {1.0f, 0.9f, 0.0f};
inline constexpr float kVisitorMagenta[3] = {1.0f, 0.0f, 1.0f};
inline constexpr float kStaffCyan[3] = {0.0f, 0.9f, 0.9f};
// A sheep on the walker's rig: one brown shape "SheepSkin" under "HD" of a box body and a box
// head at the front (+x), a unit long, skinned to the hip (its body's lower corners half to
// the leg).
NiRefPtr<NiNode> BuildSheep();
inline constexpr float kSheepBrown[3] = {0.45f, 0.28f, 0.12f};
// What the animals and visitors use, matte boxes standing on the origin: the pen's fence (a
// rail 60 x 2 x 3), hay rack, trough and shelter (a roof on three walls, open at -y), a
// cadaver, a bench for two (its seat 4 high), a snack bar, an airline's check-in desk, a bin, a sign (guest
// book and information point) and a staff room.
NiRefPtr<NiNode> BuildFence();
NiRefPtr<NiNode> BuildFeeder();
NiRefPtr<NiNode> BuildTrough();
NiRefPtr<NiNode> BuildShelter();
NiRefPtr<NiNode> BuildCadaver();
NiRefPtr<NiNode> BuildBench();
NiRefPtr<NiNode> BuildSnackBar();
NiRefPtr<NiNode> BuildKiosk();
// The build menu's decorations, plain white: the planter, the bench in its two looks, the fountain.
NiRefPtr<NiNode> BuildPlanter();
NiRefPtr<NiNode> BuildDecorationBench();
NiRefPtr<NiNode> BuildDecorationBenchBackrest();
NiRefPtr<NiNode> BuildFountain();
NiRefPtr<NiNode> BuildTribune();
NiRefPtr<NiNode> BuildCursorStart();
NiRefPtr<NiNode> BuildCursorEnd();
NiRefPtr<NiNode> BuildCheckInDesk();
NiRefPtr<NiNode> BuildBin();
NiRefPtr<NiNode> BuildSign();
NiRefPtr<NiNode> BuildStaffRoom();
// The fence tools' objects: the wood fence's posts, part and gate, the stone wall's post and
// parts of 100 and 200, the low rail and the barrier that crosses it.
NiRefPtr<NiNode> BuildWoodFencePost();
NiRefPtr<NiNode> BuildWoodFenceEndPost();
NiRefPtr<NiNode> BuildWoodFencePart();
NiRefPtr<NiNode> BuildWoodGate();
NiRefPtr<NiNode> BuildStoneWallPost();
NiRefPtr<NiNode> BuildStoneWall100();
NiRefPtr<NiNode> BuildStoneWall200();
NiRefPtr<NiNode> BuildLowRail();
NiRefPtr<NiNode> BuildBarrier();
NiRefPtr<NiNode> BuildTrack();
NiRefPtr<NiNode> BuildSleeper();
NiRefPtr<NiNode> BuildTrackPillar();
NiRefPtr<NiNode> BuildFootbridgePillar();
NiRefPtr<NiNode> BuildFootbridgeDeck();
// The walker's clips, one looping sequence each: idle (code 110, "stand", and 440), walk (114) and the
// turns on the spot (111 left, 112 right).
NiRefPtr<NiControllerSequence> BuildWalkerIdleClip();
NiRefPtr<NiControllerSequence> BuildWalkerWalkClip();
NiRefPtr<NiControllerSequence> BuildWalkerTurnLeftClip();
NiRefPtr<NiControllerSequence> BuildWalkerTurnRightClip();
struct Clip
{
    const char* m_pcFileName;
    NiRefPtr<NiControllerSequence> (*m_pfnBuild)();
};
const std::vector<Clip>& GetClips();
// Its KFM descriptions (text and binary), as file bytes.
struct CharacterFile
{
    const char* m_pcFileName;
    std::vector<std::uint8_t> (*m_pfnBuild)();
};
const std::vector<CharacterFile>& GetCharacterFiles();
// A character description in the text form: the model, root "Root", the sequences (code, name,
// clip file) and the layer group "body".
struct CharacterSequence
{
    std::int32_t m_iCode;
    const char* m_pcName;
    const char* m_pcFile;
};
std::vector<std::uint8_t> BuildCharacterKfm(const char* model, const std::vector<CharacterSequence>& sequences);
// The people's models, their descriptions, their clips and the codes the descriptions play.
const std::vector<Sample>& GetPersonSamples();
const std::vector<CharacterFile>& GetPersonCharacterFiles();
const std::vector<Clip>& GetPersonClips();
const std::vector<CharacterSequence>& GetPersonSequences();
std::vector<std::uint8_t> BuildWalkerTextKfm();
std::vector<std::uint8_t> BuildWalkerBinaryKfm();
// The outdoor greenery, standing on its origin over solid paints (AddRoomPart): a tree of
// kTreeEdges, its bark trunk of kTreeTrunkRadius at the foot rising into a crown of three tiers
// of leaves from kTreeCrownBottom up to its top ("TreeTrunk", "TreeCrown"); a bush of
// kBushEdges, two rounded masses of leaves in one shape ("BushLeaves").
NiRefPtr<NiNode> BuildTree();
inline constexpr float kTreeEdges[3] = {20.0f, 20.0f, 32.0f};
inline constexpr float kTreeCrownBottom = 9.0f;
inline constexpr float kTreeTrunkRadius = 1.4f;
// A grey bark, not the sheep's brown, and a leaf green darker than the lawn's and the pad's.
inline constexpr float kTreeBark[3] = {0.36f, 0.3f, 0.24f};
inline constexpr float kTreeLeaves[3] = {0.18f, 0.4f, 0.14f};
NiRefPtr<NiNode> BuildBush();
inline constexpr float kBushEdges[3] = {14.0f, 12.0f, 8.0f};
inline constexpr float kBushLeaves[3] = {0.24f, 0.46f, 0.18f};
} // namespace scenegen
