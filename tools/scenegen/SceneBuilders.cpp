/*
 * Assembles geometry, materials, lights and skins into node trees in memory, and produces the
 * bytes of plain TGA pictures; nothing here writes to disk. A builder fills vectors, copies them
 * through NewArray into arrays that the engine objects take over, and returns a reference-counted
 * root holding the finished tree. The cubes start from MakeBox, and the shaded ones are
 * BuildTexturedCube's tree renamed and given a shader, so a change there carries into them.
 * GetSamples pairs file names with builders. The Build functions here take no arguments and keep
 * no state between calls, so they can run in any order.
 */
#include "tools/scenegen/SceneBuilders.h"

#include <cmath>
#include <string>

#include "engine/main/NiAmbientLight.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiDirectionalLight.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiLODNode.h"
#include "engine/main/NiMaterialProperty.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiParticles.h"
#include "engine/main/NiParticlesData.h"
#include "engine/main/NiPointLight.h"
#include "engine/main/NiRangeLODData.h"
#include "engine/main/NiRotQuat.h"
#include "engine/main/NiShader.h"
#include "engine/main/NiSkinData.h"
#include "engine/main/NiSkinInstance.h"
#include "engine/main/NiSkinPartition.h"
#include "engine/main/NiSourceTexture.h"
#include "engine/main/NiSpotLight.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriShapeData.h"
#include "engine/main/NiTriStrips.h"
#include "engine/main/NiTriStripsData.h"
#include "engine/main/NiZBufferProperty.h"

namespace scenegen
{
namespace
{
// Ambient is half the diffuse colour and there is a faint grey highlight, so faces turned from a
// light stay darker than with MatteMaterial, whose ambient is the full colour. The object comes
// back as a raw pointer for the caller to hand to AddProperty.
NiMaterialProperty* Material(const NiColor& diffuse)
{
    auto* material = new NiMaterialProperty;
    material->SetAmbientColor(diffuse * 0.5f);
    material->SetDiffuseColor(diffuse);
    material->SetSpecularColor(NiColor(0.2f, 0.2f, 0.2f));
    material->SetShineness(12.0f);
    return material;
}

NiZBufferProperty* DepthTested()
{
    auto* zbuffer = new NiZBufferProperty;
    zbuffer->SetZBufferTest(true);
    zbuffer->SetZBufferWrite(true);
    return zbuffer;
}

NiTriShape* Box(const char* name, float size, bool withColors)
{
    return MakeBox(name, size, size, size, withColors);
}
} // namespace

NiMaterialProperty* MatteMaterial(const NiColor& colour)
{
    auto* material = new NiMaterialProperty;
    material->SetAmbientColor(colour);
    material->SetDiffuseColor(colour);
    material->SetSpecularColor(NiColor(0.0f, 0.0f, 0.0f));
    material->SetShineness(1.0f);
    return material;
}

NiTriShape* MakeBox(const char* name, float sizeX, float sizeY, float sizeZ, bool withColors)
{
    // In each row the second direction crossed with the third gives the normal, for example y
    // cross z is x in the first. That makes the corner order below run counter-clockwise seen from
    // outside; swapping the two directions in one row would turn that face inside out.
    static const float kFaces[6][3][3] = {
        // normal, then the two directions that span the face
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}};
    const NiPoint3 half(sizeX * 0.5f, sizeY * 0.5f, sizeZ * 0.5f);
    std::vector<NiPoint3> positions;
    std::vector<NiPoint3> normals;
    std::vector<NiColorA> colors;
    std::vector<NiFloatPair> uvs;
    std::vector<std::uint16_t> triangles;
    for (int f = 0; f < 6; ++f)
    {
        const NiPoint3 n(kFaces[f][0][0], kFaces[f][0][1], kFaces[f][0][2]);
        const NiPoint3 u(kFaces[f][1][0], kFaces[f][1][1], kFaces[f][1][2]);
        const NiPoint3 v(kFaces[f][2][0], kFaces[f][2][1], kFaces[f][2][2]);
        // Taken before this face's corners are appended, so it is the index of its first vertex:
        // 0, 4, 8 and so on up to 20.
        const auto base = static_cast<std::uint16_t>(positions.size());
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& corner : corners)
        {
            // The normal and the two directions lie on different axes, so every component ends up
            // as +1 or -1, a corner of a cube of edge 2. Scaling by the half edges then gives the
            // real corner: on face 0 the first one is (1, -1, -1), which for edges of 30 becomes
            // (15, -15, -15).
            const NiPoint3 unit = n + u * corner[0] + v * corner[1];
            positions.emplace_back(unit.x * half.x, unit.y * half.y, unit.z * half.z);
            normals.push_back(n);
            // Red climbs from 0.75 to 1.0 and blue falls from 1.0 to 0.75 over the six faces, so
            // they can be told apart. The colours are gathered even when withColors is false and
            // are then simply not passed on.
            colors.emplace_back(0.75f + 0.05f * static_cast<float>(f), 0.75f,
                                1.0f - 0.05f * static_cast<float>(f), 1.0f);
            // Maps -1..1 to 0..1 with the second coordinate flipped, so the corner (-1, -1) gets
            // (0, 1) and (1, 1) gets (1, 0).
            uvs.emplace_back((corner[0] + 1) * 0.5f, (1 - corner[1]) * 0.5f);
        }
        // Two triangles share the diagonal from corner 0 to corner 2. The last face, with base 20,
        // yields 20, 21, 22 and 20, 22, 23.
        for (std::uint16_t index : {0, 1, 2, 0, 2, 3})
            triangles.push_back(static_cast<std::uint16_t>(base + index));
    }
    // The counts come from the vectors, 24 vertices and 12 triangles, so they cannot drift from
    // the arrays. NewArray makes copies because the shape takes its arrays over while the vectors
    // die with this call.
    auto* shape = new NiTriShape(static_cast<std::uint16_t>(positions.size()), NewArray(positions),
                                 NewArray(normals), withColors ? NewArray(colors) : nullptr, NewArray(uvs), 1,
                                 0, static_cast<std::uint16_t>(triangles.size() / 3), NewArray(triangles));
    shape->SetName(name);
    return shape;
}

NiRefPtr<NiNode> BuildTexturedCube()
{
    NiRefPtr<NiNode> root = new NiNode;
    root->SetName("TexturedCube");
    NiTriShape* cube = Box("Cube", 1.0f, true);
    cube->AddProperty(Material(NiColor(1.0f, 1.0f, 1.0f)));
    cube->AddProperty(DepthTested());
    auto* texturing = new NiTexturingProperty;
    texturing->SetBaseMap(NiSourceTexture::Create(kCheckerFileName));
    cube->AddProperty(texturing);
    // The cube has to stay the root's first child: ShadedCube fetches it by index 0.
    root->AttachChild(cube);
    return root;
}

namespace
{
// The textured cube drawn with the named sample shader, in the best implementation the
// device runs.
NiRefPtr<NiNode> ShadedCube(const char* rootName, const char* shaderName)
{
    NiRefPtr<NiNode> root = BuildTexturedCube();
    root->SetName(rootName);
    // The unchecked cast holds only because child 0 of the textured cube's root is a NiTriShape.
    // Putting a node or a light in front of it would make this call act on the wrong type.
    static_cast<NiGeometry*>(root->GetAt(0))->SetShader(new NiShader(shaderName, kBestImplementation));
    return root;
}
} // namespace

NiRefPtr<NiNode> BuildUnlitCube()
{
    return ShadedCube("UnlitCube", "UnlitTextured");
}

NiRefPtr<NiNode> BuildLitCube()
{
    NiRefPtr<NiNode> root = ShadedCube("LitCube", "LitTextured");
    // The shader's own light comes from its global defaults; this one matches them, for
    // devices that draw the cube without the shader.
    auto* sun = new NiDirectionalLight;
    sun->SetName("Sun");
    NiRotMatrix along;
    const NiPoint3 direction(kSampleLightDirection[0], kSampleLightDirection[1], kSampleLightDirection[2]);
    const NiPoint3 side(0.0f, 1.0f, 0.0f);
    // The light shines along its own x axis, so the direction goes into the first column. The
    // direction (0.6, 0, -0.8) has length 1 and no y part, so it is perpendicular to side, and the
    // cross product (0.8, 0, 0.6) completes a proper rotation. A sample direction with a y part
    // would need another side vector, or the matrix would no longer be a rotation.
    along.SetColumns(direction, side, direction.Cross(side));
    sun->SetRotate(along);
    sun->SetDiffuseColor(NiColor(1.0f, 0.95f, 0.9f));
    sun->SetAmbientColor(NiColor(0.25f, 0.25f, 0.3f));
    // As a child the light gets its place in the tree; as an effect it lights what hangs below the
    // root. Attaching it as a child alone would leave the cube unlit by it.
    root->AttachChild(sun);
    root->AttachEffect(sun);
    return root;
}

namespace
{
// A cube of 30 standing on its origin that stays plainly of its colour, lit or not.
NiRefPtr<NiNode> ColouredMarker(const char* name, const NiColor& colour)
{
    NiRefPtr<NiNode> root = new NiNode;
    root->SetName(name);
    NiTriShape* cube = Box((std::string(name) + "Cube").c_str(), 30.0f, false);
    NiMaterialProperty* material = Material(colour);
    // The emissive part is 80 percent of the colour, so the marker shows its hue without any
    // light: the guide's (1, 0.8, 0.1) glows at (0.8, 0.64, 0.08).
    material->SetEmittance(NiColor(colour.r * 0.8f, colour.g * 0.8f, colour.b * 0.8f));
    cube->AddProperty(material);
    cube->AddProperty(DepthTested());
    // Half the edge of 30, which lifts the centred box until its bottom face lies at z = 0. Change
    // the two together.
    cube->SetTranslate(NiPoint3(0.0f, 0.0f, 15.0f));
    root->AttachChild(cube);
    return root;
}
} // namespace

NiRefPtr<NiNode> BuildMarker()
{
    // Large enough that its mirror image in the sample lake covers many pixels.
    return ColouredMarker("Marker", NiColor(1.0f, 0.0f, 0.0f));
}

NiRefPtr<NiNode> BuildGuideMarker()
{
    // The world map's guide: gold, unlike the airports' red markers.
    return ColouredMarker("GuideMarker", NiColor(1.0f, 0.8f, 0.1f));
}

NiRefPtr<NiNode> BuildGlowCube()
{
    return ShadedCube("GlowCube", "Glow");
}

NiRefPtr<NiNode> BuildStripShape()
{
    // Two strips across a ribbon that rises a little along x. Each strip starts on its
    // upper row, so that its faces (counter-clockwise seen from their front) look up.
    constexpr int kColumns = 6;
    std::vector<NiPoint3> positions;
    // Three rows of six make 18 vertices, stored row by row, so a vertex's index is row * kColumns
    // + column. The height grows with the square of the column, from 0 to 2.5.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < kColumns; ++column)
            positions.emplace_back(static_cast<float>(column), static_cast<float>(row),
                                   0.1f * static_cast<float>(column * column));
    std::vector<std::uint16_t> lists;
    for (int strip = 0; strip < 2; ++strip)
    {
        for (int column = 0; column < kColumns; ++column)
        {
            // Upper and lower row alternate: strip 0 runs 6, 0, 7, 1 and on to 11, 5, and strip 1
            // runs 12, 6, 13, 7 and on. Both use the middle row's vertices, so the ribbon has no
            // seam there.
            lists.push_back(static_cast<std::uint16_t>((strip + 1) * kColumns + column));
            lists.push_back(static_cast<std::uint16_t>(strip * kColumns + column));
        }
    }
    const std::uint16_t length = 2 * kColumns;
    // A strip of n indices makes n - 2 triangles, so two strips of 12 give 20. The strip lengths
    // are a separate array, and the index lists follow one another in a single one.
    auto* ribbon = new NiTriStrips(static_cast<std::uint16_t>(positions.size()), NewArray(positions), nullptr,
                                   nullptr, nullptr, 0, 0, 2 * (length - 2), 2,
                                   NewArray<std::uint16_t>({length, length}), NewArray(lists));
    ribbon->SetName("Ribbon");
    // The shape was made without normals, so they are worked out here from the faces; the winding
    // of the strips therefore decides which way they point. The change marks are cleared only
    // after this step.
    ribbon->CalculateNormals();
    ribbon->GetModelData()->ClearChangeMarks();
    ribbon->AddProperty(Material(NiColor(0.3f, 0.6f, 0.9f)));
    NiRefPtr<NiNode> root = new NiNode;
    root->SetName("StripShape");
    root->AttachChild(ribbon);
    return root;
}

NiRefPtr<NiNode> BuildPathLine()
{
    constexpr int kSegments = 32;
    constexpr float kHalfWidth = 1.5f;
    std::vector<NiPoint3> positions;
    std::vector<NiPoint3> normals;
    std::vector<NiFloatPair> uvs;
    std::vector<std::uint16_t> triangles;
    for (int i = 0; i <= kSegments; ++i)
    {
        const float u = static_cast<float>(i) / kSegments;
        // Each step adds two vertices, the -1.5 side at an even index and the +1.5 side at the odd
        // one after it. The triangle indices below rely on that order.
        for (float side : {-kHalfWidth, kHalfWidth})
        {
            positions.emplace_back(u, side, 0.0f);
            normals.emplace_back(0.0f, 0.0f, 1.0f);
            uvs.emplace_back(u, side < 0.0f ? 1.0f : 0.0f);
        }
        // There are 33 vertex pairs but only 32 gaps between them. The last pair ends the final
        // quad and must not start one, as its indices would run past the 66 vertices.
        if (i == kSegments)
            break;
        // Counter-clockwise seen from above, where the map's camera looks from.
        const auto base = static_cast<std::uint16_t>(2 * i);
        // Joins pair i to pair i + 1. The last quad, with base 62, gives 62, 64, 65 and 62, 65,
        // 63.
        for (std::uint16_t index : {0, 2, 3, 0, 3, 1})
            triangles.push_back(static_cast<std::uint16_t>(base + index));
    }
    auto* ribbon = new NiTriShape(static_cast<std::uint16_t>(positions.size()), NewArray(positions), NewArray(normals),
                                  nullptr, NewArray(uvs), 1, 0, static_cast<std::uint16_t>(triangles.size() / 3),
                                  NewArray(triangles));
    ribbon->SetName("PathLine");
    NiMaterialProperty* material = Material(NiColor(1.0f, 1.0f, 1.0f));
    // Seen from above at any light: the line keeps its colour.
    material->SetEmittance(NiColor(1.0f, 1.0f, 1.0f));
    ribbon->AddProperty(material);
    ribbon->AddProperty(DepthTested());
    NiRefPtr<NiNode> root = new NiNode;
    root->SetName("PathLineRoot");
    root->AttachChild(ribbon);
    return root;
}

NiRefPtr<NiNode> BuildSkinnedArm()
{
    NiRefPtr<NiNode> root = new NiNode;
    root->SetName("Arm");
    auto* upper = new NiNode;
    upper->SetName("UpperArm");
    auto* fore = new NiNode;
    fore->SetName("Forearm");
    // Relative to the upper arm, which sits at the origin, so the elbow lies at x = 1. The elbow
    // ring's position and the forearm's bind offset below both depend on this value.
    fore->SetTranslate(NiPoint3(1, 0, 0));
    root->AttachChild(upper);
    upper->AttachChild(fore);

    // A square tube along x: five rings of four vertices, from the shoulder to the hand.
    constexpr int kRings = 5;
    std::vector<NiPoint3> positions;
    std::vector<std::uint16_t> triangles;
    for (int ring = 0; ring < kRings; ++ring)
    {
        // Rings stand half a unit apart from x = 0 to x = 2, which puts ring 2 exactly on the
        // elbow.
        const float x = 0.5f * static_cast<float>(ring);
        for (const auto& [y, z] : {std::pair{0.2f, 0.2f}, {-0.2f, 0.2f}, {-0.2f, -0.2f}, {0.2f, -0.2f}})
            positions.emplace_back(x, y, z);
    }
    for (int ring = 0; ring + 1 < kRings; ++ring)
    {
        for (int side = 0; side < 4; ++side)
        {
            const auto a = static_cast<std::uint16_t>(ring * 4 + side);
            // The modulo closes the tube: side 3 joins back to side 0 of the same ring. For ring 0
            // that is a = 3 and b = 0, giving the triangles 3, 0, 4 and 3, 4, 7. The two ends of
            // the tube stay open.
            const auto b = static_cast<std::uint16_t>(ring * 4 + (side + 1) % 4);
            for (std::uint16_t index : {a, b, static_cast<std::uint16_t>(b + 4), a,
                                        static_cast<std::uint16_t>(b + 4), static_cast<std::uint16_t>(a + 4)})
                triangles.push_back(index);
        }
    }
    auto* mesh =
        new NiTriShape(static_cast<std::uint16_t>(positions.size()), NewArray(positions), nullptr, nullptr,
                       nullptr, 0, 0, static_cast<std::uint16_t>(triangles.size() / 3), NewArray(triangles));
    mesh->SetName("ArmSkin");
    mesh->CalculateNormals();
    mesh->GetModelData()->ClearChangeMarks();
    mesh->AddProperty(Material(NiColor(0.9f, 0.7f, 0.6f)));
    root->AttachChild(mesh);

    // The shoulder rings follow the upper arm, the elbow ring both, the hand rings the
    // forearm. Each bone's offset undoes its bind placement.
    auto* bones = new NiSkinData::BoneData[2];
    std::vector<NiSkinData::BoneVertData> weights[2];
    for (int ring = 0; ring < kRings; ++ring)
    {
        // The forearm's share is 0 for rings 0 and 1, 0.5 for ring 2 and 1 for rings 3 and 4; the
        // upper arm takes the rest, so a vertex's weights add up to 1.
        const float forearm = ring < 2 ? 0.0f : ring == 2 ? 0.5f : 1.0f;
        for (int side = 0; side < 4; ++side)
        {
            const auto vertex = static_cast<std::uint16_t>(ring * 4 + side);
            // Zero weights are left out, so a bone lists only vertices it moves. Each bone ends up
            // with 12 entries, and the four elbow vertices appear in both lists.
            if (forearm < 1.0f)
                weights[0].push_back({vertex, 1.0f - forearm});
            if (forearm > 0.0f)
                weights[1].push_back({vertex, forearm});
        }
    }
    for (int b = 0; b < 2; ++b)
    {
        // Bone 0 sits at the origin and bone 1 at x = 1, so the offset is simply minus the index.
        // A hand-side vertex at x = 1.5 becomes 0.5 in the forearm's own space.
        bones[b].m_kSkinToBone.m_kTranslate = NiPoint3(-static_cast<float>(b), 0, 0);
        // The bound is in the bone's space, where its vertices run from x = 0 to 1 and 0.2 out in
        // y and z. The farthest lies about 0.57 from the centre, well within 0.75.
        bones[b].m_kBound = NiBoundSphere(NiPoint3(0.5f, 0, 0), 0.75f);
        bones[b].m_usVerts = static_cast<std::uint16_t>(weights[b].size());
        bones[b].m_pkBoneVertData = NewArray(weights[b]);
    }
    auto* skinData = new NiSkinData(2, bones, NiPlacement());
    // Same order as the bones array: entry 0 is moved by the upper arm, entry 1 by the forearm.
    // Swapping them would bind the weights to the wrong nodes.
    NiAVObject* boneObjects[2] = {upper, fore};
    auto* skin = new NiSkinInstance(skinData, root, boneObjects);
    auto* partition = new NiSkinPartition;
    // The partition is worked out from the mesh's triangles and the bone weights, so both must be
    // complete by now. Later changes to either call for making it again.
    partition->MakePartitions(static_cast<NiTriShapeData*>(mesh->GetModelData()), skinData, 4, 4, true);
    skin->SetSkinPartition(partition);
    mesh->SetSkinInstance(skin);
    return root;
}

NiRefPtr<NiNode> BuildLitScene()
{
    NiRefPtr<NiNode> root = new NiNode;
    root->SetName("LitScene");
    NiTriShape* ground = Box("Ground", 10.0f, false);
    // Lowers the box of edge 10 by half its height, so the ground's surface is at z = 0.
    ground->SetTranslate(NiPoint3(0, 0, -5.0f));
    ground->AddProperty(Material(NiColor(0.4f, 0.6f, 0.3f)));
    root->AttachChild(ground);

    auto* ambient = new NiAmbientLight;
    ambient->SetName("Ambient");
    ambient->SetAmbientColor(NiColor(0.2f, 0.2f, 0.25f));
    auto* sun = new NiDirectionalLight;
    sun->SetName("Sun");
    NiRotMatrix down;
    // A turn of one radian about y tilts the x axis, along which both the sun and the spot light
    // shine. They share this matrix and so point the same way.
    down.SetRotationY(-1.0f);
    sun->SetRotate(down);
    sun->SetDiffuseColor(NiColor(1.0f, 0.95f, 0.8f));
    auto* lamp = new NiPointLight;
    lamp->SetName("Lamp");
    lamp->SetTranslate(NiPoint3(2, 2, 3));
    lamp->SetDiffuseColor(NiColor(1.0f, 0.8f, 0.5f));
    // The three terms divide the light by 1 + 0.1d + 0.01d², so at a distance of 10 a third of it
    // is left.
    lamp->SetConstantAttenuation(1.0f);
    lamp->SetLinearAttenuation(0.1f);
    lamp->SetQuadraticAttenuation(0.01f);
    auto* spot = new NiSpotLight;
    spot->SetName("Spot");
    spot->SetTranslate(NiPoint3(-2, 0, 4));
    spot->SetRotate(down);
    spot->SetSpotAngle(0.5f);
    spot->SetSpotExponent(2.0f);
    // The list names the common base type because the four pointers differ in type and a bare
    // braced list could not be deduced.
    for (NiDynamicEffect* light : std::vector<NiDynamicEffect*>{ambient, sun, lamp, spot})
    {
        root->AttachChild(light);
        root->AttachEffect(light);
    }
    return root;
}

NiRefPtr<NiNode> BuildParticleShape()
{
    constexpr std::uint16_t kCount = 16;
    std::vector<NiPoint3> positions;
    std::vector<NiColorA> colors;
    std::vector<float> radii;
    std::vector<float> sizes;
    std::vector<NiRotQuat> rotations;
    for (std::uint16_t i = 0; i < kCount; ++i)
    {
        // Runs from 0 to 15/16 and never reaches 1, so the two turns of the spiral stop one step
        // short and the last particle does not complete the circle.
        const float t = static_cast<float>(i) / kCount;
        const float angle = 4.0f * 3.14159265f * t;
        // The radius grows from 1 along with the height. Particle 4 has t = 0.25 and an angle of
        // half a turn, which places it at about (-1.25, 0, 0.5).
        positions.emplace_back(std::cos(angle) * (1 + t), std::sin(angle) * (1 + t), 2.0f * t);
        colors.emplace_back(1.0f, 0.5f + 0.5f * t, 0.2f, 1.0f - 0.5f * t);
        radii.push_back(0.1f + 0.05f * t);
        sizes.push_back(1.0f - 0.5f * t);
        NiRotQuat rotation;
        // The particle is turned about z by the same angle that places it on the spiral.
        rotation.FromAngleAxis(angle, NiPoint3(0, 0, 1));
        rotations.push_back(rotation);
    }
    // Every array passed must hold kCount entries, which the single loop above ensures. Normals
    // are not supplied.
    auto* data = new NiParticlesData(kCount, NewArray(positions), nullptr, NewArray(colors), NewArray(radii),
                                     NewArray(sizes), NewArray(rotations));
    auto* sparks = new NiParticles(data);
    sparks->SetName("Sparks");
    NiRefPtr<NiNode> root = new NiNode;
    root->SetName("ParticleShape");
    root->AttachChild(sparks);
    return root;
}

NiRefPtr<NiNode> BuildLodNode()
{
    NiRefPtr<NiLODNode> tower = new NiLODNode;
    tower->SetName("Tower");
    NiTriShape* high = Box("High", 2.0f, true);
    NiTriShape* medium = Box("Medium", 2.0f, false);
    // The far view is a plain pyramid.
    const std::vector<NiPoint3> corners = {{-1, -1, -1}, {1, -1, -1}, {0, 1, -1}, {0, 0, 1}};
    // Each triangle is wound counter-clockwise seen from outside, the base 0, 2, 1 facing down.
    // The order matters because the normals are calculated from it.
    auto* low = new NiTriShape(4, NewArray(corners), nullptr, nullptr, nullptr, 0, 0, 4,
                               NewArray<std::uint16_t>({0, 2, 1, 0, 1, 3, 1, 2, 3, 2, 0, 3}));
    low->SetName("Low");
    low->CalculateNormals();
    low->GetModelData()->ClearChangeMarks();
    // The order of attachment is what links a shape to its distance range below: child 0 goes with
    // range 0.
    for (NiTriShape* level : {high, medium, low})
        tower->AttachChild(level);
    auto* ranges = new NiRangeLODData;
    ranges->SetRangeCount(3);
    // Each range starts where the one before ends, so there is no gap in which no level fits.
    // Beyond 200 no range applies.
    ranges->SetRange(0, 0.0f, 10.0f);
    ranges->SetRange(1, 10.0f, 50.0f);
    ranges->SetRange(2, 50.0f, 200.0f);
    tower->SetLODData(ranges);
    // The new pointer takes its own reference before the local one lets go, so the node survives
    // the return under its base type.
    return NiRefPtr<NiNode>(tower.Get());
}

const std::vector<Sample>& GetSamples()
{
    // Scenes are written in the order of this table. An entry that leaves out the third value goes
    // to the samples folder, as only the arrow sets it.
    static const std::vector<Sample> s_samples = {
        {"texturedcube.nif", &BuildTexturedCube},
        {"strip.nif", &BuildStripShape},
        {"skinnedarm.nif", &BuildSkinnedArm},
        {"litscene.nif", &BuildLitScene},
        {"particles.nif", &BuildParticleShape},
        {"lodnode.nif", &BuildLodNode},
        {"pick_ground.nif", &BuildPickGround},
        {"volumes.nif", &BuildVolumes},
        {"fx_smoke.nif", &BuildSmoke},
        {"fx_sparks.nif", &BuildSparks},
        {"fx_debris.nif", &BuildDebris},
        {"walker.nif", &BuildWalker},
        {"cube_unlit.nif", &BuildUnlitCube},
        {"cube_lit.nif", &BuildLitCube},
        {"cube_glow.nif", &BuildGlowCube},
        {"airport.nif", &BuildAirport},
        {"airliner.nif", &BuildAirliner},
        {"airliner_damaged.nif", &BuildDamagedAirliner},
        {"widebody.nif", &BuildWidebody},
        {"widebody_damaged.nif", &BuildDamagedWidebody},
        {"airliner_parked.nif", &BuildParkedAirliner},
        {"engines_airliner.nif", &BuildAirlinerEngines},
        {"engines_airliner_plus.nif", &BuildAirlinerEnginesPlus},
        {"engines_widebody.nif", &BuildWidebodyEngines},
        {"engines_widebody_plus.nif", &BuildWidebodyEnginesPlus},
        {"terminal.nif", &BuildTerminal},
        {"hall_public.nif", &BuildPublicHall},
        {"meetingroom.nif", &BuildMeetingRoom},
        {"meeting_chair.nif", &BuildMeetingChair},
        {"lounge.nif", &BuildLounge},
        {"office.nif", &BuildOffice},
        {"office_desk.nif", &BuildOfficeDesk},
        {"cabin.nif", &BuildCabin},
        {"seats_economy.nif", &BuildEconomySeats},
        {"seats_comfort.nif", &BuildComfortSeats},
        {"galley_economy.nif", &BuildEconomyGalley},
        {"galley_comfort.nif", &BuildComfortGalley},
        {"seatscreens.nif", &BuildSeatScreens},
        {"arrow.nif", &BuildArrow, true},
        {"runwaylight.nif", &BuildRunwayLight},
        {"marker.nif", &BuildMarker},
        {"guidemarker.nif", &BuildGuideMarker},
        {"pathline.nif", &BuildPathLine},
        {"crate.nif", &BuildCrate},
        {"door.nif", &BuildDoor},
        {"pad.nif", &BuildPad},
        {"balloon.nif", &BuildBalloon},
        {"clock.nif", &BuildClock},
        {"windsock.nif", &BuildWindsock},
        {"trolley.nif", &BuildTrolley},
        {"sheep.nif", &BuildSheep},
        {"fence.nif", &BuildFence},
        {"feeder.nif", &BuildFeeder},
        {"trough.nif", &BuildTrough},
        {"shelter.nif", &BuildShelter},
        {"cadaver.nif", &BuildCadaver},
        {"bench.nif", &BuildBench},
        {"snackbar.nif", &BuildSnackBar},
        {"kiosk.nif", &BuildKiosk},
        {"checkin.nif", &BuildCheckInDesk},
        {"bin.nif", &BuildBin},
        {"sign.nif", &BuildSign},
        {"staffroom.nif", &BuildStaffRoom},
        {"planter.nif", &BuildPlanter},
        {"decorationbench.nif", &BuildDecorationBench},
        {"decorationbench_backrest.nif", &BuildDecorationBenchBackrest},
        {"fountain.nif", &BuildFountain},
        {"tribune.nif", &BuildTribune},
        {"cursorstart.nif", &BuildCursorStart},
        {"cursorend.nif", &BuildCursorEnd},
        {"woodfencepost.nif", &BuildWoodFencePost},
        {"woodfenceendpost.nif", &BuildWoodFenceEndPost},
        {"woodfencepart.nif", &BuildWoodFencePart},
        {"woodgate.nif", &BuildWoodGate},
        {"stonewallpost.nif", &BuildStoneWallPost},
        {"stonewall100.nif", &BuildStoneWall100},
        {"stonewall200.nif", &BuildStoneWall200},
        {"lowrail.nif", &BuildLowRail},
        {"barrier.nif", &BuildBarrier},
        {"track.nif", &BuildTrack},
        {"sleeper.nif", &BuildSleeper},
        {"trackpillar.nif", &BuildTrackPillar},
        {"footbridgepillar.nif", &BuildFootbridgePillar},
        {"footbridgedeck.nif", &BuildFootbridgeDeck},
        {"studio.nif", &BuildStudio},
        {"worldmap_board.nif", &BuildWorldMapBoard},
        {"tree.nif", &BuildTree},
        {"bush.nif", &BuildBush},
    };
    // Joins the table above and the people's samples once, on the first call; later calls return
    // the same vector, so references to it stay valid. It must stay below s_samples, which it
    // copies from.
    static const std::vector<Sample> s_all = [] {
        std::vector<Sample> all = s_samples;
        const std::vector<Sample>& people = GetPersonSamples();
        all.insert(all.end(), people.begin(), people.end());
        return all;
    }();
    return s_all;
}

std::vector<std::uint8_t> MakeCheckerTga()
{
    constexpr std::uint16_t kEdge = 64;
    constexpr std::uint16_t kSquare = 8;
    // The first 12 of the header's 18 bytes. The 2 marks uncompressed true colour, with no colour
    // map and no identification text, so the pixels follow directly after the header.
    std::vector<std::uint8_t> file = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // Width, then height, each low byte first as the format asks: 64 becomes 0x40, 0x00.
    for (const std::uint16_t value : {kEdge, kEdge})
    {
        file.push_back(static_cast<std::uint8_t>(value & 0xFF));
        file.push_back(static_cast<std::uint8_t>(value >> 8));
    }
    // 24 bits per pixel, rows from the top.
    file.push_back(24);
    file.push_back(0x20);
    for (std::uint16_t y = 0; y < kEdge; ++y)
    {
        for (std::uint16_t x = 0; x < kEdge; ++x)
        {
            // Integer division gives the square's column and row, and an even sum is light. The
            // pixel at (9, 0) lies in column 1, row 0, so it is dark.
            const bool light = ((x / kSquare) + (y / kSquare)) % 2 == 0;
            // Blue, green, red.
            const std::uint8_t pixel[3] = {static_cast<std::uint8_t>(light ? 230 : 40),
                                           static_cast<std::uint8_t>(light ? 230 : 90),
                                           static_cast<std::uint8_t>(light ? 230 : 200)};
            file.insert(file.end(), pixel, pixel + 3);
        }
    }
    return file;
}

std::vector<std::uint8_t> MakeSolidTga(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    constexpr std::uint16_t kEdge = 8;
    // The whole 18-byte header at once. The edge is written as a low byte followed by a fixed 0,
    // which works only while it stays below 256. With 64 pixels of three bytes the file is 210
    // bytes long.
    std::vector<std::uint8_t> file = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, kEdge, 0, kEdge, 0, 24, 0x20};
    for (int pixel = 0; pixel < kEdge * kEdge; ++pixel)
        file.insert(file.end(), {blue, green, red});
    return file;
}

std::vector<std::uint8_t> MakeRedPaintTga()
{
    return MakeSolidTga(kRedPaint[0], kRedPaint[1], kRedPaint[2]);
}
} // namespace scenegen
