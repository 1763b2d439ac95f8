// The public airport's hall as one piece of scenery: the terminal's shell about the check-in
// desks, the lounge seats and the gates, and the stands outside with their bridges and apron
// markings. The desks, doors and entrances are the location's own objects; this only dresses
// the room around them, so it stands in nobody's way. Parts are merged by look, a draw each.
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/main/NiColor.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiTriShape.h"
#include "tools/scenegen/PartMesh.h"
#include "tools/scenegen/SceneBuilders.h"

namespace scenegen
{
namespace
{
// A wall face along x at y (or along y at x), both sides, the texture once per tile along it
// and once over its height.
void GlassAlongX(PartMesh& mesh, float y, float x0, float x1, float z0, float z1, float tile)
{
    const std::vector<NiPoint3> corners = {NiPoint3(x0, y, z0), NiPoint3(x1, y, z0), NiPoint3(x1, y, z1),
                                           NiPoint3(x0, y, z1)};
    const float mid = 0.5f * (x0 + x1);
    mesh.AddFace(corners, NiPoint3(mid, y + 1.0f, z0), tile);
    mesh.AddFace(corners, NiPoint3(mid, y - 1.0f, z0), tile);
}

void GlassAlongY(PartMesh& mesh, float x, float y0, float y1, float z0, float z1, float tile)
{
    const std::vector<NiPoint3> corners = {NiPoint3(x, y0, z0), NiPoint3(x, y1, z0), NiPoint3(x, y1, z1),
                                           NiPoint3(x, y0, z1)};
    const float mid = 0.5f * (y0 + y1);
    mesh.AddFace(corners, NiPoint3(x + 1.0f, mid, z0), tile);
    mesh.AddFace(corners, NiPoint3(x - 1.0f, mid, z0), tile);
}

// A flat mark painted on the apron, a little above it so that it never fights it for depth.
void Paint(PartMesh& mesh, float x0, float y0, float x1, float y1)
{
    constexpr float kPaintLift = 0.08f;
    mesh.AddFace({NiPoint3(x0, y0, kPaintLift), NiPoint3(x1, y0, kPaintLift), NiPoint3(x1, y1, kPaintLift),
                  NiPoint3(x0, y1, kPaintLift)},
                 NiPoint3(0.5f * (x0 + x1), 0.5f * (y0 + y1), -1.0f));
}

constexpr float kFrameGrey[3] = {0.3f, 0.32f, 0.36f};
constexpr float kSeatNavy[3] = {0.12f, 0.18f, 0.42f};
constexpr float kCounterWhite[3] = {0.86f, 0.87f, 0.9f};
constexpr float kBinGrey[3] = {0.16f, 0.17f, 0.19f};
constexpr float kScreenDark[3] = {0.04f, 0.05f, 0.09f};
constexpr float kBridgeGrey[3] = {0.84f, 0.85f, 0.88f};
constexpr float kSnackTeal[3] = {0.08f, 0.5f, 0.55f};
constexpr float kShopPurple[3] = {0.42f, 0.2f, 0.6f};
constexpr float kWhite[3] = {1.0f, 1.0f, 1.0f};
// Pale enough in blue that no picture takes it for the way posts' amber.
constexpr float kLeadInYellow[3] = {0.95f, 0.8f, 0.3f};

// The shell: floor, glazed side walls and landside front with its doors, the airside front's
// posts (clear glass: the stands show through) and the beams along the top.
void AddShell(NiNode* root)
{
    const float back = kHallBack, front = kHallFront, side = kHallSide, wall = kHallWallHeight;
    PartMesh floor, glass, frames, band, doors;
    floor.AddBox(NiPoint3(0.5f * (back + front), 0.0f, kHallFloorTop - 0.5f), NiPoint3(front - back, 2.0f * side, 1.0f),
                 kHallTile, kHallTile);
    for (const float y : {-side, side})
    {
        GlassAlongX(glass, y, back, front, 1.0f, wall - 0.8f, kHallTile);
        frames.AddBox(NiPoint3(0.5f * (back + front), y, 0.5f), NiPoint3(front - back, 0.8f, 1.0f));
        frames.AddBox(NiPoint3(0.5f * (back + front), y, wall - 0.4f), NiPoint3(front - back, 0.8f, 0.8f));
    }
    // The landside front: glass beside the entrance's doors.
    for (const float sign : {-1.0f, 1.0f})
        GlassAlongY(glass, back, sign * kHallEntranceHalf, sign * side, 1.0f, wall - 0.8f, kHallTile);
    GlassAlongY(doors, back, -kHallEntranceHalf, kHallEntranceHalf, 0.0f, 7.0f, 0.0f);
    frames.AddBox(NiPoint3(back, 0.0f, wall - 0.4f), NiPoint3(0.8f, 2.0f * side, 0.8f));
    // The airside front: a low sill, a post every tile, the beam with the airport's band.
    for (float y = -side; y <= side + 0.01f; y += kHallTile)
        frames.AddBox(NiPoint3(front, y, 0.5f * wall), NiPoint3(0.5f, 0.5f, wall));
    frames.AddBox(NiPoint3(front, 0.0f, 0.4f), NiPoint3(0.6f, 2.0f * side, 0.8f));
    band.AddBox(NiPoint3(front, 0.0f, wall - 0.5f), NiPoint3(0.9f, 2.0f * side, 1.0f));
    AddRoomPart(root, floor, "HallFloor", kWhite, kConcreteFileName);
    AddRoomPart(root, glass, "HallGlazing", kWhite, kGlassFileName);
    AddRoomPart(root, frames, "HallFrames", kFrameGrey);
    AddRoomPart(root, band, "HallBand", kHallBandBlue);
    AddRoomPart(root, doors, "HallDoors", kScreenDark);
}

// Queue lanes before both desks' spots (towards the entrance), the lounge's seat rows facing
// the windows, the gate counters, the passage into the lounge, the information point, the
// snack bar, the shop, the bins, signs and the departures board.
void AddFittings(NiNode* root)
{
    PartMesh posts, belts, seats, counters, screens, bins, signs, snack, shop, marks;
    for (const float deskY : {-kHallDeskY, kHallDeskY})
        for (const float x : {-2.0f, 4.0f})
            for (const float lane : {-6.0f, -12.0f})
            {
                StandRoomBox(posts, x, deskY + lane, kHallFloorTop, 0.5f, 0.5f, 3.2f);
                if (x < 4.0f)
                    belts.AddBox(NiPoint3(x + 3.0f, deskY + lane, 2.9f), NiPoint3(6.0f, 0.2f, 0.5f));
            }
    // Two seat rows a side, their backs towards the hall.
    for (const float sign : {-1.0f, 1.0f})
    {
        for (const float x : {34.0f, 43.0f})
        {
            const float mid = sign * 42.0f;
            StandRoomBox(seats, x, mid, kHallFloorTop, 3.0f, 24.0f, 2.2f);
            StandRoomBox(seats, x - 1.3f, mid, kHallFloorTop, 0.6f, 24.0f, 4.5f);
        }
        // The gate's counter and its number board on a post.
        StandRoomBox(counters, 53.0f, sign * (kHallGateY - 5.0f), kHallFloorTop, 3.0f, 5.0f, 4.0f);
        StandRoomBox(posts, 53.0f, sign * (kHallGateY - 8.0f), kHallFloorTop, 0.4f, 0.4f, 8.0f);
        StandRoomBox(signs, 53.0f, sign * (kHallGateY - 8.0f), 8.0f, 0.6f, 4.0f, 2.0f);
    }
    // The passage into the lounge: a frame about its door with the board over it.
    for (const float y : {-kHallPassageHalf, kHallPassageHalf})
        StandRoomBox(posts, kHallPassageX, y, kHallFloorTop, 1.0f, 1.0f, 9.0f);
    StandRoomBox(posts, kHallPassageX, 0.0f, 9.0f, 1.0f, 2.0f * kHallPassageHalf + 1.0f, 1.0f);
    StandRoomBox(signs, kHallPassageX - 0.2f, 0.0f, 10.0f, 0.6f, 10.0f, 2.0f);
    StandRoomBox(marks, kHallPassageX - 0.6f, 0.0f, 10.6f, 0.2f, 6.0f, 0.6f);
    // The information point: a low counter under a board with its "i".
    counters.AddPrism({NiPoint3(kHallInfoPoint[0] - 3.0f, kHallInfoPoint[1] - 3.0f, kHallFloorTop),
                       NiPoint3(kHallInfoPoint[0] + 3.0f, kHallInfoPoint[1] - 3.0f, kHallFloorTop),
                       NiPoint3(kHallInfoPoint[0] + 3.0f, kHallInfoPoint[1] + 3.0f, kHallFloorTop),
                       NiPoint3(kHallInfoPoint[0] - 3.0f, kHallInfoPoint[1] + 3.0f, kHallFloorTop)},
                      NiPoint3(0.0f, 0.0f, 4.0f));
    StandRoomBox(posts, kHallInfoPoint[0] + 2.0f, kHallInfoPoint[1], kHallFloorTop, 0.5f, 0.5f, 9.0f);
    StandRoomBox(signs, kHallInfoPoint[0] + 2.0f, kHallInfoPoint[1], 8.0f, 0.6f, 4.0f, 4.0f);
    StandRoomBox(marks, kHallInfoPoint[0] + 1.6f, kHallInfoPoint[1], 9.0f, 0.2f, 0.7f, 1.6f);
    StandRoomBox(marks, kHallInfoPoint[0] + 1.6f, kHallInfoPoint[1], 11.0f, 0.2f, 0.7f, 0.6f);
    // The snack bar against the left wall: its counter, the shelf behind and the awning.
    StandRoomBox(snack, -10.0f, kHallSide - 8.0f, kHallFloorTop, 20.0f, 3.0f, 4.5f);
    StandRoomBox(counters, -10.0f, kHallSide - 2.0f, kHallFloorTop, 20.0f, 2.0f, 6.0f);
    snack.AddBox(NiPoint3(-10.0f, kHallSide - 5.0f, 8.0f), NiPoint3(22.0f, 8.0f, 0.6f));
    // The shop against the right wall: shelves of goods behind its counter, its sign board.
    StandRoomBox(shop, -10.0f, -kHallSide + 8.0f, kHallFloorTop, 16.0f, 3.0f, 4.5f);
    shop.AddBox(NiPoint3(-10.0f, -kHallSide + 5.0f, 8.0f), NiPoint3(20.0f, 8.0f, 0.6f));
    for (const float z : {1.5f, 3.5f, 5.5f})
    {
        StandRoomBox(counters, -10.0f, -kHallSide + 2.0f, z - 0.2f, 18.0f, 2.0f, 0.2f);
        for (float x = -17.0f; x <= -3.0f; x += 2.5f)
            StandRoomBox(screens, x, -kHallSide + 2.0f, z, 1.2f, 1.2f, 1.2f);
    }
    for (const auto& at : kHallBins)
        bins.AddTube({{at[0], at[1], kHallFloorTop, 0.0f, 0.0f},
                      {at[0], at[1], kHallFloorTop, 1.2f, 1.2f},
                      {at[0], at[1], kHallFloorTop + 4.0f, 1.2f, 1.2f},
                      {at[0], at[1], kHallFloorTop + 4.0f, 0.0f, 0.0f}},
                     8);
    // The departures board on its post before the passage, facing the hall.
    StandRoomBox(posts, kHallPassageX - 6.0f, -14.0f, kHallFloorTop, 0.6f, 0.6f, 6.0f);
    StandRoomBox(screens, kHallPassageX - 6.0f, -14.0f, 6.0f, 0.8f, 9.0f, 5.0f);
    for (float z = 6.8f; z < 10.5f; z += 1.2f)
        StandRoomBox(marks, kHallPassageX - 6.5f, -14.0f, z, 0.2f, 7.0f, 0.35f);
    AddRoomPart(root, posts, "HallPosts", kFrameGrey);
    AddRoomPart(root, belts, "QueueBelts", kHallBandBlue);
    AddRoomPart(root, seats, "LoungeSeats", kSeatNavy);
    AddRoomPart(root, counters, "Counters", kCounterWhite);
    AddRoomPart(root, screens, "Screens", kScreenDark);
    AddRoomPart(root, bins, "Bins", kBinGrey);
    AddRoomPart(root, signs, "Signs", kHallBandBlue);
    AddRoomPart(root, snack, "SnackBar", kSnackTeal);
    AddRoomPart(root, shop, "Shop", kShopPurple);
    AddRoomPart(root, marks, "SignMarks", kWhite);
}

// Outside: a bridge from each gate to the front door of the airliner parked nose-in at its
// stand, and the stand's lead-in line and stop bar. The yellow keeps off the view's middle,
// above the passage, where the walking view's test looks for the morning sky.
void AddStands(NiNode* root)
{
    PartMesh bridges, doors, lines, bars;
    for (const float sign : {-1.0f, 1.0f})
    {
        const float standY = sign * kHallStandY;
        // The airliner faces the hall: its front door on the side towards the hall's middle.
        const float doorX = kHallStandX - 13.9f, doorY = standY - sign * 2.3f;
        const NiPoint3 start(kHallFront + 3.0f, sign * kHallGateY, 2.8f), end(doorX, doorY, 2.8f);
        NiPoint3 across(-(end.y - start.y), end.x - start.x, 0.0f);
        across = across * (1.3f / across.Length());
        bridges.AddPrism({start - across, end - across, end + across, start + across}, NiPoint3(0.0f, 0.0f, 2.6f));
        // The rotunda at the front, its pillar, and the bogie under the bridge's cab.
        StandRoomBox(bridges, kHallFront + 2.0f, sign * kHallGateY, 2.5f, 4.0f, 4.0f, 3.2f);
        StandRoomBox(bridges, kHallFront + 2.0f, sign * kHallGateY, 0.0f, 1.0f, 1.0f, 2.5f);
        StandRoomBox(bridges, end.x - 2.0f, end.y, 0.0f, 0.6f, 0.6f, 2.8f);
        StandRoomBox(bridges, end.x - 2.0f, end.y, 0.0f, 1.6f, 2.6f, 0.8f);
        GlassAlongY(doors, kHallFront - 0.3f, sign * kHallGateY - 2.0f, sign * kHallGateY + 2.0f, kHallFloorTop, 7.0f,
                    0.0f);
        Paint(lines, kHallFront + 2.0f, standY - 0.3f, kHallStandX + 30.0f, standY + 0.3f);
        const float noseX = kHallStandX - 20.0f;
        Paint(bars, noseX - 0.9f, standY - 3.0f, noseX - 0.3f, standY + 3.0f);
    }
    // The line behind which ground equipment waits, along the front.
    Paint(bars, kHallFront + 6.0f, -kHallSide, kHallFront + 6.4f, kHallSide);
    AddRoomPart(root, bridges, "Bridges", kBridgeGrey);
    AddRoomPart(root, doors, "GateDoors", kScreenDark);
    AddRoomPart(root, lines, "LeadInLines", kLeadInYellow);
    AddRoomPart(root, bars, "StopBars", kWhite);
}

std::vector<std::uint8_t> TgaHeader(std::uint8_t width, std::uint8_t height)
{
    return {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, width, 0, height, 0, 24, 0x20};
}

// The meeting room's shell and table: a parquet floor with a rug under the table, the back
// wall with its window behind the manager, the side walls, and the table between the airlines'
// seats from just past the entrance to the manager's place at its head.
constexpr float kParquet[3] = {0.58f, 0.4f, 0.24f};
constexpr float kRugRed[3] = {0.45f, 0.12f, 0.14f};
constexpr float kRoomWall[3] = {0.86f, 0.82f, 0.72f};
constexpr float kTableWood[3] = {0.34f, 0.2f, 0.11f};
constexpr float kChairCloth[3] = {0.14f, 0.2f, 0.42f};

void AddMeetingShell(NiNode* root)
{
    const float back = kMeetingBackWall, front = kMeetingFront, side = kMeetingSide, wall = kMeetingWallHeight;
    PartMesh floor, rug, walls, glass, frames;
    floor.AddBox(NiPoint3(0.5f * (front + back), 0.0f, kMeetingFloorTop - 0.5f),
                 NiPoint3(back - front, 2.0f * side, 1.0f));
    rug.AddBox(NiPoint3(0.5f * (kMeetingTable[0] + kMeetingTable[1]), 0.0f, kMeetingFloorTop + 0.05f),
               NiPoint3(kMeetingTable[1] - kMeetingTable[0] + 16.0f, 2.0f * kMeetingTable[2] + 22.0f, 0.1f));
    // The back wall below and above the window, the piers beside it, and the side walls.
    const float sill = 8.0f, head = 26.0f, half = 26.0f;
    walls.AddBox(NiPoint3(back + 0.5f, 0.0f, 0.5f * sill), NiPoint3(1.0f, 2.0f * side, sill));
    walls.AddBox(NiPoint3(back + 0.5f, 0.0f, 0.5f * (head + wall)), NiPoint3(1.0f, 2.0f * side, wall - head));
    for (const float sign : {-1.0f, 1.0f})
    {
        walls.AddBox(NiPoint3(back + 0.5f, sign * 0.5f * (half + side), 0.5f * (sill + head)),
                     NiPoint3(1.0f, side - half, head - sill));
        walls.AddBox(NiPoint3(0.5f * (front + back), sign * (side + 0.5f), 0.5f * wall),
                     NiPoint3(back - front, 1.0f, wall));
    }
    GlassAlongY(glass, back + 0.5f, -half, half, sill, head, 7.0f);
    for (float y = -half; y <= half + 0.01f; y += 2.0f * half / 4.0f)
        frames.AddBox(NiPoint3(back, y, 0.5f * (sill + head)), NiPoint3(0.6f, 0.8f, head - sill));
    frames.AddBox(NiPoint3(back, 0.0f, sill), NiPoint3(1.4f, 2.0f * half, 0.8f));
    AddRoomPart(root, floor, "MeetingFloor", kParquet);
    AddRoomPart(root, rug, "MeetingRug", kRugRed);
    AddRoomPart(root, walls, "MeetingWalls", kRoomWall);
    AddRoomPart(root, glass, "MeetingWindow", kWhite, kGlassFileName);
    AddRoomPart(root, frames, "MeetingFrames", kFrameGrey);
}

void AddMeetingTable(NiNode* root)
{
    const float x0 = kMeetingTable[0], x1 = kMeetingTable[1], half = kMeetingTable[2], top = kMeetingTable[3];
    PartMesh table;
    table.AddBox(NiPoint3(0.5f * (x0 + x1), 0.0f, top - 0.4f), NiPoint3(x1 - x0, 2.0f * half, 0.8f));
    for (const float x : {x0 + 1.0f, x1 - 1.0f})
        for (const float y : {-half + 1.0f, half - 1.0f})
            StandRoomBox(table, x, y, kMeetingFloorTop, 0.8f, 0.8f, top - 0.8f - kMeetingFloorTop);
    AddRoomPart(root, table, "MeetingTable", kTableWood);
}
} // namespace

NiRefPtr<NiNode> BuildMeetingRoom()
{
    NiRefPtr<NiNode> root = new NiNode;
    root->SetName("MeetingRoom");
    AddMeetingShell(root);
    AddMeetingTable(root);
    return root;
}

NiRefPtr<NiNode> BuildMeetingChair()
{
    // Its back towards -x, so that whoever sits faces the head of the table along +x.
    NiRefPtr<NiNode> root = new NiNode;
    root->SetName("MeetingChair");
    PartMesh frame, cloth;
    for (const float x : {-2.2f, 2.2f})
        for (const float y : {-2.2f, 2.2f})
            StandRoomBox(frame, x, y, 0.0f, 0.5f, 0.5f, kMeetingSeatTop - 1.0f);
    StandRoomBox(cloth, 0.0f, 0.0f, kMeetingSeatTop - 1.0f, 5.4f, 5.4f, 1.0f);
    StandRoomBox(cloth, -2.5f, 0.0f, kMeetingSeatTop, 0.8f, 5.4f, kMeetingChairTop - kMeetingSeatTop);
    AddRoomPart(root, frame, "ChairFrame", kFrameGrey);
    AddRoomPart(root, cloth, "ChairCloth", kChairCloth);
    return root;
}

NiRefPtr<NiNode> BuildPublicHall()
{
    NiRefPtr<NiNode> root = new NiNode;
    root->SetName("PublicHall");
    AddShell(root);
    AddFittings(root);
    AddStands(root);
    return root;
}

std::vector<std::uint8_t> MakeConcreteTga()
{
    // Square slabs of a pale grey with a darker joint along two edges and a faint grain.
    constexpr std::uint8_t kEdge = 16;
    std::vector<std::uint8_t> file = TgaHeader(kEdge, kEdge);
    for (int row = 0; row < kEdge; ++row)
        for (int column = 0; column < kEdge; ++column)
        {
            const bool joint = row == 0 || column == 0;
            const int grain = ((row * 7 + column * 13) % 5) * 2;
            const auto grey = static_cast<std::uint8_t>(joint ? kConcreteGrey - 30 : kConcreteGrey - grain);
            file.insert(file.end(), {static_cast<std::uint8_t>(grey + 4), grey, grey});
        }
    return file;
}

std::vector<std::uint8_t> MakeGlassTga()
{
    // A pane of blue-green glass in its frame, a lighter streak of the sky across it.
    constexpr std::uint8_t kEdge = 16;
    std::vector<std::uint8_t> file = TgaHeader(kEdge, kEdge);
    for (int row = 0; row < kEdge; ++row)
        for (int column = 0; column < kEdge; ++column)
        {
            const bool frame = column == 0 || column == kEdge - 1 || row == 0;
            const bool streak = std::abs(row - column) <= 1;
            std::uint8_t r = kGlassColour[0], g = kGlassColour[1], b = kGlassColour[2];
            if (frame)
                r = g = b = 80;
            else if (streak)
                r += 40, g += 40, b += 30;
            file.insert(file.end(), {b, g, r});
        }
    return file;
}

std::vector<std::uint8_t> MakeTaxiwayTga()
{
    // The tarmac's grey with the yellow centre line along the strip (rows 7 and 8 across it),
    // pale enough in blue that no picture takes it for the way posts' amber.
    constexpr std::uint8_t kEdge = 16;
    std::vector<std::uint8_t> file = TgaHeader(kEdge, kEdge);
    for (int row = 0; row < kEdge; ++row)
        for (int column = 0; column < kEdge; ++column)
        {
            if (row == 7 || row == 8)
                file.insert(file.end(), {75, 200, 230});
            else
                file.insert(file.end(), 3, static_cast<std::uint8_t>(kTarmacGrey - 8));
        }
    return file;
}
} // namespace scenegen
