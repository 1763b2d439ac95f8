// The lounge as one piece of scenery about the location's own benches, bin, information point,
// ticket check, entrances and doors: the carpet, the side walls with the doorways back to the
// hall and out to the gate, the airside wall glazed floor to beam onto an apron, seat rows
// facing the windows, armchairs, the buffet, the departures board and plants. It stands where
// nobody walks, and parts are merged by look, a draw each.
#include <cstdint>
#include <vector>

#include "engine/main/NiColor.h"
#include "engine/main/NiMaterialProperty.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiSourceTexture.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiZBufferProperty.h"
#include "tools/scenegen/PartMesh.h"
#include "tools/scenegen/SceneBuilders.h"

namespace scenegen
{
NiTriShape* AddRoomPart(NiNode* root, const PartMesh& mesh, const char* name, const float (&colour)[3],
                        const char* texture)
{
    NiTriShape* part = mesh.MakeShape(name);
    part->AddProperty(MatteMaterial(NiColor(1.0f, 1.0f, 1.0f)));
    auto* zbuffer = new NiZBufferProperty;
    zbuffer->SetZBufferTest(true);
    zbuffer->SetZBufferWrite(true);
    part->AddProperty(zbuffer);
    auto* texturing = new NiTexturingProperty;
    texturing->SetBaseMap(
        NiSourceTexture::Create(texture ? texture : SolidPaintFor(NiColor(colour[0], colour[1], colour[2]))));
    part->AddProperty(texturing);
    root->AttachChild(part);
    return part;
}

void StandRoomBox(PartMesh& mesh, float x, float y, float z, float ex, float ey, float ez)
{
    mesh.AddBox(NiPoint3(x, y, z + 0.5f * ez), NiPoint3(ex, ey, ez));
}

void AddRoomPlant(PartMesh& pot, PartMesh& leaves, float x, float y, float floor, float height)
{
    pot.AddTube({{x, y, floor, 0.0f, 0.0f},
                 {x, y, floor, 1.6f, 1.6f},
                 {x, y, floor + 3.0f, 2.0f, 2.0f},
                 {x, y, floor + 3.0f, 0.0f, 0.0f}},
                8);
    // A bush of two crowns, the upper smaller, turned apart so that their facets show.
    const float crown = floor + 3.0f;
    leaves.AddTube({{x, y, crown, 0.0f, 0.0f},
                    {x, y, crown + 0.3f * height, 3.2f, 3.2f},
                    {x, y, crown + 0.6f * height, 2.0f, 2.0f},
                    {x, y, crown + 0.6f * height, 0.0f, 0.0f}},
                   6);
    leaves.AddTube({{x, y, crown + 0.45f * height, 0.0f, 0.0f},
                    {x, y, crown + 0.7f * height, 2.4f, 2.4f},
                    {x, y, crown + height, 0.0f, 0.0f}},
                   6, 0.5f);
}

namespace
{
constexpr float kLoungeWallCream[3] = {0.82f, 0.79f, 0.72f};
constexpr float kLoungeFrameGrey[3] = {0.28f, 0.3f, 0.34f};
constexpr float kLoungeWhite[3] = {1.0f, 1.0f, 1.0f};
constexpr float kLoungeSignBlue[3] = {0.1f, 0.3f, 0.7f};
constexpr float kLoungeDoorDark[3] = {0.06f, 0.07f, 0.1f};
constexpr float kLoungeSteel[3] = {0.55f, 0.57f, 0.6f};
constexpr float kLoungeWood[3] = {0.42f, 0.26f, 0.14f};
constexpr float kLoungePot[3] = {0.62f, 0.34f, 0.2f};
constexpr float kLoungeLeaves[3] = {0.16f, 0.48f, 0.2f};
constexpr float kLoungeBottles[3] = {0.85f, 0.6f, 0.15f};
constexpr float kLoungeLeadIn[3] = {0.95f, 0.8f, 0.3f};
constexpr float kLoungeBridgeGrey[3] = {0.84f, 0.85f, 0.88f};

// The floor, the apron outside, the side walls with their doorways and the airside wall: a sill,
// posts every kLoungePane with clear glass between them (the apron shows through) and the beam.
void AddLoungeShell(NiNode* root)
{
    const float left = kLoungeLeftWall, right = kLoungeRightWall, front = kLoungeFront, glass = kLoungeWindowWall;
    const float top = kLoungeWallHeight, door = kLoungeDoorHalf;
    PartMesh floor, apron, walls, frames, doors, marks, lines, bridge;
    floor.AddBox(NiPoint3(0.5f * (left + right), 0.5f * (front + glass), kLoungeFloorTop - 0.5f),
                 NiPoint3(right - left, glass - front, 1.0f), kLoungeTile, kLoungeTile);
    apron.AddFace({NiPoint3(kLoungeApron[0], glass, kLoungeFloorTop), NiPoint3(kLoungeApron[2], glass, kLoungeFloorTop),
                   NiPoint3(kLoungeApron[2], kLoungeApron[3], kLoungeFloorTop),
                   NiPoint3(kLoungeApron[0], kLoungeApron[3], kLoungeFloorTop)},
                  NiPoint3(0.0f, 0.5f * (glass + kLoungeApron[3]), -1.0f), 16.0f, 16.0f);
    // Each side wall: before and behind its doorway, and the lintel over it.
    for (const float x : {left, right})
    {
        const float behind = glass - door, before = door - front;
        walls.AddBox(NiPoint3(x, 0.5f * (glass + door), 0.5f * top), NiPoint3(1.0f, behind, top));
        walls.AddBox(NiPoint3(x, 0.5f * (front - door), 0.5f * top), NiPoint3(1.0f, before, top));
        walls.AddBox(NiPoint3(x, 0.0f, 0.5f * (kLoungeDoorHeight + top)),
                     NiPoint3(1.0f, 2.0f * door, top - kLoungeDoorHeight));
        for (const float y : {-door, door})
            frames.AddBox(NiPoint3(x, y, 0.5f * kLoungeDoorHeight), NiPoint3(1.6f, 0.8f, kLoungeDoorHeight));
        frames.AddBox(NiPoint3(x, 0.0f, kLoungeDoorHeight), NiPoint3(1.6f, 2.0f * door + 0.8f, 0.8f));
    }
    // The way to the gate is shut by its glass doors; the way back to the hall stands open.
    doors.AddBox(NiPoint3(right + 0.2f, 0.0f, 0.5f * kLoungeDoorHeight), NiPoint3(0.3f, 2.0f * door, kLoungeDoorHeight));
    // The airside wall: its sill, posts and beam.
    frames.AddBox(NiPoint3(0.5f * (left + right), glass, 0.5f * kLoungeSill), NiPoint3(right - left, 1.0f, kLoungeSill));
    for (float x = left; x <= right + 0.01f; x += kLoungePane)
        frames.AddBox(NiPoint3(x, glass, 0.5f * top), NiPoint3(0.7f, 0.7f, top));
    walls.AddBox(NiPoint3(0.5f * (left + right), glass, 0.5f * (kLoungeBeam + top)),
                 NiPoint3(right - left, 1.0f, top - kLoungeBeam));
    // Outside: the stand's lead-in line to the parked airliner and its stop bar under the nose,
    // the taxi line and the service road's white edge nearer the glass.
    const auto paint = [&](PartMesh& mesh, float x0, float y0, float x1, float y1) {
        const float z = kLoungeFloorTop + 0.08f;
        mesh.AddFace({NiPoint3(x0, y0, z), NiPoint3(x1, y0, z), NiPoint3(x1, y1, z), NiPoint3(x0, y1, z)},
                     NiPoint3(0.5f * (x0 + x1), 0.5f * (y0 + y1), z - 1.0f));
    };
    paint(marks, kLoungeApron[0], kLoungeStandY - 0.3f, kLoungeApron[2], kLoungeStandY + 0.3f);
    paint(marks, kLoungeApron[0], 51.7f, kLoungeApron[2], 52.3f);
    paint(lines, kLoungeStandNose - 1.2f, kLoungeStandY - 4.0f, kLoungeStandNose - 0.6f, kLoungeStandY + 4.0f);
    for (float x = kLoungeApron[0]; x < kLoungeApron[2]; x += 8.0f)
        paint(lines, x, 45.8f, x + 4.0f, 46.2f);
    // The bridge from its rotunda outside the glass to the airliner's front door (the door on
    // its side towards the lounge, 6 behind the nose), on a pillar and a bogie.
    const NiPoint3 start(kLoungeRotunda[0], kLoungeRotunda[1], 2.8f), end(kLoungeStandNose + 6.1f, kLoungeStandY - 2.3f, 2.8f);
    NiPoint3 across(-(end.y - start.y), end.x - start.x, 0.0f);
    across = across * (1.3f / across.Length());
    bridge.AddPrism({start - across, end - across, end + across, start + across}, NiPoint3(0.0f, 0.0f, 2.6f));
    StandRoomBox(bridge, start.x, start.y, 2.5f, 4.0f, 4.0f, 3.2f);
    StandRoomBox(bridge, start.x, start.y, 0.0f, 1.0f, 1.0f, 2.5f);
    StandRoomBox(bridge, end.x + 2.0f, end.y - 1.0f, 0.0f, 0.6f, 0.6f, 2.8f);
    StandRoomBox(bridge, end.x + 2.0f, end.y - 1.0f, 0.0f, 1.6f, 2.6f, 0.8f);
    AddRoomPart(root, floor, "LoungeFloor", kLoungeWhite, kCarpetFileName);
    AddRoomPart(root, apron, "LoungeApron", kLoungeWhite, kTarmacFileName);
    AddRoomPart(root, walls, "LoungeWalls", kLoungeWallCream);
    AddRoomPart(root, frames, "LoungeFrames", kLoungeFrameGrey);
    AddRoomPart(root, doors, "LoungeGateDoor", kLoungeDoorDark);
    AddRoomPart(root, marks, "LoungeApronMarks", kLoungeLeadIn);
    AddRoomPart(root, lines, "LoungeApronLines", kLoungeWhite);
    AddRoomPart(root, bridge, "LoungeBridge", kLoungeBridgeGrey);
}

// A row of seats along x from x0 to x1 at y, facing +y (the windows) or -y, with armrests.
void SeatRow(PartMesh& cloth, PartMesh& steel, float x0, float x1, float y, float facing)
{
    const float seat = kLoungeSeatTop;
    StandRoomBox(steel, 0.5f * (x0 + x1), y, kLoungeFloorTop, x1 - x0, 2.0f, seat - 1.0f - kLoungeFloorTop);
    StandRoomBox(cloth, 0.5f * (x0 + x1), y, seat - 1.0f, x1 - x0, 3.6f, 1.0f);
    StandRoomBox(cloth, 0.5f * (x0 + x1), y - facing * 1.6f, seat, x1 - x0, 0.8f, 4.6f);
    for (float x = x0; x <= x1 + 0.01f; x += 4.0f)
        StandRoomBox(steel, x, y, seat, 0.4f, 3.4f, 1.6f);
}

// An armchair at (x, y) facing +y or -y: a deep seat between broad arms under a high back.
void Armchair(PartMesh& cloth, float x, float y, float facing)
{
    StandRoomBox(cloth, x, y, kLoungeFloorTop, 5.0f, 5.0f, kLoungeSeatTop);
    StandRoomBox(cloth, x, y - facing * 2.1f, kLoungeFloorTop, 5.0f, 1.2f, kLoungeSeatTop + 4.8f);
    for (const float side : {-2.1f, 2.1f})
        StandRoomBox(cloth, x + side, y, kLoungeFloorTop, 1.2f, 5.0f, kLoungeSeatTop + 1.6f);
}

// Seat rows along the windows, armchairs about low tables in the far right corner and near the
// hall's doorway, the buffet along the left wall with its shelf of bottles, the departures
// board under the beam and the plants in the corners.
void AddLoungeFittings(NiNode* root)
{
    PartMesh cloth, armchairs, steel, wood, counter, bottles, screens, lines, signs, pots, leaves;
    for (const auto& row : kLoungeSeatRows)
        SeatRow(cloth, steel, row[0], row[1], kLoungeSeatRowY, 1.0f);
    for (const auto& chair : kLoungeArmchairs)
        Armchair(armchairs, chair[0], chair[1], chair[2]);
    for (const auto& table : kLoungeTables)
    {
        StandRoomBox(wood, table[0], table[1], kLoungeSeatTop - 1.0f, 6.0f, 4.0f, 0.6f);
        StandRoomBox(steel, table[0], table[1], kLoungeFloorTop, 0.8f, 0.8f, kLoungeSeatTop - 1.0f);
    }
    // The buffet: its counter, the wall shelf behind with bottles, the coffee machines.
    const float bx = kLoungeBuffet[0], y0 = kLoungeBuffet[1], y1 = kLoungeBuffet[2];
    StandRoomBox(counter, bx, 0.5f * (y0 + y1), kLoungeFloorTop, 4.0f, y1 - y0, kLoungeCounterTop - 0.6f);
    StandRoomBox(wood, bx, 0.5f * (y0 + y1), kLoungeCounterTop - 0.6f, 4.6f, y1 - y0 + 0.6f, 0.6f);
    StandRoomBox(wood, kLoungeLeftWall + 1.5f, 0.5f * (y0 + y1), 8.0f, 2.0f, y1 - y0, 0.5f);
    StandRoomBox(wood, kLoungeLeftWall + 1.5f, 0.5f * (y0 + y1), 12.0f, 2.0f, y1 - y0, 0.5f);
    for (float y = y0 + 1.0f; y < y1 - 0.5f; y += 2.0f)
        for (const float z : {8.5f, 12.5f})
            StandRoomBox(bottles, kLoungeLeftWall + 1.5f, y, z, 0.8f, 0.8f, 2.2f);
    for (const float y : {y0 + 3.0f, y1 - 3.0f})
        StandRoomBox(steel, bx, y, kLoungeCounterTop, 2.0f, 2.0f, 2.6f);
    // The departures board hangs from the beam over the middle, facing the room: its dark face,
    // the blue header and the white lines of the flights.
    const float bw = kLoungeBoard[1] - kLoungeBoard[0], bmid = 0.5f * (kLoungeBoard[0] + kLoungeBoard[1]);
    const float by = kLoungeWindowWall - 1.5f, bz = kLoungeBoard[2];
    StandRoomBox(screens, bmid, by, bz, bw, 0.6f, kLoungeBoard[3] - bz);
    for (const float x : {kLoungeBoard[0] + 1.0f, kLoungeBoard[1] - 1.0f})
        StandRoomBox(steel, x, by, kLoungeBoard[3], 0.3f, 0.3f, kLoungeBeam - kLoungeBoard[3]);
    StandRoomBox(signs, bmid, by - 0.4f, kLoungeBoard[3] - 1.4f, bw - 1.0f, 0.2f, 1.0f);
    for (float z = bz + 0.8f; z < kLoungeBoard[3] - 1.8f; z += 1.1f)
        StandRoomBox(lines, bmid - 0.2f * bw, by - 0.4f, z, 0.5f * bw, 0.2f, 0.4f);
    for (float z = bz + 0.8f; z < kLoungeBoard[3] - 1.8f; z += 1.1f)
        StandRoomBox(lines, bmid + 0.35f * bw, by - 0.4f, z, 0.15f * bw, 0.2f, 0.4f);
    // The boards over both doorways, facing into the room.
    for (const float x : {kLoungeLeftWall + 0.7f, kLoungeRightWall - 0.7f})
        StandRoomBox(signs, x, 0.0f, kLoungeDoorHeight + 1.0f, 0.4f, 2.0f * kLoungeDoorHalf, 2.4f);
    for (const float x : {kLoungeLeftWall + 1.0f, kLoungeRightWall - 1.0f})
        StandRoomBox(lines, x, 0.0f, kLoungeDoorHeight + 1.7f, 0.2f, kLoungeDoorHalf, 1.0f);
    for (const auto& plant : kLoungePlants)
        AddRoomPlant(pots, leaves, plant[0], plant[1], kLoungeFloorTop, 9.0f);
    AddRoomPart(root, cloth, "LoungeSeats", kLoungeSeatTeal);
    AddRoomPart(root, armchairs, "LoungeArmchairs", kLoungeArmchairRed);
    AddRoomPart(root, steel, "LoungeSteel", kLoungeSteel);
    AddRoomPart(root, wood, "LoungeWood", kLoungeWood);
    AddRoomPart(root, counter, "LoungeBuffet", kLoungeCounterWhite);
    AddRoomPart(root, bottles, "LoungeBottles", kLoungeBottles);
    AddRoomPart(root, screens, "LoungeBoard", kLoungeDoorDark);
    AddRoomPart(root, lines, "LoungeBoardLines", kLoungeWhite);
    AddRoomPart(root, signs, "LoungeSigns", kLoungeSignBlue);
    AddRoomPart(root, pots, "LoungePots", kLoungePot);
    AddRoomPart(root, leaves, "LoungePlants", kLoungeLeaves);
}

std::vector<std::uint8_t> CarpetHeader(std::uint8_t edge)
{
    return {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, edge, 0, edge, 0, 24, 0x20};
}
} // namespace

NiRefPtr<NiNode> BuildLounge()
{
    NiRefPtr<NiNode> root = new NiNode;
    root->SetName("Lounge");
    AddLoungeShell(root);
    AddLoungeFittings(root);
    return root;
}

std::vector<std::uint8_t> MakeCarpetTga()
{
    // A blue-grey weave: rows and columns of a slightly lighter thread over the ground colour,
    // a darker stitch where they cross every fourth pixel.
    constexpr std::uint8_t kEdge = 16;
    std::vector<std::uint8_t> file = CarpetHeader(kEdge);
    for (int row = 0; row < kEdge; ++row)
        for (int column = 0; column < kEdge; ++column)
        {
            int shift = ((row + column) % 2 == 0) ? 6 : 0;
            if (row % 4 == 0 && column % 4 == 0)
                shift = -10;
            const auto channel = [shift](std::uint8_t base) { return static_cast<std::uint8_t>(base + shift); };
            file.insert(file.end(), {channel(kCarpetColour[2]), channel(kCarpetColour[1]), channel(kCarpetColour[0])});
        }
    return file;
}
} // namespace scenegen
