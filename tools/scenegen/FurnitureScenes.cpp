// What the sample's animals and visitors use, each a few matte boxes standing on the origin:
// the pen's fence, hay rack, trough and shelter, the cadaver a dead animal leaves, and the
// visitors' bench, snack bar, bin, guest book, information point and the staff room, and the
// build menu's decorations. Their
// colours stay apart from the lawn, the sheep's brown, the walker's orange and the people's
// colours.
#include <string>
#include <vector>

#include "engine/main/NiColor.h"
#include "engine/main/NiMaterialProperty.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiZBufferProperty.h"
#include "tools/scenegen/SceneBuilders.h"

namespace scenegen
{
namespace
{
struct FurnitureBox
{
    const char* m_pcName;
    float m_afEdges[3];
    // The centre of the box's foot.
    float m_afFoot[3];
    const float* m_pfColour;
};

NiRefPtr<NiNode> BuildFurniture(const char* rootName, const std::vector<FurnitureBox>& boxes)
{
    NiRefPtr<NiNode> root = new NiNode;
    root->SetName(rootName);
    for (const FurnitureBox& part : boxes)
    {
        NiTriShape* box = MakeBox(part.m_pcName, part.m_afEdges[0], part.m_afEdges[1], part.m_afEdges[2], false);
        box->SetTranslate(NiPoint3(part.m_afFoot[0], part.m_afFoot[1], part.m_afFoot[2] + part.m_afEdges[2] * 0.5f));
        box->AddProperty(MatteMaterial(NiColor(part.m_pfColour[0], part.m_pfColour[1], part.m_pfColour[2])));
        auto* zbuffer = new NiZBufferProperty;
        zbuffer->SetZBufferTest(true);
        zbuffer->SetZBufferWrite(true);
        box->AddProperty(zbuffer);
        root->AttachChild(box);
    }
    return root;
}

constexpr float kFenceGrey[3] = {0.2f, 0.2f, 0.2f};
constexpr float kFeederOchre[3] = {0.7f, 0.55f, 0.1f};
constexpr float kTroughBlue[3] = {0.1f, 0.15f, 0.5f};
constexpr float kShelterSlate[3] = {0.3f, 0.3f, 0.55f};
constexpr float kCadaverBone[3] = {0.85f, 0.8f, 0.6f};
constexpr float kBenchGrey[3] = {0.35f, 0.35f, 0.4f};
constexpr float kSnackBarGreen[3] = {0.1f, 0.45f, 0.15f};
// Lilac, which no other sample object wears, so that a picture finds the kiosks.
constexpr float kKioskLilac[3] = {0.6f, 0.35f, 0.85f};
constexpr float kBinBlack[3] = {0.05f, 0.05f, 0.05f};
constexpr float kSignNavy[3] = {0.05f, 0.1f, 0.35f};
constexpr float kCheckInSlate[3] = {0.32f, 0.38f, 0.46f};
constexpr float kStaffRoomMustard[3] = {0.6f, 0.55f, 0.1f};
// The decorations are plain white: the build mode tints them through the object's colour
// (white on a free spot, red on a blocked one).
constexpr float kDecorationWhite[3] = {1.0f, 1.0f, 1.0f};
constexpr float kCabinFloorBeige[3] = {0.75f, 0.7f, 0.6f};
constexpr float kCabinWallGrey[3] = {0.5f, 0.52f, 0.55f};
constexpr float kCabinFloorFoot = 0.8f;

// The seat rows of a cabin: pairs of seats either side of the aisle, from the back to the front.
NiRefPtr<NiNode> BuildSeatRows(const char* rootName, const float* colour)
{
    std::vector<FurnitureBox> boxes;
    static const char* const kNames[] = {"SeatRow0", "SeatRow1", "SeatRow2", "SeatRow3",
                                         "SeatRow4", "SeatRow5", "SeatRow6", "SeatRow7"};
    for (int row = 0; row < 8; ++row)
        for (const float y : {-3.2f, 3.2f})
            boxes.push_back({kNames[row], {1.8f, 4.4f, 1.8f}, {-12.0f + 3.2f * row, y, 0.0f}, colour});
    return BuildFurniture(rootName, boxes);
}
} // namespace

NiRefPtr<NiNode> BuildFence()
{
    return BuildFurniture("Fence", {{"FenceRail", {60.0f, 2.0f, 3.0f}, {0, 0, 0}, kFenceGrey}});
}

NiRefPtr<NiNode> BuildFeeder()
{
    return BuildFurniture("Feeder", {{"FeederRack", {8.0f, 8.0f, 4.0f}, {0, 0, 0}, kFeederOchre}});
}

NiRefPtr<NiNode> BuildTrough()
{
    return BuildFurniture("Trough", {{"TroughBox", {10.0f, 4.0f, 3.0f}, {0, 0, 0}, kTroughBlue}});
}

// A roof on a back wall and two side walls, open at its front (-y).
NiRefPtr<NiNode> BuildShelter()
{
    return BuildFurniture("Shelter", {{"ShelterRoof", {24.0f, 14.0f, 1.0f}, {0, 0, 9.0f}, kShelterSlate},
                                      {"ShelterBack", {24.0f, 1.0f, 9.0f}, {0, 6.5f, 0}, kShelterSlate},
                                      {"ShelterLeft", {1.0f, 14.0f, 9.0f}, {-11.5f, 0, 0}, kShelterSlate},
                                      {"ShelterRight", {1.0f, 14.0f, 9.0f}, {11.5f, 0, 0}, kShelterSlate}});
}

NiRefPtr<NiNode> BuildCadaver()
{
    return BuildFurniture("Cadaver", {{"CadaverBody", {12.0f, 6.0f, 3.0f}, {0, 0, 0}, kCadaverBone}});
}

// A seat board for two on two legs.
NiRefPtr<NiNode> BuildBench()
{
    return BuildFurniture("Bench", {{"BenchSeat", {16.0f, 5.0f, 1.0f}, {0, 0, 4.0f}, kBenchGrey},
                                    {"BenchLegLeft", {1.0f, 5.0f, 4.0f}, {-7.0f, 0, 0}, kBenchGrey},
                                    {"BenchLegRight", {1.0f, 5.0f, 4.0f}, {7.0f, 0, 0}, kBenchGrey}});
}

NiRefPtr<NiNode> BuildSnackBar()
{
    return BuildFurniture("SnackBar", {{"SnackBarCounter", {20.0f, 10.0f, 12.0f}, {0, 0, 0}, kSnackBarGreen}});
}

// A sales booth under its roof.
NiRefPtr<NiNode> BuildKiosk()
{
    return BuildFurniture("Kiosk", {{"KioskBooth", {12.0f, 8.0f, 10.0f}, {0, 0, 0}, kKioskLilac},
                                    {"KioskRoof", {14.0f, 10.0f, 1.0f}, {0, 0, 10.0f}, kKioskLilac}});
}

// An airline's check-in desk, 20 x 10 like the data's: the counter before the spot its
// passengers stand at (-y) with the agents' screens on it, the luggage belt and scale at its
// side, the slate back wall and the airline's navy sign over it with its white stripe.
NiRefPtr<NiNode> BuildCheckInDesk()
{
    static constexpr float kCounterGrey[3] = {0.78f, 0.78f, 0.8f};
    static constexpr float kBeltBlack[3] = {0.12f, 0.12f, 0.14f};
    return BuildFurniture("CheckIn", {{"CheckInCounter", {20.0f, 3.0f, 5.0f}, {0, -3.5f, 0}, kCounterGrey},
                                      {"CheckInBelt", {4.0f, 4.0f, 1.5f}, {-7.5f, 0, 0}, kBeltBlack},
                                      {"CheckInScreens", {10.0f, 0.4f, 1.6f}, {2.0f, -3.0f, 5.0f}, kScreenBlack},
                                      {"CheckInBack", {20.0f, 1.0f, 12.0f}, {0, 4.5f, 0}, kCheckInSlate},
                                      {"CheckInSign", {20.0f, 1.2f, 2.5f}, {0, 4.5f, 12.0f}, kSignNavy},
                                      {"CheckInStripe", {16.0f, 0.2f, 0.6f}, {0, 3.8f, 13.0f}, kBalloonWhite}});
}

NiRefPtr<NiNode> BuildBin()
{
    return BuildFurniture("Bin", {{"BinBox", {3.0f, 3.0f, 5.0f}, {0, 0, 0}, kBinBlack}});
}

// A board on a post: the guest book's and the information point's sign.
NiRefPtr<NiNode> BuildSign()
{
    return BuildFurniture("Sign", {{"SignPost", {1.0f, 1.0f, 8.0f}, {0, 0, 0}, kSignNavy},
                                   {"SignBoard", {6.0f, 1.0f, 4.0f}, {0, 0, 8.0f}, kSignNavy}});
}

NiRefPtr<NiNode> BuildStaffRoom()
{
    return BuildFurniture("StaffRoom", {{"StaffRoomHut", {20.0f, 16.0f, 14.0f}, {0, 0, 0}, kStaffRoomMustard}});
}
} // namespace scenegen

namespace scenegen
{
// The cabin's floor and its low side walls, open above so that the camera sees its fittings;
// the fittings hang at the anchors "Seats", "Galley" and "Screens" on the floor.
NiRefPtr<NiNode> BuildCabin()
{
    // Raised a little: it stands on the ground under a location's slabs.
    NiRefPtr<NiNode> root = BuildFurniture(
        "Cabin", {{"CabinFloor", {36.0f, 12.0f, 0.4f}, {0, 0, kCabinFloorFoot}, kCabinFloorBeige},
                  {"CabinWallLeft", {36.0f, 0.4f, 1.6f}, {0, 6.2f, kCabinFloorFoot}, kCabinWallGrey},
                  {"CabinWallRight", {36.0f, 0.4f, 1.6f}, {0, -6.2f, kCabinFloorFoot}, kCabinWallGrey}});
    const struct
    {
        const char* name;
        float x;
    } anchors[] = {{"Seats", 0.0f}, {"Galley", 14.5f}, {"Screens", 0.0f}};
    for (const auto& anchor : anchors)
    {
        NiNode* node = new NiNode;
        node->SetName(anchor.name);
        node->SetTranslate(NiPoint3(anchor.x, 0.0f, kCabinFloorFoot + 0.4f));
        root->AttachChild(node);
    }
    return root;
}

NiRefPtr<NiNode> BuildEconomySeats()
{
    return BuildSeatRows("EconomySeats", kEconomySeatBlue);
}

NiRefPtr<NiNode> BuildComfortSeats()
{
    return BuildSeatRows("ComfortSeats", kComfortSeatRed);
}

NiRefPtr<NiNode> BuildEconomyGalley()
{
    return BuildFurniture("EconomyGalley", {{"GalleyBlock", {3.0f, 8.0f, 3.0f}, {0, 0, 0}, kEconomyGalleyGrey}});
}

NiRefPtr<NiNode> BuildComfortGalley()
{
    return BuildFurniture("ComfortGalley", {{"GalleyBlock", {3.0f, 8.0f, 3.0f}, {0, 0, 0}, kComfortGalleyTeal}});
}

// A screen on the back of each seat pair, above the seat.
NiRefPtr<NiNode> BuildSeatScreens()
{
    std::vector<FurnitureBox> boxes;
    for (int row = 0; row < 8; ++row)
        for (const float y : {-3.2f, 3.2f})
            boxes.push_back({"Screen", {0.3f, 3.0f, 0.9f}, {-11.0f + 3.2f * row, y, 1.8f}, kScreenBlack});
    return BuildFurniture("SeatScreens", boxes);
}

// The decorations, low and wide enough that the camera looks onto their tops.
NiRefPtr<NiNode> BuildPlanter()
{
    return BuildFurniture("Planter", {{"PlanterTub", {12.0f, 12.0f, 5.0f}, {0, 0, 0}, kDecorationWhite}});
}

NiRefPtr<NiNode> BuildDecorationBench()
{
    return BuildFurniture("DecorationBench", {{"DecorationBenchSeat", {16.0f, 6.0f, 3.0f}, {0, 0, 0}, kDecorationWhite}});
}

// The bench's second look: the same seat with a backrest.
NiRefPtr<NiNode> BuildDecorationBenchBackrest()
{
    return BuildFurniture("DecorationBenchBackrest",
                          {{"DecorationBenchSeat", {16.0f, 6.0f, 3.0f}, {0, 0, 0}, kDecorationWhite},
                           {"DecorationBenchBack", {16.0f, 1.0f, 5.0f}, {0, 2.5f, 3.0f}, kDecorationWhite}});
}

// The way tool's end markers: flat discs (octagon-like squares seen from the camera) lying on
// the ground, green where the way starts and red at its end.
constexpr float kMarkerStartGreen[3] = {0.2f, 0.85f, 0.25f};
constexpr float kMarkerEndRed[3] = {0.9f, 0.2f, 0.15f};

NiRefPtr<NiNode> BuildCursorStart()
{
    return BuildFurniture("CursorStart", {{"CursorStartDisc", {30.0f, 30.0f, 1.0f}, {0, 0, 0}, kMarkerStartGreen}});
}

NiRefPtr<NiNode> BuildCursorEnd()
{
    return BuildFurniture("CursorEnd", {{"CursorEndDisc", {30.0f, 30.0f, 1.0f}, {0, 0, 0}, kMarkerEndRed}});
}

NiRefPtr<NiNode> BuildFountain()
{
    return BuildFurniture("Fountain", {{"FountainBasin", {20.0f, 20.0f, 2.0f}, {0, 0, 0}, kDecorationWhite},
                                       {"FountainColumn", {3.0f, 3.0f, 6.0f}, {0, 0, 2.0f}, kDecorationWhite}});
}
// Two steps of a stand, the back one higher, and the nodes where spectators sit: three in
// front, two behind.
NiRefPtr<NiNode> BuildTribune()
{
    NiRefPtr<NiNode> root = BuildFurniture("Tribune", {{"TribuneFront", {60.0f, 12.0f, 6.0f}, {0, 0, 0}, kBenchGrey},
                                                       {"TribuneBack", {60.0f, 12.0f, 12.0f}, {0, 12.0f, 0}, kBenchGrey}});
    const float seats[5][3] = {{-20.0f, 0.0f, 6.0f}, {0.0f, 0.0f, 6.0f}, {20.0f, 0.0f, 6.0f},
                               {-10.0f, 12.0f, 12.0f}, {10.0f, 12.0f, 12.0f}};
    for (int seat = 0; seat < 5; ++seat)
    {
        auto* node = new NiNode;
        node->SetName(("seat" + std::to_string(seat + 1)).c_str());
        node->SetTranslate(NiPoint3(seats[seat][0], seats[seat][1], seats[seat][2]));
        root->AttachChild(node);
    }
    return root;
}

// The fence tools' posts, parts and gates, each one flat colour of its own so that a fence's
// posts and parts tell apart from above; parts are as long as their data's size and stretch
// along x.
namespace
{
constexpr float kWoodPostBrown[3] = {0.45f, 0.25f, 0.1f};
constexpr float kWoodPartTan[3] = {0.85f, 0.65f, 0.35f};
constexpr float kWoodEndPostDark[3] = {0.25f, 0.12f, 0.05f};
constexpr float kWoodGateGreen[3] = {0.2f, 0.6f, 0.25f};
constexpr float kStonePostSlate[3] = {0.4f, 0.42f, 0.5f};
constexpr float kStoneWallSand[3] = {0.75f, 0.72f, 0.6f};
constexpr float kRailYellow[3] = {0.95f, 0.8f, 0.1f};
constexpr float kBarrierRed[3] = {0.8f, 0.1f, 0.1f};
// The track and its decorations, each its own flat colour so that a picture tells them apart.
constexpr float kTrackSteelBlue[3] = {0.2f, 0.35f, 0.75f};
constexpr float kSleeperBrown[3] = {0.45f, 0.25f, 0.1f};
constexpr float kTrackPillarGrey[3] = {0.55f, 0.55f, 0.6f};
constexpr float kFootbridgeOak[3] = {0.7f, 0.45f, 0.2f};
constexpr float kFootbridgePillarSlate[3] = {0.3f, 0.3f, 0.35f};
} // namespace

NiRefPtr<NiNode> BuildWoodFencePost()
{
    return BuildFurniture("WoodFencePost", {{"WoodFencePostBox", {10.0f, 10.0f, 60.0f}, {0, 0, 0}, kWoodPostBrown}});
}

NiRefPtr<NiNode> BuildWoodFenceEndPost()
{
    return BuildFurniture("WoodFenceEndPost", {{"WoodFenceEndPostBox", {12.0f, 12.0f, 70.0f}, {0, 0, 0}, kWoodEndPostDark}});
}

NiRefPtr<NiNode> BuildWoodFencePart()
{
    return BuildFurniture("WoodFencePart", {{"WoodFenceUpperRail", {100.0f, 4.0f, 6.0f}, {0, 0, 40.0f}, kWoodPartTan},
                                            {"WoodFenceLowerRail", {100.0f, 4.0f, 6.0f}, {0, 0, 15.0f}, kWoodPartTan}});
}

NiRefPtr<NiNode> BuildWoodGate()
{
    return BuildFurniture("WoodGate", {{"WoodGateLeaf", {40.0f, 6.0f, 45.0f}, {0, 0, 5.0f}, kWoodGateGreen}});
}

NiRefPtr<NiNode> BuildStoneWallPost()
{
    return BuildFurniture("StoneWallPost", {{"StoneWallPostBox", {16.0f, 16.0f, 50.0f}, {0, 0, 0}, kStonePostSlate}});
}

namespace
{
NiRefPtr<NiNode> BuildStoneWall(float length)
{
    return BuildFurniture("StoneWall", {{"StoneWallBlock", {length, 12.0f, 40.0f}, {0, 0, 0}, kStoneWallSand}});
}
} // namespace

NiRefPtr<NiNode> BuildStoneWall100()
{
    return BuildStoneWall(100.0f);
}

NiRefPtr<NiNode> BuildStoneWall200()
{
    return BuildStoneWall(200.0f);
}

NiRefPtr<NiNode> BuildLowRail()
{
    return BuildFurniture("LowRail", {{"LowRailBar", {300.0f, 10.0f, 20.0f}, {0, 0, 0}, kRailYellow}});
}

// The track piece is stretched along x between its ends; its two rails ride on the sleepers.
NiRefPtr<NiNode> BuildTrack()
{
    return BuildFurniture("Track", {{"TrackLeftRail", {100.0f, 4.0f, 4.0f}, {0, -12.0f, 0}, kTrackSteelBlue},
                                    {"TrackRightRail", {100.0f, 4.0f, 4.0f}, {0, 12.0f, 0}, kTrackSteelBlue}});
}

NiRefPtr<NiNode> BuildSleeper()
{
    return BuildFurniture("Sleeper", {{"SleeperBeam", {8.0f, 36.0f, 3.0f}, {0, 0, -3.0f}, kSleeperBrown}});
}

// A pillar hangs from the track down into the ground below it.
NiRefPtr<NiNode> BuildTrackPillar()
{
    return BuildFurniture("TrackPillar", {{"TrackPillarShaft", {10.0f, 10.0f, 400.0f}, {0, 0, -400.0f},
                                           kTrackPillarGrey}});
}

NiRefPtr<NiNode> BuildFootbridgePillar()
{
    return BuildFurniture("FootbridgePillar", {{"FootbridgePillarShaft", {16.0f, 16.0f, 60.0f}, {0, 0, 0},
                                                kFootbridgePillarSlate}});
}

NiRefPtr<NiNode> BuildFootbridgeDeck()
{
    return BuildFurniture("FootbridgeDeck", {{"FootbridgeDeckBoards", {100.0f, 40.0f, 4.0f}, {0, 0, 0}, kFootbridgeOak}});
}

NiRefPtr<NiNode> BuildBarrier()
{
    return BuildFurniture("Barrier", {{"BarrierArm", {8.0f, 120.0f, 6.0f}, {0, 0, 24.0f}, kBarrierRed}});
}
} // namespace scenegen
