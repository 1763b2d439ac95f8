/*
 * Tests batched drawing on two levels. The lower tests fill a ShaderSubBatch by hand and check
 * Refresh, Rebuild and Draw: visible strips go into one world-space strip, the rest is drawn one
 * by one inside a renderer batch. The upper ones go through ShaderBatch and the graphic system,
 * where AddObject only takes a member in and UpdateShaders in the normal pass places it in a
 * sub-batch, so it must run before Draw. What was drawn is read back from the renderer's recorded
 * calls; the last test compares a whole frame's device transcript with a golden file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GraphicDataTestSupport.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/graphics/CShaderSystem.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/GraphicObject.h"
#include "base/graphics/GraphicSettings.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/ShaderBatch.h"
#include "base/graphics/ShaderVariants.h"
#include "engine/dx9renderer/SceneDrawFixture.h"
#include "engine/main/NiBillboardNode.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiShader.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriShapeData.h"
#include "engine/main/NiTriStrips.h"
#include "engine/main/NiTriStripsData.h"
#include "engine/main/NiViewFrustum.h"
#include "engine/main/RecordingRenderer.h"
#include "platform/d3d9/DeviceChoice.h"
#include "support/GoldenFile.h"
#include "tools/scenegen/SceneBuilders.h"

namespace
{
// Entry id shared by the test objects; kEntry + 1 and kEntry + 5 below stand for other entries.
constexpr int32 kEntry = 7;

// A scene object of one entry around the geometry given, drawn in the normal pass.
class BatchObject : public GraphicObject
{
public:
    // Sets by hand the fields the batches read, so no catalogue or model file is needed. The
    // object counts as visible from the start because of the normal-pass flag; tests clear that
    // flag to hide it.
    BatchObject(uint32 id, NiAVObject* root) : GraphicObject(u"objects", u"lamp")
    {
        m_iKind = kKindScene;
        m_iEntryId = kEntry;
        m_ulObjectId = id;
        m_spRoot = root;
        m_uiFlags |= kFlagDrawnNormal;
    }
    // Nothing to build: the scene root came with the constructor.
    bool Build(GraphicDataEntry*, const WString&) override { return false; }
};

// One strip over v vertices with t triangles (indices wrap round the vertices); normals of
// length 2 up, one texture set, colours.
NiRefPtr<NiTriStripsData> StripData(uint16 v, uint16 t)
{
    // v must not be 0, since the index loop below takes a remainder by v. The mesh without
    // vertices is therefore constructed directly in its test.
    auto* positions = new NiPoint3[v];
    auto* normals = new NiPoint3[v];
    auto* uvs = new NiFloatPair[v];
    auto* colors = new NiColorA[v];
    for (uint16 j = 0; j < v; ++j)
    {
        positions[j] = NiPoint3(static_cast<float>(j), static_cast<float>(j % 2), 0.0f);
        normals[j] = NiPoint3(0.0f, 0.0f, 2.0f);
        uvs[j] = NiFloatPair(static_cast<float>(j), 0.5f);
        // Red rises with the vertex number, so a copied colour tells which vertex it came from:
        // vertex 2 of 4 has 2 / 4 = 0.5.
        colors[j] = NiColorA(static_cast<float>(j) / v, 0.0f, 0.0f, 1.0f);
    }
    // A strip of t triangles has t + 2 indices. With 10 vertices and 9 triangles that is 11
    // indices, 0 to 9 and then 0 again. t must stay at or below 65533, or the 16-bit length wraps.
    const uint16 length = static_cast<uint16>(t + 2);
    auto* list = new uint16[length];
    for (uint16 a = 0; a < length; ++a)
        list[a] = static_cast<uint16>(a % v);
    // The arrays are handed over to the data object; nothing is freed here.
    return new NiTriStripsData(v, positions, normals, colors, uvs, 1, 0, t, 1, new uint16[1]{length}, list);
}

// Instances of one mesh and their objects, placed one unit apart along y.
struct Instances
{
    std::vector<NiRefPtr<BatchObject>> objects;
    std::vector<NiRefPtr<NiGeometry>> geometry;
};

// All instances share the one data object passed in. The strips flag must match its real type,
// because the casts are unchecked. Geometry i is named "i" plus its number, which the tests look
// for in the recorded calls, and its object gets id i + 1.
Instances MakeInstances(NiTriBasedGeomData* data, uint32 count, bool strips = true)
{
    Instances made;
    for (uint32 i = 0; i < count; ++i)
    {
        NiGeometry* g = strips ? static_cast<NiGeometry*>(new NiTriStrips(static_cast<NiTriStripsData*>(data)))
                               : new NiTriShape(static_cast<NiTriShapeData*>(data));
        g->SetName(("i" + std::to_string(i)).c_str());
        g->SetTranslate(NiPoint3(0.0f, static_cast<float>(i), 0.0f));
        // Updated before it has a parent, so the world transform equals the local one. A test that
        // moves an instance later has to call Update on the geometry again.
        g->Update(0.0f);
        auto* root = new NiNode;
        root->AttachChild(g);
        made.geometry.emplace_back(g);
        made.objects.emplace_back(new BatchObject(i + 1, root));
    }
    return made;
}

// Fills the entries directly, without a ShaderBatch, in instance order. That order decides which
// instances get into the merged strip and which are left over.
ShaderSubBatch SubBatchOf(const Instances& instances)
{
    ShaderSubBatch sub;
    for (size_t i = 0; i < instances.objects.size(); ++i)
        sub.m_kEntries.push_back({instances.objects[i]->m_ulObjectId, instances.objects[i], instances.geometry[i], 0.0f});
    return sub;
}

// Records the renderer batches around the draws.
class BatchRenderer : public RecordingRenderer
{
public:
    void BeginBatch(NiPropertySet* properties, NiDynamicEffectState* effects) override
    {
        m_kCalls.push_back("BeginBatch");
        RecordingRenderer::BeginBatch(properties, effects);
    }
    void EndBatch() override
    {
        m_kCalls.push_back("EndBatch");
        RecordingRenderer::EndBatch();
    }
    // Counts recorded calls by prefix, so "DrawStrips" finds every strip draw and "DrawStrips
    // i1539" one instance. A short name such as "i1" would also match "i10"; the names asked for
    // in these tests are not the beginning of another one.
    size_t Count(const std::string& start) const
    {
        return std::count_if(m_kCalls.begin(), m_kCalls.end(),
                             [&start](const std::string& call) { return call.rfind(start, 0) == 0; });
    }
};

// Gives each test a recording renderer, a camera and a graphic system in the normal pass with both
// batching switches on.
class ShaderBatchTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_spRenderer = new BatchRenderer;
        // The camera stands at x = -50 and looks along +x at the origin, with z up. The first
        // Update brings the position into the world transform before the look-at, the second one
        // the rotation that results from it.
        m_spCamera = new NiCamera;
        m_spCamera->SetViewFrustum(NiViewFrustum(-1.0f, 1.0f, 1.0f, -1.0f, 1.0f, 10000.0f, false));
        m_spCamera->SetTranslate(NiPoint3(-50.0f, 0.0f, 0.0f));
        m_spCamera->Update(0.0f);
        m_spCamera->LookAtWorldPoint(NiPoint3(0.0f, 0.0f, 0.0f), NiPoint3(0.0f, 0.0f, 1.0f));
        m_spCamera->Update(0.0f);
        // DrawParticleSystems is given a camera and no renderer, so its draws reach the recorder
        // through this link.
        m_spCamera->SetRenderer(m_spRenderer);
        GRAPHICSYSTEM()->m_uRenderMode = GraphicSystemImpl::kRenderNormal;
        GRAPHICSYSTEM()->m_bShaderBatching = true;
        ShaderBatch::s_bFullBatching = true;
    }
    void TearDown() override
    {
        // The switch is static and the system is shared, so both are reset here; otherwise a
        // render mode or flag changed by one test would leak into the next.
        ShaderBatch::s_bFullBatching = true;
        if (GraphicSystemImpl::Exists())
            GRAPHICSYSTEM()->Destroy();
    }

    NiRefPtr<BatchRenderer> m_spRenderer;
    NiRefPtr<NiCamera> m_spCamera;
};

// The index counts are the instances' own indices plus the bridges between them. 1538 instances of
// 40 indices with 1537 bridges of 2 give 61520 + 3074 = 64594. With 9 triangles an instance has 11
// indices and a bridge has 3: 5 * 11 + 4 * 3 = 67.
TEST_F(ShaderBatchTest, MergedStripCountsUnderTheSixteenBitLimits)
{
    const struct
    {
        uint32 instances;
        uint16 vertices;
        uint16 triangles;
        uint32 merged;
        uint32 mergedVertices;
        uint32 indices;
    } cases[] = {
        {2000, 40, 38, 1538, 61520, 64594},
        {5, 10, 9, 5, 50, 67},
        {2, 4, 2, 2, 8, 10},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.instances) + " x " + std::to_string(c.vertices));
        NiRefPtr<NiTriStripsData> data = StripData(c.vertices, c.triangles);
        Instances instances = MakeInstances(data, c.instances);
        ShaderSubBatch sub = SubBatchOf(instances);
        // Refresh comes first in these tests: it takes in the current state of the entries, from
        // which Rebuild then merges.
        sub.Refresh();
        ASSERT_TRUE(sub.Rebuild());
        ASSERT_NE(sub.m_spMerged, nullptr);
        EXPECT_EQ(sub.m_uiNotMerged, c.instances - c.merged);
        auto* merged = static_cast<NiTriStripsData*>(sub.m_spMerged->GetModelData());
        EXPECT_EQ(merged->GetVertexCount(), c.mergedVertices);
        EXPECT_EQ(merged->GetStripCount(), 1);
        EXPECT_EQ(merged->GetStripLengths()[0], c.indices);
        // One strip of n indices counts n - 2 triangles, the degenerate ones of the bridges
        // included.
        EXPECT_EQ(merged->GetTriangleCount(), c.indices - 2);
        EXPECT_EQ(merged->GetConsistency(), NiGeometryData::STATIC);

        // The bridge after the first instance, and the second instance's first index.
        const uint16* list = merged->GetStripLists();
        const uint32 perItem = c.triangles + 2u;
        // The second instance's indices are shifted by the vertex count of the first, so its index
        // 0 becomes c.vertices.
        const uint16 second = static_cast<uint16>(c.vertices);
        // A strip's winding alternates with the position, so each instance has to start at an even
        // one. An even triangle count gives an even index count, and a bridge of two keeps it
        // even: 40 + 2 = 42. An odd count needs three: 11 + 3 = 14. With a bridge of the wrong
        // length the second instance would be turned inside out.
        if (c.triangles % 2)
        {
            // For 10 vertices and 9 triangles the first instance ends in 9, 0 and the strip goes
            // on with 9, 9, 10, 10. Every triangle touching the bridge repeats an index and so
            // covers no area.
            EXPECT_EQ(list[perItem], list[perItem - 2]);
            EXPECT_EQ(list[perItem + 1], list[perItem - 2]);
            EXPECT_EQ(list[perItem + 2], second);
            EXPECT_EQ(list[perItem + 3], second);
        }
        else
        {
            EXPECT_EQ(list[perItem], list[perItem - 1]);
            EXPECT_EQ(list[perItem + 1], second);
            EXPECT_EQ(list[perItem + 2], second);
        }
    }
}

// The merged strip is one geometry for many instances, so each instance's transform has to be
// worked into its vertices. The second instance's vertices follow the four of the first, hence the
// 4 + j below.
TEST_F(ShaderBatchTest, MergedVerticesAreInWorldSpaceWithUnitNormalsAndCopiedSets)
{
    NiRefPtr<NiTriStripsData> data = StripData(4, 2);
    Instances instances = MakeInstances(data, 2);
    // The second instance turned a quarter about x, doubled and moved.
    instances.geometry[1]->SetRotate(NiRotMatrix(1.0f, 0.0f, 0.0f, 0.0f, 0.0f, -1.0f, 0.0f, 1.0f, 0.0f));
    instances.geometry[1]->SetScale(2.0f);
    instances.geometry[1]->SetTranslate(NiPoint3(10.0f, 20.0f, 30.0f));
    instances.geometry[1]->Update(0.0f);
    ShaderSubBatch sub = SubBatchOf(instances);
    sub.Refresh();
    ASSERT_TRUE(sub.Rebuild());
    ASSERT_NE(sub.m_spMerged, nullptr);
    NiGeometryData* merged = sub.m_spMerged->GetModelData();
    // Vertex 3 of the model is (3, 1, 0): about x it becomes (3, 0, 1), doubled, moved.
    EXPECT_EQ(merged->GetVertices()[4 + 3], NiPoint3(16.0f, 20.0f, 32.0f));
    EXPECT_EQ(merged->GetVertices()[3], NiPoint3(3.0f, 1.0f, 0.0f));
    // Normals turned with the instance and of unit length; scale does not reach them.
    EXPECT_EQ(merged->GetNormals()[0], NiPoint3(0.0f, 0.0f, 1.0f));
    // The model normal is (0, 0, 2). Turned it is (0, -2, 0), and normalised (0, -1, 0), although
    // the instance is also scaled by 2.
    EXPECT_EQ(merged->GetNormals()[4], NiPoint3(0.0f, -1.0f, 0.0f));
    // Texture coordinates and colours are copied unchanged: vertex 2 has u = 2 and red 2 / 4.
    EXPECT_EQ(merged->GetTextures()[4 + 2].u, 2.0f);
    EXPECT_EQ(merged->GetColors()[4 + 2].r, 0.5f);
    // The bound holds every vertex.
    const NiBoundSphere& bound = merged->GetBound();
    for (uint16 j = 0; j < merged->GetVertexCount(); ++j)
    {
        const NiPoint3 d = merged->GetVertices()[j] - bound.m_kCenter;
        // The small factor allows for rounding on vertices that lie right on the sphere.
        EXPECT_LE(std::sqrt(d.Dot(d)), bound.m_fRadius * 1.0001f);
    }
}

// Rebuild returns true here although there is no merged strip: finding that nothing can be merged
// is a result too, and every instance then counts as not merged. The long mesh has 65002 indices,
// which still fit a 16-bit length, yet not even one instance is taken.
TEST_F(ShaderBatchTest, DecidedEmptyCasesDrawEveryVisibleInstanceOneByOne)
{
    // A mesh without vertices, and one too long for a single instance under the index limit.
    const struct
    {
        const char* name;
        NiRefPtr<NiTriStripsData> data;
        uint32 instances;
    } cases[] = {
        {"no vertices", new NiTriStripsData(0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, nullptr), 3},
        {"m = 0", StripData(3, 65000), 300},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Instances instances = MakeInstances(c.data, c.instances);
        ShaderSubBatch sub = SubBatchOf(instances);
        sub.Refresh();
        EXPECT_TRUE(sub.Rebuild());
        EXPECT_EQ(sub.m_spMerged, nullptr);
        EXPECT_EQ(sub.m_uiNotMerged, c.instances);
        m_spRenderer->m_kCalls.clear();
        EXPECT_EQ(sub.Draw(m_spCamera, m_spRenderer), c.instances);
        // The instances share one BeginBatch instead of opening one each.
        EXPECT_EQ(m_spRenderer->Count("BeginBatch"), 1u);
    }
}

TEST_F(ShaderBatchTest, OnlyStripsMergeAndTheRestIsDrawnInOneRendererBatch)
{
    // Shapes are refused before anything is built: the sub-batch stays dirty and waits
    // eleven draws for the next try.
    NiRefPtr<NiTriShape> box = scenegen::MakeBox("box", 1.0f, 1.0f, 1.0f, false);
    // The data belongs to the box, which has to live as long as the shapes made from it.
    Instances shapes = MakeInstances(static_cast<NiTriBasedGeomData*>(box->GetModelData()), 3, false);
    ShaderSubBatch sub = SubBatchOf(shapes);
    EXPECT_EQ(sub.Draw(m_spCamera, m_spRenderer), 3u);
    EXPECT_EQ(sub.m_spMerged, nullptr);
    EXPECT_TRUE(sub.m_bDirty);
    // The failed try in the first draw leaves the countdown at 10, and each further draw takes one
    // off, so refused shapes do not cost a rebuild attempt every frame.
    EXPECT_EQ(sub.m_uiRebuildCountdown, 10u);
    EXPECT_EQ(m_spRenderer->Count("BeginBatch"), 1u);
    EXPECT_EQ(m_spRenderer->Count("DrawShape"), 3u);
    EXPECT_EQ(m_spRenderer->Count("EndBatch"), 1u);
    sub.Draw(m_spCamera, m_spRenderer);
    EXPECT_EQ(sub.m_uiRebuildCountdown, 9u);

    // Strips: one merged draw; a single visible instance is never merged.
    NiRefPtr<NiTriStripsData> data = StripData(4, 2);
    Instances strips = MakeInstances(data, 3);
    ShaderSubBatch merged = SubBatchOf(strips);
    // Cleared so that the counts below cover the strips alone and not the shapes drawn before.
    m_spRenderer->m_kCalls.clear();
    EXPECT_EQ(merged.Draw(m_spCamera, m_spRenderer), 3u);
    ASSERT_NE(merged.m_spMerged, nullptr);
    EXPECT_EQ(m_spRenderer->Count("DrawStrips"), 1u);
    // The merged strip goes out as a plain draw; a renderer batch is opened for instances drawn
    // one by one.
    EXPECT_EQ(m_spRenderer->Count("BeginBatch"), 0u);

    Instances single = MakeInstances(data, 3);
    // Two of the three are hidden, which leaves one visible instance.
    single.objects[1]->m_uiFlags &= ~GraphicObject::kFlagDrawnNormal;
    single.objects[2]->m_uiFlags &= ~GraphicObject::kFlagDrawnNormal;
    ShaderSubBatch alone = SubBatchOf(single);
    m_spRenderer->m_kCalls.clear();
    // Twelve draws run past a countdown like the one above, which starts at 10 after the first
    // draw. A later rebuild try that merged the single instance would therefore show as well.
    for (int draw = 0; draw < 12; ++draw)
        EXPECT_EQ(alone.Draw(m_spCamera, m_spRenderer), 1u);
    EXPECT_EQ(alone.m_spMerged, nullptr);
    EXPECT_EQ(m_spRenderer->Count("DrawStrips i0"), 12u);
}

// Of 2000 instances 1998 are visible and 1538 fit. As i3 is hidden, i1538 takes the place it left
// free and the cut comes after it. i1539 to i1998 are drawn alone, which makes 460.
TEST_F(ShaderBatchTest, InstancesBeyondTheLimitFollowTheMergedStripOneByOne)
{
    // An instance out of view before the cut: the first one drawn alone is still the first
    // visible one that did not fit.
    NiRefPtr<NiTriStripsData> data = StripData(40, 38);
    Instances instances = MakeInstances(data, 2000);
    instances.objects[1999]->m_uiFlags &= ~GraphicObject::kFlagDrawnNormal;
    instances.objects[3]->m_uiFlags &= ~GraphicObject::kFlagDrawnNormal;
    ShaderSubBatch sub = SubBatchOf(instances);
    // With a merged strip the result counts its hidden entries as well: 2000 - 460 = 1540 for the
    // merged part, plus 460 drawn alone. Without one, hidden instances are not counted, as the
    // single strip above shows.
    EXPECT_EQ(sub.Draw(m_spCamera, m_spRenderer), 2000u) << "the merged entries, then those that did not fit";
    EXPECT_EQ(sub.m_uiNotMerged, 1998u - 1538u);
    EXPECT_EQ(m_spRenderer->Count("DrawStrips i1539"), 1u) << "the first instance that did not fit";
    EXPECT_EQ(m_spRenderer->Count("DrawStrips i1538"), 0u) << "merged";
    EXPECT_EQ(m_spRenderer->Count("DrawStrips i1999"), 0u) << "out of view";
    // The merged strip is recorded as a "DrawStrips" call too, hence the 1 before the 460.
    EXPECT_EQ(m_spRenderer->Count("DrawStrips"), 1u + 460u);
}

// An instance that leaves the view is already in the strip and may stay there, so no rebuild is
// due. One that comes into view is missing from it, one that moves in view would be shown at its
// old place, and one that turns transparent has to come out. A hidden instance may move freely, as
// it was not merged.
TEST_F(ShaderBatchTest, RefreshMarksDirtyOnlyForWhatTheMergedStripCannotShow)
{
    const struct
    {
        const char* name;
        bool startVisible;
        void (*change)(BatchObject&, NiGeometry&);
        bool dirty;
    } cases[] = {
        {"scrolled out of view", true, [](BatchObject& o, NiGeometry&) { o.m_uiFlags &= ~GraphicObject::kFlagDrawnNormal; }, false},
        {"came into view", false, [](BatchObject& o, NiGeometry&) { o.m_uiFlags |= GraphicObject::kFlagDrawnNormal; }, true},
        {"turned transparent", true, [](BatchObject& o, NiGeometry&) { o.m_uiFlags |= GraphicObject::kFlagTransparent; }, true},
        {"moved in view", true, [](BatchObject&, NiGeometry& g) { g.SetTranslate(NiPoint3(0, 5, 0)); g.Update(0.0f); }, true},
        {"moved out of view", false, [](BatchObject&, NiGeometry& g) { g.SetTranslate(NiPoint3(0, 5, 0)); g.Update(0.0f); }, false},
    };
    NiRefPtr<NiTriStripsData> data = StripData(4, 2);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Instances instances = MakeInstances(data, 3);
        // The other two instances stay visible, so there is still something to merge when the
        // first starts hidden.
        if (!c.startVisible)
            instances.objects[0]->m_uiFlags &= ~GraphicObject::kFlagDrawnNormal;
        ShaderSubBatch sub = SubBatchOf(instances);
        sub.Refresh();
        ASSERT_TRUE(sub.Rebuild());
        // Cleared by hand, so that a flag found set afterwards can only come from the change and
        // the second Refresh.
        sub.m_bDirty = 0;
        c.change(*instances.objects[0], *instances.geometry[0]);
        sub.Refresh();
        EXPECT_EQ(sub.m_bDirty != 0, c.dirty);
    }
}

// The first object speaks for the whole sub-batch: while it casts no shadow nothing is drawn,
// although the other two have the flag. Once it has the flag all three are drawn.
TEST_F(ShaderBatchTest, TheShadowPassFollowsTheFirstObjectsShadowFlag)
{
    NiRefPtr<NiTriStripsData> data = StripData(4, 2);
    Instances instances = MakeInstances(data, 3);
    for (auto& object : instances.objects)
        object->m_uiFlags |= GraphicObject::kFlagShadow;
    instances.objects[0]->m_uiFlags &= ~GraphicObject::kFlagShadow;
    ShaderSubBatch sub = SubBatchOf(instances);
    GRAPHICSYSTEM()->m_uRenderMode = GraphicSystemImpl::kRenderShadowMap;
    EXPECT_EQ(sub.Draw(m_spCamera, m_spRenderer), 0u);
    EXPECT_TRUE(m_spRenderer->m_kCalls.empty());
    instances.objects[0]->m_uiFlags |= GraphicObject::kFlagShadow;
    EXPECT_EQ(sub.Draw(m_spCamera, m_spRenderer), 3u);
}

TEST_F(ShaderBatchTest, MembersAreRefusedForAnotherEntryOrTheSameGameObject)
{
    NiRefPtr<NiTriStripsData> data = StripData(4, 2);
    Instances instances = MakeInstances(data, 3);
    ShaderBatch batch(0, kEntry);
    EXPECT_TRUE(batch.AddObject(instances.objects[0]));
    EXPECT_FALSE(batch.AddObject(nullptr));
    instances.objects[1]->m_iEntryId = kEntry + 1;
    EXPECT_FALSE(batch.AddObject(instances.objects[1])) << "another entry";
    // The entry matches here, so the repeated object id is the one reason left to refuse the
    // object.
    instances.objects[2]->m_ulObjectId = instances.objects[0]->m_ulObjectId;
    EXPECT_FALSE(batch.AddObject(instances.objects[2])) << "the same game object";
    EXPECT_EQ(batch.m_kMembers.size(), 1u);

    // Without geometry the object is accepted but no member.
    NiRefPtr<BatchObject> empty = new BatchObject(40, new NiNode);
    EXPECT_TRUE(batch.AddObject(empty));
    EXPECT_EQ(batch.m_kMembers.size(), 1u);

    // The first object of an unkeyed batch gives entry and shader.
    ShaderBatch open(0, -1);
    instances.objects[1]->m_iShader = kShaderStandard;
    EXPECT_TRUE(open.AddObject(instances.objects[1]));
    EXPECT_EQ(open.m_iEntryId, kEntry + 1);
    EXPECT_EQ(open.m_iShader, kShaderStandard);
}

// Each row makes one change to an object that is batchable otherwise. The plain object has a bare
// node as its scene, so being batchable does not depend on having geometry.
TEST_F(ShaderBatchTest, BatchabilityRefusesParticlesBillboardsBlendedPartsAndSecondColourShaders)
{
    const struct
    {
        const char* name;
        void (*change)(BatchObject&);
        bool batchable;
    } cases[] = {
        {"plain", [](BatchObject&) {}, true},
        {"actor", [](BatchObject& o) { o.m_iKind = GraphicObject::kKindActor; }, false},
        {"overlay", [](BatchObject& o) { o.m_uiFlags |= GraphicObject::kFlagParticle; }, false},
        {"billboard", [](BatchObject& o) { static_cast<NiNode*>(o.m_spRoot.Get())->AttachChild(new NiBillboardNode); }, false},
        {"blended", [](BatchObject& o) { o.m_bAnyBlended = 1; }, false},
        {"second colour", [](BatchObject& o) { o.m_iShader = kShaderUnskinnedPicking_Special; }, false},
    };
    for (const auto& c : cases)
    {
        NiRefPtr<BatchObject> object = new BatchObject(1, new NiNode);
        c.change(*object);
        EXPECT_EQ(ShaderBatch::IsBatchable(object), c.batchable) << c.name;
    }
    EXPECT_FALSE(ShaderBatch::IsBatchable(nullptr));
}

// Members stay in the batch the whole time; what changes is their place in a sub-batch, which
// UpdateShaders works out anew in the normal pass. Changing a flag alone moves nothing until that
// call.
TEST_F(ShaderBatchTest, ATransparentMemberLeavesItsSubBatchAndReturnsWhenOpaque)
{
    NiRefPtr<NiTriStripsData> data = StripData(4, 2);
    Instances instances = MakeInstances(data, 2);
    ShaderBatch batch(0, kEntry);
    for (auto& object : instances.objects)
        ASSERT_TRUE(batch.AddObject(object));
    EXPECT_TRUE(batch.m_kSubBatches.empty()) << "placed at the next normal pass";
    // The check for empty is needed because the outer list has no element before the first
    // placement, and indexing it then would be invalid.
    const auto entries = [&batch]() -> size_t {
        return batch.m_kSubBatches.empty() ? 0 : batch.m_kSubBatches[0].m_kKeyed[0].m_kSubBatch.m_kEntries.size();
    };
    batch.UpdateShaders(false);
    EXPECT_EQ(entries(), 2u);

    instances.objects[0]->m_uiFlags |= GraphicObject::kFlagTransparent;
    batch.UpdateShaders(false);
    EXPECT_EQ(entries(), 1u);
    instances.objects[0]->m_uiFlags &= ~GraphicObject::kFlagTransparent;
    batch.UpdateShaders(false);
    EXPECT_EQ(entries(), 2u);

    // Another render key: a sub-batch of its own; the last entry out takes the sub-batch along.
    instances.objects[1]->m_kRenderKey.m_iShader = 3;
    // Key and hash are separate fields, so a test that writes the key has to bring the hash up to
    // date itself.
    instances.objects[1]->m_uiRenderKeyHash = instances.objects[1]->m_kRenderKey.Hash();
    batch.UpdateShaders(false);
    ASSERT_EQ(batch.m_kSubBatches.size(), 1u);
    // Both members stay under the same outer element, which now holds one keyed sub-batch for each
    // render key.
    EXPECT_EQ(batch.m_kSubBatches[0].m_kKeyed.size(), 2u);
    // Removal cleans up from the inside out: the emptied keyed sub-batch goes first, and the outer
    // element goes with its last one. Removing an object that is no longer a member returns false.
    EXPECT_TRUE(batch.RemoveMember(instances.objects[1]));
    EXPECT_EQ(batch.m_kSubBatches[0].m_kKeyed.size(), 1u);
    EXPECT_TRUE(batch.RemoveMember(instances.objects[0]));
    EXPECT_TRUE(batch.m_kSubBatches.empty());
    EXPECT_FALSE(batch.RemoveMember(instances.objects[0]));
}

// A member's own shader is in m_iShader, and the variant chosen for the pass ends up in
// m_iAppliedShader. The passes run one after the other on the same objects, so the normal pass
// also has to take back what the shadow pass applied.
TEST_F(ShaderBatchTest, EachPassGivesTheMembersItsShaders)
{
    // Members with "Standard" (one casting shadows, one not) and with "Fur".
    const EShader shadow = GetShadowMapShader(kShaderStandard);
    const EShader furLod = GetLodShader(kShaderFur, true);
    const EShader furShadow = GetShadowMapShader(kShaderFur);
    // The table gets a shader for each number expected below, so the variants can be found. The
    // entries are set back to null at the end, as the fixture's TearDown does not touch them.
    for (EShader number : {kShaderStandard, shadow, kShaderFur, furLod, furShadow})
        SHADERSYSTEM()->m_Shaders[number] = new NiShader(CShaderSystem::GetShaderName(number), 0);
    NiRefPtr<NiTriStripsData> data = StripData(4, 2);
    Instances instances = MakeInstances(data, 3);
    ShaderBatch batch(kShaderStandard, kEntry);
    for (auto& object : instances.objects)
    {
        object->m_iShader = object->m_iAppliedShader = kShaderStandard;
        ASSERT_TRUE(batch.AddObject(object));
    }
    // Only the first object casts a shadow. In the shadow pass the others keep the shader they
    // had, while the depth pass changes all three.
    instances.objects[0]->m_uiFlags |= GraphicObject::kFlagShadow;
    // Changed after joining, so one batch holds members with different shaders and each has to get
    // the variant of its own.
    instances.objects[2]->m_iShader = instances.objects[2]->m_iAppliedShader = kShaderFur;
    const struct
    {
        uint32 mode;
        int32 applied[3];
    } passes[] = {
        {GraphicSystemImpl::kRenderShadowMap, {shadow, kShaderStandard, kShaderFur}},
        {GraphicSystemImpl::kRenderNormal, {kShaderStandard, kShaderStandard, furLod}},
        // The depth pass asks no shadow; "Fur"'s variant there is the one its shadow pass has.
        {GraphicSystemImpl::kRenderDepthMap, {shadow, shadow, furShadow}},
    };
    for (const auto& pass : passes)
    {
        SCOPED_TRACE(pass.mode);
        GRAPHICSYSTEM()->m_uRenderMode = pass.mode;
        batch.UpdateShaders(false);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(instances.objects[i]->m_iAppliedShader, pass.applied[i]) << i;
    }
    for (EShader number : {kShaderStandard, shadow, kShaderFur, furLod, furShadow})
        SHADERSYSTEM()->m_Shaders[number] = nullptr;
}

TEST_F(ShaderBatchTest, ParticleSystemsOfDrawnMembersAreCulledIntoTheCamera)
{
    // Two members around the sparks' scene, one of them out of view.
    NiRefPtr<BatchObject> seen = new BatchObject(1, scenegen::BuildSparks());
    NiRefPtr<BatchObject> hidden = new BatchObject(2, scenegen::BuildSparks());
    hidden->m_uiFlags &= ~GraphicObject::kFlagDrawnNormal;
    // Brings the world transforms and bounds up to date, which the culling works with.
    for (BatchObject* object : {seen.Get(), hidden.Get()})
        object->m_spRoot->Update(0.0f);
    ShaderBatch batch(0, kEntry);
    ASSERT_TRUE(batch.AddObject(seen));
    ASSERT_TRUE(batch.AddObject(hidden));
    // Noted when the member joins, before any pass has run.
    EXPECT_TRUE(batch.m_bHasParticles);
    batch.DrawParticleSystems(m_spCamera);
    // One call for two members: the hidden one's particles are left out.
    EXPECT_EQ(m_spRenderer->Count("DrawParticles"), 1u);

    auto* lamp = new NiNode;
    lamp->AttachChild(new NiTriStrips(StripData(4, 2)));
    NiRefPtr<BatchObject> plain = new BatchObject(3, lamp);
    ShaderBatch without(0, kEntry);
    ASSERT_TRUE(without.AddObject(plain));
    EXPECT_FALSE(without.m_bHasParticles);
}

TEST_F(ShaderBatchTest, ReloadFailsOnlyWithoutTheBatchShader)
{
    NiRefPtr<NiTriStripsData> data = StripData(4, 2);
    Instances instances = MakeInstances(data, 3);
    ShaderBatch batch(kShaderStandard, kEntry);
    for (auto& object : instances.objects)
        ASSERT_TRUE(batch.AddObject(object));
    // Places the members in a sub-batch; without it Draw would find none, and the sub-batch read
    // below would not exist.
    batch.UpdateShaders(false);
    ASSERT_EQ(batch.Draw(m_spCamera, m_spRenderer), 3u);
    // A reference into the batch's lists, valid as long as no member is added, removed or placed
    // anew. The reloads below do none of these.
    const ShaderSubBatch& sub = batch.m_kSubBatches[0].m_kKeyed[0].m_kSubBatch;
    ASSERT_NE(sub.m_spMerged, nullptr);
    EXPECT_FALSE(batch.ReloadShaders()) << "the catalogue has no \"Standard\"";
    // This pointer keeps the shader alive beyond the moment its table entry is set back to null.
    NiRefPtr<NiShader> standard = new NiShader("Standard", 0);
    SHADERSYSTEM()->m_Shaders[kShaderStandard] = standard;
    EXPECT_TRUE(batch.ReloadShaders());
    EXPECT_NE(sub.m_spMerged, nullptr) << "kept, its buffers dropped";
    SHADERSYSTEM()->m_Shaders[kShaderStandard] = nullptr;
}

// Batches are keyed by entry: the first two objects share one and the third gets its own. The
// first batch survives the loss of one member and goes with the second.
TEST_F(ShaderBatchTest, TheSystemKeepsOneBatchPerEntryUntilItsLastMemberGoes)
{
    NiRefPtr<NiTriStripsData> data = StripData(4, 2);
    Instances instances = MakeInstances(data, 3);
    instances.objects[2]->m_iEntryId = kEntry + 1;
    GraphicSystemImpl& system = *GRAPHICSYSTEM();
    for (auto& object : instances.objects)
        EXPECT_TRUE(system.AddToShaderBatch(object));
    EXPECT_FALSE(system.AddToShaderBatch(instances.objects[0])) << "already a member";
    ASSERT_EQ(system.GetShaderBatches().size(), 2u);
    EXPECT_EQ(system.GetShaderBatches()[0]->m_kMembers.size(), 2u);
    system.RemoveFromShaderBatch(instances.objects[0]);
    EXPECT_EQ(system.GetShaderBatches().size(), 2u);
    // An object whose entry id changed since it joined still leaves its batch.
    instances.objects[1]->m_iEntryId = kEntry + 5;
    system.RemoveFromShaderBatch(instances.objects[1]);
    ASSERT_EQ(system.GetShaderBatches().size(), 1u);
    EXPECT_EQ(system.GetShaderBatches()[0]->m_iEntryId, kEntry + 1);
    system.RemoveFromShaderBatch(instances.objects[2]);
    EXPECT_TRUE(system.GetShaderBatches().empty());
}

// The scene's objects made by the system with batch rendering on: three runway lights on
// bases in one batch, a fourth that asks for no batch; one frame of the batches.
class ShaderBatchFrame : public scenedraw::SceneDraw
{
protected:
    void TearDown() override
    {
        // The system goes first, while the game objects and the graphic data its scene objects
        // were made from still exist.
        m_system.reset();
        if (GameObjectManager* manager = GameObjectManager::GetInstance())
            manager->RemoveAllObjects(false);
        GRAPHICDATA()->Clear();
        GetGraphicSettings().batchRendering = m_bBatchRendering;
        SceneDraw::TearDown();
    }

    graphicdatatest::CastTree m_tree;
    std::unique_ptr<GraphicSystemImpl> m_system;
    // Read while the fixture is constructed, before the test turns the setting on, so TearDown
    // restores the value from before.
    bool m_bBatchRendering = GetGraphicSettings().batchRendering;
};

TEST_F(ShaderBatchFrame, OneMergedStripTheShapesBatchedAndNoBatchKeptApart)
{
    // A full pass from model file to device calls. Each light has a strip lamp and a box shape as
    // its base, so one batch shows both ways of drawing: lamps merged, bases one by one.
    RecordingDevice& device = Make(d3d9::ShaderModel1Profile());
    ASSERT_NE(m_spRenderer, nullptr);
    NiRefPtr<NiNode> model = scenegen::BuildRunwayLight();
    NiTriShape* base = scenegen::MakeBox("Base", 3.0f, 3.0f, 0.5f, false);
    base->SetTranslate(NiPoint3(0.0f, 0.0f, -0.25f));
    model->AttachChild(base);
    m_tree.Save("A/samples/runwaylight.nif", model);
    GRAPHICDATA()->m_CastFolders = {m_tree.Folder("A")};
    GRAPHICDATA()->m_TextureQuality.clear();
    ASSERT_TRUE(GRAPHICDATA()->Initialize(false));

    GetGraphicSettings().batchRendering = true;
    m_system = std::make_unique<GraphicSystemImpl>();
    for (uint32 id = 1; id <= 4; ++id)
    {
        GameObjectPtr object(GameObject::New(u"runwaylight", u"samples", false));
        object->SetId(id);
        object->AddVariable<bool>("graphic", true);
        object->AddVariable<float>("scale", 1.0f);
        object->AddVariable<float>("timescale", 1.0f);
        // Set before the object is added, so that the system finds it when it decides about
        // batching.
        if (id == 4)
            object->AddVariable<bool>("nobatch", true);
        GameObjectManager::GetInstance()->AddObject(object);
        m_system->AddObject(object);
    }
    m_system->PrepareFrame();
    constexpr uint32 kBatchFlags = GraphicObject::kFlagBatched | GraphicObject::kFlagInBatch;
    for (uint32 id = 1; id <= 4; ++id)
    {
        GraphicObject* light = m_system->GetGraphicObject(id);
        ASSERT_NE(light, nullptr) << id;
        // A batched light has both flags, the fourth has neither; a light with just one of them
        // would fail too.
        EXPECT_EQ(light->m_uiFlags & kBatchFlags, id == 4 ? 0u : kBatchFlags) << id;
        // Puts the lights 3.5 apart and evenly about the origin: y = -5.25, -1.75, 1.75 and 5.25.
        light->SetPosition(NiPoint3(0.0f, 3.5f * static_cast<float>(id) - 8.75f, 0.0f), false);
        light->Update(0.0f, nullptr);
        // Marked visible by hand, as the test draws the batches directly and relies on no
        // visibility pass.
        light->m_uiFlags |= GraphicObject::kFlagDrawnNormal;
    }
    ASSERT_EQ(m_system->GetShaderBatches().size(), 1u);
    EXPECT_EQ(m_system->GetShaderBatches()[0]->m_kMembers.size(), 3u);

    Look(m_system->GetGraphicObject(1)->m_spRoot);
    m_system->m_uRenderMode = GraphicSystemImpl::kRenderNormal;
    // Drops the calls made during setup, so that the golden file holds this one frame.
    device.Transcript().Clear();
    m_spRenderer->SetViewCamera(m_spCamera->GetWorldLocation(), m_spCamera->GetWorldDirection(),
                                m_spCamera->GetWorldUpVector(), m_spCamera->GetWorldRightVector(),
                                m_spCamera->GetViewFrustum(), m_spCamera->GetViewPort(), nullptr);
    m_spRenderer->BeginScene();
    // The notes become lines of the transcript and so part of the golden text; rewording one
    // changes the comparison.
    device.AddNote("batches: update shaders");
    // Has to precede the draw, since it places the new members in their sub-batches.
    for (ShaderBatch* batch : m_system->GetShaderBatches())
        batch->UpdateShaders(true);
    device.AddNote("batches: draw");
    m_system->DrawShaderBatches(m_spCamera, m_spRenderer);
    m_spRenderer->EndScene();
    const std::vector<std::string>& lines = device.GetTranscript();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.rfind("DrawIndexedPrimitive", 0) == 0; }),
              4)
        << "the merged lamps, then the three bases";
    EXPECT_TRUE(testsupport::MatchesGolden("base/graphics", "shader_batch_frame.txt", lines));

    // Given back, the members leave; the last takes the batch along.
    for (uint32 id = 1; id <= 4; ++id)
        m_system->DestroySceneObject(id);
    EXPECT_TRUE(m_system->GetShaderBatches().empty());
}
} // namespace
