// The airport sample location's models: the ground the airport stands on and an airliner.
#include "engine/main/NiColor.h"
#include "engine/main/NiMaterialProperty.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiSourceTexture.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiZBufferProperty.h"
#include "tools/scenegen/SceneBuilders.h"

namespace scenegen
{
namespace
{
// Without tarmac a part still gets a texturing property, without base map, so that texture
// layers (the airliner's dirt) have a place to go.
void AirportLook(NiTriShape* shape, const NiColor& colour, bool tarmac)
{
    shape->AddProperty(MatteMaterial(colour));
    auto* zbuffer = new NiZBufferProperty;
    zbuffer->SetZBufferTest(true);
    zbuffer->SetZBufferWrite(true);
    shape->AddProperty(zbuffer);
    auto* texturing = new NiTexturingProperty;
    if (tarmac)
        texturing->SetBaseMap(NiSourceTexture::Create(kTarmacFileName));
    shape->AddProperty(texturing);
}

// A box of the given edges placed with its centre at (x, y, z).
NiTriShape* AirportPart(NiNode* root, const char* name, const NiPoint3& edges, const NiPoint3& centre,
                        const NiColor& colour, bool tarmac)
{
    NiTriShape* part = MakeBox(name, edges.x, edges.y, edges.z, false);
    part->SetTranslate(centre);
    AirportLook(part, colour, tarmac);
    root->AttachChild(part);
    return part;
}
} // namespace

NiRefPtr<NiNode> BuildAirport()
{
    NiRefPtr<NiNode> root = new NiNode;
    root->SetName("Airport");
    const NiColor white(1.0f, 1.0f, 1.0f);
    // Slabs one unit thick whose tops lie at z = 0; the runway runs beside the apron.
    AirportPart(root, "Apron", NiPoint3(400.0f, 400.0f, 1.0f), NiPoint3(0.0f, 0.0f, -0.5f), white, true);
    AirportPart(root, "Runway", NiPoint3(1200.0f, 60.0f, 1.0f), NiPoint3(0.0f, 300.0f, -0.5f), white, true);
    return root;
}

namespace
{
NiRefPtr<NiNode> Airliner(const NiColor& tail, const NiColor& leftEngine)
{
    NiRefPtr<NiNode> root = new NiNode;
    root->SetName("Airliner");
    const NiColor white(1.0f, 1.0f, 1.0f);
    AirportPart(root, "Fuselage", NiPoint3(40.0f, 4.0f, 4.0f), NiPoint3(0.0f, 0.0f, 4.0f), white, false);
    AirportPart(root, "Wings", NiPoint3(6.0f, 34.0f, 0.6f), NiPoint3(2.0f, 0.0f, 3.0f), white, false);
    AirportPart(root, "Tail", NiPoint3(5.0f, 0.6f, 7.0f), NiPoint3(-17.0f, 0.0f, 9.5f), tail, false);
    // Under the wings, their bottoms on the fuselage's.
    AirportPart(root, "EngineLeft", kAirlinerEngineEdges, NiPoint3(3.0f, 8.0f, 2.0f + 0.5f * kAirlinerEngineEdges.z),
                leftEngine, false);
    AirportPart(root, "EngineRight", kAirlinerEngineEdges,
                NiPoint3(3.0f, -8.0f, 2.0f + 0.5f * kAirlinerEngineEdges.z), white, false);
    return root;
}
} // namespace

NiRefPtr<NiNode> BuildAirliner()
{
    return Airliner(NiColor(0.8f, 0.1f, 0.1f), NiColor(1.0f, 1.0f, 1.0f));
}

NiRefPtr<NiNode> BuildDamagedAirliner()
{
    const NiColor black(0.0f, 0.0f, 0.0f);
    return Airliner(black, black);
}

std::vector<std::uint8_t> MakeDirtTga()
{
    // What the grime takes of each channel, fully grown: most of the blue, less of the red.
    constexpr std::uint8_t kEdge = 16;
    std::vector<std::uint8_t> file = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, kEdge, 0, kEdge, 0, 24, 0x20};
    for (std::size_t i = 0; i < std::size_t(kEdge) * kEdge; ++i)
        file.insert(file.end(), kDirtAbsorption, kDirtAbsorption + 3);
    return file;
}

std::vector<std::uint8_t> MakeTarmacTga()
{
    constexpr std::uint8_t kEdge = 16;
    std::vector<std::uint8_t> file = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, kEdge, 0, kEdge, 0, 24, 0x20};
    file.insert(file.end(), std::size_t(kEdge) * kEdge * 3, kTarmacGrey);
    return file;
}
} // namespace scenegen
