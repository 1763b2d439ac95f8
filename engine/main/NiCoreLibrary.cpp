/*
 * Brings the engine core up and down through a pair of calls that share one started flag. A
 * constant table pairs class names found in scene files with functions that make the objects.
 * Start-up hands the whole table to the scene stream, shutdown takes the same names out again, and
 * two accessors let callers list them. Several names may lead to one class, so the name in a file
 * need not be the class of the object made. A static object covers a process that ends without a
 * shutdown.
 */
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
#include "engine/main/NiCreateTable.h"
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

// Serves the file name NiRotatingParticlesData, which has no class of its own in the table. The
// object is a plain NiParticlesData whose rotating flag is set before the caller gets it. The
// entries NiParticlesData and NiAutoNormalParticlesData make the same class through the generic
// Create and leave the flag at its default, so the three names are not interchangeable.
NiObject* CreateRotatingParticlesData()
{
    auto* data = new NiParticlesData;
    data->SetRotatingFileData(true);
    return data;
}

// Here the class is registered under its own name, yet the generic Create would not do, because it
// only default-constructs and the flag has to be set as well. An object made directly with new
// does not get the flag from here.
NiObject* CreateParticleMeshesData()
{
    auto* data = new NiParticleMeshesData;
    data->SetRotatingFileData(true);
    return data;
}

// In the order the core registers them. Older files' names make objects of the classes
// that took their place.
constexpr NiCreateTable::Entry kCreateFunctions[] = {
    {"NiAlphaAccumulator", &NiCreateTable::Create<NiAlphaAccumulator>},
    {"NiAlphaProperty", &NiCreateTable::Create<NiAlphaProperty>},
    {"NiAmbientLight", &NiCreateTable::Create<NiAmbientLight>},
    {"NiAutoNormalParticles", &NiCreateTable::Create<NiParticles>},
    {"NiAutoNormalParticlesData", &NiCreateTable::Create<NiParticlesData>},
    {"NiBillboardNode", &NiCreateTable::Create<NiBillboardNode>},
    {"NiBinaryExtraData", &NiCreateTable::Create<NiBinaryExtraData>},
    {"NiBltSource", &NiCreateTable::Create<NiBltSource>},
    {"NiBooleanExtraData", &NiCreateTable::Create<NiBooleanExtraData>},
    {"NiBSPNode", &NiCreateTable::Create<NiBSPNode>},
    {"NiCamera", &NiCreateTable::Create<NiCamera>},
    {"NiScreenSpaceCamera", &NiCreateTable::Create<NiScreenSpaceCamera>},
    {"NiClusterAccumulator", &NiCreateTable::Create<NiAlphaAccumulator>},
    {"NiCollisionSwitch", &NiCreateTable::Create<NiNode>},
    {"NiColorExtraData", &NiCreateTable::Create<NiColorExtraData>},
    {"NiDefaultAVObjectPalette", &NiCreateTable::Create<NiDefaultAVObjectPalette>},
    {"NiDirectionalLight", &NiCreateTable::Create<NiDirectionalLight>},
    {"NiDitherProperty", &NiCreateTable::Create<NiDitherProperty>},
    {"NiExtraData", &NiCreateTable::Create<NiExtraData>},
    {"NiFloatExtraData", &NiCreateTable::Create<NiFloatExtraData>},
    {"NiFloatsExtraData", &NiCreateTable::Create<NiFloatsExtraData>},
    {"NiFogProperty", &NiCreateTable::Create<NiFogProperty>},
    {"NiIntegerExtraData", &NiCreateTable::Create<NiIntegerExtraData>},
    {"NiIntegersExtraData", &NiCreateTable::Create<NiIntegersExtraData>},
    {"NiLODNode", &NiCreateTable::Create<NiLODNode>},
    {"NiLines", &NiCreateTable::Create<NiLines>},
    {"NiLinesData", &NiCreateTable::Create<NiLinesData>},
    {"NiMaterialProperty", &NiCreateTable::Create<NiMaterialProperty>},
    {"NiNode", &NiCreateTable::Create<NiNode>},
    {"NiPalette", &NiCreateTable::Create<NiPalette>},
    {"NiParticleMeshes", &NiCreateTable::Create<NiParticleMeshes>},
    {"NiParticleMeshesData", &CreateParticleMeshesData},
    {"NiParticles", &NiCreateTable::Create<NiParticles>},
    {"NiParticlesData", &NiCreateTable::Create<NiParticlesData>},
    {"NiPixelData", &NiCreateTable::Create<NiPixelData>},
    {"NiPointLight", &NiCreateTable::Create<NiPointLight>},
    {"NiRangeLODData", &NiCreateTable::Create<NiRangeLODData>},
    {"NiRendererSpecificProperty", &NiCreateTable::Create<NiRendererSpecificProperty>},
    {"NiRotatingParticles", &NiCreateTable::Create<NiParticles>},
    {"NiRotatingParticlesData", &CreateRotatingParticlesData},
    {"NiScreenLODData", &NiCreateTable::Create<NiScreenLODData>},
    {"NiScreenGeometry", &NiCreateTable::Create<NiScreenGeometry>},
    {"NiScreenGeometryData", &NiCreateTable::Create<NiScreenGeometryData>},
    {"NiScreenPolygon", &NiCreateTable::Create<NiScreenPolygon>},
    {"NiScreenTexture", &NiCreateTable::Create<NiScreenTexture>},
    {"NiShadeProperty", &NiCreateTable::Create<NiShadeProperty>},
    {"NiSkinData", &NiCreateTable::Create<NiSkinData>},
    {"NiSkinInstance", &NiCreateTable::Create<NiSkinInstance>},
    {"NiSkinPartition", &NiCreateTable::Create<NiSkinPartition>},
    {"NiSortAdjustNode", &NiCreateTable::Create<NiSortAdjustNode>},
    {"NiSourceTexture", &NiCreateTable::Create<NiSourceTexture>},
    {"NiSourceCubeMap", &NiCreateTable::Create<NiSourceCubeMap>},
    {"NiSpecularProperty", &NiCreateTable::Create<NiSpecularProperty>},
    {"NiSpotLight", &NiCreateTable::Create<NiSpotLight>},
    {"NiStencilProperty", &NiCreateTable::Create<NiStencilProperty>},
    {"NiStringExtraData", &NiCreateTable::Create<NiStringExtraData>},
    {"NiStringsExtraData", &NiCreateTable::Create<NiStringsExtraData>},
    {"NiSwitchNode", &NiCreateTable::Create<NiSwitchNode>},
    {"NiSwitchStringExtraData", &NiCreateTable::Create<NiSwitchStringExtraData>},
    {"NiTextureEffect", &NiCreateTable::Create<NiTextureEffect>},
    {"NiTexturingProperty", &NiCreateTable::Create<NiTexturingProperty>},
    {"NiTriShape", &NiCreateTable::Create<NiTriShape>},
    {"NiTriShapeData", &NiCreateTable::Create<NiTriShapeData>},
    {"NiTriShapeDynamicData", &NiCreateTable::Create<NiTriShapeDynamicData>},
    {"NiTriStrips", &NiCreateTable::Create<NiTriStrips>},
    {"NiTriStripsData", &NiCreateTable::Create<NiTriStripsData>},
    {"NiVectorExtraData", &NiCreateTable::Create<NiVectorExtraData>},
    {"NiVertexColorProperty", &NiCreateTable::Create<NiVertexColorProperty>},
    {"NiVertWeightsExtraData", &NiCreateTable::Create<NiVertWeightsExtraData>},
    {"NiWireframeProperty", &NiCreateTable::Create<NiWireframeProperty>},
    {"NiZBufferProperty", &NiCreateTable::Create<NiZBufferProperty>},
};

// Shared by Startup, Shutdown and IsStarted. It is a plain bool with no lock, so start-up and
// shutdown must not run at the same time on different threads.
bool g_started = false;

// At process exit, what a missing shutdown left (after a shutdown nothing is left).
struct CoreExitRelease
{
    // Runs during static destruction, even if Startup was never called, and does not look at
    // g_started. Both calls are also made by Shutdown, so they must stay harmless when repeated
    // with nothing left to release. The other shutdown steps are not repeated here.
    ~CoreExitRelease()
    {
        NiImageHandler::SetCurrent(nullptr);
        NiPlaceholderTextures::ReleaseAll();
    }
} g_coreExitRelease;
} // namespace

// A second call while started returns at once and leaves the existing handler, pool and tables
// alone. After a Shutdown the whole sequence can run again, because that clears the flag.
void NiCoreLibrary::Startup()
{
    if (g_started)
        return;
    // Set before the steps run, so a nested call from one of them returns at the guard. It also
    // means that IsStarted answers true while the steps are still going on.
    g_started = true;
    NiPropertySet::CreateDefaultProperties();
    // No pointer is kept here; the handler is reached through the current one from now on, and
    // another may replace it before shutdown.
    NiImageHandler::SetCurrent(new NiImageHandler);
    // Must come before the table is registered, since the create functions go into these
    // registries.
    NiSceneStream::CreateRegistries();
    // The count comes from the array itself, so a new table entry is registered here and removed
    // in Shutdown without any other change.
    NiCreateTable::RegisterAll(kCreateFunctions, std::size(kCreateFunctions));
    NiScreenElementPool::Create(8);
    NiPlaceholderTextures::SetLayout(NiPixelLayout::Rgba8888);
    NiBatchMath::CreateSqrtTable();
    NiBatchMath::SelectImplementations();
}

// Does nothing without a start-up before it. The steps are not the exact reverse of Startup: the
// default properties, created first, are released near the beginning, so check each step by itself
// before moving it.
void NiCoreLibrary::Shutdown()
{
    if (!g_started)
        return;
    // Cleared before the steps, so a nested or second call returns at the guard and nothing is
    // torn down twice.
    g_started = false;
    // Has to happen while the registries still exist; they are destroyed a few steps below.
    NiCreateTable::UnregisterAll(kCreateFunctions, std::size(kCreateFunctions));
    NiPropertySet::ReleaseDefaultProperties();
    // Drops whichever handler is current now, which need not be the one Startup installed.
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

// Turns true as Startup begins and false as Shutdown begins, so code running during the teardown
// already sees false.
bool NiCoreLibrary::IsStarted()
{
    return g_started;
}

// Counts names, not classes: NiParticles, NiAutoNormalParticles and NiRotatingParticles count as
// three although all make NiParticles objects.
std::uint32_t NiCoreLibrary::GetCreateNameCount()
{
    return static_cast<std::uint32_t>(std::size(kCreateFunctions));
}

// Valid indices run from 0 to the count minus one; 0 gives "NiAlphaAccumulator" and the count
// itself gives null, so a caller may also loop until null. The text is a string literal that lives
// as long as the program and must not be freed.
const char* NiCoreLibrary::GetCreateName(std::uint32_t index)
{
    return index < GetCreateNameCount() ? kCreateFunctions[index].m_pcName : nullptr;
}
