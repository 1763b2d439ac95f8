/*
 * Checks the render-state key of a graphic object, its load and unload cycle, the conditions under
 * which it updates and draws, and its ordering helpers. The load tests share a fixture that writes
 * the cast resources, captures the debug log through a listener and restores the logging state
 * afterwards. They follow a resource from Load to Unload and watch the registry's load count,
 * because an object may give back only a load it took itself. The ordering tests set fields
 * directly on objects that were not loaded and walk tables of cases.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "GraphicDataTestSupport.h"
#include "GraphicObjectTestSupport.h"
#include "base/graphics/GraphicData.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorImpl.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiGeometry.h"
#include "engine/main/NiMaterialProperty.h"
#include "engine/main/NiNode.h"

namespace graphicobjecttest
{
using graphicdatatest::CastTree;
using graphicdatatest::LoadCount;
using graphicdatatest::MakeObject;
using graphicdatatest::TestGraphicObject;

namespace
{
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Static because CaptureDebug is a plain function without access to the fixture; the list
// therefore outlives a test, and SetUp has to clear it.
std::vector<std::string>& DebugRecords()
{
    static std::vector<std::string> s_records;
    return s_records;
}

void CaptureDebug(const WString& record)
{
    DebugRecords().push_back(std::string(ToNarrow(record)));
}

// The object cast with the debug log captured.
class GraphicObjectLoadTest : public testing::Test
{
protected:
    void SetUp() override
    {
        graphicdatatest::WriteObjectCast(m_kTree);
        DebugRecords().clear();
        m_bDebugLog = ERROR()->m_bDebugLog;
        ERROR()->SetDebugLog(true);
        ERROR()->SetDebugListener(NewCallback<FunctionCallback1Param<void, const WString&>>(&CaptureDebug));
    }
    void TearDown() override
    {
        ERROR()->SetDebugListener(nullptr);
        ERROR()->SetDebugLog(m_bDebugLog);
        // One test sets this to make the registry refuse loads; it is cleared here too, so an
        // early exit from that test cannot affect the next.
        GRAPHICDATA()->m_Loading = false;
    }
    static bool DebugLogged(const std::string& part)
    {
        for (const std::string& record : DebugRecords())
            if (record.find(part) != std::string::npos)
                return true;
        return false;
    }

    CastTree m_kTree;
    bool m_bDebugLog = false;
};

std::vector<std::string> Names(const STDvector<NiGeometry*>& geometry)
{
    std::vector<std::string> names;
    for (const NiGeometry* each : geometry)
        names.emplace_back(each->GetName());
    return names;
}
} // namespace

TEST(GraphicObjectKey, HashIsFnv1OverTheKeysLittleEndianWords)
{
    RenderStateKey key;
    // The hash of a default key is pinned, so a change to a field's default, width or position
    // shows up here.
    EXPECT_EQ(key.Hash(), 0xb500448au);

    key.m_aucSlots = {0, 3, 254, 254};
    key.m_auiLayers = {7, 12, 0, 0};
    key.m_iSlot0Entry = 42;
    key.m_auiColors = {0xFF00FF7Fu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    key.m_iShader = 22;
    EXPECT_EQ(key.Hash(), 0x08f66f1au);
}

TEST(GraphicObjectKey, RebuildPacksSelectionsLayersColoursAndShader)
{
    NiRefPtr<TestGraphicObject> object = MakeObject(u"objects", u"box");
    // 300 is too large and -2 is negative; both come out as slot byte 254, while 0 and 3 pass
    // unchanged.
    object->m_kTextureSlots.m_aiSelection = {0, 3, 300, -2};
    // Inserted as 12 then 7 but expected as 7, 12: the key lists layers in ascending order, and
    // unused places hold 0.
    object->m_kTextureLayers[12] = {};
    object->m_kTextureLayers[7] = {};
    object->m_akColors.fill(NiColorA(1.0f, 1.0f, 1.0f, 1.0f));
    // Truncated, and kept within a byte whatever the float holds.
    object->m_akColors[0] = NiColorA(0.5f, 1.0f, -3.0f, 9.0f);
    object->m_akColors[1] = NiColorA(kNaN, 1.0f, 1.0f, 1.0f);
    object->m_iShader = 22;

    object->RebuildRenderKey(GraphicObject::kKeyTextures | GraphicObject::kKeyColors, false);
    const RenderStateKey& key = object->m_kRenderKey;
    EXPECT_EQ(key.m_aucSlots, (std::array<uint8, 4>{0, 3, 254, 254}));
    EXPECT_EQ(key.m_auiLayers, (std::array<uint32, 4>{7, 12, 0, 0}));
    EXPECT_EQ(key.m_iSlot0Entry, -1);
    // 0.5 gives 127.5, cut to 0x7F in the lowest byte; 1.0 gives 0xFF, -3.0 is held at 0 and 9.0
    // at 0xFF, which together read 0xFF00FF7F.
    EXPECT_EQ(key.m_auiColors[0], 0xFF00FF7Fu);
    // NaN in red turns into 0, so just the lowest byte is clear.
    EXPECT_EQ(key.m_auiColors[1], 0xFFFFFF00u);
    // The shader number is refreshed although only textures and colours were asked for.
    EXPECT_EQ(key.m_iShader, 22);
    EXPECT_EQ(object->m_uiRenderKeyHash, key.Hash());
}

TEST_F(GraphicObjectLoadTest, LoadBuildsOnceAndUnloadKeepsTheLookButDropsTheGraph)
{
    NiRefPtr<TestGraphicObject> object = MakeObject(u"objects", u"box");
    object->m_iShader = 11;
    ASSERT_TRUE(object->Load(u"box_n"));
    EXPECT_EQ(object->m_iAppliedShader, 11);
    EXPECT_EQ(object->m_kRenderKey.m_iShader, 11);
    EXPECT_EQ(object->m_uiRenderKeyHash, object->m_kRenderKey.Hash());
    EXPECT_EQ(object->m_wsNormalMapName, u"box_n");
    EXPECT_TRUE(object->IsLoaded());
    EXPECT_EQ(object->GetKind(), GraphicObject::kKindScene);
    EXPECT_EQ(object->m_iEntryId, GRAPHICDATA()->FindEntry(u"objects", u"box")->m_Id);
    EXPECT_EQ(LoadCount(u"objects", u"box"), 1);
    // Culled geometry and particle systems are left out, culled nodes still searched.
    EXPECT_EQ(Names(object->m_kGeometry), (std::vector<std::string>{"body", "inner"}));
    EXPECT_EQ(object->m_kMaterials.size(), 2u);
    EXPECT_EQ(object->m_akColors[4], NiColorA(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(object->m_kRenderKey.m_auiColors[4], 0xFFFFFFFFu);

    // A second Load on a loaded object is refused without another build or registry load, so both
    // counts stay at 1.
    EXPECT_FALSE(object->Load(u""));
    EXPECT_EQ(object->m_iBuilds, 1);
    EXPECT_EQ(LoadCount(u"objects", u"box"), 1);

    object->m_uiFlags |= GraphicObject::kFlagWireframe;
    object->m_bAnyBlended = 1;
    object->m_kPosition = NiPoint3(1.0f, 2.0f, 3.0f);
    object->m_kTextureSlots.m_akSlot[0] = {u"paint", u"objects"};
    object->m_kTextureSlots.m_aiSelection[0] = 0;
    object->m_kGroups[3] = {};
    ASSERT_TRUE(object->Unload());
    EXPECT_EQ(LoadCount(u"objects", u"box"), 0);
    EXPECT_FALSE(object->IsLoaded());
    EXPECT_EQ(object->m_spRoot, nullptr);
    EXPECT_TRUE(object->m_kGeometry.empty());
    EXPECT_TRUE(object->m_kMaterials.empty());
    // The selection returns to -1 along with the dropped graph, whereas the slot's name, checked
    // below, survives the unload.
    EXPECT_EQ(object->m_kTextureSlots.m_aiSelection[0], -1);
    // Kept: name, folder, kind, entry, placement, other flags, groups, slot names.
    EXPECT_EQ(object->m_wsName, u"box");
    EXPECT_EQ(object->m_wsFolder, u"objects");
    EXPECT_EQ(object->GetKind(), GraphicObject::kKindScene);
    EXPECT_NE(object->m_iEntryId, -1);
    EXPECT_EQ(object->m_uiFlags, GraphicObject::kFlagOutdoor | GraphicObject::kFlagWireframe);
    EXPECT_EQ(object->m_kPosition, NiPoint3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(object->m_bAnyBlended, 1);
    EXPECT_EQ(object->m_kGroups.size(), 1u);
    EXPECT_EQ(object->m_kTextureSlots.m_akSlot[0].m_wsName, u"paint");
    EXPECT_FALSE(object->Unload());

    // An unloaded object loads again.
    EXPECT_TRUE(object->Load(u""));
    EXPECT_EQ(Names(object->m_kGeometry), (std::vector<std::string>{"body", "inner"}));
    EXPECT_EQ(LoadCount(u"objects", u"box"), 1);
    // Dropping the last reference to a loaded object must give its load back too, without an
    // explicit Unload.
    object = nullptr;
    EXPECT_EQ(LoadCount(u"objects", u"box"), 0);
}

TEST_F(GraphicObjectLoadTest, AMissingResourceShowsThePlaceholderUnderItsOwnName)
{
    NiRefPtr<TestGraphicObject> object = MakeObject(u"objects", u"ghost");
    ASSERT_TRUE(object->Load(u""));
    EXPECT_EQ(object->m_wsName, u"ghost");
    EXPECT_EQ(object->m_wsFolder, u"objects");
    EXPECT_EQ(object->GetKind(), GraphicObject::kKindDds);
    // The entry is the placeholder's while name and folder stay the requested ones, so Unload has
    // to release by entry; releasing by name would leave the warning count at 1.
    EXPECT_EQ(object->m_iEntryId, GRAPHICDATA()->FindEntry(u".", u"warning")->m_Id);
    EXPECT_EQ(LoadCount(u".", u"warning"), 1);
    EXPECT_EQ(object->m_kGeometry.size(), 1u);

    ASSERT_TRUE(object->Unload());
    EXPECT_EQ(LoadCount(u".", u"warning"), 0);
    EXPECT_EQ(object->m_wsName, u"ghost");
}

TEST_F(GraphicObjectLoadTest, OnlyALoadThisObjectMadeIsReleased)
{
    // Someone else holds the model while the registry refuses nested loads.
    ASSERT_TRUE(GRAPHICDATA()->LoadResource(u"objects", u"box", false));
    // While this is set the registry refuses the object's own load, so the count of 1 belongs to
    // the outside holder throughout.
    GRAPHICDATA()->m_Loading = true;
    NiRefPtr<TestGraphicObject> refused = MakeObject(u"objects", u"box");
    refused->m_bRefuse = true;
    EXPECT_FALSE(refused->Load(u""));
    EXPECT_TRUE(DebugLogged("load graphic data (box/objects) failed"));
    // The failed build must not release the outside holder's load, which would bring the count to
    // 0.
    EXPECT_EQ(LoadCount(u"objects", u"box"), 1);

    NiRefPtr<TestGraphicObject> built = MakeObject(u"objects", u"box");
    // Builds from the model the outside holder keeps loaded, without taking a load of its own;
    // Unload below must therefore leave the count at 1.
    EXPECT_TRUE(built->Load(u""));
    GRAPHICDATA()->m_Loading = false;
    EXPECT_TRUE(built->Unload());
    EXPECT_EQ(LoadCount(u"objects", u"box"), 1);
    EXPECT_TRUE(GRAPHICDATA()->UnloadResource(u"objects", u"box", false));
}

TEST_F(GraphicObjectLoadTest, ADamagedModelIsLoggedAndLeavesTheObjectUnloaded)
{
    NiRefPtr<TestGraphicObject> object = MakeObject(u"objects", u"broken");
    EXPECT_FALSE(object->Load(u""));
    EXPECT_TRUE(DebugLogged("load graphic data (broken/objects) failed"));
    // The build is attempted and fails, after which no load remains on the resource and there is
    // nothing for Unload to do.
    EXPECT_EQ(object->m_iBuilds, 1);
    EXPECT_FALSE(object->IsLoaded());
    EXPECT_EQ(LoadCount(u"objects", u"broken"), 0);
    EXPECT_FALSE(object->Unload());
}

TEST_F(GraphicObjectLoadTest, UpdateTakesTimesAndOpacityOnlyWhenDue)
{
    NiRefPtr<TestGraphicObject> object = MakeObject(u"objects", u"box");
    object->m_fOpacity = 0.25f;
    object->m_uiChangeFlags = GraphicObject::kChangeOpacity;
    object->Update(1.0f, nullptr);
    EXPECT_EQ(object->m_fTime, 0.0f) << "without a root nothing is done";
    EXPECT_EQ(object->m_uiChangeFlags, GraphicObject::kChangeOpacity);

    ASSERT_TRUE(object->Load(u""));
    object->m_uiChangeFlags = 0;
    NiMaterialProperty* material = object->m_kMaterials[0];
    const uint32 revision = material->GetRevisionID();
    object->m_fOpacity = 0.5f;
    object->m_uiChangeFlags |= GraphicObject::kChangeOpacity;
    EXPECT_EQ(material->GetAlpha(), 1.0f);

    struct Step
    {
        float time;
        float stored;
        bool timeBit;
    };
    // 2.0 is taken, its repeat is not a change, and negative or NaN times leave 2.0 stored. 0.0 is
    // taken although it lies behind 2.0, so time may run backwards.
    const Step steps[] = {{2.0f, 2.0f, true}, {2.0f, 2.0f, false}, {-1.0f, 2.0f, false}, {kNaN, 2.0f, false},
                          {0.0f, 0.0f, true}};
    for (const Step& step : steps)
    {
        object->Update(step.time, nullptr);
        EXPECT_EQ(object->m_fTime, step.stored) << step.time;
        EXPECT_EQ((object->m_uiChangeFlags & GraphicObject::kChangeTime) != 0, step.timeBit) << step.time;
        // Clears just the time bit, so the final zero check proves that Update itself cleared the
        // opacity bit.
        object->m_uiChangeFlags &= ~GraphicObject::kChangeTime;
    }
    EXPECT_EQ(material->GetAlpha(), 0.5f);
    EXPECT_EQ(object->m_kMaterials[1]->GetAlpha(), 0.5f);
    EXPECT_EQ(material->GetRevisionID(), revision + 1) << "written once, at the first update";
    EXPECT_EQ(object->m_uiChangeFlags, 0u);
}

TEST_F(GraphicObjectLoadTest, DrawCullsOnlyWithARootAndACamera)
{
    NiRefPtr<TestGraphicObject> object = MakeObject(u"objects", u"box");
    NiRefPtr<NiCamera> camera = new NiCamera;
    object->Draw(camera);
    // Either one missing, root or camera, leaves the object marked as not yet drawn.
    EXPECT_EQ(object->m_bNotYetDrawn, 1);
    ASSERT_TRUE(object->Load(u""));
    object->Draw(nullptr);
    EXPECT_EQ(object->m_bNotYetDrawn, 1);
    object->Draw(camera);
    EXPECT_EQ(object->m_bNotYetDrawn, 0);
}

TEST(GraphicObjectOrder, HideTestAtTheBoundaryAndWithoutTheFlag)
{
    struct Case
    {
        bool flag;
        float distance;
        float hide;
        bool beyond;
    };
    // The limit itself counts as beyond: 100 against 100 hides, 99.9 does not. NaN on either side
    // gives false and so keeps the object visible, and without the flag even 1e9 does not hide.
    const Case cases[] = {
        {true, 100.0f, 100.0f, true},  {true, 99.9f, 100.0f, false}, {true, 1.0e9f, 100.0f, true},
        {false, 1.0e9f, 100.0f, false}, {true, kNaN, 100.0f, false},  {true, 200.0f, kNaN, false},
    };
    for (const Case& c : cases)
    {
        NiRefPtr<TestGraphicObject> object = MakeObject(u"objects", u"box");
        object->m_uiFlags |= c.flag ? GraphicObject::kFlagHideByDistance : 0;
        object->m_fViewDistance = c.distance;
        object->m_afDistances[GraphicObject::kDistanceHide] = c.hide;
        EXPECT_EQ(object->IsBeyondHideDistance(), c.beyond) << c.flag << " " << c.distance << " " << c.hide;
    }
}

TEST(GraphicObjectOrder, ComparatorsTruncateSaturateAndTreatNaNAsEqual)
{
    struct Case
    {
        int32 entryA;
        float distanceA;
        int32 entryB;
        float distanceB;
        int byDistance;
        int byEntry;
    };
    const float huge = 3.0e38f;
    // Distance results are B minus A, cut to whole numbers: 5.0 against 20.5 gives 15, so the
    // farther object sorts first, and 10.2 against 10.9 gives 0. Entry results are A minus B, with
    // distance deciding between equal entries. NaN yields 0 for distance, which leaves entries 7
    // and 3 at 4. INT_MAX minus -1 would overflow and is held at INT_MAX.
    const Case cases[] = {
        {1, 10.2f, 1, 10.9f, 0, 0},
        {1, 5.0f, 1, 20.5f, 15, 15},
        {1, 20.5f, 2, 5.0f, -15, -1},
        {7, kNaN, 3, 5.0f, 0, 4},
        {3, -huge, 3, huge, INT_MAX, INT_MAX},
        {3, huge, 3, -huge, INT_MIN, INT_MIN},
        {INT_MAX, 0.0f, -1, 0.0f, 0, INT_MAX},
        {-1, 0.0f, INT_MAX, 0.0f, 0, INT_MIN},
    };
    for (const Case& c : cases)
    {
        NiRefPtr<TestGraphicObject> a = MakeObject(u"objects", u"a");
        NiRefPtr<TestGraphicObject> b = MakeObject(u"objects", u"b");
        a->m_iEntryId = c.entryA;
        a->m_fViewDistance = c.distanceA;
        b->m_iEntryId = c.entryB;
        b->m_fViewDistance = c.distanceB;
        // The sorted lists hold 16-byte entries whose first member is the object.
        struct Listed
        {
            GraphicObject* object;
            uint64 rest;
        };
        const Listed la{a, 0};
        const Listed lb{b, 0};
        EXPECT_EQ(GraphicObject::CompareByDistance(&la, &lb), c.byDistance) << c.distanceA << " " << c.distanceB;
        EXPECT_EQ(GraphicObject::CompareByEntryThenDistance(&la, &lb), c.byEntry) << c.entryA << " " << c.entryB;
    }
}

TEST(GraphicObjectOrder, ChildrenInheritPlacementChanges)
{
    struct Case
    {
        int32 parentKind;
        uint32 parentFlags;
        uint32 childGets;
    };
    // An actor passes on 0xE00 even with no change of its own. A scene parent passes 0x200 and
    // 0x400 as they are, while 0x800 brings 0x400 along and gives 0xC00; bit 0x1 stays with the
    // parent.
    const Case cases[] = {
        {GraphicObject::kKindActor, 0, 0xE00},
        {GraphicObject::kKindScene, 0, 0},
        {GraphicObject::kKindScene, 0x400, 0x400},
        {GraphicObject::kKindScene, 0x800, 0xC00},
        {GraphicObject::kKindScene, 0x200 | 0x1, 0x200},
    };
    for (const Case& c : cases)
    {
        NiRefPtr<TestGraphicObject> parent = MakeObject(u"objects", u"a");
        NiRefPtr<TestGraphicObject> child = MakeObject(u"objects", u"b");
        parent->m_iKind = c.parentKind;
        parent->m_uiChangeFlags = c.parentFlags;
        // A bit outside the inherited ones, to show that flags are added to the child's own
        // instead of replacing them.
        child->m_uiChangeFlags = 0x1000;
        GraphicObject::InheritChangeFlags(*parent, *child);
        EXPECT_EQ(child->m_uiChangeFlags, 0x1000 | c.childGets) << c.parentKind << " " << c.parentFlags;
    }
}
} // namespace graphicobjecttest
