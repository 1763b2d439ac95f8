/*
 * Builds small scene trees by hand, runs the recursive scene walks over them and checks what was
 * touched, skipped or asked for. Walks that change only the objects are checked through the
 * objects' own state. Walks that talk to a device run in a fixture whose renderer and shader
 * registry write into one shared transcript, so the order of calls across both can be compared as
 * a list of strings. Taking the transcript also empties it, so an expectation covers just the
 * calls since the last take. The last test covers the blur kernel, whose size depends on a quality
 * setting in the global graphic system.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "base/graphics/CShaderSystem.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/PostProcess.h"
#include "base/graphics/SceneWalkers.h"
#include "engine/animation/NiBoneLODController.h"
#include "engine/animation/NiGeomMorpherController.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiLODNode.h"
#include "engine/main/NiMaterialProperty.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiShader.h"
#include "engine/main/NiShaderRegistry.h"
#include "engine/main/NiSkinInstance.h"
#include "engine/main/NiSkinPartition.h"
#include "engine/main/NiSourceTexture.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriShapeData.h"
#include "engine/main/NiTriStrips.h"
#include "engine/main/NiTriStripsData.h"
#include "engine/particles/NiPSysBoxEmitter.h"
#include "engine/particles/NiPSysData.h"
#include "engine/particles/NiPSysEmitterCtlr.h"
#include "engine/particles/NiPSysGravityModifier.h"
#include "engine/particles/NiParticleSystem.h"
#include "engine/main/RecordingRenderer.h"
#include "tests/base/graphics/WearerTestSupport.h"

namespace scenewalkerstest
{
namespace
{
// Returns a raw pointer that nobody holds yet. The caller has to attach the node to a parent or
// put it in a NiRefPtr at once.
NiNode* Node(const char* name)
{
    auto* node = new NiNode;
    node->SetName(name);
    return node;
}

// The geometry data is empty, since the walks are judged by names, flags and calls and not by
// vertices.
NiTriShape* Shape(const char* name)
{
    auto* shape = new NiTriShape(new NiTriShapeData);
    shape->SetName(name);
    return shape;
}

// Returns null in three cases: no texturing property, no base map, or a base map without a
// texture. A test that expects null must therefore give the object its property first, or the
// result says nothing about the walk.
NiTexture* BaseTexture(const NiAVObject& object)
{
    auto* texturing = static_cast<NiTexturingProperty*>(object.GetProperty(NiProperty::TEXTURING));
    return texturing && texturing->GetBaseMap() ? texturing->GetBaseMap()->GetTexture() : nullptr;
}

// An emitter controller of a class of its own, derived from the engine's.
class DerivedEmitterCtlr : public NiPSysEmitterCtlr
{
    // Gives the class a runtime type of its own. A test for the exact class can then tell it from
    // its base, which a derived-from test could not.
    NI_DECLARE_CLASS_INFO
};
NI_IMPLEMENT_CLASS_INFO(DerivedEmitterCtlr, NiPSysEmitterCtlr)

NiParticleSystem* SystemWithEmitters(std::initializer_list<const char*> emitters)
{
    // An emitter and its controller are tied together by name alone: the modifier and the
    // controller both get the same string. SetTarget is what puts the controller in the system's
    // controller list.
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
NiTriStrips* Strips(const char* name)
{
    auto* strips = new NiTriStrips(new NiTriStripsData);
    strips->SetName(name);
    return strips;
}

// A null shader has to be caught here, because building a std::string from a null pointer is
// undefined.
std::string NameOf(const NiShader* shader)
{
    return shader ? shader->GetName() : "none";
}

// Some particle systems in these tests are never named, so a null name is a normal input and must
// still give a readable line.
std::string NameOf(const NiGeometry* geometry)
{
    return geometry->GetName() ? geometry->GetName() : "unnamed";
}

// The recording renderer with the capability word chosen, and the buffer requests and drops
// written with the geometry they are for.
class WalkRenderer : public RecordingRenderer
{
public:
    std::uint32_t GetCapabilityFlags() const override { return m_uiFlags; }
    // The return value is scripted by name: geometry called "refused" fails and the rest succeed,
    // so one tree can hold both outcomes.
    bool PreloadGeometry(NiGeometry* geometry, std::uint32_t mask, NiRendererSpecificProperty*, std::uint32_t,
                         std::uint32_t) override
    {
        // The flags are read at the moment of the call, so the transcript shows what the walk had
        // marked before it asked the renderer.
        const NiGeometryData* data = geometry->GetModelData();
        char line[96];
        std::snprintf(line, sizeof line, "Preload %s mask=%u dirty=0x%04x compress=%u", geometry->GetName(), mask,
                      data->GetDirtyFlags(), data->GetCompressFlags());
        m_kCalls.push_back(line);
        return std::string(geometry->GetName()) != "refused";
    }
    // Data has no name, so the owner is looked up by address. The index operator yields an empty
    // string for an address that was not registered, so an unexpected drop still leaves a line and
    // breaks the comparison.
    void DropGeometryData(NiGeometryData* data) override { m_kCalls.push_back("DropGeometryData " + m_kOwners[data]); }
    void DropSkinPartitionData(NiSkinPartition* partition) override
    {
        m_kCalls.push_back("DropSkinPartitionData " + m_kOwners[partition]);
    }

    // Can be changed in the middle of a test; the precaching test sets it to zero to get the other
    // set of marks.
    std::uint32_t m_uiFlags = 0x200;
    // Keyed by untyped address so that geometry data and skin partitions can share the map. A test
    // fills it before the walk runs.
    std::map<const void*, std::string> m_kOwners;
};

// A shader factory that sets shaders as the engine's does and writes what it is asked into
// the renderer's transcript.
class RecordingRegistry : public wearertest::ShaderSetter
{
public:
    // Keeps a reference to the renderer's vector, so the renderer has to outlive the registry.
    explicit RecordingRegistry(std::vector<std::string>& calls) : m_kCalls(calls) {}
    bool ApplyShaderToGeometry(NiGeometry* geometry, NiShader* shader) override
    {
        // Written before the call is passed on, so the line stands even if the base class refuses.
        // The base then really sets the shader, which lets a test check GetShader afterwards.
        m_kCalls.push_back("Apply " + NameOf(geometry) + " " + NameOf(shader));
        return ShaderSetter::ApplyShaderToGeometry(geometry, shader);
    }
    bool DetachShaderFromGeometry(NiGeometry* geometry) override
    {
        m_kCalls.push_back("Detach " + NameOf(geometry));
        return ShaderSetter::DetachShaderFromGeometry(geometry);
    }

private:
    std::vector<std::string>& m_kCalls;
};

// The walks that talk to a renderer and a shader factory; the scene is made and dropped
// inside each test, while both are still there.
class SceneWalkersDevice : public testing::Test
{
protected:
    void SetUp() override
    {
        // The registry is global, so the one in place is remembered here and put back in TearDown.
        m_pPrevious = NiShaderRegistry::GetRegistry();
        // The renderer already exists at this point, because member initializers run before SetUp.
        // Both write to the same vector, which gives one order for draws and shader changes.
        m_spRegistry = new RecordingRegistry(m_spRenderer->m_kCalls);
        NiShaderRegistry::SetRegistry(m_spRegistry);
    }
    void TearDown() override
    {
        // Gone while current, so that it empties itself and not the registry before it.
        m_spRegistry = nullptr;
        NiShaderRegistry::SetRegistry(m_pPrevious);
        // A test may have put one of the fixture's shaders into the global shader system. Without
        // this it would stay there for the tests that follow.
        SHADERSYSTEM()->ReleaseShaders();
    }
    // Swaps the transcript with an empty vector, so the next expectation starts from nothing.
    std::vector<std::string> TakeCalls()
    {
        std::vector<std::string> calls;
        calls.swap(m_spRenderer->m_kCalls);
        return calls;
    }

    // Declared before the registry, so it is destroyed after it and the registry's reference to
    // the transcript stays valid.
    NiRefPtr<WalkRenderer> m_spRenderer = new WalkRenderer;
    NiRefPtr<RecordingRegistry> m_spRegistry;
    NiShaderRegistry* m_pPrevious = nullptr;
    // The two names appear in the transcript and tell a geometry's own shader from the one put on
    // it for a while.
    NiRefPtr<NiShader> m_spOwn = new NiShader("Own", 0);
    NiRefPtr<NiShader> m_spLent = new NiShader("Lent", 0);
};
} // namespace

// The match is on the start of the name and cuts off the whole subtree. "inside" has a harmless
// name but stays untouched because its parent is skipped, while "smoke_particle_a" holds the word
// further in and is textured.
TEST(SceneWalkers, TexturesSkipOnlyNamesThatBeginWithParticle)
{
    NiRefPtr<NiNode> root = Node("root");
    NiNode* smoke = Node("particle_smoke");
    NiTriShape* underSmoke = Shape("inside");
    smoke->AttachChild(underSmoke);
    NiTriShape* named = Shape("smoke_particle_a");
    root->AttachChild(smoke);
    root->AttachChild(named);
    // All three objects get a texturing property, so a null base texture below means that the walk
    // passed the object by and not that it had nowhere to put the texture.
    for (NiAVObject* object : {static_cast<NiAVObject*>(smoke), static_cast<NiAVObject*>(underSmoke),
                               static_cast<NiAVObject*>(named)})
        object->AddProperty(new NiTexturingProperty);
    // The cast picks the overload that takes pixel data. No pixels are needed, as the texture is
    // only compared by address.
    NiRefPtr<NiSourceTexture> texture = NiSourceTexture::Create(static_cast<NiPixelData*>(nullptr));

    // With the flag false the texture goes into the base map.
    SetTextureRecursive(root, texture, false, 0, 0);
    EXPECT_EQ(BaseTexture(*named), texture);
    EXPECT_EQ(BaseTexture(*smoke), nullptr);
    EXPECT_EQ(BaseTexture(*underSmoke), nullptr);

    // With the flag true the texture goes into a shader map instead. The arguments 1 and 3 lead to
    // the map in slot 3 with texture index 1.
    SetTextureRecursive(root, texture, true, 1, 3);
    auto* texturing = static_cast<NiTexturingProperty*>(named->GetProperty(NiProperty::TEXTURING));
    const NiTexturingProperty::ShaderMap* map = texturing->GetShaderMap(3);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->GetTexture(), texture);
    EXPECT_EQ(map->GetTextureIndex(), 1u);
    EXPECT_EQ(map->GetClampMode(), 3u);
    EXPECT_EQ(map->GetFilterMode(), 1u);
}

// Two walks share one tree. The colour walk also has to get past "bare", which has no material,
// and the hiding walk has to find equal names at different depths.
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

    // Read after the setup, so that the differences below count the walk's own writes alone.
    const uint32 revision = material->GetRevisionID();
    const float white[3] = {1.0f, 1.0f, 1.0f};
    SetMaterialColorRecursive(root, white, 0);
    EXPECT_EQ(material->GetAmbientColor(), NiColor(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(material->GetRevisionID(), revision + 1);
    // With 7 in place of 0 the material is not written at all: the revision stays where the first
    // call left it.
    SetMaterialColorRecursive(root, white, 7);
    EXPECT_EQ(material->GetRevisionID(), revision + 1);

    // The walk does not stop at the first match: one "ride" sits under the root and the other a
    // level deeper. Just the named node gets the flag; "seat" keeps its own flag clear and is
    // hidden through its parent.
    HideNodesByName(root, "ride");
    EXPECT_TRUE(rideA->GetAppCulled());
    EXPECT_TRUE(rideB->GetAppCulled());
    EXPECT_FALSE(rideA->GetAt(0)->GetAppCulled());
    EXPECT_FALSE(branch->GetAppCulled());
    HideNodesByName(root, "RIDE");
    EXPECT_FALSE(root->GetAppCulled());
}

// The first half tests which controllers count as emitters, the second which ones are removed. The
// two go by different rules: exact class when asking or starting, and also the name of the
// modifier when removing.
TEST(SceneWalkers, EmittersAreTestedByExactClassAndRemovedWithTheirControllers)
{
    NiRefPtr<NiNode> root = Node("root");
    NiParticleSystem* exact = SystemWithEmitters({"box"});
    auto* derivedSystem = new NiParticleSystem(new NiPSysData, false);
    auto* derived = new DerivedEmitterCtlr;
    derived->SetTarget(derivedSystem);
    root->AttachChild(derivedSystem);
    // The derived controller is switched on, as the check after the stop shows, yet it does not
    // count because its class is not exactly the engine's.
    EXPECT_FALSE(HasActiveEmitter(root));
    root->AttachChild(exact);
    EXPECT_TRUE(HasActiveEmitter(root));
    // Stops the exact controller and leaves the derived one running, so both walks apply the same
    // class rule.
    StartEmittersRecursive(root, false);
    EXPECT_FALSE(HasActiveEmitter(exact));
    EXPECT_TRUE(derived->GetActive());

    // Held by a smart pointer because this system is never attached to a tree that would keep it
    // alive.
    NiRefPtr<NiParticleSystem> two = SystemWithEmitters({"first", "second"});
    two->AddModifier(new NiPSysGravityModifier("gravity", 5));
    // Of the exact class, but it names a modifier the system does not have. It must survive, which
    // shows that a controller goes with the emitter it names and not for its class.
    auto* other = new NiPSysEmitterCtlr;
    other->SetModifierName("elsewhere");
    other->SetTarget(two);
    RemoveEmitters(two);
    ASSERT_EQ(two->GetModifierCount(), 1u);
    EXPECT_STREQ(two->GetModifierAt(0)->GetName(), "gravity");
    EXPECT_EQ(two->GetModifierByName("first"), nullptr);
    ASSERT_NE(two->GetControllers(), nullptr);
    EXPECT_EQ(two->GetControllers(), other);
    // The surviving controller is also the end of the list, so the ones for "first" and "second"
    // were unlinked and not merely switched off.
    EXPECT_EQ(other->GetNext(), nullptr);
}

// A geometry is filed under the child slot of the LOD node it hangs below, however deep it sits:
// "deep" lies under a plain node in slot 1 and is filed under 1.
TEST(SceneWalkers, GeometryIsKeyedByItsLevelSlot)
{
    NiRefPtr<NiNode> root = Node("root");
    NiTriShape* plain = Shape("plain");
    // The order of attachment below decides the slots: level0 gets 0, level1 gets 1 and level2
    // gets 2.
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
    // The walk starts with -1, for no level yet. Geometry outside a LOD node ends up under 0, so
    // "plain" shares that entry with "level0" and comes first because it is met first.
    CollectGeometryByLOD(root, levels, -1);
    const GeometryByLevel expected = {{0, {plain, level0}}, {1, {deep}}, {2, {level2}}};
    EXPECT_EQ(levels, expected);

    GeometryByLevel flat;
    // Started below the LOD node, the walk does not look up at the parent. "deep" is therefore
    // filed under 0 here, not under 1 as in the walk from the root.
    CollectGeometryByLOD(level1, flat, -1);
    EXPECT_EQ(flat, (GeometryByLevel{{0, {deep}}}));
}

TEST(SceneWalkers, ASphereTouchingASidePlaneFromOutsideIsOut)
{
    NiRefPtr<NiCamera> camera = new NiCamera;
    camera->Update(0.0f);
    // Starts at 2 because just the four side planes are tested; planes 0 and 1 are left out.
    for (int plane = 2; plane < 6; ++plane)
    {
        const NiPlaneEq& side = camera->GetCullingPlane(plane);
        // The distance below is a true length only for a unit normal. With another length the
        // centre would not lie 2 units outside.
        ASSERT_NEAR(std::sqrt(side.m_kNormal.Dot(side.m_kNormal)), 1.0f, 1e-4f) << plane;
        // A centre outside the plane; the radius that reaches it exactly touches.
        const NiPoint3 centre = side.m_kNormal * side.m_fConstant - side.m_kNormal * 2.0f;
        // Comes to about -2, since n.(c*n - 2n) - c = -2 for a unit normal. It is worked out from
        // the rounded centre and not written as -2, so that the radius passed below is the
        // matching distance.
        const float distance = side.m_kNormal.Dot(centre) - side.m_fConstant;
        ASSERT_LT(distance, 0.0f);
        const float at[3] = {centre.x, centre.y, centre.z};
        // A radius equal to the distance, about 2, touches the plane and is out; one percent more,
        // about 2.02, reaches inside and is in.
        EXPECT_FALSE(IsSphereInSidePlanes(at, -distance, *camera)) << plane;
        EXPECT_TRUE(IsSphereInSidePlanes(at, -distance * 1.01f, *camera)) << plane;
    }
}

// Covers both ways of taking the lent shader back: "owned" had a shader that must return, while
// "strips" had none and must end without one. Culled geometry, geometry below a culled node and
// particle systems must leave no line.
TEST_F(SceneWalkersDevice, ALentShaderDrawsTheVisibleTriangleGeometryAndIsTakenBackAfterEachDraw)
{
    NiRefPtr<NiNode> root = Node("root");
    NiTriShape* owned = Shape("owned");
    owned->SetShader(m_spOwn);
    NiTriShape* hidden = Shape("hidden");
    hidden->SetAppCulled(true);
    NiNode* branch = Node("branch");
    NiTriStrips* strips = Strips("strips");
    branch->AttachChild(strips);
    NiNode* culledBranch = Node("culled");
    culledBranch->AttachChild(Shape("below-culled"));
    culledBranch->SetAppCulled(true);
    for (NiAVObject* child : {static_cast<NiAVObject*>(owned), static_cast<NiAVObject*>(hidden),
                              static_cast<NiAVObject*>(branch), static_cast<NiAVObject*>(culledBranch),
                              static_cast<NiAVObject*>(new NiParticleSystem(new NiPSysData, false))})
        root->AttachChild(child);

    DrawWithShaderRecursive(m_spRenderer, root, m_spLent);
    // For "owned" the lent shader is detached before its own is applied again, and this happens
    // before "strips" is reached. For "strips" the detach is the last step.
    const std::vector<std::string> lent = {
        "Apply owned Lent",  "DrawShape owned planes=63", "Detach owned", "Apply owned Own",
        "Apply strips Lent", "DrawStrips strips planes=63", "Detach strips",
    };
    EXPECT_EQ(TakeCalls(), lent);
    EXPECT_EQ(owned->GetShader(), m_spOwn);
    EXPECT_EQ(strips->GetShader(), nullptr);

    // Without a shader each geometry draws with its own, untouched.
    DrawWithShaderRecursive(m_spRenderer, root, nullptr);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"DrawShape owned planes=63", "DrawStrips strips planes=63"}));
    EXPECT_EQ(owned->GetShader(), m_spOwn);
    // A missing renderer or geometry ends the call before a shader is touched: there is no Apply
    // line either.
    DrawWithShaderRecursive(nullptr, root, m_spLent);
    DrawWithShader(nullptr, m_spRenderer, m_spLent);
    EXPECT_TRUE(TakeCalls().empty());
}

// Compares two walks that treat the same tree differently. SetShaderRecursive takes culled
// geometry and leaves particle systems out; ApplyShaderToAll does the reverse. Both go down into
// culled nodes.
TEST_F(SceneWalkersDevice, ShadersGoOnGeometryByHandOrByTheirNumber)
{
    NiRefPtr<NiNode> root = Node("root");
    NiTriShape* shown = Shape("shown");
    NiTriShape* hidden = Shape("hidden");
    hidden->SetAppCulled(true);
    NiNode* culledBranch = Node("culled");
    NiTriShape* inside = Shape("inside");
    culledBranch->AttachChild(inside);
    culledBranch->SetAppCulled(true);
    auto* particles = new NiParticleSystem(new NiPSysData, false);
    particles->SetName("particles");
    for (NiAVObject* child : {static_cast<NiAVObject*>(shown), static_cast<NiAVObject*>(hidden),
                              static_cast<NiAVObject*>(culledBranch), static_cast<NiAVObject*>(particles)})
        root->AttachChild(child);

    SetShaderRecursive(root, m_spLent);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"Apply shown Lent", "Apply hidden Lent", "Apply inside Lent"}));
    // A null shader is no request to detach: nothing is called, and the lent shader stays on the
    // geometry.
    SetShaderRecursive(root, nullptr);
    EXPECT_TRUE(TakeCalls().empty());

    // A number without a shader changes nothing; culled geometry keeps its shader, but a
    // culled node is still descended.
    ApplyShaderToAll(root, 11);
    // Neither 11 nor 1000 has a shader at this point; slot 11 is filled just below.
    ApplyShaderToAll(root, 1000);
    EXPECT_TRUE(TakeCalls().empty());
    // This is the global shader system, so the entry would outlast the test if TearDown did not
    // release it.
    SHADERSYSTEM()->m_Shaders[11] = m_spOwn;
    ApplyShaderToAll(root, 11);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"Apply shown Own", "Apply inside Own", "Apply particles Own"}));
    // Left over from SetShaderRecursive above, since the walk by number passed this geometry by.
    EXPECT_EQ(hidden->GetShader(), m_spLent);
}

// The walk marks each geometry it takes as settled (0x4000) or changing (0x8000) and then asks the
// renderer. The transcript shows the marks as the renderer saw them.
TEST_F(SceneWalkersDevice, PrecachingMarksTheDataAndAsksTheRendererWithTheWrapOnlySets)
{
    NiRefPtr<NiNode> root = Node("root");
    NiTriShape* plain = Shape("plain");
    // These two marks give the 5 in 0x4005 below. They show that the walk adds its own mark and
    // keeps the changes already pending.
    plain->GetModelData()->MarkAsChanged(NiGeometryData::VERTEX_MASK | NiGeometryData::COLOR_MASK);
    NiTriShape* textured = Shape("textured");
    auto* texturing = new NiTexturingProperty;
    // Map 0 reads texture set 0 with the default mode, and map 1 reads set 2 clamped. The mask
    // comes out as 251, which is 255 - 4: the bit of set 2 is cleared and the other seven stay
    // set.
    texturing->SetMap(0, new NiTexturingProperty::Map(nullptr, 0));
    texturing->SetMap(1, new NiTexturingProperty::Map(nullptr, 2, NiTexturingProperty::CLAMP_S_CLAMP_T));
    textured->AddProperty(texturing);
    // The morph controller makes this geometry changing, so it gets 0x8000 even while the
    // renderer's flags let the others be settled.
    NiTriShape* morphed = Shape("morphed");
    (new NiGeomMorpherController)->SetTarget(morphed);
    NiTriShape* refused = Shape("refused");
    NiTriShape* hidden = Shape("hidden");
    hidden->SetAppCulled(true);
    for (NiAVObject* child : {static_cast<NiAVObject*>(plain), static_cast<NiAVObject*>(textured),
                              static_cast<NiAVObject*>(morphed), static_cast<NiAVObject*>(refused),
                              static_cast<NiAVObject*>(hidden),
                              static_cast<NiAVObject*>(new NiParticleSystem(new NiPSysData, false))})
        root->AttachChild(child);

    // A refusal makes the whole walk false, yet every other geometry is still asked.
    EXPECT_FALSE(PrecacheGeometryRecursive(root, false));
    // The lines follow the order of the children. "hidden" and the particle system are missing,
    // and a geometry without a texturing property has a mask of 0.
    const std::vector<std::string> settled = {
        "Preload plain mask=0 dirty=0x4005 compress=31",
        "Preload textured mask=251 dirty=0x4000 compress=31",
        "Preload morphed mask=0 dirty=0x8000 compress=31",
        "Preload refused mask=0 dirty=0x4000 compress=31",
    };
    EXPECT_EQ(TakeCalls(), settled);

    // A renderer that cannot skin on the device makes every geometry changing.
    m_spRenderer->m_uiFlags = 0;
    // With the refusing geometry out of the tree, the same walk can return true.
    root->DetachChild(refused);
    // Throws away what the detach itself may have written, so that the next list holds the walk
    // alone.
    TakeCalls();
    EXPECT_TRUE(PrecacheGeometryRecursive(root, false));
    // The settled mark from the first walk is replaced and not added to: "plain" goes from 0x4005
    // to 0x8005, with its two pending changes kept.
    const std::vector<std::string> changing = {
        "Preload plain mask=0 dirty=0x8005 compress=31",
        "Preload textured mask=251 dirty=0x8000 compress=31",
        "Preload morphed mask=0 dirty=0x8000 compress=31",
    };
    EXPECT_EQ(TakeCalls(), changing);

    // Having nothing to ask for counts as success, both for a culled root and for no root at all.
    root->SetAppCulled(true);
    EXPECT_TRUE(PrecacheGeometryRecursive(root, true));
    EXPECT_TRUE(PrecacheGeometryRecursive(nullptr, true));
    EXPECT_TRUE(TakeCalls().empty());
}

// The walk has two sources of geometry: the tree itself and the level lists of a bone LOD
// controller, which may name geometry that hangs nowhere in the tree.
TEST_F(SceneWalkersDevice, ReleasingDropsTheBuffersOfEveryGeometryAndOfTheBoneLevels)
{
    NiRefPtr<NiNode> root = Node("root");
    NiTriShape* skinned = Shape("skinned");
    NiRefPtr<NiSkinInstance> skin = new NiSkinInstance;
    skin->SetSkinPartition(new NiSkinPartition);
    skinned->SetSkinInstance(skin);
    root->AttachChild(skinned);
    // Its data is not entered among the owners, so a drop for it would show as a line without a
    // name.
    root->AttachChild(new NiParticleSystem(new NiPSysData, false));
    // A level's geometry that is not in the tree at the moment.
    NiRefPtr<NiTriShape> level = Shape("level");
    NiRefPtr<NiSkinInstance> levelSkin = new NiSkinInstance;
    levelSkin->SetSkinPartition(new NiSkinPartition);
    auto* lod = new NiBoneLODController;
    // One level with one pair of geometry and skin. The controller sits on the root, where the
    // walk has to find it.
    lod->SetLevels(1, {{}}, {{NiBoneLODController::SkinPair{level, levelSkin}}}, {});
    lod->SetTarget(root);
    m_spRenderer->m_kOwners = {{skinned->GetModelData(), "skinned"},
                               {skin->GetSkinPartition(), "skinned"},
                               {level->GetModelData(), "level"},
                               {levelSkin->GetSkinPartition(), "level"}};

    EXPECT_TRUE(ReleaseGeometryBuffersRecursive(root));
    // The controller's levels come before the children of the node it sits on, and in each
    // geometry the skin partition goes before the data.
    const std::vector<std::string> dropped = {
        "DropSkinPartitionData level",
        "DropGeometryData level",
        "DropSkinPartitionData skinned",
        "DropGeometryData skinned",
    };
    EXPECT_EQ(TakeCalls(), dropped);
    // Unlike precaching, which returns true for a null root, releasing returns false.
    EXPECT_FALSE(ReleaseGeometryBuffersRecursive(nullptr));
}

// Works on the global graphic system, so the test needs it without a post-processing object at the
// start and leaves it that way at the end.
TEST(SceneWalkers, TheBlurKernelFollowsThePostProcessingQuality)
{
    GraphicSystemImpl& system = *GRAPHICSYSTEM();
    ASSERT_EQ(system.m_pPostProcess, nullptr);
    // Without the post-processing object the quality stays low.
    system.SetPostProcessingQuality(true);
    // High quality was asked for, but the size is still the low one.
    EXPECT_EQ(system.GetBlurSize(), 128u);
    system.m_pPostProcess = std::make_unique<PostProcess>();

    struct Case
    {
        bool high;
        uint32 quality;
        uint32 size;
    };
    // High comes first, so that each case is a real change: from low to 512, then back to 128.
    for (const Case& c : {Case{true, 2, 512}, Case{false, 0, 128}})
    {
        // Without a renderer the resources cannot be made again: the object goes.
        if (!system.m_pPostProcess)
            system.m_pPostProcess = std::make_unique<PostProcess>();
        system.SetPostProcessingQuality(c.high);
        EXPECT_EQ(system.GetPostProcessingQuality(), c.quality);
        EXPECT_EQ(system.GetBlurSize(), c.size);
        // The object is gone, yet the quality and size set by the call remain, and the kernel
        // below is built from that size.
        EXPECT_EQ(system.m_pPostProcess, nullptr);

        // Thirteen taps run from -6 to 6, so tap i is stored at index i + 6.
        float offsets[13];
        ASSERT_TRUE(ComputeGaussianKernel(offsets, system.GetBlurSize()));
        const std::array<float, 13>& weights = GaussianKernelWeights();
        struct Tap
        {
            int i;
            float weight;
        };
        // exp(-i * i / 8) / sqrt(8 pi)
        for (const Tap& tap : {Tap{-6, 0.0022159242f}, Tap{-2, 0.12098536f}, Tap{-1, 0.17603266f},
                               Tap{0, 0.19947114f}, Tap{3, 0.064758798f}, Tap{6, 0.0022159242f}})
        {
            // Offsets are steps of one texel: the first is -6 / 512 = -0.01171875 at high quality
            // and -6 / 128 = -0.046875 at low.
            EXPECT_FLOAT_EQ(offsets[tap.i + 6], static_cast<float>(tap.i) / static_cast<float>(c.size)) << tap.i;
            // The weights do not depend on the size. For i = -2 the value is exp(-0.5) / sqrt(8
            // pi) = 0.6065 / 5.0133 = 0.1210.
            EXPECT_NEAR(weights[tap.i + 6], tap.weight, 1e-7f) << tap.i;
        }
        EXPECT_EQ(offsets[0], -offsets[12]);
        EXPECT_LT(offsets[0], 0.0f);
    }
    // Does nothing if the checks in the loop held. If one failed and the object is still there, it
    // is removed so that it does not stay in the global system.
    system.m_pPostProcess.reset();
}
} // namespace scenewalkerstest
