// The avatar creation's studio as one piece of scenery: a floor and a seamless backdrop round the
// spot where the avatar stands, a round mark on it, two softbox lamps on stands and a lighting
// truss overhead. The avatar is the location's own object; this only dresses the room around it.
// Parts are merged by look, a draw each, all opaque.
#include <cmath>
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
// A level circle of the given corners about (x, y) at height z.
std::vector<NiPoint3> Circle(float x, float y, float z, float radius, int corners)
{
    std::vector<NiPoint3> outline;
    for (int i = 0; i < corners; ++i)
    {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(corners);
        outline.emplace_back(x + radius * std::cos(a), y + radius * std::sin(a), z);
    }
    return outline;
}

constexpr float kStandBlack[3] = {0.08f, 0.08f, 0.09f};
constexpr float kTrussGrey[3] = {0.45f, 0.46f, 0.5f};
constexpr float kTapeYellow[3] = {0.9f, 0.75f, 0.2f};

// The floor, the cove that bends it up into the backdrop, the backdrop and the side walls.
void AddStudioShell(NiNode* root)
{
    const float front = kStudioFront, back = kStudioBack, left = kStudioLeft, right = kStudioRight;
    const float cove = kStudioCove, height = kStudioHeight;
    PartMesh floor, backdrop, walls;
    floor.AddBox(NiPoint3(0.5f * (front + back - cove), 0.5f * (left + right), kStudioFloorTop - 0.5f),
                 NiPoint3(back - cove - front, left - right, 1.0f));
    // A quarter circle from the floor's far edge up to the backdrop, in four facets whose
    // normals face the room (the corner behind them is their inside).
    constexpr int kFacets = 4;
    for (int i = 0; i < kFacets; ++i)
    {
        const float a0 = 1.5707964f * static_cast<float>(i) / kFacets;
        const float a1 = 1.5707964f * static_cast<float>(i + 1) / kFacets;
        const float x0 = back - cove + cove * std::sin(a0), z0 = kStudioFloorTop + cove - cove * std::cos(a0);
        const float x1 = back - cove + cove * std::sin(a1), z1 = kStudioFloorTop + cove - cove * std::cos(a1);
        backdrop.AddFace({NiPoint3(x0, right, z0), NiPoint3(x0, left, z0), NiPoint3(x1, left, z1),
                          NiPoint3(x1, right, z1)},
                         NiPoint3(back + 1.0f, 0.0f, -1.0f));
    }
    backdrop.AddBox(NiPoint3(back + 0.5f, 0.5f * (left + right), 0.5f * (kStudioFloorTop + cove + height)),
                    NiPoint3(1.0f, left - right, height - cove - kStudioFloorTop));
    for (const float y : {left + 0.5f, right - 0.5f})
        walls.AddBox(NiPoint3(0.5f * (front + back + 1.0f), y, 0.5f * height),
                     NiPoint3(back + 1.0f - front, 1.0f, height));
    AddRoomPart(root, floor, "StudioFloor", kStudioFloorGrey);
    AddRoomPart(root, backdrop, "StudioBackdrop", kStudioBackdropBlue);
    AddRoomPart(root, walls, "StudioWalls", kStudioWallGrey);
}

// The round mark the avatar stands on, a hair over the floor, with its yellow rim of tape.
void AddStudioMark(NiNode* root)
{
    constexpr int kSides = 16;
    const float r = kStudioMarkRadius;
    PartMesh mark, tape;
    mark.AddPrism(Circle(0.0f, 0.0f, kStudioFloorTop, r, kSides), NiPoint3(0.0f, 0.0f, kStudioMarkTop - kStudioFloorTop));
    // The rim: a flat ring of quads just over the mark's top.
    const float step = 6.2831853f / kSides, inner = r - 0.5f, z = kStudioMarkTop + 0.01f;
    for (int side = 0; side < kSides; ++side)
    {
        const float a0 = step * static_cast<float>(side), a1 = a0 + step;
        tape.AddFace({NiPoint3(inner * std::cos(a0), inner * std::sin(a0), z), NiPoint3(r * std::cos(a0), r * std::sin(a0), z),
                      NiPoint3(r * std::cos(a1), r * std::sin(a1), z), NiPoint3(inner * std::cos(a1), inner * std::sin(a1), z)},
                     NiPoint3(0.0f, 0.0f, z - 1.0f));
    }
    AddRoomPart(root, mark, "StudioMark", kStudioMarkNavy);
    AddRoomPart(root, tape, "StudioTape", kTapeYellow);
}

// A softbox on its stand at (x, y), turned towards the mark: a black body behind a glowing
// face of kStudioLampWhite, its middle kStudioLampHeight up.
void AddSoftbox(PartMesh& stands, PartMesh& faces, float x, float y)
{
    const float length = std::sqrt(x * x + y * y);
    const NiPoint3 towards(-x / length, -y / length, 0.0f);
    const NiPoint3 across(-towards.y, towards.x, 0.0f), up(0.0f, 0.0f, 1.0f);
    const NiPoint3 centre(x, y, kStudioLampHeight);
    const float half = 0.5f * kStudioLampSize;
    const auto outline = [&](const NiPoint3& middle) {
        return std::vector<NiPoint3>{middle - across * half - up * half, middle + across * half - up * half,
                                     middle + across * half + up * half, middle - across * half + up * half};
    };
    stands.AddPrism(outline(centre - towards * 0.1f), towards * -2.0f);
    faces.AddFace(outline(centre), centre - towards);
    // The pole down to a low base, and the bracket the box hangs on.
    stands.AddBox(NiPoint3(x, y, 0.5f * (kStudioLampHeight - half)), NiPoint3(0.3f, 0.3f, kStudioLampHeight - half));
    stands.AddBox(NiPoint3(x, y, kStudioFloorTop + 0.15f), NiPoint3(3.0f, 3.0f, 0.3f));
}

// The key lamp to the mark's left and the fill to its right, and the truss over it with three spots
// whose lenses look down.
void AddStudioLights(NiNode* root)
{
    PartMesh stands, faces, truss, lenses;
    for (const auto& at : kStudioLamps)
        AddSoftbox(stands, faces, at[0], at[1]);
    const float trussX = kStudioTruss[0], trussZ = kStudioTruss[1];
    truss.AddBox(NiPoint3(trussX, 0.5f * (kStudioLeft + kStudioRight), trussZ),
                 NiPoint3(1.0f, kStudioLeft - kStudioRight, 1.0f));
    for (const float y : {-20.0f, 0.0f, 20.0f})
    {
        truss.AddBox(NiPoint3(trussX, y, trussZ - 1.5f), NiPoint3(0.4f, 0.4f, 2.0f));
        const float lensZ = trussZ - 5.0f;
        stands.AddPrism(Circle(trussX - 0.5f, y, lensZ, 1.2f, 8), NiPoint3(0.0f, 0.0f, 2.5f));
        lenses.AddFace(Circle(trussX - 0.5f, y, lensZ - 0.05f, 1.0f, 8), NiPoint3(trussX - 0.5f, y, lensZ + 1.0f));
    }
    AddRoomPart(root, stands, "StudioStands", kStandBlack);
    AddRoomPart(root, faces, "StudioSoftboxes", kStudioLampWhite);
    AddRoomPart(root, truss, "StudioTruss", kTrussGrey);
    AddRoomPart(root, lenses, "StudioLenses", kStudioLampWhite);
}
} // namespace

NiRefPtr<NiNode> BuildStudio()
{
    NiRefPtr<NiNode> root = new NiNode;
    root->SetName("Studio");
    AddStudioShell(root);
    AddStudioMark(root);
    AddStudioLights(root);
    return root;
}
} // namespace scenegen
