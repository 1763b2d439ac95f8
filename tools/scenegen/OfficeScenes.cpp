// The office as one piece of scenery about the boss's place behind the desk, and the boss's
// desk, the location's own object: the floor with a rug, the walls with the window behind the
// boss, the chair, a bookshelf, a filing cabinet, a floor lamp and a plant. Parts are merged by
// look, a draw each, and nothing stands between the camera and the desk.
#include "engine/main/NiNode.h"
#include "tools/scenegen/PartMesh.h"
#include "tools/scenegen/SceneBuilders.h"

namespace scenegen
{
namespace
{
constexpr float kOfficeOak[3] = {0.6f, 0.44f, 0.28f};
constexpr float kOfficeRugTeal[3] = {0.16f, 0.3f, 0.34f};
constexpr float kOfficeFrameGrey[3] = {0.3f, 0.32f, 0.36f};
constexpr float kOfficeWhite[3] = {1.0f, 1.0f, 1.0f};
constexpr float kOfficeLeather[3] = {0.1f, 0.1f, 0.12f};
constexpr float kOfficeSteel[3] = {0.5f, 0.52f, 0.56f};
constexpr float kOfficeBooksRed[3] = {0.6f, 0.16f, 0.12f};
constexpr float kOfficeBooksBlue[3] = {0.14f, 0.24f, 0.55f};
constexpr float kOfficeLampCream[3] = {0.98f, 0.9f, 0.62f};
constexpr float kOfficePot[3] = {0.62f, 0.34f, 0.2f};
constexpr float kOfficeLeaves[3] = {0.16f, 0.48f, 0.2f};
constexpr float kDeskBodyWood[3] = {0.45f, 0.27f, 0.13f};
constexpr float kDeskBrass[3] = {0.8f, 0.65f, 0.3f};
constexpr float kDeskLampGreen[3] = {0.1f, 0.45f, 0.25f};
constexpr float kDeskScreenDark[3] = {0.06f, 0.07f, 0.1f};
constexpr float kDeskPaper[3] = {0.95f, 0.95f, 0.92f};

// The floor and rug, the back wall about its window and the side walls.
void AddOfficeShell(NiNode* root)
{
    const float back = kOfficeBackWall, front = kOfficeFront, side = kOfficeSide, wall = kOfficeWallHeight;
    const float half = kOfficeWindow[0], sill = kOfficeWindow[1], head = kOfficeWindow[2];
    PartMesh floor, rug, walls, glass, frames;
    floor.AddBox(NiPoint3(0.5f * (front + back), 0.0f, kOfficeFloorTop - 0.5f), NiPoint3(back - front, 2.0f * side, 1.0f));
    rug.AddBox(NiPoint3(14.0f, 0.0f, kOfficeFloorTop + 0.05f), NiPoint3(40.0f, 36.0f, 0.1f));
    walls.AddBox(NiPoint3(back + 0.5f, 0.0f, 0.5f * sill), NiPoint3(1.0f, 2.0f * side, sill));
    walls.AddBox(NiPoint3(back + 0.5f, 0.0f, 0.5f * (head + wall)), NiPoint3(1.0f, 2.0f * side, wall - head));
    for (const float sign : {-1.0f, 1.0f})
    {
        walls.AddBox(NiPoint3(back + 0.5f, sign * 0.5f * (half + side), 0.5f * (sill + head)),
                     NiPoint3(1.0f, side - half, head - sill));
        walls.AddBox(NiPoint3(0.5f * (front + back), sign * (side + 0.5f), 0.5f * wall), NiPoint3(back - front, 1.0f, wall));
    }
    glass.AddFace({NiPoint3(back + 0.5f, -half, sill), NiPoint3(back + 0.5f, half, sill), NiPoint3(back + 0.5f, half, head),
                   NiPoint3(back + 0.5f, -half, head)},
                  NiPoint3(back + 2.0f, 0.0f, sill), 7.0f);
    for (float y = -half; y <= half + 0.01f; y += half / 2.0f)
        frames.AddBox(NiPoint3(back, y, 0.5f * (sill + head)), NiPoint3(0.6f, 0.8f, head - sill));
    frames.AddBox(NiPoint3(back, 0.0f, sill), NiPoint3(1.4f, 2.0f * half, 0.8f));
    frames.AddBox(NiPoint3(back, 0.0f, 0.5f * (sill + head)), NiPoint3(0.6f, 2.0f * half, 0.6f));
    AddRoomPart(root, floor, "OfficeFloor", kOfficeOak);
    AddRoomPart(root, rug, "OfficeRug", kOfficeRugTeal);
    AddRoomPart(root, walls, "OfficeWalls", kOfficeWallBlue);
    AddRoomPart(root, glass, "OfficeWindow", kOfficeWhite, kGlassFileName);
    AddRoomPart(root, frames, "OfficeFrames", kOfficeFrameGrey);
}

// The boss's chair behind the place, facing the desk; the bookshelf along the -y wall, the
// filing cabinet and the lamp on the +y side, the plant in the far corner.
void AddOfficeFittings(NiNode* root)
{
    PartMesh leather, steel, shelf, red, blue, shade, pots, leaves;
    const float chair = kOfficeBoss + 6.0f;
    StandRoomBox(leather, chair, 0.0f, 4.0f, 6.0f, 6.5f, 1.4f);
    StandRoomBox(leather, chair + 2.6f, 0.0f, 5.4f, 1.2f, 6.5f, 9.0f);
    StandRoomBox(steel, chair, 0.0f, kOfficeFloorTop, 0.8f, 0.8f, 3.9f);
    StandRoomBox(steel, chair, 0.0f, kOfficeFloorTop, 5.6f, 0.8f, 0.6f);
    StandRoomBox(steel, chair, 0.0f, kOfficeFloorTop, 0.8f, 5.6f, 0.6f);
    // The bookshelf: back, sides, five boards and rows of books in two bindings.
    const float y = -kOfficeSide + 1.6f, x0 = 0.0f, x1 = 32.0f, height = 26.0f;
    StandRoomBox(shelf, 0.5f * (x0 + x1), -kOfficeSide + 0.2f, kOfficeFloorTop, x1 - x0, 0.4f, height);
    for (const float x : {x0, x1})
        StandRoomBox(shelf, x, y, kOfficeFloorTop, 0.8f, 3.2f, height);
    int book = 0;
    for (float z = kOfficeFloorTop; z < height; z += 5.2f)
    {
        StandRoomBox(shelf, 0.5f * (x0 + x1), y, z, x1 - x0, 3.2f, 0.5f);
        if (z + 5.2f >= height)
            break;
        for (float x = x0 + 1.2f; x < x1 - 1.0f; x += 1.1f, ++book)
            if (book % 7 != 3)
                StandRoomBox(book % 3 == 0 ? blue : red, x, y, z + 0.5f, 0.9f, 2.6f, 3.2f + 0.4f * float(book % 4));
    }
    // The filing cabinet with its drawer handles, and the floor lamp beside the desk.
    StandRoomBox(steel, 34.0f, kOfficeSide - 3.0f, kOfficeFloorTop, 8.0f, 5.0f, 13.0f);
    for (float z = 3.0f; z < 13.0f; z += 3.2f)
        StandRoomBox(shelf, 34.0f, kOfficeSide - 5.6f, z, 2.0f, 0.3f, 0.5f);
    const float lamp[2] = {14.0f, 22.0f};
    StandRoomBox(steel, lamp[0], lamp[1], kOfficeFloorTop, 3.0f, 3.0f, 0.6f);
    StandRoomBox(steel, lamp[0], lamp[1], kOfficeFloorTop, 0.5f, 0.5f, 20.0f);
    shade.AddTube({{lamp[0], lamp[1], 19.0f, 3.0f, 3.0f}, {lamp[0], lamp[1], 23.0f, 2.0f, 2.0f}}, 8);
    AddRoomPlant(pots, leaves, 39.0f, -33.0f, kOfficeFloorTop, 12.0f);
    AddRoomPart(root, leather, "OfficeChair", kOfficeLeather);
    AddRoomPart(root, steel, "OfficeSteel", kOfficeSteel);
    AddRoomPart(root, shelf, "OfficeShelf", kOfficeShelfWood);
    AddRoomPart(root, red, "OfficeBooksRed", kOfficeBooksRed);
    AddRoomPart(root, blue, "OfficeBooksBlue", kOfficeBooksBlue);
    AddRoomPart(root, shade, "OfficeLamp", kOfficeLampCream);
    AddRoomPart(root, pots, "OfficePot", kOfficePot);
    AddRoomPart(root, leaves, "OfficePlant", kOfficeLeaves);
}
} // namespace

NiRefPtr<NiNode> BuildOffice()
{
    NiRefPtr<NiNode> root = new NiNode;
    root->SetName("Office");
    AddOfficeShell(root);
    AddOfficeFittings(root);
    return root;
}

NiRefPtr<NiNode> BuildOfficeDesk()
{
    NiRefPtr<NiNode> root = new NiNode;
    root->SetName("OfficeDesk");
    PartMesh top, body, brass, lamp, screen, paper;
    const float board = kOfficeDeskTop - 0.6f;
    StandRoomBox(top, 0.0f, 0.0f, board, 16.0f, 8.0f, 0.6f);
    // Two pedestals of drawers, the panel between them at the front, handles on the boss's side.
    for (const float x : {-5.5f, 5.5f})
    {
        StandRoomBox(body, x, 0.0f, 0.0f, 4.6f, 7.4f, board);
        for (float z = 1.2f; z < board; z += 2.0f)
            StandRoomBox(brass, x, 3.8f, z, 1.6f, 0.2f, 0.3f);
    }
    StandRoomBox(body, 0.0f, -3.2f, 2.0f, 6.4f, 0.4f, board - 2.0f);
    // The lamp's brass stem and green shade, the screen with its back to the visitor, the papers.
    StandRoomBox(brass, -5.5f, 1.5f, kOfficeDeskTop, 1.4f, 1.4f, 0.3f);
    StandRoomBox(brass, -5.5f, 1.5f, kOfficeDeskTop, 0.3f, 0.3f, 1.6f);
    StandRoomBox(lamp, -5.5f, 1.2f, kOfficeDeskTop + 1.6f, 3.0f, 1.4f, 0.8f);
    StandRoomBox(screen, 3.0f, 2.0f, kOfficeDeskTop, 1.6f, 1.2f, 0.4f);
    StandRoomBox(screen, 3.0f, 2.2f, kOfficeDeskTop + 0.4f, 4.6f, 0.4f, 2.2f);
    StandRoomBox(paper, -1.5f, -1.0f, kOfficeDeskTop, 3.0f, 2.2f, 0.1f);
    AddRoomPart(root, top, "DeskTop", kOfficeDeskWood);
    AddRoomPart(root, body, "DeskBody", kDeskBodyWood);
    AddRoomPart(root, brass, "DeskBrass", kDeskBrass);
    AddRoomPart(root, lamp, "DeskLamp", kDeskLampGreen);
    AddRoomPart(root, screen, "DeskScreen", kDeskScreenDark);
    AddRoomPart(root, paper, "DeskPapers", kDeskPaper);
    return root;
}
} // namespace scenegen
