// The focus arrow that hangs over the selected object: a shaft and a tip pointing down,
// its tip at the origin. The focus system colours and blends it.
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiMaterialProperty.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiZBufferProperty.h"
#include "tools/scenegen/SceneBuilders.h"

namespace scenegen
{
namespace
{
// A four-sided pyramid with its apex at the origin and its square base of half width
// above it, each face with its own normal.
NiTriShape* MakeArrowTip(float halfWidth, float height)
{
    const NiPoint3 apex(0.0f, 0.0f, 0.0f);
    const NiPoint3 corners[4] = {{-halfWidth, -halfWidth, height},
                                 {halfWidth, -halfWidth, height},
                                 {halfWidth, halfWidth, height},
                                 {-halfWidth, halfWidth, height}};
    std::vector<NiPoint3> positions;
    std::vector<NiPoint3> normals;
    std::vector<NiFloatPair> uvs;
    std::vector<std::uint16_t> triangles;
    const auto face = [&](const NiPoint3& a, const NiPoint3& b, const NiPoint3& c) {
        const NiPoint3 n = (b - a).UnitCross(c - a);
        const auto base = static_cast<std::uint16_t>(positions.size());
        for (const NiPoint3* p : {&a, &b, &c})
        {
            positions.push_back(*p);
            normals.push_back(n);
            uvs.emplace_back(0.5f, 0.5f);
        }
        for (std::uint16_t i = 0; i < 3; ++i)
            triangles.push_back(static_cast<std::uint16_t>(base + i));
    };
    for (int i = 0; i < 4; ++i)
        face(apex, corners[(i + 1) % 4], corners[i]);
    face(corners[0], corners[1], corners[2]);
    face(corners[0], corners[2], corners[3]);
    auto* shape = new NiTriShape(static_cast<std::uint16_t>(positions.size()), NewArray(positions),
                                 NewArray(normals), nullptr, NewArray(uvs), 1, 0,
                                 static_cast<std::uint16_t>(triangles.size() / 3), NewArray(triangles));
    shape->SetName("ArrowTip");
    return shape;
}

void ArrowLook(NiTriShape* shape)
{
    auto* material = new NiMaterialProperty;
    material->SetAmbientColor(NiColor(0.0f, 1.0f, 1.0f));
    material->SetDiffuseColor(NiColor(0.0f, 1.0f, 1.0f));
    material->SetSpecularColor(NiColor(0.0f, 0.0f, 0.0f));
    shape->AddProperty(material);
    auto* zbuffer = new NiZBufferProperty;
    zbuffer->SetZBufferTest(true);
    zbuffer->SetZBufferWrite(true);
    shape->AddProperty(zbuffer);
}
} // namespace

NiRefPtr<NiNode> BuildArrow()
{
    NiRefPtr<NiNode> root = new NiNode;
    root->SetName("Arrow");
    NiTriShape* tip = MakeArrowTip(8.0f, 14.0f);
    ArrowLook(tip);
    root->AttachChild(tip);
    NiTriShape* shaft = MakeBox("ArrowShaft", 6.0f, 6.0f, 20.0f, false);
    shaft->SetTranslate(NiPoint3(0.0f, 0.0f, 24.0f));
    ArrowLook(shaft);
    root->AttachChild(shaft);
    return root;
}
} // namespace scenegen
