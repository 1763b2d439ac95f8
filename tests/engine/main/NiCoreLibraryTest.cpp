/*
 * Checks the class records and the life cycle of the core library. One test walks a table of
 * records and compares every class's name and direct base; the other compares the registered
 * creation names with a fixed list, makes an object from each name, and then takes the library
 * through a repeated start-up, a shutdown and a fresh start-up. That second test expects the
 * library to be running when it begins and has to leave it running, because registrations, default
 * properties and the screen element pool are shared by the whole process.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "NifTestSupport.h"
#include "engine/main/NiAVObject.h"
#include "engine/main/NiAVObjectPalette.h"
#include "engine/main/NiAccumulator.h"
#include "engine/main/NiAlphaAccumulator.h"
#include "engine/main/NiAlphaProperty.h"
#include "engine/main/NiAmbientLight.h"
#include "engine/main/NiBSPNode.h"
#include "engine/main/NiBackToFrontAccumulator.h"
#include "engine/main/NiBillboardNode.h"
#include "engine/main/NiBinaryExtraData.h"
#include "engine/main/NiBltSource.h"
#include "engine/main/NiBooleanExtraData.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiCollisionObject.h"
#include "engine/main/NiColorExtraData.h"
#include "engine/main/NiCoreLibrary.h"
#include "engine/main/NiDefaultAVObjectPalette.h"
#include "engine/main/NiDirectionalLight.h"
#include "engine/main/NiDitherProperty.h"
#include "engine/main/NiDynamicEffect.h"
#include "engine/main/NiExtraData.h"
#include "engine/main/NiFloatExtraData.h"
#include "engine/main/NiFloatsExtraData.h"
#include "engine/main/NiFogProperty.h"
#include "engine/main/NiGeometry.h"
#include "engine/main/NiGeometryData.h"
#include "engine/main/NiImageHandler.h"
#include "engine/main/NiIntegerExtraData.h"
#include "engine/main/NiIntegersExtraData.h"
#include "engine/main/NiLODData.h"
#include "engine/main/NiLODNode.h"
#include "engine/main/NiLight.h"
#include "engine/main/NiLines.h"
#include "engine/main/NiLinesData.h"
#include "engine/main/NiMaterialProperty.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiObject.h"
#include "engine/main/NiObjectNET.h"
#include "engine/main/NiPalette.h"
#include "engine/main/NiParticleMeshes.h"
#include "engine/main/NiParticleMeshesData.h"
#include "engine/main/NiParticles.h"
#include "engine/main/NiParticlesData.h"
#include "engine/main/NiPixelData.h"
#include "engine/main/NiPointLight.h"
#include "engine/main/NiProperty.h"
#include "engine/main/NiPropertySet.h"
#include "engine/main/NiRangeLODData.h"
#include "engine/main/NiRenderedTexture.h"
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
#include "engine/main/NiShader.h"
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
#include "engine/main/NiTexture.h"
#include "engine/main/NiTextureEffect.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/main/NiTimeController.h"
#include "engine/main/NiTriBasedGeom.h"
#include "engine/main/NiTriBasedGeomData.h"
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
// The NIF class names the core registers, in their order.
const std::vector<std::string> kCreateNames = {
    "NiAlphaAccumulator",
    "NiAlphaProperty",
    "NiAmbientLight",
    "NiAutoNormalParticles",
    "NiAutoNormalParticlesData",
    "NiBillboardNode",
    "NiBinaryExtraData",
    "NiBltSource",
    "NiBooleanExtraData",
    "NiBSPNode",
    "NiCamera",
    "NiScreenSpaceCamera",
    "NiClusterAccumulator",
    "NiCollisionSwitch",
    "NiColorExtraData",
    "NiDefaultAVObjectPalette",
    "NiDirectionalLight",
    "NiDitherProperty",
    "NiExtraData",
    "NiFloatExtraData",
    "NiFloatsExtraData",
    "NiFogProperty",
    "NiIntegerExtraData",
    "NiIntegersExtraData",
    "NiLODNode",
    "NiLines",
    "NiLinesData",
    "NiMaterialProperty",
    "NiNode",
    "NiPalette",
    "NiParticleMeshes",
    "NiParticleMeshesData",
    "NiParticles",
    "NiParticlesData",
    "NiPixelData",
    "NiPointLight",
    "NiRangeLODData",
    "NiRendererSpecificProperty",
    "NiRotatingParticles",
    "NiRotatingParticlesData",
    "NiScreenLODData",
    "NiScreenGeometry",
    "NiScreenGeometryData",
    "NiScreenPolygon",
    "NiScreenTexture",
    "NiShadeProperty",
    "NiSkinData",
    "NiSkinInstance",
    "NiSkinPartition",
    "NiSortAdjustNode",
    "NiSourceTexture",
    "NiSourceCubeMap",
    "NiSpecularProperty",
    "NiSpotLight",
    "NiStencilProperty",
    "NiStringExtraData",
    "NiStringsExtraData",
    "NiSwitchNode",
    "NiSwitchStringExtraData",
    "NiTextureEffect",
    "NiTexturingProperty",
    "NiTriShape",
    "NiTriShapeData",
    "NiTriShapeDynamicData",
    "NiTriStrips",
    "NiTriStripsData",
    "NiVectorExtraData",
    "NiVertexColorProperty",
    "NiVertWeightsExtraData",
    "NiWireframeProperty",
    "NiZBufferProperty",
};

// One expected link of the class hierarchy. The table holds abstract bases as well as classes that
// can be created by name, so it covers records that the creation names never reach.
struct ClassRow
{
    // Points at the class's static record and owns nothing; the address itself is the identity of
    // the class.
    const NiClassInfo* record;
    const char* name;
    // Name of the direct base, not of a distant one, or null for a class that starts a hierarchy
    // of its own. NiObject and NiShader are the two such rows.
    const char* base;
};

// Tells whether two classes meet anywhere up their chains of bases. Each record on the chain of a,
// beginning with a itself, is compared by address with each record on the chain of b, so a class
// shares an ancestor with itself and with its own bases. A null argument has an empty chain and
// gives false.
bool SharesAncestor(const NiClassInfo* a, const NiClassInfo* b)
{
    // The chain ends at the record whose base is null, which is what stops both loops.
    for (; a; a = a->GetBase())
        for (const NiClassInfo* c = b; c; c = c->GetBase())
            if (a == c)
                return true;
    return false;
}
} // namespace

TEST(NiCoreLibraryTest, TheCoreClassesHaveTheirBases)
{
    // In the order the core's class list gives them.
    const ClassRow rows[] = {
        {&NiCamera::ms_kClassInfo, "NiCamera", "NiAVObject"},
        {&NiScreenPolygon::ms_kClassInfo, "NiScreenPolygon", "NiObject"},
        {&NiTexturingProperty::ms_kClassInfo, "NiTexturingProperty", "NiProperty"},
        {&NiProperty::ms_kClassInfo, "NiProperty", "NiObjectNET"},
        {&NiObject::ms_kClassInfo, "NiObject", nullptr},
        {&NiObjectNET::ms_kClassInfo, "NiObjectNET", "NiObject"},
        {&NiZBufferProperty::ms_kClassInfo, "NiZBufferProperty", "NiProperty"},
        {&NiRenderedTexture::ms_kClassInfo, "NiRenderedTexture", "NiTexture"},
        {&NiAVObject::ms_kClassInfo, "NiAVObject", "NiObjectNET"},
        {&NiRenderer::ms_kClassInfo, "NiRenderer", "NiObject"},
        {&NiScreenTexture::ms_kClassInfo, "NiScreenTexture", "NiObject"},
        {&NiSourceTexture::ms_kClassInfo, "NiSourceTexture", "NiTexture"},
        {&NiExtraData::ms_kClassInfo, "NiExtraData", "NiObject"},
        {&NiVertWeightsExtraData::ms_kClassInfo, "NiVertWeightsExtraData", "NiExtraData"},
        {&NiTimeController::ms_kClassInfo, "NiTimeController", "NiObject"},
        {&NiTexture::ms_kClassInfo, "NiTexture", "NiObjectNET"},
        {&NiNode::ms_kClassInfo, "NiNode", "NiAVObject"},
        {&NiCollisionObject::ms_kClassInfo, "NiCollisionObject", "NiObject"},
        {&NiAlphaProperty::ms_kClassInfo, "NiAlphaProperty", "NiProperty"},
        {&NiDitherProperty::ms_kClassInfo, "NiDitherProperty", "NiProperty"},
        {&NiFogProperty::ms_kClassInfo, "NiFogProperty", "NiProperty"},
        {&NiMaterialProperty::ms_kClassInfo, "NiMaterialProperty", "NiProperty"},
        {&NiRendererSpecificProperty::ms_kClassInfo, "NiRendererSpecificProperty", "NiProperty"},
        {&NiShadeProperty::ms_kClassInfo, "NiShadeProperty", "NiProperty"},
        {&NiSpecularProperty::ms_kClassInfo, "NiSpecularProperty", "NiProperty"},
        {&NiStencilProperty::ms_kClassInfo, "NiStencilProperty", "NiProperty"},
        {&NiVertexColorProperty::ms_kClassInfo, "NiVertexColorProperty", "NiProperty"},
        {&NiWireframeProperty::ms_kClassInfo, "NiWireframeProperty", "NiProperty"},
        {&NiScreenGeometryData::ms_kClassInfo, "NiScreenGeometryData", "NiTriShapeData"},
        {&NiVectorExtraData::ms_kClassInfo, "NiVectorExtraData", "NiExtraData"},
        {&NiTriStripsData::ms_kClassInfo, "NiTriStripsData", "NiTriBasedGeomData"},
        {&NiTriStrips::ms_kClassInfo, "NiTriStrips", "NiTriBasedGeom"},
        {&NiTriShapeDynamicData::ms_kClassInfo, "NiTriShapeDynamicData", "NiTriShapeData"},
        {&NiTriShapeData::ms_kClassInfo, "NiTriShapeData", "NiTriBasedGeomData"},
        {&NiTriShape::ms_kClassInfo, "NiTriShape", "NiTriBasedGeom"},
        {&NiTextureEffect::ms_kClassInfo, "NiTextureEffect", "NiDynamicEffect"},
        {&NiSwitchStringExtraData::ms_kClassInfo, "NiSwitchStringExtraData", "NiExtraData"},
        {&NiSwitchNode::ms_kClassInfo, "NiSwitchNode", "NiNode"},
        {&NiStringsExtraData::ms_kClassInfo, "NiStringsExtraData", "NiExtraData"},
        {&NiStringExtraData::ms_kClassInfo, "NiStringExtraData", "NiExtraData"},
        {&NiSpotLight::ms_kClassInfo, "NiSpotLight", "NiPointLight"},
        {&NiSourceCubeMap::ms_kClassInfo, "NiSourceCubeMap", "NiSourceTexture"},
        {&NiSortAdjustNode::ms_kClassInfo, "NiSortAdjustNode", "NiNode"},
        {&NiSkinPartition::ms_kClassInfo, "NiSkinPartition", "NiObject"},
        {&NiSkinInstance::ms_kClassInfo, "NiSkinInstance", "NiObject"},
        {&NiSkinData::ms_kClassInfo, "NiSkinData", "NiObject"},
        {&NiScreenGeometry::ms_kClassInfo, "NiScreenGeometry", "NiTriShape"},
        {&NiScreenLODData::ms_kClassInfo, "NiScreenLODData", "NiLODData"},
        {&NiParticlesData::ms_kClassInfo, "NiParticlesData", "NiGeometryData"},
        {&NiRangeLODData::ms_kClassInfo, "NiRangeLODData", "NiLODData"},
        {&NiPointLight::ms_kClassInfo, "NiPointLight", "NiLight"},
        {&NiPixelData::ms_kClassInfo, "NiPixelData", "NiObject"},
        {&NiParticleMeshesData::ms_kClassInfo, "NiParticleMeshesData", "NiParticlesData"},
        {&NiParticleMeshes::ms_kClassInfo, "NiParticleMeshes", "NiParticles"},
        {&NiPalette::ms_kClassInfo, "NiPalette", "NiObject"},
        {&NiLinesData::ms_kClassInfo, "NiLinesData", "NiGeometryData"},
        {&NiLines::ms_kClassInfo, "NiLines", "NiGeometry"},
        {&NiLODNode::ms_kClassInfo, "NiLODNode", "NiSwitchNode"},
        {&NiIntegersExtraData::ms_kClassInfo, "NiIntegersExtraData", "NiExtraData"},
        {&NiIntegerExtraData::ms_kClassInfo, "NiIntegerExtraData", "NiExtraData"},
        {&NiFloatsExtraData::ms_kClassInfo, "NiFloatsExtraData", "NiExtraData"},
        {&NiFloatExtraData::ms_kClassInfo, "NiFloatExtraData", "NiExtraData"},
        {&NiDirectionalLight::ms_kClassInfo, "NiDirectionalLight", "NiLight"},
        {&NiDefaultAVObjectPalette::ms_kClassInfo, "NiDefaultAVObjectPalette", "NiAVObjectPalette"},
        {&NiColorExtraData::ms_kClassInfo, "NiColorExtraData", "NiExtraData"},
        {&NiScreenSpaceCamera::ms_kClassInfo, "NiScreenSpaceCamera", "NiCamera"},
        {&NiBSPNode::ms_kClassInfo, "NiBSPNode", "NiNode"},
        {&NiBooleanExtraData::ms_kClassInfo, "NiBooleanExtraData", "NiExtraData"},
        {&NiBltSource::ms_kClassInfo, "NiBltSource", "NiObject"},
        {&NiBinaryExtraData::ms_kClassInfo, "NiBinaryExtraData", "NiExtraData"},
        {&NiBillboardNode::ms_kClassInfo, "NiBillboardNode", "NiNode"},
        {&NiParticles::ms_kClassInfo, "NiParticles", "NiGeometry"},
        {&NiAmbientLight::ms_kClassInfo, "NiAmbientLight", "NiLight"},
        {&NiAlphaAccumulator::ms_kClassInfo, "NiAlphaAccumulator", "NiBackToFrontAccumulator"},
        {&NiDynamicEffect::ms_kClassInfo, "NiDynamicEffect", "NiAVObject"},
        {&NiGeometryData::ms_kClassInfo, "NiGeometryData", "NiObject"},
        {&NiTriBasedGeomData::ms_kClassInfo, "NiTriBasedGeomData", "NiGeometryData"},
        {&NiGeometry::ms_kClassInfo, "NiGeometry", "NiAVObject"},
        {&NiTriBasedGeom::ms_kClassInfo, "NiTriBasedGeom", "NiGeometry"},
        {&NiLight::ms_kClassInfo, "NiLight", "NiDynamicEffect"},
        {&NiLODData::ms_kClassInfo, "NiLODData", "NiObject"},
        {&NiAVObjectPalette::ms_kClassInfo, "NiAVObjectPalette", "NiObject"},
        {&NiBackToFrontAccumulator::ms_kClassInfo, "NiBackToFrontAccumulator", "NiAccumulator"},
        {&NiAccumulator::ms_kClassInfo, "NiAccumulator", "NiObject"},
        {&NiShader::ms_kClassInfo, "NiShader", nullptr},
    };
    // Only direct bases are compared, yet together the rows fix whole chains. NiSpotLight leads to
    // NiPointLight, NiLight, NiDynamicEffect, NiAVObject, NiObjectNET and at last NiObject, each
    // step being a row of its own.
    for (const ClassRow& row : rows)
    {
        // Compares the text and not the pointers, since equal string literals need not share an
        // address.
        EXPECT_STREQ(row.name, row.record->GetName());
        // Where a base is expected but the record has none, an empty string stands in for its
        // name, so the row fails with a readable message and no null pointer is followed. Where
        // none is expected, the record's base must be null.
        if (row.base)
            EXPECT_STREQ(row.base, row.record->GetBase() ? row.record->GetBase()->GetName() : "") << row.name;
        else
            EXPECT_EQ(nullptr, row.record->GetBase()) << row.name;
    }
    NiRefPtr<NiSpotLight> spot = new NiSpotLight;
    // NiIsOfClass accepts any class along the chain, and NiLight is two steps above NiSpotLight.
    EXPECT_TRUE(NiIsOfClass(NiLight::ms_kClassInfo, spot));
    // NiIsExactly looks at the object's own class alone, so even the direct base NiPointLight does
    // not match.
    EXPECT_FALSE(NiIsExactly(NiPointLight::ms_kClassInfo, spot));
    // NiShader has no base, so its chain is just itself and never meets NiObject. Code that walks
    // from a shader's record towards NiObject will not find it.
    EXPECT_FALSE(SharesAncestor(&NiShader::ms_kClassInfo, &NiObject::ms_kClassInfo));
}

TEST(NiCoreLibraryTest, StartupRegistersTheNamesOnceAndShutdownTakesThemAway)
{
    // Nothing in this test has called Startup yet, so the names read here come from the start-up
    // made before the test began.
    std::vector<std::string> registered;
    for (std::uint32_t i = 0; i < NiCoreLibrary::GetCreateNameCount(); ++i)
        registered.emplace_back(NiCoreLibrary::GetCreateName(i));
    // Comparing whole vectors catches a missing name, an extra one, a duplicate and a changed
    // order alike. A new class registered by the core therefore needs its name in kCreateNames at
    // the same position.
    EXPECT_EQ(kCreateNames, registered);
    for (const std::string& name : kCreateNames)
    {
        // The reference held here is the only one the loop keeps, so each object is released
        // before the next name is tried.
        NiRefPtr<NiObject> object = NiSceneStream::CreateObjectByName(name.c_str());
        EXPECT_NE(nullptr, object) << name;
    }
    // Older names make the classes that took their place.
    const std::vector<std::pair<const char*, const NiClassInfo*>> aliases = {
        {"NiCollisionSwitch", &NiNode::ms_kClassInfo},
        {"NiClusterAccumulator", &NiAlphaAccumulator::ms_kClassInfo},
        {"NiAutoNormalParticles", &NiParticles::ms_kClassInfo},
        {"NiRotatingParticles", &NiParticles::ms_kClassInfo},
        {"NiAutoNormalParticlesData", &NiParticlesData::ms_kClassInfo},
        {"NiRotatingParticlesData", &NiParticlesData::ms_kClassInfo}};
    for (const auto& [name, record] : aliases)
    {
        // The exact test matters here: an old name such as NiCollisionSwitch must make a plain
        // NiNode, and a class derived from NiNode would not do.
        NiRefPtr<NiObject> object = NiSceneStream::CreateObjectByName(name);
        EXPECT_TRUE(NiIsExactly(*record, object)) << name;
    }
    // Two old names lead to NiParticlesData, so the class alone cannot tell them apart. The object
    // made under the rotating name carries a mark that IsRotatingFileData reports.
    NiRefPtr<NiObject> rotating = NiSceneStream::CreateObjectByName("NiRotatingParticlesData");
    // The static_cast relies on the alias checked above, by which this name makes exactly an
    // NiParticlesData.
    EXPECT_TRUE(static_cast<NiParticlesData*>(rotating.Get())->IsRotatingFileData());

    // A second start-up makes nothing again.
    NiProperty* alpha = NiPropertySet::GetDefaultProperty(NiProperty::ALPHA);
    NiCoreLibrary::Startup();
    // The same address means that the default property was kept and not built anew. The pointer
    // alpha holds no reference, so it is used only up to here, before Shutdown takes the defaults
    // away.
    EXPECT_EQ(alpha, NiPropertySet::GetDefaultProperty(NiProperty::ALPHA));

    // One Shutdown is enough although Startup has been called again: start-ups are not counted,
    // and the library is down after the first call.
    NiCoreLibrary::Shutdown();
    EXPECT_FALSE(NiCoreLibrary::IsStarted());
    // Every name must now be unknown, the old ones included, and an unknown name gives null.
    for (const std::string& name : kCreateNames)
        EXPECT_EQ(nullptr, NiSceneStream::CreateObjectByName(name.c_str())) << name;
    // Goes through all property types from 0 to kTypeCount - 1, so a default left behind for any
    // of them is reported with its number.
    for (int type = 0; type < NiPropertySet::kTypeCount; ++type)
        EXPECT_EQ(nullptr, NiPropertySet::PeekDefaultProperty(type)) << type;
    // The current image handler and the screen element pool are process-wide too and have to go
    // along with the defaults.
    EXPECT_EQ(nullptr, NiImageHandler::GetCurrent());
    EXPECT_FALSE(NiScreenElementPool::Exists());
    // Shutdown without a start-up does nothing.
    NiCoreLibrary::Shutdown();

    // Starting again after a shutdown must work in the same process, and tests that run after this
    // one need the core to be up.
    NiCoreLibrary::Startup();
    // The exact list above holds just the core's own names, so the classes of the test support are
    // registered separately, once the core is running again.
    niftest::RegisterTestClasses();
    EXPECT_TRUE(NiScreenElementPool::Exists());
    // The address may differ from the one in alpha, as this default was made by the new start-up;
    // only its presence is checked.
    EXPECT_NE(nullptr, NiPropertySet::PeekDefaultProperty(NiProperty::ALPHA));
}
