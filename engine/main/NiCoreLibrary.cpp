#include "engine/main/NiCoreLibrary.h"

#include <iterator>

#include "engine/main/NiAlphaAccumulator.h"
#include "engine/main/NiAlphaProperty.h"
#include "engine/main/NiAmbientLight.h"
#include "engine/main/NiBSPNode.h"
#include "engine/main/NiBatchMath.h"
#include "engine/main/NiBillboardNode.h"
#include "engine/main/NiBinaryExtraData.h"
#include "engine/main/NiBltSource.h"
#include "engine/main/NiBooleanExtraData.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiColorExtraData.h"
#include "engine/main/NiDefaultAVObjectPalette.h"
#include "engine/main/NiDirectionalLight.h"
#include "engine/main/NiDitherProperty.h"
#include "engine/main/NiFloatExtraData.h"
#include "engine/main/NiFloatsExtraData.h"
#include "engine/main/NiFogProperty.h"
#include "engine/main/NiImageHandler.h"
#include "engine/main/NiIntegerExtraData.h"
#include "engine/main/NiIntegersExtraData.h"
#include "engine/main/NiLODNode.h"
#include "engine/main/NiLines.h"
#include "engine/main/NiLinesData.h"
#include "engine/main/NiMaterialProperty.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiNodePool.h"
#include "engine/main/NiPalette.h"
#include "engine/main/NiParticleMeshes.h"
#include "engine/main/NiParticleMeshesData.h"
#include "engine/main/NiParticles.h"
#include "engine/main/NiParticlesData.h"
#include "engine/main/NiPixelData.h"
#include "engine/main/NiPixelLayout.h"
#include "engine/main/NiPlaceholderTextures.h"
#include "engine/main/NiPointLight.h"
#include "engine/main/NiPropertySet.h"
#include "engine/main/NiRangeLODData.h"
#include "engine/main/NiRenderer.h"
#include "engine/main/NiRendererSpecificProperty.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiScreenElementPool.h"
#include "engine/main/NiScreenGeometry.h"
#include "engine/main/NiScreenGeometryData.h"
#include "engine/main/NiScreenLODData.h"
#include "engine/main/NiScreenPolygon.h"
#include "engine/main/NiScreenSpaceCamera.h"
#include "engine/main/NiScreenTexture.h"
#include "engine/main/NiShadeProperty.h"
#include "engine/main/NiSkinData.h"
#include "engine/main/NiSkinInstance.h"
#include "engine/main/NiSkinPartition.h"
#include "engine/main/NiSortAdjustNode.h"
#include "engine/main/NiSourceCubeMap.h"
#include "engine/main/NiSourceTexture.h"
#include "engine/main/NiSpecularProperty.h"
#include "engine/main/NiSpotLight.h"
#include "engine/main/NiStencilProperty.h"
#include "engine/main/NiStringExtraData.h"
#include "engine/main/NiStringsExtraData.h"
#include "engine/main/NiSwitchNode.h"
#include "engine/main/NiSwitchStringExtraData.h"
#include "engine/main/NiTextureEffect.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriShapeData.h"
#include "engine/main/NiTriShapeDynamicData.h"
#include "engine/main/NiTriStrips.h"
#include "engine/main/NiTriStripsData.h"
#include "engine/main/NiVectorExtraData.h"
#include "engine/main/NiVertWeightsExtraData.h"
#include "engine/main/NiVertexColorProperty.h"
#include "engine/main/NiWireframeProperty.h"
#include "engine/main/NiZBufferProperty.h"

namespace
{
template <class T> NiObject* Create()
{
    return new T;
}

struct CreateEntry
{
    const char* name;
    NiSceneStream::CreateFunction function;
};

NiObject* CreateRotatingParticlesData()
{
    auto* data = new NiParticlesData;
    data->SetRotatingFileData(true);
    return data;
}

NiObject* CreateParticleMeshesData()
{
    auto* data = new NiParticleMeshesData;
    data->SetRotatingFileData(true);
    return data;
}

// In the order the core registers them. Older files' names make objects of the classes
// that took their place.
constexpr CreateEntry kCreateFunctions[] = {
    {"NiAlphaAccumulator", &Create<NiAlphaAccumulator>},
    {"NiAlphaProperty", &Create<NiAlphaProperty>},
    {"NiAmbientLight", &Create<NiAmbientLight>},
    {"NiAutoNormalParticles", &Create<NiParticles>},
    {"NiAutoNormalParticlesData", &Create<NiParticlesData>},
    {"NiBillboardNode", &Create<NiBillboardNode>},
    {"NiBinaryExtraData", &Create<NiBinaryExtraData>},
    {"NiBltSource", &Create<NiBltSource>},
    {"NiBooleanExtraData", &Create<NiBooleanExtraData>},
    {"NiBSPNode", &Create<NiBSPNode>},
    {"NiCamera", &Create<NiCamera>},
    {"NiScreenSpaceCamera", &Create<NiScreenSpaceCamera>},
    {"NiClusterAccumulator", &Create<NiAlphaAccumulator>},
    {"NiCollisionSwitch", &Create<NiNode>},
    {"NiColorExtraData", &Create<NiColorExtraData>},
    {"NiDefaultAVObjectPalette", &Create<NiDefaultAVObjectPalette>},
    {"NiDirectionalLight", &Create<NiDirectionalLight>},
    {"NiDitherProperty", &Create<NiDitherProperty>},
    {"NiExtraData", &Create<NiExtraData>},
    {"NiFloatExtraData", &Create<NiFloatExtraData>},
    {"NiFloatsExtraData", &Create<NiFloatsExtraData>},
    {"NiFogProperty", &Create<NiFogProperty>},
    {"NiIntegerExtraData", &Create<NiIntegerExtraData>},
    {"NiIntegersExtraData", &Create<NiIntegersExtraData>},
    {"NiLODNode", &Create<NiLODNode>},
    {"NiLines", &Create<NiLines>},
    {"NiLinesData", &Create<NiLinesData>},
    {"NiMaterialProperty", &Create<NiMaterialProperty>},
    {"NiNode", &Create<NiNode>},
    {"NiPalette", &Create<NiPalette>},
    {"NiParticleMeshes", &Create<NiParticleMeshes>},
    {"NiParticleMeshesData", &CreateParticleMeshesData},
    {"NiParticles", &Create<NiParticles>},
    {"NiParticlesData", &Create<NiParticlesData>},
    {"NiPixelData", &Create<NiPixelData>},
    {"NiPointLight", &Create<NiPointLight>},
    {"NiRangeLODData", &Create<NiRangeLODData>},
    {"NiRendererSpecificProperty", &Create<NiRendererSpecificProperty>},
    {"NiRotatingParticles", &Create<NiParticles>},
    {"NiRotatingParticlesData", &CreateRotatingParticlesData},
    {"NiScreenLODData", &Create<NiScreenLODData>},
    {"NiScreenGeometry", &Create<NiScreenGeometry>},
    {"NiScreenGeometryData", &Create<NiScreenGeometryData>},
    {"NiScreenPolygon", &Create<NiScreenPolygon>},
    {"NiScreenTexture", &Create<NiScreenTexture>},
    {"NiShadeProperty", &Create<NiShadeProperty>},
    {"NiSkinData", &Create<NiSkinData>},
    {"NiSkinInstance", &Create<NiSkinInstance>},
    {"NiSkinPartition", &Create<NiSkinPartition>},
    {"NiSortAdjustNode", &Create<NiSortAdjustNode>},
    {"NiSourceTexture", &Create<NiSourceTexture>},
    {"NiSourceCubeMap", &Create<NiSourceCubeMap>},
    {"NiSpecularProperty", &Create<NiSpecularProperty>},
    {"NiSpotLight", &Create<NiSpotLight>},
    {"NiStencilProperty", &Create<NiStencilProperty>},
    {"NiStringExtraData", &Create<NiStringExtraData>},
    {"NiStringsExtraData", &Create<NiStringsExtraData>},
    {"NiSwitchNode", &Create<NiSwitchNode>},
    {"NiSwitchStringExtraData", &Create<NiSwitchStringExtraData>},
    {"NiTextureEffect", &Create<NiTextureEffect>},
    {"NiTexturingProperty", &Create<NiTexturingProperty>},
    {"NiTriShape", &Create<NiTriShape>},
    {"NiTriShapeData", &Create<NiTriShapeData>},
    {"NiTriShapeDynamicData", &Create<NiTriShapeDynamicData>},
    {"NiTriStrips", &Create<NiTriStrips>},
    {"NiTriStripsData", &Create<NiTriStripsData>},
    {"NiVectorExtraData", &Create<NiVectorExtraData>},
    {"NiVertexColorProperty", &Create<NiVertexColorProperty>},
    {"NiVertWeightsExtraData", &Create<NiVertWeightsExtraData>},
    {"NiWireframeProperty", &Create<NiWireframeProperty>},
    {"NiZBufferProperty", &Create<NiZBufferProperty>},
};

bool g_started = false;

// At process exit, what a missing shutdown left (after a shutdown nothing is left).
struct ExitRelease
{
    ~ExitRelease()
    {
        NiImageHandler::SetCurrent(nullptr);
        NiPlaceholderTextures::ReleaseAll();
    }
} g_exitRelease;
} // namespace

void NiCoreLibrary::Startup()
{
    if (g_started)
        return;
    g_started = true;
    NiPropertySet::CreateDefaultProperties();
    NiImageHandler::SetCurrent(new NiImageHandler);
    NiSceneStream::CreateRegistries();
    for (const CreateEntry& entry : kCreateFunctions)
        NiSceneStream::RegisterCreateFunction(entry.name, entry.function);
    NiScreenElementPool::Create(8);
    NiPlaceholderTextures::SetLayout(NiPixelLayout::Rgba8888);
    NiBatchMath::CreateSqrtTable();
    NiBatchMath::SelectImplementations();
}

void NiCoreLibrary::Shutdown()
{
    if (!g_started)
        return;
    g_started = false;
    for (const CreateEntry& entry : kCreateFunctions)
        NiSceneStream::UnregisterCreateFunction(entry.name);
    NiPropertySet::ReleaseDefaultProperties();
    NiImageHandler::SetCurrent(nullptr);
    // Outlives handlers that replace each other: the graphics system sets it early.
    NiImageHandler::SetPlatformSubdirectory(nullptr);
    NiSceneStream::DestroyRegistries();
    NiRenderer::ClearCurrentRenderer();
    NiScreenElementPool::Destroy();
    NiPlaceholderTextures::ReleaseAll();
    NiBatchMath::DestroySqrtTable();
    // Keeps the blocks while containers still hold nodes.
    NiNodePool::Get().FreeAll();
}

bool NiCoreLibrary::IsStarted()
{
    return g_started;
}

std::uint32_t NiCoreLibrary::GetCreateNameCount()
{
    return static_cast<std::uint32_t>(std::size(kCreateFunctions));
}

const char* NiCoreLibrary::GetCreateName(std::uint32_t index)
{
    return index < GetCreateNameCount() ? kCreateFunctions[index].name : nullptr;
}
