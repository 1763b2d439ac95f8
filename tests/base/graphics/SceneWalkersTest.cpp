#include <gtest/gtest.h>

#include <cmath>

#include "base/graphics/SceneWalkers.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiLODNode.h"
#include "engine/main/NiMaterialProperty.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiSourceTexture.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriShapeData.h"
#include "engine/particles/NiPSysBoxEmitter.h"
#include "engine/particles/NiPSysData.h"
#include "engine/particles/NiPSysEmitterCtlr.h"
#include "engine/particles/NiPSysGravityModifier.h"
#include "engine/particles/NiParticleSystem.h"

namespace
{
NiNode* Node(const char* name)
{
    auto* node = new NiNode;
    node->SetName(name);
    return node;
}

NiTriShape* Shape(const char* name)
{
    auto* shape = new NiTriShape(new NiTriShapeData);
    shape->SetName(name);
    return shape;
}

NiTexture* BaseTexture(const NiAVObject& object)
{
    auto* texturing = static_cast<NiTexturingProperty*>(object.GetProperty(NiProperty::TEXTURING));
    return texturing && texturing->GetBaseMap() ? texturing->GetBaseMap()->GetTexture() : nullptr;
}

// An emitter controller of a class of its own, derived from the engine's.
class DerivedEmitterCtlr : public NiPSysEmitterCtlr
{
    NI_DECLARE_CLASS_INFO
};
NI_IMPLEMENT_CLASS_INFO(DerivedEmitterCtlr, NiPSysEmitterCtlr)

NiParticleSystem* SystemWithEmitters(std::initializer_list<const char*> emitters)
{
    auto* system = new NiParticleSystem(new NiPSysData, false);
    for (const char* name : emitters)
    {
        auto* emitter = new NiPSysBoxEmitter;
        emitter->SetName(name);
        system->AddModifier(emitter);
        auto* controller = new NiPSysEmitterCtlr;
        controller->SetModifierName(name);
        controller->SetTarget(system);
    }
    return system;
}
} // namespace

TEST(SceneWalkers, TexturesSkipOnlyNamesThatBeginWithParticle)
{
    NiRefPtr<NiNode> root = Node("root");
    NiNode* smoke = Node("particle_smoke");
    NiTriShape* underSmoke = Shape("inside");
    smoke->AttachChild(underSmoke);
    NiTriShape* named = Shape("smoke_particle_a");
    root->AttachChild(smoke);
    root->AttachChild(named);
    for (NiAVObject* object : {static_cast<NiAVObject*>(smoke), static_cast<NiAVObject*>(underSmoke),
                               static_cast<NiAVObject*>(named)})
        object->AddProperty(new NiTexturingProperty);
    NiRefPtr<NiSourceTexture> texture = NiSourceTexture::Create(static_cast<NiPixelData*>(nullptr));

    SetTextureRecursive(root, texture, false, 0, 0);
    EXPECT_EQ(BaseTexture(*named), texture);
    EXPECT_EQ(BaseTexture(*smoke), nullptr);
    EXPECT_EQ(BaseTexture(*underSmoke), nullptr);

    SetTextureRecursive(root, texture, true, 1, 3);
    auto* texturing = static_cast<NiTexturingProperty*>(named->GetProperty(NiProperty::TEXTURING));
    const NiTexturingProperty::ShaderMap* map = texturing->GetShaderMap(3);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->GetTexture(), texture);
    EXPECT_EQ(map->GetTextureIndex(), 1u);
    EXPECT_EQ(map->GetClampMode(), 3u);
    EXPECT_EQ(map->GetFilterMode(), 1u);
}

TEST(SceneWalkers, MaterialColoursAndHiddenNames)
{
    NiRefPtr<NiNode> root = Node("root");
    NiTriShape* lit = Shape("lit");
    auto* material = new NiMaterialProperty;
    lit->AddProperty(material);
    NiNode* rideA = Node("ride");
    rideA->AttachChild(Shape("seat"));
    NiNode* branch = Node("branch");
    NiNode* rideB = Node("ride");
    branch->AttachChild(rideB);
    for (NiAVObject* child : {static_cast<NiAVObject*>(lit), static_cast<NiAVObject*>(Shape("bare")),
                              static_cast<NiAVObject*>(rideA), static_cast<NiAVObject*>(branch)})
        root->AttachChild(child);

    const uint32 revision = material->GetRevisionID();
    const float white[3] = {1.0f, 1.0f, 1.0f};
    SetMaterialColorRecursive(root, white, 0);
    EXPECT_EQ(material->GetAmbientColor(), NiColor(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(material->GetRevisionID(), revision + 1);
    SetMaterialColorRecursive(root, white, 7);
    EXPECT_EQ(material->GetRevisionID(), revision + 1);

    HideNodesByName(root, "ride");
    EXPECT_TRUE(rideA->GetAppCulled());
    EXPECT_TRUE(rideB->GetAppCulled());
    EXPECT_FALSE(rideA->GetAt(0)->GetAppCulled());
    EXPECT_FALSE(branch->GetAppCulled());
    HideNodesByName(root, "RIDE");
    EXPECT_FALSE(root->GetAppCulled());
}

TEST(SceneWalkers, EmittersAreTestedByExactClassAndRemovedWithTheirControllers)
{
    NiRefPtr<NiNode> root = Node("root");
    NiParticleSystem* exact = SystemWithEmitters({"box"});
    auto* derivedSystem = new NiParticleSystem(new NiPSysData, false);
    auto* derived = new DerivedEmitterCtlr;
    derived->SetTarget(derivedSystem);
    root->AttachChild(derivedSystem);
    EXPECT_FALSE(HasActiveEmitter(root));
    root->AttachChild(exact);
    EXPECT_TRUE(HasActiveEmitter(root));
    StartEmittersRecursive(root, false);
    EXPECT_FALSE(HasActiveEmitter(exact));
    EXPECT_TRUE(derived->GetActive());

    NiRefPtr<NiParticleSystem> two = SystemWithEmitters({"first", "second"});
    two->AddModifier(new NiPSysGravityModifier("gravity", 5));
    auto* other = new NiPSysEmitterCtlr;
    other->SetModifierName("elsewhere");
    other->SetTarget(two);
    RemoveEmitters(two);
    ASSERT_EQ(two->GetModifierCount(), 1u);
    EXPECT_STREQ(two->GetModifierAt(0)->GetName(), "gravity");
    EXPECT_EQ(two->GetModifierByName("first"), nullptr);
    ASSERT_NE(two->GetControllers(), nullptr);
    EXPECT_EQ(two->GetControllers(), other);
    EXPECT_EQ(other->GetNext(), nullptr);
}

TEST(SceneWalkers, GeometryIsKeyedByItsLevelSlot)
{
    NiRefPtr<NiNode> root = Node("root");
    NiTriShape* plain = Shape("plain");
    auto* lod = new NiLODNode;
    NiTriShape* level0 = Shape("level0");
    NiNode* level1 = Node("level1");
    NiTriShape* deep = Shape("deep");
    level1->AttachChild(deep);
    NiTriShape* level2 = Shape("level2");
    for (NiAVObject* child : {static_cast<NiAVObject*>(level0), static_cast<NiAVObject*>(level1),
                              static_cast<NiAVObject*>(level2)})
        lod->AttachChild(child);
    root->AttachChild(plain);
    root->AttachChild(lod);

    GeometryByLevel levels;
    CollectGeometryByLOD(root, levels, -1);
    const GeometryByLevel expected = {{0, {plain, level0}}, {1, {deep}}, {2, {level2}}};
    EXPECT_EQ(levels, expected);

    GeometryByLevel flat;
    CollectGeometryByLOD(level1, flat, -1);
    EXPECT_EQ(flat, (GeometryByLevel{{0, {deep}}}));
}

TEST(SceneWalkers, ASphereTouchingASidePlaneFromOutsideIsOut)
{
    NiRefPtr<NiCamera> camera = new NiCamera;
    camera->Update(0.0f);
    for (int plane = 2; plane < 6; ++plane)
    {
        const NiPlaneEq& side = camera->GetCullingPlane(plane);
        ASSERT_NEAR(std::sqrt(side.m_kNormal.Dot(side.m_kNormal)), 1.0f, 1e-4f) << plane;
        // A centre outside the plane; the radius that reaches it exactly touches.
        const NiPoint3 centre = side.m_kNormal * side.m_fConstant - side.m_kNormal * 2.0f;
        const float distance = side.m_kNormal.Dot(centre) - side.m_fConstant;
        ASSERT_LT(distance, 0.0f);
        const float at[3] = {centre.x, centre.y, centre.z};
        EXPECT_FALSE(IsSphereInSidePlanes(at, -distance, *camera)) << plane;
        EXPECT_TRUE(IsSphereInSidePlanes(at, -distance * 1.01f, *camera)) << plane;
    }
}
