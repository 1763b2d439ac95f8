// The runway light of the sample location: an amber lamp housing drawn as one strip, so
// that its many copies can be merged into one strip of the shader batches.
#include <cstdint>
#include <vector>

#include "engine/main/NiGeometryData.h"
#include "engine/main/NiMaterialProperty.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiTriStrips.h"
#include "engine/main/NiZBufferProperty.h"
#include "tools/scenegen/SceneBuilders.h"

namespace scenegen
{
NiRefPtr<NiNode> BuildRunwayLight()
{
    // Corner i of the housing: x from bit 0, y from bit 1, z from bit 2; the base at z = 0.
    std::vector<NiPoint3> corners;
    for (int i = 0; i < 8; ++i)
        corners.emplace_back((i & 1) ? kRunwayLightEdges[0] * 0.5f : -kRunwayLightEdges[0] * 0.5f,
                             (i & 2) ? kRunwayLightEdges[1] * 0.5f : -kRunwayLightEdges[1] * 0.5f,
                             (i & 4) ? kRunwayLightEdges[2] : 0.0f);
    // One strip over all six faces, counter-clockwise seen from outside.
    const std::vector<std::uint16_t> strip = {0, 1, 4, 5, 7, 1, 3, 0, 2, 4, 6, 7, 2, 3};
    const auto length = static_cast<std::uint16_t>(strip.size());
    auto* lamp = new NiTriStrips(static_cast<std::uint16_t>(corners.size()), NewArray(corners), nullptr, nullptr,
                                 nullptr, 0, 0, static_cast<std::uint16_t>(length - 2), 1,
                                 NewArray<std::uint16_t>({length}), NewArray(strip));
    lamp->SetName("Lamp");
    lamp->CalculateNormals();
    lamp->GetModelData()->ClearChangeMarks();
    auto* material = new NiMaterialProperty;
    const NiColor amber(kRunwayLightColor[0], kRunwayLightColor[1], kRunwayLightColor[2]);
    material->SetAmbientColor(amber);
    material->SetDiffuseColor(amber);
    material->SetSpecularColor(NiColor(0.0f, 0.0f, 0.0f));
    material->SetShineness(1.0f);
    lamp->AddProperty(material);
    auto* zbuffer = new NiZBufferProperty;
    zbuffer->SetZBufferTest(true);
    zbuffer->SetZBufferWrite(true);
    lamp->AddProperty(zbuffer);
    NiRefPtr<NiNode> root = new NiNode;
    root->SetName("RunwayLight");
    root->AttachChild(lamp);
    return root;
}
} // namespace scenegen
