/*
 * Checks the containers and small helpers beneath the graphic objects: slot reuse in the object
 * pool, growth of the draw list, icon, index and depth helpers, change flags, and texture filter
 * support. The pool tests construct objects in slots the pool hands out and count destructor runs
 * through an int outside the object. The draw list belongs to the global graphic system, so its
 * test resets it first and leaves it full. The capability test sets a device profile, creates a
 * renderer and then queries, in that order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <new>
#include <vector>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/DeviceCaps.h"
#include "base/graphics/GraphicObject.h"
#include "base/graphics/GraphicObjectPool.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/SceneGraphHelpers.h"
#include "engine/dx9renderer/RendererTestSupport.h"

namespace
{
// Counts its own destruction through a pointer, because the object is gone by the time the count
// is read. The int must outlive the object.
class PooledObject : public GraphicObject
{
public:
    explicit PooledObject(int* ends) : GraphicObject(u"f", u"n"), m_piEnds(ends) { m_iKind = kKindScene; }
    ~PooledObject() override { ++*m_piEnds; }
    bool Build(GraphicDataEntry*, const WString&) override { return false; }
    int* m_piEnds;
};

// Existing variables are found by key but new ones are created by name, so key and name must
// denote the same variable.
void SetPoint(const GameObjectPtr& object, HashKey key, const char* name, const NiPoint3& value)
{
    if (object->HasVariable<NiPoint3>(key))
        object->GetVariable<NiPoint3>(key) = value;
    else
        object->AddVariable<NiPoint3>(name, value);
}

// Allocate gives bare memory and the object is constructed in it; Free runs the destructor, so
// callers never delete the result.
GraphicObject* Place(GraphicObjectPool& pool, int* ends)
{
    return new (pool.Allocate()) PooledObject(ends);
}
} // namespace

TEST(GraphicObjectPoolTest, BlocksOf128ReuseFreedSlotsAndTheLastSlotLowersTheCount)
{
    int ends = 0;
    GraphicObjectPool pool(sizeof(PooledObject));
    std::vector<GraphicObject*> objects;
    // 128 objects fill the first block, and the 129th opens the second.
    for (int i = 0; i < 129; ++i)
        objects.push_back(Place(pool, &ends));
    EXPECT_EQ(2u, pool.GetBlockCount());

    // A freed slot in the middle comes back first.
    pool.Free(objects[5]);
    EXPECT_EQ(1, ends);
    // The slot comes back at the same address, so objects[5] points to a live object again and the
    // final loop can free it.
    EXPECT_EQ(objects[5], Place(pool, &ends));

    // The last handed-out slot of a block lowers its count: the front moves back.
    pool.Free(objects[128]);
    EXPECT_EQ(objects[128], Place(pool, &ends));

    // An object outside every block is left alone.
    int outsideEnds = 0;
    PooledObject outside(&outsideEnds);
    // The refusal must also leave the destructor uncalled, since this object lives on the stack
    // and is destroyed at the end of the test.
    EXPECT_FALSE(pool.Free(&outside));
    EXPECT_EQ(0, outsideEnds);

    for (GraphicObject* object : objects)
        pool.Free(object);
    // 129 objects freed here plus the two freed earlier make 131.
    EXPECT_EQ(131, ends);
    pool.Clear();
    EXPECT_EQ(0u, pool.GetBlockCount());
}

TEST(GraphicSystemContainersTest, DrawListGrowsKeepingItsEntries)
{
    GraphicSystemImpl* system = GRAPHICSYSTEM();
    system->ResetDrawList();
    for (int32 i = 0; i < 1024; ++i)
        system->AppendDrawEntry()->m_iIcon = i;
    EXPECT_EQ(1024, system->GetDrawCapacity());
    // Exactly 1024 entries still fit; entry 1025 makes the list double.
    DrawEntry* entry = system->AppendDrawEntry();
    ASSERT_NE(nullptr, entry);
    EXPECT_EQ(2048, system->GetDrawCapacity());
    EXPECT_EQ(1025, system->GetDrawCount());
    for (int32 i = 0; i < 1024; ++i)
        ASSERT_EQ(i, system->GetDrawEntries()[i].m_iIcon);

    // The last growth stops at 65535 entries; beyond them nothing is listed.
    while (system->GetDrawCount() < 65535)
        ASSERT_NE(nullptr, system->AppendDrawEntry());
    // Doubling 32768 would give 65536, one more than the limit, so the capacity is cut to 65535.
    EXPECT_EQ(65535, system->GetDrawCapacity());
    EXPECT_EQ(nullptr, system->AppendDrawEntry());
}

TEST(SceneGraphHelpersTest, IconNamesAndStageIndices)
{
    EXPECT_EQ(u"happy", GetObjectIconName(1));
    EXPECT_EQ(u"narcotized", GetObjectIconName(9));
    EXPECT_EQ(u"", GetObjectIconName(0));
    EXPECT_EQ(u"", GetObjectIconName(10));

    // The results fit count times fraction, rounded with halves going up and held to the last
    // index: 4 x 0.4 = 1.6 gives 2, 4 x 0.125 = 0.5 gives 1, and 4 x 1.0 = 4 is held to 3.
    const struct
    {
        int32 count;
        float fraction;
        int32 index;
    } cases[] = {{4, 1.0f, 3}, {4, 0.1f, 0}, {4, 0.4f, 2}, {4, 0.125f, 1}, {1, 0.0f, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(c.index, IndexFromFraction(c.count, c.fraction)) << c.count << " " << c.fraction;
}

TEST(SceneGraphHelpersTest, DepthExtentOfTheBoundingSphereOrAPoint)
{
    const NiPoint3 along(1.0f, 0.0f, 0.0f);
    const NiPoint3 origin(1.0f, 0.0f, 0.0f);
    float nearDistance = 0.0f, farDistance = 0.0f;

    // Without half extents the sphere is a point at the translation.
    GameObjectPtr point(GameObject::New(u"point", u"props", false));
    SetPoint(point, TRANSLATION, "translation", NiPoint3(5.0f, 0.0f, 0.0f));
    point->UpdateBound();
    GetObjectDepthExtent(point, along, origin, nearDistance, farDistance);
    // Distances are measured along the direction from the origin: 5 - 1 = 4.
    EXPECT_FLOAT_EQ(4.0f, nearDistance);
    EXPECT_FLOAT_EQ(4.0f, farDistance);

    GameObjectPtr box(GameObject::New(u"box", u"props", false));
    SetPoint(box, TRANSLATION, "translation", NiPoint3(0.0f, 0.0f, 2.0f));
    SetPoint(box, DIMENSION, "dimension", NiPoint3(0.0f, 3.0f, 4.0f));
    box->UpdateBound();
    GetObjectDepthExtent(box, NiPoint3(0.0f, 0.0f, 1.0f), NiPoint3(), nearDistance, farDistance);
    // The half extents (0, 3, 4) give a radius of 5. The centre lies one half height above the
    // translation, at z = 2 + 4 = 6, so the sphere spans 1 to 11.
    EXPECT_FLOAT_EQ(6.0f - 5.0f, nearDistance);
    EXPECT_FLOAT_EQ(6.0f + 5.0f, farDistance);
}

TEST(GraphicObjectTest, SettersMarkOnlyRealChanges)
{
    int ends = 0;
    PooledObject object(&ends);
    object.SetPosition(NiPoint3(), false);
    EXPECT_EQ(0u, object.m_uiChangeFlags) << "the same position changes nothing";
    object.SetPosition(NiPoint3(1.0f, 0.0f, 0.0f), true);
    EXPECT_EQ(GraphicObject::kChangePlacement, object.m_uiChangeFlags);
    // Passing false adds the push flag to the placement flag; the earlier true left it out. Flags
    // accumulate until something clears them.
    object.SetPosition(NiPoint3(2.0f, 0.0f, 0.0f), false);
    EXPECT_EQ(GraphicObject::kChangePlacement | GraphicObject::kChangePush, object.m_uiChangeFlags);
    object.SetDimension(NiPoint3(1.0f, 1.0f, 1.0f));
    EXPECT_TRUE(object.m_uiChangeFlags & GraphicObject::kChangeDimension);

    object.SetBatched(true);
    // The outdoor flag is masked out so that its state does not matter here. Batching sets two
    // bits together, and switching it off must clear both.
    EXPECT_EQ(0x4000002u, object.m_uiFlags & ~GraphicObject::kFlagOutdoor);
    object.SetBatched(false);
    EXPECT_EQ(0u, object.m_uiFlags & ~GraphicObject::kFlagOutdoor);

    // The normal-pass mark moves on; a mirror or shadow pass being prepared has its own.
    object.SetDrawnInNormalPass(true);
    object.SetDrawnInNormalPass(false);
    EXPECT_EQ(GraphicObject::kFlagDrawnPreviousNormal, object.m_uiFlags & ~GraphicObject::kFlagOutdoor);
    object.SetDrawnInNormalPass(true);
    EXPECT_TRUE(object.IsDrawnInPass());
    object.m_uiFlags |= GraphicObject::kFlagPreparingPass;
    // The normal-pass mark is still set, but while a pass is being prepared the answer comes from
    // another mark.
    EXPECT_FALSE(object.IsDrawnInPass());
}

TEST(DeviceCapsTest, FiltersAreLoweredToWhatTheStageSupports)
{
    DeviceCaps::Invalidate();
    // With the capabilities invalidated, a filter request gets 0 instead of the value asked for.
    EXPECT_EQ(0u, DeviceCaps::GetSupportedFilter(DeviceCaps::kFilterAnisotropic, DeviceCaps::kStageMin));
    EXPECT_FALSE(DeviceCaps::HasUnrestrictedTextureSizes());

    const struct
    {
        // A request steps down from 3 until a capability bit of its stage allows it: 3 at stage 1
        // with only 0x1000000 set ends at 1.
        std::uint32_t filterCaps, filter, stage, expected;
    } cases[] = {
        {0x200, 3, 0, 2},               // linear minification without anisotropic
        {0x0, 3, 0, 0},                 // no minification filter at all
        {0x100, 2, 0, 1},               // point only
        {0x4000000 | 0x2000000, 3, 1, 3},
        {0x1000000, 3, 1, 1},
        {0x20000 | 0x10000, 3, 2, 2},   // mip: anisotropic tries linear
        {0x10000, 2, 2, 1},
        {0x0, 7, 0, 7},                 // not a filter: unchanged
        {0xFFFFFFFF, 2, 3, 0},          // not a stage
    };
    for (const auto& c : cases)
    {
        D3DCapabilityProfile profile = d3d9::ShaderModel1Profile();
        profile.caps.TextureFilterCaps = c.filterCaps;
        rendertest::UseProfile(profile);
        // The profile must be in place before the renderer is created, and the query repeated
        // afterwards, or a row would be judged by the capabilities of the row before.
        NiRefPtr<NiDX9Renderer> renderer = rendertest::Create({});
        ASSERT_TRUE(DeviceCaps::Query());
        EXPECT_EQ(c.expected, DeviceCaps::GetSupportedFilter(c.filter, c.stage))
            << std::hex << c.filterCaps << " " << c.filter << " " << c.stage;
        // Shader model 1 without the vendor's format has no instancing.
        EXPECT_FALSE(DeviceCaps::IsInstancingSupported());
    }
    rendertest::UseProfile(d3d9::ShaderModel3Profile());
    NiRefPtr<NiDX9Renderer> renderer = rendertest::Create({});
    ASSERT_TRUE(DeviceCaps::Query());
    EXPECT_TRUE(DeviceCaps::IsInstancingSupported()) << "shader model 3 without asking";
    // Sizes count as unrestricted when neither bit of the mask is set, so the expectation follows
    // the profile.
    EXPECT_EQ(!(d3d9::ShaderModel3Profile().caps.TextureCaps & 0x102u), DeviceCaps::HasUnrestrictedTextureSizes());
}
