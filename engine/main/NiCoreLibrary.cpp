#include "engine/main/NiCoreLibrary.h"

#include "engine/main/NiAlphaAccumulator.h"
#include "engine/main/NiAlphaProperty.h"
#include "engine/main/NiBSPNode.h"
#include "engine/main/NiBatchMath.h"
#include "engine/main/NiBillboardNode.h"
#include "engine/main/NiBinaryExtraData.h"
#include "engine/main/NiBltSource.h"
#include "engine/main/NiBooleanExtraData.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiColorExtraData.h"
#include "engine/main/NiDefaultAVObjectPalette.h"
#include "engine/main/NiDitherProperty.h"
#include "engine/main/NiFloatExtraData.h"
#include "engine/main/NiFloatsExtraData.h"
#include "engine/main/NiImageHandler.h"
#include "engine/main/NiFogProperty.h"
#include "engine/main/NiIntegerExtraData.h"
#include "engine/main/NiIntegersExtraData.h"
#include "engine/main/NiLODNode.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiMaterialProperty.h"
#include "engine/main/NiNodePool.h"
#include "engine/main/NiPalette.h"
#include "engine/main/NiPixelData.h"
#include "engine/main/NiPixelLayout.h"
#include "engine/main/NiPlaceholderTextures.h"
#include "engine/main/NiPropertySet.h"
#include "engine/main/NiRangeLODData.h"
#include "engine/main/NiRenderer.h"
#include "engine/main/NiRendererSpecificProperty.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiScreenLODData.h"
#include "engine/main/NiScreenPolygon.h"
#include "engine/main/NiScreenSpaceCamera.h"
#include "engine/main/NiScreenTexture.h"
#include "engine/main/NiShadeProperty.h"
#include "engine/main/NiSortAdjustNode.h"
#include "engine/main/NiSourceCubeMap.h"
#include "engine/main/NiSpecularProperty.h"
#include "engine/main/NiStencilProperty.h"
#include "engine/main/NiStringExtraData.h"
#include "engine/main/NiStringsExtraData.h"
#include "engine/main/NiSwitchNode.h"
#include "engine/main/NiSwitchStringExtraData.h"
#include "engine/main/NiTexturingProperty.h"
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

// In the order the core registers them. Older files' names make objects of the classes
// that took their place.
constexpr CreateEntry kCreateFunctions[] = {
    {"NiAlphaAccumulator", &Create<NiAlphaAccumulator>},
    {"NiAlphaProperty", &Create<NiAlphaProperty>},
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
    {"NiDitherProperty", &Create<NiDitherProperty>},
    {"NiExtraData", &Create<NiExtraData>},
    {"NiFloatExtraData", &Create<NiFloatExtraData>},
    {"NiFloatsExtraData", &Create<NiFloatsExtraData>},
    {"NiFogProperty", &Create<NiFogProperty>},
    {"NiIntegerExtraData", &Create<NiIntegerExtraData>},
    {"NiIntegersExtraData", &Create<NiIntegersExtraData>},
    {"NiLODNode", &Create<NiLODNode>},
    {"NiMaterialProperty", &Create<NiMaterialProperty>},
    {"NiNode", &Create<NiNode>},
    {"NiPalette", &Create<NiPalette>},
    {"NiPixelData", &Create<NiPixelData>},
    {"NiRangeLODData", &Create<NiRangeLODData>},
    {"NiRendererSpecificProperty", &Create<NiRendererSpecificProperty>},
    {"NiScreenLODData", &Create<NiScreenLODData>},
    {"NiScreenPolygon", &Create<NiScreenPolygon>},
    {"NiScreenTexture", &Create<NiScreenTexture>},
    {"NiShadeProperty", &Create<NiShadeProperty>},
    {"NiSortAdjustNode", &Create<NiSortAdjustNode>},
    {"NiSourceTexture", &Create<NiSourceTexture>},
    {"NiSourceCubeMap", &Create<NiSourceCubeMap>},
    {"NiSpecularProperty", &Create<NiSpecularProperty>},
    {"NiStencilProperty", &Create<NiStencilProperty>},
    {"NiStringExtraData", &Create<NiStringExtraData>},
    {"NiStringsExtraData", &Create<NiStringsExtraData>},
    {"NiSwitchNode", &Create<NiSwitchNode>},
    {"NiSwitchStringExtraData", &Create<NiSwitchStringExtraData>},
    {"NiTexturingProperty", &Create<NiTexturingProperty>},
    {"NiVectorExtraData", &Create<NiVectorExtraData>},
    {"NiVertexColorProperty", &Create<NiVertexColorProperty>},
    {"NiVertWeightsExtraData", &Create<NiVertWeightsExtraData>},
    {"NiWireframeProperty", &Create<NiWireframeProperty>},
    {"NiZBufferProperty", &Create<NiZBufferProperty>},
};

bool g_started = false;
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
    NiImageHandler::SetCurrent(nullptr);
    // Outlives handlers that replace each other: the graphics system sets it early.
    NiImageHandler::SetPlatformSubdirectory(nullptr);
    NiPropertySet::ReleaseDefaultProperties();
    NiSceneStream::DestroyRegistries();
    NiPlaceholderTextures::ReleaseAll();
    NiRenderer::ClearCurrentRenderer();
    NiBatchMath::DestroySqrtTable();
    // Keeps the blocks while containers still hold nodes.
    NiNodePool::Get().FreeAll();
}

bool NiCoreLibrary::IsStarted()
{
    return g_started;
}
