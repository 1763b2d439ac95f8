/*
 * Checks the render property classes: their defaults and packed flags, equality, cloning, loading
 * from old file versions, and how NiPropertySet combines them along a node path. Property blocks
 * are written with SceneFile and read back through LoadOne. Some state is shared between objects:
 * the default properties of NiPropertySet, the running material index and the current renderer.
 * The test that releases the defaults therefore makes them again before it ends.
 */
#include <gtest/gtest.h>

#include <functional>

#include "NifTestSupport.h"
#include "RecordingRenderer.h"
#include "engine/main/NiAlphaProperty.h"
#include "engine/main/NiCloneContext.h"
#include "engine/main/NiDitherProperty.h"
#include "engine/main/NiFogProperty.h"
#include "engine/main/NiMaterialProperty.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiPropertySet.h"
#include "engine/main/NiRendererSpecificProperty.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiShadeProperty.h"
#include "engine/main/NiSpecularProperty.h"
#include "engine/main/NiStencilProperty.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/main/NiVertexColorProperty.h"
#include "engine/main/NiViewerStringArray.h"
#include "engine/main/NiWireframeProperty.h"
#include "engine/main/NiZBufferProperty.h"

namespace nipropertytest
{
using niftest::SceneFile;

namespace
{
// A failed load is reported here with the stream's own error text, and null is returned so that
// the caller's ASSERT_NE ends the test. The returned pointer keeps the object alive after the
// stream is gone.
NiRefPtr<NiObject> LoadOne(const niftest::NifBuilder& file)
{
    NiSceneStream stream;
    if (!stream.Load(file.Bytes().data(), file.Size()))
    {
        ADD_FAILURE() << stream.GetErrorText();
        return nullptr;
    }
    return stream.GetTopLevelObject(0);
}
} // namespace

TEST(NiPropertyTest, DefaultsAndBitFields)
{
    NiAlphaProperty alpha;
    EXPECT_EQ(0x00EC, alpha.GetFlags());
    EXPECT_FALSE(alpha.GetAlphaBlending());
    EXPECT_EQ(NiAlphaProperty::ALPHA_SRCALPHA, alpha.GetSrcBlendMode());
    EXPECT_EQ(NiAlphaProperty::ALPHA_INVSRCALPHA, alpha.GetDestBlendMode());
    EXPECT_EQ(NiAlphaProperty::TEST_ALWAYS, alpha.GetTestMode());
    alpha.SetAlphaBlending(true);
    EXPECT_EQ(0x00ED, alpha.GetFlags());
    alpha.SetTestMode(NiAlphaProperty::TEST_NEVER);
    alpha.SetNoSorter(true);
    // The test mode occupies bits 10 to 12, where TEST_NEVER is 7 (7 << 10 = 0x1C00), and the
    // no-sorter switch is bit 13. The blending bit set before must survive both setters.
    EXPECT_EQ(0x00ED | 0x1C00 | 0x2000, alpha.GetFlags());

    // Stencil test 0 is NEVER, where the alpha and depth tests' 0 is ALWAYS.
    NiStencilProperty stencil;
    EXPECT_EQ(NiStencilProperty::TEST_GREATER, stencil.GetStencilFunction());
    EXPECT_EQ(0xFFFFFFFFu, stencil.GetStencilMask());
    EXPECT_EQ(NiStencilProperty::ACTION_INCREMENT, stencil.GetStencilPassAction());
    NiViewerStringArray lines;
    stencil.SetStencilFunction(0);
    stencil.DescribeFields(lines);
    bool never = false;
    // The printed name shows which table the value was looked up in; with the alpha or depth
    // test's names, 0 would read as ALWAYS.
    for (std::uint32_t i = 0; i < lines.GetEndIndex(); ++i)
        never = never || std::string(lines.GetAt(i)) == "m_eTest = TEST_NEVER";
    EXPECT_TRUE(never);

    NiZBufferProperty zbuffer;
    EXPECT_TRUE(zbuffer.GetZBufferTest() && zbuffer.GetZBufferWrite());
    EXPECT_EQ(3u, zbuffer.GetTestFunction());
    EXPECT_TRUE(NiShadeProperty().GetSmooth());
    NiVertexColorProperty colors;
    EXPECT_EQ(NiVertexColorProperty::SOURCE_IGNORE, colors.GetSourceMode());
    EXPECT_EQ(NiVertexColorProperty::LIGHTING_E_A_D, colors.GetLightingMode());
    NiFogProperty fog;
    EXPECT_EQ(1.0f, fog.GetDepth());
    EXPECT_FALSE(fog.GetFog());

    // The default state holds one property of each type at its type's slot.
    NiPropertySet state;
    for (int type = 0; type < NiPropertySet::kTypeCount; ++type)
    {
        ASSERT_NE(nullptr, state.GetProperty(type)) << type;
        EXPECT_EQ(type, state.GetProperty(type)->Type());
        // The state holds the shared default object itself, not a copy of it.
        EXPECT_EQ(NiPropertySet::GetDefaultProperty(type), state.GetProperty(type));
    }
    // Released, the defaults are gone (states keep theirs); made again, they are new.
    NiRefPtr<NiProperty> oldAlpha = state.GetAlpha();
    // oldAlpha keeps the old object alive, so its address cannot be reused and the inequality at
    // the end proves that a new default was made. Peek is used for the null checks because it does
    // not make a missing default.
    NiPropertySet::ReleaseDefaultProperties();
    for (int type = 0; type < NiPropertySet::kTypeCount; ++type)
        EXPECT_EQ(nullptr, NiPropertySet::PeekDefaultProperty(type)) << type;
    NiPropertySet::CreateDefaultProperties();
    EXPECT_NE(nullptr, NiPropertySet::PeekDefaultProperty(NiProperty::ZBUFFER));
    EXPECT_NE(oldAlpha, NiPropertySet::GetDefaultProperty(NiProperty::ALPHA));
}

TEST(NiPropertyTest, EqualityIgnoresWhatIsNotCompared)
{
    // make is called twice for two fresh objects and change is applied to one of them; equal tells
    // whether they must still compare equal.
    struct Case
    {
        const char* what;
        std::function<NiProperty*()> make;
        std::function<void(NiProperty*)> change;
        bool equal;
    };
    // The ignored changes touch only what the comparison leaves out. 0xC0EC, for example, is the
    // alpha default 0x00EC with bits 14 and 15 added, while the no-sorter switch at bit 13 does
    // count.
    const Case cases[] = {
        {"vertex colour flags", [] { return new NiVertexColorProperty; },
         [](NiProperty* p) { static_cast<NiVertexColorProperty*>(p)->SetFlags(5); }, true},
        {"vertex colour source", [] { return new NiVertexColorProperty; },
         [](NiProperty* p) { static_cast<NiVertexColorProperty*>(p)->SetSourceMode(2); }, false},
        {"alpha bits 14-15", [] { return new NiAlphaProperty; },
         [](NiProperty* p) { static_cast<NiAlphaProperty*>(p)->SetFlags(0xC0EC); }, true},
        {"alpha no-sorter bit", [] { return new NiAlphaProperty; },
         [](NiProperty* p) { static_cast<NiAlphaProperty*>(p)->SetNoSorter(true); }, false},
        {"z-buffer bit 2", [] { return new NiZBufferProperty; },
         [](NiProperty* p) { static_cast<NiZBufferProperty*>(p)->SetFlags(7); }, true},
        {"stencil mask", [] { return new NiStencilProperty; },
         [](NiProperty* p) { static_cast<NiStencilProperty*>(p)->SetStencilMask(1); }, false},
        {"material revision", [] { return new NiMaterialProperty; },
         [](NiProperty* p) { static_cast<NiMaterialProperty*>(p)->IncrementRevisionID(); }, true},
        {"material shine", [] { return new NiMaterialProperty; },
         [](NiProperty* p) { static_cast<NiMaterialProperty*>(p)->SetShineness(9.0f); }, false},
        {"dither switch", [] { return new NiDitherProperty; },
         [](NiProperty* p) { static_cast<NiDitherProperty*>(p)->SetFlags(2); }, true},
        {"fog colour", [] { return new NiFogProperty; },
         [](NiProperty* p) { static_cast<NiFogProperty*>(p)->SetFogColor(NiColor(1.0f, 0.0f, 0.0f)); },
         false},
    };
    for (const Case& c : cases)
    {
        NiRefPtr<NiProperty> a = c.make();
        NiRefPtr<NiProperty> b = c.make();
        c.change(b);
        EXPECT_EQ(c.equal, a->IsEqual(b)) << c.what;
    }
}

TEST(NiPropertyTest, MaterialIndexRevisionAndRendererData)
{
    NiRefPtr<NiMaterialProperty> first = new NiMaterialProperty;
    NiRefPtr<NiMaterialProperty> second = new NiMaterialProperty;
    // Indices come from a running counter, so this holds only while no other material is made
    // between the two.
    EXPECT_EQ(first->GetIndex() + 1, second->GetIndex());
    EXPECT_EQ(1u, first->GetRevisionID());
    first->SetDiffuseColor(NiColor(1.0f, 0.0f, 0.0f));
    first->SetEmittance(NiColor(0.0f, 1.0f, 0.0f));
    first->SetShineness(2.0f);
    // Three setters bring the revision from 1 only to 3, so not each of them adds one.
    EXPECT_EQ(3u, first->GetRevisionID());

    NiRefPtr<NiObject> clone = first->Clone();
    auto* copy = static_cast<NiMaterialProperty*>(clone.Get());
    // The copy is equal although its index and revision differ: it takes a new index and starts
    // again at revision 1 instead of the source's 3.
    EXPECT_TRUE(copy->IsEqual(first));
    EXPECT_GT(copy->GetIndex(), second->GetIndex());
    EXPECT_EQ(1u, copy->GetRevisionID());

    // Going away, a material has the current renderer drop what it made for it.
    NiRefPtr<RecordingRenderer> renderer = new RecordingRenderer;
    clone = nullptr;
    // first and second are still held, so the clone's destruction is the one call recorded.
    EXPECT_EQ(std::vector<std::string>{"DropMaterialData NiMaterialProperty"}, renderer->m_kCalls);
    // Releasing the renderer before first lets a material also be destroyed after the recording
    // renderer has gone.
    renderer = nullptr;
    first = nullptr;
}

TEST(NiPropertyTest, RendererSpecificObjectIsOwnedAndCloned)
{
    // Counts live instances: the constructor adds one, the destructor takes one off, and Clone
    // goes through the constructor, so copies count too.
    struct Data : NiRendererSpecificProperty::Data
    {
        explicit Data(int* alive) : m_piAlive(alive) { ++*m_piAlive; }
        ~Data() override { --*m_piAlive; }
        NiRendererSpecificProperty::Data* Clone(NiCloneContext&) const override
        {
            return new Data(m_piAlive);
        }
        int* m_piAlive;
    };
    int alive = 0;
    {
        NiRefPtr<NiRendererSpecificProperty> property = new NiRendererSpecificProperty;
        property->SetData(new Data(&alive));
        NiRefPtr<NiObject> clone = property->Clone();
        EXPECT_NE(nullptr, static_cast<NiRendererSpecificProperty*>(clone.Get())->GetData());
        // Two instances mean that the clone got its own data; shared data would give 1. Once both
        // properties are gone the count must be back at 0, since each deletes what it owns.
        EXPECT_EQ(2, alive);
    }
    EXPECT_EQ(0, alive);
}

TEST(NiPropertyTest, OldFlagWords)
{
    // Every property of a file up to 10.0.1.1 carries a flags word; each class takes its
    // bits from it.
    struct FogCase
    {
        std::uint32_t version;
        std::uint16_t old;
        std::uint16_t flags;
    };
    for (const FogCase& c : {FogCase{0x05000015, 0x0012, 0x0005}, FogCase{0x0A000101, 0x0012, 0x0002},
                             FogCase{0x0A000102, 0x0006, 0x0006}})
    {
        SceneFile file(c.version, {"NiFogProperty"});
        file.Block("NiFogProperty").Named("fog");
        file.Raw().U16(c.old).F32(3.0f).F32(0.1f).F32(0.2f).F32(0.3f);
        NiRefPtr<NiObject> fog = LoadOne(file.Finish({0}));
        ASSERT_NE(nullptr, fog) << std::hex << c.version;
        EXPECT_EQ(c.flags, static_cast<NiFogProperty*>(fog.Get())->GetFlags()) << std::hex << c.version;
        // The depth follows the flags word, so a right value here also shows that the word was
        // read at its proper width.
        EXPECT_EQ(3.0f, static_cast<NiFogProperty*>(fog.Get())->GetDepth());
    }

    // Before 4.1.0.5 the depth test function is not stored.
    SceneFile old(0x04010004, {"NiZBufferProperty"});
    old.Block("NiZBufferProperty").Named("z").Raw().U16(0xFFF1);
    NiRefPtr<NiObject> zbuffer = LoadOne(old.Finish({0}));
    ASSERT_NE(nullptr, zbuffer);
    // From 0xFFF1 bit 0 is kept and bits 4 to 15 are dropped. The test function then has its
    // default, 3.
    EXPECT_EQ(0x0001, static_cast<NiZBufferProperty*>(zbuffer.Get())->GetFlags());
    EXPECT_EQ(3u, static_cast<NiZBufferProperty*>(zbuffer.Get())->GetTestFunction());

    // The old word of a class without a flags word is read and dropped.
    SceneFile material(0x0A000100, {"NiMaterialProperty"});
    // If this word were not consumed, each float after it would be read two bytes too early. The
    // shininess and alpha at the end of the block would then come out wrong.
    material.Block("NiMaterialProperty").Named("m").Raw().U16(0xFFFF);
    for (int i = 0; i < 12; ++i)
        material.Raw().F32(0.25f);
    material.Raw().F32(8.0f).F32(0.5f);
    NiRefPtr<NiObject> loaded = LoadOne(material.Finish({0}));
    ASSERT_NE(nullptr, loaded);
    EXPECT_EQ(0.5f, static_cast<NiMaterialProperty*>(loaded.Get())->GetAlpha());
    EXPECT_EQ(8.0f, static_cast<NiMaterialProperty*>(loaded.Get())->GetShineness());
}

TEST(NiPropertyTest, StatesAreSharedUntilAnObjectOverrides)
{
    NiRefPtr<NiNode> root = new NiNode;
    NiRefPtr<NiNode> plain = new NiNode;
    NiRefPtr<NiNode> own = new NiNode;
    root->AttachChild(plain);
    root->AttachChild(own);
    NiRefPtr<NiProperty> first = new NiWireframeProperty;
    NiRefPtr<NiProperty> second = new NiWireframeProperty;
    // AddProperty puts the new property at the head of the list, so own's list runs second, first.
    own->AddProperty(first);
    own->AddProperty(second);

    NiRefPtr<NiPropertySet> base = new NiPropertySet;
    // A node without properties hands back the very state it was given, so no new set is made for
    // it.
    EXPECT_EQ(base, plain->ApplyProperties(base, true));
    NiRefPtr<NiPropertySet> mine = own->ApplyProperties(base, true);
    EXPECT_NE(base, mine);
    // The list's head is what GetProperty finds; the state keeps the one met last.
    EXPECT_EQ(second, own->GetProperty(NiProperty::WIREFRAME));
    // Applying walks the list from its head and writes each property into its type's slot. second
    // goes in and first then replaces it.
    EXPECT_EQ(first, mine->GetProperty(NiProperty::WIREFRAME));
    // Slots that own does not override still point to the base's objects, and the base itself
    // keeps its default wireframe property.
    EXPECT_EQ(base->GetAlpha(), mine->GetAlpha());
    EXPECT_EQ(NiPropertySet::GetDefaultProperty(NiProperty::WIREFRAME), base->GetWireframe());

    // Built from the root, a nearer property overrides a farther one of its type.
    NiRefPtr<NiProperty> far = new NiSpecularProperty;
    NiRefPtr<NiProperty> near = new NiSpecularProperty;
    root->AddProperty(far);
    own->AddProperty(near);
    // The path runs from root down to own, so far is applied before near and gets replaced. plain
    // has no specular property of its own and therefore ends up with far.
    NiRefPtr<NiPropertySet> path = own->BuildPropertyState();
    EXPECT_EQ(near, path->GetSpecular());
    EXPECT_EQ(first, path->GetWireframe());
    EXPECT_EQ(far, plain->BuildPropertyState()->GetSpecular());
}
} // namespace nipropertytest
