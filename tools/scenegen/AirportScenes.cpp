// The airport sample location's models: the ground the airport stands on and the airliners.
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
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
namespace
{
// Without a texture a part still gets a texturing property, without base map, so that texture
// layers (the airliner's dirt) have a place to go.
NiMaterialProperty* AirportLook(NiTriShape* shape, const NiColor& colour, const char* texture)
{
    NiMaterialProperty* material = MatteMaterial(colour);
    shape->AddProperty(material);
    auto* zbuffer = new NiZBufferProperty;
    zbuffer->SetZBufferTest(true);
    zbuffer->SetZBufferWrite(true);
    shape->AddProperty(zbuffer);
    auto* texturing = new NiTexturingProperty;
    if (texture)
        texturing->SetBaseMap(NiSourceTexture::Create(texture));
    shape->AddProperty(texturing);
    return material;
}

// A box of the given edges placed with its centre at (x, y, z).
NiTriShape* AirportPart(NiNode* root, const char* name, const NiPoint3& edges, const NiPoint3& centre,
                        const NiColor& colour, bool tarmac)
{
    NiTriShape* part = MakeBox(name, edges.x, edges.y, edges.z, false);
    part->SetTranslate(centre);
    AirportLook(part, colour, tarmac ? kTarmacFileName : nullptr);
    root->AttachChild(part);
    return part;
}
} // namespace

NiRefPtr<NiNode> BuildAirport()
{
    NiRefPtr<NiNode> root = new NiNode;
    root->SetName("Airport");
    const NiColor white(1.0f, 1.0f, 1.0f);
    // Slabs one unit thick whose tops lie at z = 0; the runway runs beside the apron, its
    // markings repeat every kRunwayTile along it.
    AirportPart(root, "Apron", NiPoint3(400.0f, 400.0f, 1.0f), NiPoint3(0.0f, 0.0f, -0.5f), white, true);
    PartMesh runway;
    runway.AddBox(NiPoint3(0.0f, 300.0f, -0.5f), NiPoint3(1200.0f, 60.0f, 1.0f), kRunwayTile);
    NiTriShape* strip = runway.MakeShape("Runway");
    AirportLook(strip, white, kRunwayFileName);
    root->AttachChild(strip);
    // The parallel taxiway between the apron and the runway and two links to each, their yellow
    // centre line along them; flat tops at z = 0 beside the slabs, never over them.
    PartMesh taxiways;
    const auto lane = [&taxiways](float x0, float y0, float x1, float y1, bool alongX) {
        const NiPoint3 a(x0, y0, 0.0f), b(x1, y0, 0.0f), c(x1, y1, 0.0f), d(x0, y1, 0.0f);
        const NiPoint3 below(0.5f * (x0 + x1), 0.5f * (y0 + y1), -1.0f);
        if (alongX)
            taxiways.AddFace({a, b, c, d}, below, 16.0f, y1 - y0);
        else
            taxiways.AddFace({a, d, c, b}, below, 16.0f, x1 - x0);
    };
    lane(-560.0f, 227.0f, 560.0f, 243.0f, true);
    for (const float x : {-150.0f, 150.0f})
    {
        lane(x - 8.0f, 200.0f, x + 8.0f, 227.0f, false);
        lane(x - 8.0f, 243.0f, x + 8.0f, 270.0f, false);
    }
    NiTriShape* taxiway = taxiways.MakeShape("Taxiway");
    AirportLook(taxiway, white, kTaxiwayFileName);
    root->AttachChild(taxiway);
    // The thresholds' white bars across both ends of the runway, just over its top.
    PartMesh thresholds;
    for (const float end : {-1.0f, 1.0f})
        for (float y = 276.0f; y < 326.0f; y += 6.0f)
            thresholds.AddFace({NiPoint3(end * 585.0f, y, 0.05f), NiPoint3(end * 560.0f, y, 0.05f),
                                NiPoint3(end * 560.0f, y + 3.0f, 0.05f), NiPoint3(end * 585.0f, y + 3.0f, 0.05f)},
                               NiPoint3(end * 570.0f, y, -1.0f));
    NiTriShape* bars = thresholds.MakeShape("Thresholds");
    AirportLook(bars, NiColor(0.92f, 0.92f, 0.92f), nullptr);
    root->AttachChild(bars);
    // Edge lights along both sides of the runway, one shape for all of them.
    PartMesh lights;
    for (float x = -580.0f; x <= 580.0f; x += 40.0f)
        for (const float y : {271.0f, 329.0f})
            lights.AddBox(NiPoint3(x, y, 0.3f), NiPoint3(0.8f, 0.8f, 0.6f));
    NiTriShape* lamps = lights.MakeShape("EdgeLights");
    AirportLook(lamps, NiColor(1.0f, 0.85f, 0.4f), nullptr)->SetEmittance(NiColor(0.8f, 0.6f, 0.2f));
    root->AttachChild(lamps);
    return root;
}

namespace
{
// The two sample types differ in the body: the wide-body's fuselage is fatter and its engines
// larger; both keep the data's size (40 long, 34 across, 13 high) and stand on their wheels.
struct AirlinerBody
{
    float m_fRadius;
    float m_fAxisZ;
    float m_fWingZ;
    float m_fEngineHalfY;
    float m_fEngineHalfZ;
    // Axles on each main leg: the wide-body's weight rides on a bogie.
    int m_iMainAxles;
};
constexpr AirlinerBody kNarrowBody{2.0f, 4.0f, 2.7f, 1.0f, 0.7f, 1};
constexpr AirlinerBody kWideBody{2.6f, 4.6f, 2.9f, 1.3f, 0.95f, 2};
// Twelve flat sides, one of them the roof and one each side wall, all at the body's radius from
// its axis: the roof faces straight up as a round body's top does.
constexpr int kFuselageSides = 12;
constexpr float kSideStep = 6.2831853f / kFuselageSides;
constexpr float kFirstCorner = -0.5f * kSideStep;
// The corners' distance from the axis for sides at the radius: 1 / cos(half a side).
constexpr float kCornerReach = 1.0352762f;
const NiColor kWindowBlue(0.1f, 0.13f, 0.22f);

// The fuselage from the nose (+x) to the upswept tail cone.
std::vector<PartMesh::Ring> FuselageRings(const AirlinerBody& body)
{
    const float r = body.m_fRadius * kCornerReach, z = body.m_fAxisZ;
    return {{20.0f, 0.0f, z - 0.2f * r, 0.0f, 0.0f},
            {19.0f, 0.0f, z - 0.05f * r, 0.45f * r, 0.45f * r},
            {17.5f, 0.0f, z, 0.8f * r, 0.8f * r},
            {15.0f, 0.0f, z, r, r},
            {-12.0f, 0.0f, z, r, r},
            {-17.0f, 0.0f, z + 0.4f * r, 0.6f * r, 0.6f * r},
            {-20.0f, 0.0f, z + 0.8f * r, 0.1f * r, 0.1f * r}};
}

// The fuselage's ring at x, between the two rings about it, a little wider so that what lies
// on it never fights the skin for the depth.
PartMesh::Ring SkinRing(const AirlinerBody& body, float x)
{
    const std::vector<PartMesh::Ring> rings = FuselageRings(body);
    for (std::size_t i = 0; i + 1 < rings.size(); ++i)
    {
        const PartMesh::Ring& a = rings[i];
        const PartMesh::Ring& b = rings[i + 1];
        if (x <= a.m_fX && x >= b.m_fX)
        {
            const float t = (a.m_fX - x) / (a.m_fX - b.m_fX);
            const auto mix = [t](float from, float to) { return from + (to - from) * t; };
            return {x, 0.0f, mix(a.m_fZ, b.m_fZ), 1.015f * mix(a.m_fHalfY, b.m_fHalfY),
                    1.015f * mix(a.m_fHalfZ, b.m_fHalfZ)};
        }
    }
    return rings.back();
}

// A window, door or stripe on the fuselage's facet (facet 0 the side wall, y = +1 or -1, the
// next ones above it): x from x0 to x1, up the facet from s0 to s1.
void AddSkinPanel(PartMesh& mesh, const AirlinerBody& body, float side, int facet, float x0, float x1, float s0,
                  float s1)
{
    const float a0 = kFirstCorner + kSideStep * static_cast<float>(facet), a1 = a0 + kSideStep;
    const auto at = [&](float x, float s) {
        const PartMesh::Ring ring = SkinRing(body, x);
        const NiPoint3 low = PartMesh::RingPoint(ring, a0), high = PartMesh::RingPoint(ring, a1);
        const NiPoint3 p = low + (high - low) * s;
        return NiPoint3(x, side * p.y, p.z);
    };
    mesh.AddFace({at(x0, s0), at(x1, s0), at(x1, s1), at(x0, s1)}, NiPoint3(0.5f * (x0 + x1), 0.0f, body.m_fAxisZ));
}

// A swept surface: its root chord from rootFront to rootBack at span position rootY, its tip
// chord at tipY, laid flat at height z (wings, stabilisers) with the given thickness.
void AddSweptSurface(PartMesh& mesh, float rootY, float rootFront, float rootBack, float tipY, float tipFront,
                     float tipBack, float z, float thickness)
{
    mesh.AddPrism({NiPoint3(rootFront, rootY, z), NiPoint3(tipFront, tipY, z), NiPoint3(tipBack, tipY, z),
                   NiPoint3(rootBack, rootY, z)},
                  NiPoint3(0.0f, 0.0f, thickness));
}

// A door's frame: its width along the fuselage and up the facets.
constexpr float kDoorFrame = 0.08f, kDoorFrameS = 0.07f;

// A door outline in the windows' dark: posts either side of the door (x0 to x1 along the
// fuselage, from the lower facet's s0 to the upper's s1), the sill and the head between them.
void AddDoorOutline(PartMesh& mesh, const AirlinerBody& body, float side, float x0, float x1, float s0, float s1)
{
    constexpr int kLower = kFuselageSides - 1;
    for (const auto& [from, to] : {std::pair{x0 - kDoorFrame, x0}, {x1, x1 + kDoorFrame}})
    {
        AddSkinPanel(mesh, body, side, kLower, from, to, s0, 1.0f);
        AddSkinPanel(mesh, body, side, 0, from, to, 0.0f, 1.0f);
        AddSkinPanel(mesh, body, side, 1, from, to, 0.0f, s1);
    }
    AddSkinPanel(mesh, body, side, kLower, x0 - kDoorFrame, x1 + kDoorFrame, s0 - kDoorFrameS, s0);
    AddSkinPanel(mesh, body, side, 1, x0 - kDoorFrame, x1 + kDoorFrame, s1, s1 + kDoorFrameS);
}

// The wheels' height: a tyre's tread touches the ground at z = 0, where the model stands.
constexpr float kWheelSize = 1.0f;

// A tyre of the given width across y, an octagon about its axle (x, y, half the wheel's
// height) with a flat tread at the bottom, so that its lowest points are exactly at the ground.
void AddTyre(PartMesh& mesh, float x, float y, float width)
{
    const float h = 0.5f * kWheelSize, t = h * 0.41421356f;
    const std::vector<std::pair<float, float>> outline = {{-t, -h}, {t, -h}, {h, -t}, {h, t},
                                                          {t, h},   {-t, h}, {-h, t}, {-h, -t}};
    std::vector<NiPoint3> corners;
    for (const auto& [dx, dz] : outline)
        corners.emplace_back(x + dx, y - 0.5f * width, h + dz);
    mesh.AddPrism(corners, NiPoint3(0.0f, width, 0.0f));
}

// The nose leg under the belly and the two main legs under the wings' roots: struts from the
// body down to the axles, twin tyres on each axle (a main leg of two axles on a bogie beam).
void AddLandingGear(PartMesh& struts, PartMesh& tyres, const AirlinerBody& body)
{
    constexpr float kTyreWidth = 0.3f, kTyreOffset = 0.32f, kBogieHalf = 0.6f;
    const float axle = 0.5f * kWheelSize;
    // The main legs stand off the fuselage: they reach up into the wing, the nose leg into the belly.
    const float belly = body.m_fAxisZ - body.m_fRadius + 0.05f, wing = body.m_fWingZ + 0.1f;
    const struct
    {
        float x, y, top;
        int axles;
    } legs[] = {{15.0f, 0.0f, belly, 1},
                {-0.5f, 2.6f, wing, body.m_iMainAxles},
                {-0.5f, -2.6f, wing, body.m_iMainAxles}};
    for (const auto& leg : legs)
    {
        struts.AddBox(NiPoint3(leg.x, leg.y, 0.5f * (leg.top + axle)), NiPoint3(0.3f, 0.3f, leg.top - axle));
        if (leg.axles > 1)
            struts.AddBox(NiPoint3(leg.x, leg.y, axle), NiPoint3(2.0f * kBogieHalf + 0.2f, 0.2f, 0.2f));
        for (int a = 0; a < leg.axles; ++a)
        {
            const float x = leg.x + kBogieHalf * static_cast<float>(2 * a + 1 - leg.axles);
            struts.AddBox(NiPoint3(x, leg.y, axle), NiPoint3(0.16f, 2.0f * kTyreOffset, 0.16f));
            for (const float y : {leg.y - kTyreOffset, leg.y + kTyreOffset})
                AddTyre(tyres, x, y, kTyreWidth);
        }
    }
}

NiTriShape* Attach(NiNode* root, const PartMesh& mesh, const char* name, const NiColor& colour,
                   const char* texture = nullptr)
{
    NiTriShape* part = mesh.MakeShape(name);
    AirportLook(part, colour, texture);
    root->AttachChild(part);
    return part;
}

std::uint8_t PaintChannel(float value)
{
    return static_cast<std::uint8_t>(std::lround(std::fmin(std::fmax(value, 0.0f), 1.0f) * 255.0f));
}

std::map<std::string, std::array<std::uint8_t, 3>>& PartPaints()
{
    static std::map<std::string, std::array<std::uint8_t, 3>> paints{{kWhitePaintFileName, {255, 255, 255}}};
    return paints;
}

// The textured shader shows a part's base map and not its material: an airliner part whose node
// is painted needs a base map from the start, and so every other part of the model gets one of
// its own colour, or it would draw black beside it.
const char* PartPaint(const NiColor& colour)
{
    const std::array<std::uint8_t, 3> rgb = {PaintChannel(colour.r), PaintChannel(colour.g),
                                             PaintChannel(colour.b)};
    // One file a colour: white is the paints' own "white".
    for (const auto& [file, known] : PartPaints())
        if (known == rgb)
            return file.c_str();
    char name[32];
    std::snprintf(name, sizeof name, "paint_%02x%02x%02x.tga", rgb[0], rgb[1], rgb[2]);
    return PartPaints().emplace(name, rgb).first->first.c_str();
}

NiTriShape* AttachUnpainted(NiNode* root, const PartMesh& mesh, const char* name, const NiColor& colour)
{
    return Attach(root, mesh, name, colour);
}

// The colour is the base map's, over a white material, so that the fixed-function form, which
// multiplies the two, shows it as the shader does.
NiTriShape* AttachPainted(NiNode* root, const PartMesh& mesh, const char* name, const NiColor& colour)
{
    return Attach(root, mesh, name, NiColor(1.0f, 1.0f, 1.0f), PartPaint(colour));
}

NiRefPtr<NiNode> Airliner(const AirlinerBody& body, const NiColor& tail)
{
    // The airline's colour of the cheat line; a worn airliner's fin loses it, the line keeps it.
    const NiColor livery(0.8f, 0.1f, 0.1f);
    NiRefPtr<NiNode> root = new NiNode;
    root->SetName("Airliner");
    const NiColor white(1.0f, 1.0f, 1.0f);
    const float r = body.m_fRadius, z = body.m_fAxisZ;

    // The white upper body and side walls (sides 0 to 6), the grey belly below them.
    PartMesh fuselage, underside, tyres;
    fuselage.AddTube(FuselageRings(body), kFuselageSides, kFirstCorner, 0, kFuselageSides / 2 + 1);
    underside.AddTube(FuselageRings(body), kFuselageSides, kFirstCorner, kFuselageSides / 2 + 1, kFuselageSides / 2 - 1);
    // The gear's struts share the belly's grey and its draw.
    AddLandingGear(underside, tyres, body);
    // The fuselage and the wings are what the designer agency paints: white, which a paint
    // laid on their nodes replaces.
    AttachPainted(root, fuselage, "Fuselage", white);
    AttachPainted(root, underside, "Belly", NiColor(0.62f, 0.64f, 0.68f));

    // Swept wings from the fuselage's sides to a span of 34.
    PartMesh wings;
    for (const float side : {1.0f, -1.0f})
        AddSweptSurface(wings, side * 0.9f * r, 6.0f, -1.0f, side * 17.0f, -3.5f, -6.0f, body.m_fWingZ, 0.6f);
    AttachPainted(root, wings, "Wings", white);

    // The fin, swept back, its top at 13; it carries the airline's colour.
    PartMesh fin;
    const float finBase = z + 0.7f * r;
    fin.AddPrism({NiPoint3(-13.5f, -0.3f, finBase), NiPoint3(-20.0f, -0.3f, finBase), NiPoint3(-20.0f, -0.3f, 13.0f),
                  NiPoint3(-17.8f, -0.3f, 13.0f)},
                 NiPoint3(0.0f, 0.6f, 0.0f));
    AttachPainted(root, fin, "Tail", tail);

    PartMesh stabilisers;
    for (const float side : {1.0f, -1.0f})
        AddSweptSurface(stabilisers, side * 0.5f, -15.0f, -19.5f, side * 6.5f, -18.5f, -20.0f, z + 0.5f * r, 0.3f);
    AttachPainted(root, stabilisers, "Stabilisers", NiColor(0.85f, 0.86f, 0.88f));

    // The engines are parts of their own (the airplane's "engine" slot): they hang at this
    // anchor under the wings' middle.
    NiNode* anchor = new NiNode;
    anchor->SetName(kEngineAnchor);
    anchor->SetTranslate(NiPoint3(0.0f, 0.0f, body.m_fWingZ));
    root->AttachChild(anchor);

    // The cabin's windows and the cockpit's band round the nose's top, dark; the doors pale,
    // the passengers' front and rear doors on the left (+y) outlined in the windows' dark; a
    // cheat line in the airline's colour.
    PartMesh windows, doors, stripe;
    constexpr float kDoorWidth = 0.9f, kDoorSill = 0.4f, kDoorHead = 0.35f;
    for (const float side : {1.0f, -1.0f})
    {
        for (float x = -9.5f; x < 13.0f; x += 1.0f)
            AddSkinPanel(windows, body, side, 0, x, x + 0.5f, 0.6f, 0.95f);
        AddSkinPanel(windows, body, side, 1, 17.6f, 18.5f, 0.35f, 1.0f);
        AddSkinPanel(windows, body, side, 2, 17.6f, 18.5f, 0.0f, 1.0f);
        // The cheat line from the tail's root to the nose, broken where it would lie on a door
        // and fight it for the depth.
        float line = -14.0f;
        for (const float x : {-11.5f, 13.6f})
        {
            AddSkinPanel(doors, body, side, 0, x, x + kDoorWidth, 0.0f, 1.0f);
            AddSkinPanel(doors, body, side, 1, x, x + kDoorWidth, 0.0f, kDoorHead);
            AddSkinPanel(doors, body, side, kFuselageSides - 1, x, x + kDoorWidth, kDoorSill, 1.0f);
            if (side > 0.0f)
                AddDoorOutline(windows, body, side, x, x + kDoorWidth, kDoorSill, kDoorHead);
            AddSkinPanel(stripe, body, side, 0, line, x - kDoorFrame, 0.2f, 0.4f);
            line = x + kDoorWidth + kDoorFrame;
        }
        AddSkinPanel(stripe, body, side, 0, line, 15.0f, 0.2f, 0.4f);
    }
    // The roof's facet joins the two sides' bands.
    AddSkinPanel(windows, body, 1.0f, kFuselageSides / 4, 17.6f, 18.5f, 0.0f, 1.0f);
    AttachPainted(root, windows, "Windows", kWindowBlue);
    AttachPainted(root, doors, "Doors", NiColor(0.7f, 0.72f, 0.75f));
    AttachPainted(root, stripe, "Cheatline", livery);

    // The tyres, their struts in the belly.
    AttachPainted(root, tyres, "Gear", NiColor(0.18f, 0.18f, 0.2f));
    return root;
}

// A pair of engines on pylons, one under each wing 8 from the axis, about the body's
// engine anchor: the nacelle of the body's engine size times scale, its intake's fan dark.
// Painted, for a body that holds them in its own model (its other parts carry base maps).
NiRefPtr<NiNode> EnginePair(const char* name, const AirlinerBody& body, float scale, const NiColor& nacelle,
                            bool painted = false)
{
    const auto attach = painted ? &AttachPainted : &AttachUnpainted;
    NiRefPtr<NiNode> root = new NiNode;
    root->SetName(name);
    const float hy = body.m_fEngineHalfY * scale, hz = body.m_fEngineHalfZ * scale;
    // The axis where the wing-mounted engines of the whole airliner had it, kept level with the
    // belly for the standard size; a larger nacelle reaches lower.
    const float axis = body.m_fAxisZ - body.m_fRadius + body.m_fEngineHalfZ - body.m_fWingZ;
    const float front = 3.0f + 2.5f * scale, back = 3.0f - 2.5f * scale;
    PartMesh nacelles, fans, pylons;
    for (const float y : {8.0f, -8.0f})
    {
        nacelles.AddTube({{front, y, axis, hy, hz}, {3.0f, y, axis, hy * 1.05f, hz * 1.05f},
                          {back, y, axis, hy * 0.7f, hz * 0.7f}},
                         8);
        std::vector<NiPoint3> fan;
        for (int corner = 0; corner < 8; ++corner)
        {
            const NiPoint3 p = PartMesh::RingPoint({front, y, axis, hy * 0.85f, hz * 0.85f}, 0.785398f * corner);
            fan.push_back(p);
        }
        fans.AddPrism(fan, NiPoint3(0.1f, 0.0f, 0.0f));
        // From the nacelle's axis up into the wing, a little behind the intake.
        pylons.AddBox(NiPoint3(2.5f, y, 0.5f * (axis + 0.5f)), NiPoint3(3.0f, 0.3f, 0.5f - axis));
    }
    attach(root, nacelles, "Nacelles", nacelle);
    attach(root, fans, "Fans", NiColor(0.12f, 0.12f, 0.14f));
    attach(root, pylons, "Pylons", NiColor(0.62f, 0.64f, 0.68f));
    return root;
}

// The standard engines light grey, the uprated ones a fifth larger in the airline's blue.
const NiColor kStandardNacelle(0.78f, 0.8f, 0.83f);
const NiColor kUpratedNacelle(kUpratedNacelleBlue[0], kUpratedNacelleBlue[1], kUpratedNacelleBlue[2]);
constexpr float kUpratedScale = 1.2f;

// The airliner as scenery shows: its body with the standard engines at their anchor.
NiRefPtr<NiNode> ParkedAirliner(const AirlinerBody& body)
{
    NiRefPtr<NiNode> root = Airliner(body, NiColor(0.8f, 0.1f, 0.1f));
    NiRefPtr<NiNode> engines = EnginePair("ParkedEngines", body, 1.0f, kStandardNacelle, true);
    auto* anchor = static_cast<NiNode*>(root->FindByName(kEngineAnchor));
    anchor->AttachChild(engines);
    return root;
}
} // namespace

const std::map<std::string, std::array<std::uint8_t, 3>>& GetPartPaints()
{
    return PartPaints();
}

const char* SolidPaintFor(const NiColor& colour)
{
    return PartPaint(colour);
}

NiRefPtr<NiNode> BuildTerminal()
{
    NiRefPtr<NiNode> root = new NiNode;
    root->SetName("Terminal");
    const float hx = 0.5f * kTerminalEdges[0], hy = 0.5f * kTerminalEdges[1], height = kTerminalEdges[2];
    PartMesh hall;
    hall.AddBox(NiPoint3(0.0f, 0.0f, 0.5f * (height - 1.0f)), NiPoint3(2.0f * hx, 2.0f * hy, height - 1.0f));
    Attach(root, hall, "Hall", NiColor(kTerminalConcrete[0], kTerminalConcrete[1], kTerminalConcrete[2]));

    // Glass over most of both long faces, the mullions and the roof before it.
    PartMesh glass, frames;
    const float lift = 0.05f;
    for (const float side : {-1.0f, 1.0f})
    {
        const float x = side * (hx + lift);
        glass.AddFace({NiPoint3(x, -hy + 2.0f, 1.5f), NiPoint3(x, hy - 2.0f, 1.5f), NiPoint3(x, hy - 2.0f, 9.0f),
                       NiPoint3(x, -hy + 2.0f, 9.0f)},
                      NiPoint3(0.0f, 0.0f, 5.0f));
        for (float y = -hy + 2.0f; y <= hy - 2.0f + 0.01f; y += 6.0f)
            frames.AddBox(NiPoint3(side * (hx + 0.15f), y, 5.25f), NiPoint3(0.3f, 0.4f, 7.5f));
        frames.AddBox(NiPoint3(side * (hx + 0.15f), 0.0f, 9.1f), NiPoint3(0.3f, 2.0f * hy - 4.0f, 0.3f));
    }
    frames.AddBox(NiPoint3(0.0f, 0.0f, height - 0.5f), NiPoint3(2.0f * hx + 2.0f, 2.0f * hy + 2.0f, 1.0f));
    // The landside entrance: a canopy over the doors.
    frames.AddBox(NiPoint3(hx + 3.0f, 0.0f, 5.0f), NiPoint3(6.0f, 24.0f, 0.6f));
    for (const float y : {-11.0f, 11.0f})
        frames.AddBox(NiPoint3(hx + 5.5f, y, 2.5f), NiPoint3(0.5f, 0.5f, 5.0f));
    Attach(root, glass, "Glazing", NiColor(kTerminalGlass[0], kTerminalGlass[1], kTerminalGlass[2]));
    Attach(root, frames, "Frames", NiColor(0.32f, 0.34f, 0.38f));

    // The entrance doors and the band of the airport's colour above the apron's glass.
    PartMesh band, entrance;
    band.AddBox(NiPoint3(-hx - 0.3f, 0.0f, 10.0f), NiPoint3(0.6f, 2.0f * hy - 10.0f, 1.2f));
    entrance.AddFace({NiPoint3(hx + 0.1f, -8.0f, 0.0f), NiPoint3(hx + 0.1f, 8.0f, 0.0f),
                      NiPoint3(hx + 0.1f, 8.0f, 4.5f), NiPoint3(hx + 0.1f, -8.0f, 4.5f)},
                     NiPoint3(0.0f, 0.0f, 2.0f));
    Attach(root, band, "Band", NiColor(0.1f, 0.3f, 0.7f));
    Attach(root, entrance, "Entrance", NiColor(0.12f, 0.16f, 0.2f));

    // Boarding bridges from the apron face to the front door of the airliner parked at each
    // stand (the stands kTerminalStandY off the terminal's middle, noses kTerminalStandGap away).
    PartMesh bridges;
    for (const float stand : {-kTerminalStandY, kTerminalStandY})
    {
        const float doorX = -hx - kTerminalStandGap - 6.2f, doorY = stand + 3.2f;
        const NiPoint3 start(-hx, stand + 8.0f, 3.2f), end(doorX, doorY, 3.2f);
        NiPoint3 across(-(end.y - start.y), end.x - start.x, 0.0f);
        across = across * (1.2f / across.Length());
        bridges.AddPrism({start - across, end - across, end + across, start + across}, NiPoint3(0.0f, 0.0f, 2.6f));
        bridges.AddBox(NiPoint3(end.x + 2.0f, end.y, 1.6f), NiPoint3(0.6f, 0.6f, 3.2f));
        bridges.AddBox(NiPoint3(end.x + 2.0f, end.y, 0.4f), NiPoint3(1.6f, 2.4f, 0.8f));
    }
    Attach(root, bridges, "Bridges", NiColor(0.62f, 0.64f, 0.68f));
    return root;
}

NiRefPtr<NiNode> BuildAirliner()
{
    return Airliner(kNarrowBody, NiColor(0.8f, 0.1f, 0.1f));
}

NiRefPtr<NiNode> BuildDamagedAirliner()
{
    return Airliner(kNarrowBody, NiColor(0.0f, 0.0f, 0.0f));
}

NiRefPtr<NiNode> BuildParkedAirliner()
{
    return ParkedAirliner(kNarrowBody);
}

NiRefPtr<NiNode> BuildWidebody()
{
    return Airliner(kWideBody, NiColor(0.8f, 0.1f, 0.1f));
}

NiRefPtr<NiNode> BuildDamagedWidebody()
{
    return Airliner(kWideBody, NiColor(0.0f, 0.0f, 0.0f));
}

NiRefPtr<NiNode> BuildAirlinerEngines()
{
    return EnginePair("AirlinerEngines", kNarrowBody, 1.0f, kStandardNacelle);
}

NiRefPtr<NiNode> BuildAirlinerEnginesPlus()
{
    return EnginePair("AirlinerEnginesPlus", kNarrowBody, kUpratedScale, kUpratedNacelle);
}

NiRefPtr<NiNode> BuildWidebodyEngines()
{
    return EnginePair("WidebodyEngines", kWideBody, 1.0f, kStandardNacelle);
}

NiRefPtr<NiNode> BuildWidebodyEnginesPlus()
{
    return EnginePair("WidebodyEnginesPlus", kWideBody, kUpratedScale, kUpratedNacelle);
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

std::vector<std::uint8_t> MakeLogoTga()
{
    constexpr std::uint8_t kEdge = 16;
    std::vector<std::uint8_t> file = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, kEdge, 0, kEdge, 0, 24, 0x20};
    for (int row = 0; row < kEdge; ++row)
        for (int column = 0; column < kEdge; ++column)
        {
            const bool band = row >= 6 && row <= 9;
            const auto take = [band](std::uint8_t keep) { return std::uint8_t(band ? 255 - keep : 0); };
            file.insert(file.end(), {take(kLogoBlue[2]), take(kLogoBlue[1]), take(kLogoBlue[0])});
        }
    return file;
}

std::vector<std::uint8_t> MakeRunwayTga()
{
    // Across the strip (rows): white edge lines at both sides; along it (columns) the dashed
    // centre line in the first half of each tile, on the tarmac's grey.
    constexpr std::uint8_t kWidth = 32, kHeight = 32;
    std::vector<std::uint8_t> file = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, kWidth, 0, kHeight, 0, 24, 0x20};
    for (int row = 0; row < kHeight; ++row)
        for (int column = 0; column < kWidth; ++column)
        {
            const bool edge = row == 1 || row == kHeight - 2;
            const bool centre = (row == kHeight / 2 - 1 || row == kHeight / 2) && column < kWidth / 2;
            file.insert(file.end(), 3, edge || centre ? std::uint8_t(235) : kTarmacGrey);
        }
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
