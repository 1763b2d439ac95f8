// The indication system's kinds read from the data folder, and its marker objects: made in
// their id range, placed on their targets, given up and destroyed once their effects ran out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/BillboardBatch.h"
#include "base/graphics/IndicationSystem.h"
#include "base/utils/StringConversion.h"
#include "tests/base/gameobject/DataTreeTestSupport.h"
#include "tests/base/graphics/GraphicDataTestSupport.h"

namespace indicationtest
{
namespace
{
// Gives the types of the keys that the entries in these tests use. SetUp writes it to
// datatypes.ini.
constexpr const char* kTypes = "lightraytexture = string\nlightraywidth = float\nlightrayheight = float\n"
                               "lightrayalpha = float\nlightrayoffsetz = float\ntexturelayer = string\n"
                               "namevisualisation = bool\nnamevizfontname = string\nnamevizfontsize = ushort\n"
                               "namevizfontcolor = vec3float\nnamevizscale = float\nnamevizoffset = float\n"
                               "indicationobjectname = string\nindicationobjectfolder = string\n"
                               "indicationobjectoffsetscale = vec3float\nsprite = bool\n"
                               "translation = vec3float\nrotation = vec3float\n";

// Counts the records that contain part. A record holding it twice counts once. The records are
// wide and are narrowed first to compare with the plain text.
std::size_t Count(const std::vector<WString>& records, const std::string& part)
{
    return std::count_if(records.begin(), records.end(), [&part](const WString& record)
                         { return objecttest::LogCapture::Narrow(record).find(part) != std::string::npos; });
}

// Marker ids are negative numbers kept in a uint32: -2000 is stored as 4294965296. This lets the
// tests write them in signed form.
uint32 Id(int32 id)
{
    return static_cast<uint32>(id);
}

class IndicationSystemTest : public objecttest::DataTreeTest
{
protected:
    void SetUp() override
    {
        DataTreeTest::SetUp();
        m_manager = GameObjectManager::GetInstance();
        // The manager is one shared instance that outlives a test, so it is emptied both here and
        // in TearDown. A leftover object could hold an id that the next test expects to be free.
        m_manager->RemoveAllObjects(false);
        // Files are written before StartData. That is why SetUp does not call it: each test first
        // adds its own entries and then starts the data.
        WriteData("datatypes.ini", kTypes);
        WriteData("indicationobject/marker.ini", "translation = 0, 0, 0\nrotation = 0, 0, 0\n");
        WriteData("indicationobject/flag.ini", "translation = 0, 0, 0\nrotation = 0, 0, 0\n");
    }
    void TearDown() override
    {
        m_manager->RemoveAllObjects(false);
        DataTreeTest::TearDown();
    }

    // Makes a crate with the position, heading and size that marker placement works from, and adds
    // it to the manager under the given id.
    GameObjectPtr Target(uint32 id, const NiPoint3& at = NiPoint3(0.0f, 0.0f, 0.0f))
    {
        GameObjectPtr object(GameObject::New(u"crate", u"props", false));
        object->SetId(id);
        object->AddVariable<NiPoint3>("translation", at);
        object->AddVariable<NiPoint3>("rotation", NiPoint3(0.0f, 0.0f, 0.0f));
        object->AddVariable<NiPoint3>("dimension", NiPoint3(1.0f, 1.0f, 1.0f));
        // Not empty, so that a test can see the system empty it when the target's marker has
        // vanished.
        object->AddVariable<WString>("indicationobjectvisualisation", WString(u"marked"));
        m_manager->AddObject(object);
        return object;
    }
    // Gives an empty pointer when no object has this id, which is how the tests check that a
    // marker was destroyed.
    GameObjectPtr Get(uint32 id)
    {
        GameObjectPtr object;
        m_manager->GetObject(id, &object);
        return object;
    }

    GameObjectManager* m_manager = nullptr;
    // An object marker, not a sprite, with no offset from its target. Tests change their own copy,
    // since the fixture is made anew for each.
    IndicationObjectSettings m_kMarker{u"marker", u"indicationobject", NiPoint3(0.0f, 0.0f, 0.0f), false};
};

TEST_F(IndicationSystemTest, WithoutTheFolderOnlyTheMissionObjectivesLightRayFromTheEnvironment)
{
    StartData();
    IndicationSystem system;
    // No indication folder was written, so the built-in kind is used, and the object folder
    // becomes "environment" in place of the one passed in.
    ASSERT_TRUE(system.Initialize(u"indication", u"indicationobject"));
    EXPECT_EQ(system.m_wsObjectFolder, u"environment");
    // One comparison covers both sides: slot 2 must be filled and the others must be empty.
    for (int32 slot = 0; slot < IndicationSystem::kSlotCount; ++slot)
        EXPECT_EQ(system.GetSlotKind(slot) != nullptr, slot == 2) << slot;
    const LightRaySettings* ray = system.GetSlotKind(2)->m_pLightRay.get();
    ASSERT_NE(ray, nullptr);
    EXPECT_EQ(ray->m_wsTexture, u"lightray");
    EXPECT_EQ(ray->m_fWidth, 80.0f);
    EXPECT_EQ(ray->m_fHeight, 3000.0f);
    EXPECT_EQ(ray->m_fAlpha, 0.75f);
    STDvector<LightRaySettings*> rays;
    system.CollectLightRays(rays);
    // The list holds the system's own settings and not copies, so its pointers are good only as
    // long as the system keeps the kind.
    EXPECT_EQ(rays, STDvector<LightRaySettings*>{system.GetSlotKind(2)->m_pLightRay.get()});
}

TEST_F(IndicationSystemTest, KindsTakeTheKeysTheirEntriesHaveAndTheLaterOfTwoSlotTwoEntriesWins)
{
    WriteData("indication/beacon.ini", "lightraytexture = ray\nlightraywidth = 40\nlightrayoffsetz = 5\n"
                                       "texturelayer = ring\n");
    // An empty texture name reads no sizes.
    WriteData("indication/blank.ini", "lightraytexture = \nlightraywidth = 40\n");
    WriteData("indication/defaultmissionobjective.ini", "lightraytexture = mission\n");
    // Shares slot 2 with the mission objective above.
    WriteData("indication/defaultfocus.ini", "lightraytexture = focus\n");
    WriteData("indication/defaultnamevisualisation.ini",
              "namevisualisation = 1\nnamevizfontsize = 20\nnamevizfontcolor = 1, 0, 0\nnamevizscale = 0.5\n");
    WriteData("indication/defaultquestmarker.ini", "indicationobjectname = marker\n"
                                                   "indicationobjectfolder = indicationobject\n"
                                                   "indicationobjectoffsetscale = 0, 0, 1\nsprite = 1\n");
    // Half a marker object is none; a damaged entry reads as far as it goes.
    WriteData("indication/half.ini", "indicationobjectname = marker\n");
    // Unreadable bytes where a number belongs, a key without a value and a line of bare equals
    // signs. The entry must still be registered under its name.
    WriteData("indication/damaged.ini", "lightraywidth = \x01\xff wide\nnamevisualisation\n= = =\n");
    StartData();
    // Capturing starts before Initialize, because the replacement in slot 2 is logged while the
    // kinds are read.
    objecttest::LogCapture log;
    IndicationSystem system;
    ASSERT_TRUE(system.Initialize(u"indication", u"indicationobject"));
    EXPECT_EQ(system.m_wsObjectFolder, u"indicationobject");

    // "defaultfocus" sorts before "defaultmissionobjective": the mission objective wins.
    ASSERT_NE(system.GetSlotKind(2), nullptr);
    EXPECT_EQ(system.GetSlotKind(2)->m_wsName, u"defaultmissionobjective");
    EXPECT_EQ(Count(log.Debug(), "indication defaultmissionobjective replaces defaultfocus in slot 2"), 1u);
    EXPECT_EQ(system.GetSlotKind(0), nullptr);

    // FindKind gives an index, or -1 for a name it does not know, and GetKind turns the index into
    // the kind.
    const IndicationKind* beacon = system.GetKind(system.FindKind(u"beacon"));
    ASSERT_NE(beacon, nullptr);
    ASSERT_NE(beacon->m_pLightRay, nullptr);
    EXPECT_EQ(beacon->m_pLightRay->m_wsTexture, u"ray");
    EXPECT_EQ(beacon->m_pLightRay->m_fWidth, 40.0f);
    // The entry names no height, so the default of 100 stays.
    EXPECT_EQ(beacon->m_pLightRay->m_fHeight, 100.0f);
    EXPECT_EQ(beacon->m_pLightRay->m_fOffsetZ, 5.0f);
    EXPECT_EQ(beacon->m_wsTextureLayer, u"ring");
    // A part whose keys are missing stays null. That is how a kind without a name plate or a
    // marker object is told apart.
    EXPECT_EQ(beacon->m_pName, nullptr);
    EXPECT_EQ(beacon->m_pObject, nullptr);

    const IndicationKind* blank = system.GetKind(system.FindKind(u"blank"));
    ASSERT_NE(blank, nullptr);
    ASSERT_NE(blank->m_pLightRay, nullptr);
    // The 40 in the entry is ignored and the default stays. The key alone is enough to make the
    // light ray, even with an empty texture name.
    EXPECT_EQ(blank->m_pLightRay->m_fWidth, 100.0f);

    const NameVisualisationSettings* plate = system.GetSlotKind(3)->m_pName.get();
    ASSERT_NE(plate, nullptr);
    EXPECT_TRUE(plate->m_bEnabled);
    // The entry names no font, so this is the default face.
    EXPECT_EQ(plate->m_wsFontName, u"Comic Sans MS");
    EXPECT_EQ(plate->m_usFontSize, 20);
    EXPECT_EQ(plate->m_kTextColour, NiPoint3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(plate->m_fScale, 0.5f);

    const IndicationObjectSettings* marker = system.GetSlotKind(8)->m_pObject.get();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->m_wsName, u"marker");
    EXPECT_EQ(marker->m_kOffsetScale, NiPoint3(0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(marker->m_bSprite);
    // The name is there but the folder is not, and both are needed.
    EXPECT_EQ(system.GetKind(system.FindKind(u"half"))->m_pObject, nullptr);
    EXPECT_GE(system.FindKind(u"damaged"), 0);
    EXPECT_EQ(system.FindKind(u"defaultfocus"), -1);

    // The other kinds' rays first, then the slots'.
    STDvector<LightRaySettings*> rays;
    system.CollectLightRays(rays);
    // Three kinds have a light ray, but the one with the empty texture name is left out.
    ASSERT_EQ(rays.size(), 2u);
    EXPECT_EQ(rays[0]->m_wsTexture, u"ray");
    EXPECT_EQ(rays[1]->m_wsTexture, u"mission");
}

TEST_F(IndicationSystemTest, AMarkerStandsOnItsTargetTurnedWithItsHeading)
{
    StartData();
    IndicationSystem system;
    GameObjectPtr target = Target(7, NiPoint3(10.0f, 20.0f, 1.0f));
    target->GetVariable<NiPoint3>(ROTATION) = NiPoint3(0.0f, 0.0f, static_cast<float>(M_PI / 2.0));
    target->GetVariable<NiPoint3>(DIMENSION) = NiPoint3(2.0f, 3.0f, 4.0f);
    // The expected numbers follow from scale times dimension with z counted twice: (1 * 2, 0 * 3,
    // 1 * 4 * 2) is (2, 0, 8). The quarter turn makes it (0, 2, 8), and added to the target's (10,
    // 20, 1) it gives (10, 22, 9).
    m_kMarker.m_kOffsetScale = NiPoint3(1.0f, 0.0f, 1.0f);
    system.UpdateMarkerObject(7, m_kMarker);
    ASSERT_EQ(system.m_MarkerObjects.count(7), 1u);
    EXPECT_EQ(system.m_MarkerObjects[7], Id(-2000));
    GameObjectPtr marker = Get(Id(-2000));
    ASSERT_TRUE(marker);
    // (2, 0, 8) turned a quarter about z.
    const NiPoint3 at = marker->GetVariable<NiPoint3>(TRANSLATION);
    EXPECT_NEAR(at.x, 10.0f, 1e-5f);
    EXPECT_NEAR(at.y, 22.0f, 1e-5f);
    EXPECT_NEAR(at.z, 9.0f, 1e-5f);
    EXPECT_EQ(marker->GetVariable<NiPoint3>(ROTATION), target->GetVariable<NiPoint3>(ROTATION));

    // The target moves: the same marker follows. Another look replaces it.
    target->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(0.0f, 0.0f, 0.0f);
    // The settings have not changed, so the marker is moved and no new id is taken. With the
    // target at the origin, the turned offset alone is left: y is 2.
    system.UpdateMarkerObject(7, m_kMarker);
    EXPECT_EQ(system.m_MarkerObjects[7], Id(-2000));
    EXPECT_NEAR(marker->GetVariable<NiPoint3>(TRANSLATION).y, 2.0f, 1e-5f);
    IndicationObjectSettings flag = m_kMarker;
    flag.m_wsName = u"flag";
    system.UpdateMarkerObject(7, flag);
    // The new look takes the next free id at once, because the old marker still holds its own.
    // That one is only queued here, and ProcessRemovals destroys it.
    EXPECT_EQ(system.m_MarkerObjects[7], Id(-1999));
    EXPECT_EQ(system.m_Removals, STDvector<uint32>{Id(-2000)});

    // A marker that vanished empties the target's kind and is given up.
    m_manager->RemoveObject(Id(-1999));
    // The system still has the id on record but finds no object under it. This call drops the
    // record and makes no replacement.
    system.UpdateMarkerObject(7, flag);
    EXPECT_EQ(system.m_MarkerObjects.count(7), 0u);
    EXPECT_EQ(target->GetVariable<WString>(INDICATIONOBJECTVISUALISATION), u"");
}

TEST_F(IndicationSystemTest, The1852ndMarkerIsRefusedAndAFreedIdComesBackAfterTheOthers)
{
    StartData();
    objecttest::LogCapture log;
    IndicationSystem system;
    for (uint32 target = 1; target <= 1852; ++target)
        Target(target);
    // Uses up the whole free list, one id for each target.
    for (uint32 target = 1; target <= 1851; ++target)
        system.UpdateMarkerObject(target, m_kMarker);
    EXPECT_EQ(system.m_MarkerObjects.size(), 1851u);
    EXPECT_EQ(system.GetFreeIdCount(), 0u);
    system.UpdateMarkerObject(1852, m_kMarker);
    EXPECT_EQ(system.m_MarkerObjects.count(1852), 0u);
    EXPECT_EQ(Count(log.Debug(), "maximum number of indications reached! something wrong?"), 1u);

    // Freed ids go to the end of the list.
    EXPECT_TRUE(system.RemoveMarkerObject(1));
    EXPECT_TRUE(system.RemoveMarkerObject(2));
    system.ProcessRemovals();
    EXPECT_FALSE(Get(Id(-2000)));
    system.UpdateMarkerObject(1852, m_kMarker);
    // The list was empty, so the id freed first is now at its front and goes to the next target
    // that asks, whoever had it before.
    EXPECT_EQ(system.m_MarkerObjects[1852], Id(-2000));
    system.UpdateMarkerObject(1, m_kMarker);
    EXPECT_EQ(system.m_MarkerObjects[1], Id(-1999));
}

TEST_F(IndicationSystemTest, CreationsThroughTheGameGiveBackTheIdsTheyDoNotUse)
{
    StartData();
    objecttest::LogCapture log;
    IndicationSystem system;
    Target(5);
    // The callback captures nothing, so it reaches its switches and its record through statics.
    // They keep their values after the test and are therefore reset by hand.
    static bool s_yield;
    static bool s_linked;
    static STDvector<uint32> s_ids;
    s_yield = false;
    s_linked = false;
    s_ids.clear();
    graphicdatatest::MarkerMakingHost host(
        [](GameObjectPtr* out, const WString& name, const WString& folder, uint32 id, uint32 linked)
        {
            // Two ids are offered for each creation: one for the object and one for an object
            // linked to it. Both are recorded, even when nothing is made.
            s_ids.insert(s_ids.end(), {id, linked});
            // Leaving out empty tells the system that nothing was made.
            if (!s_yield)
                return;
            GameObjectManager::GetInstance()->CreateObject(out, name, folder, id);
            // This variable marks the second id as used. Without it the system takes that id back.
            if (s_linked)
                (*out)->AddVariable<String>("linkobject", String("child"));
        });
    // Nothing made: both ids come back, behind the others.
    system.UpdateMarkerObject(5, m_kMarker);
    EXPECT_EQ(system.m_MarkerObjects.count(5), 0u);
    // Two ids were taken and two came back, so the count is the full 1851 again.
    EXPECT_EQ(system.GetFreeIdCount(), 1851u);
    EXPECT_EQ(s_ids, (STDvector<uint32>{Id(-2000), Id(-1999)}));

    // Made without a linked object: the second id comes back.
    s_yield = true;
    system.UpdateMarkerObject(5, m_kMarker);
    // The first pair went to the end of the list, so the next one is -1998 and -1997. Only -1997
    // comes back, which leaves 1850.
    EXPECT_EQ(system.m_MarkerObjects[5], Id(-1998));
    EXPECT_EQ(system.GetFreeIdCount(), 1850u);

    // Made with one: both stay taken.
    Target(6);
    s_linked = true;
    system.UpdateMarkerObject(6, m_kMarker);
    // Both ids of this pair stay taken: 1850 less 2.
    EXPECT_EQ(system.GetFreeIdCount(), 1848u);

    // One id left is refused like none, and the list stays as it is.
    while (system.GetFreeIdCount() > 1)
        system.TakeFreeId();
    Target(8);
    system.UpdateMarkerObject(8, m_kMarker);
    EXPECT_EQ(system.GetFreeIdCount(), 1u);
    EXPECT_EQ(Count(log.Debug(), "maximum number of indications reached!"), 1u);
}

TEST_F(IndicationSystemTest, RemovalsWaitForRunningEffectsAndGiveBackOneLinkedId)
{
    StartData();
    objecttest::LogCapture log;
    IndicationSystem system;
    // In these cases an effect waits while play and started differ. For a particle the wait ends
    // once time reaches twice maxtime: with 2.0 it still waits at 3.9 and goes at 4.0. Where the
    // two flags are equal, it goes at once.
    const struct
    {
        bool play, started, particle;
        float maxTime, time;
        bool waits;
    } cases[] = {
        {true, false, true, 2.0f, 3.9f, true},   {true, false, true, 2.0f, 4.0f, false},
        {false, true, false, 2.0f, 0.0f, true},  {false, false, false, 2.0f, 0.0f, false},
        {true, true, false, 2.0f, 0.0f, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.play << c.started << c.particle << " " << c.time);
        GameObjectPtr effect(GameObject::New(u"spark", u"indicationobject", false));
        effect->SetId(Id(-100));
        effect->AddVariable<bool>("play", c.play);
        effect->AddVariable<bool>("started", c.started);
        effect->AddVariable<bool>("particle", c.particle);
        effect->AddVariable<float>("maxtime", c.maxTime);
        effect->AddVariable<float>("time", c.time);
        m_manager->AddObject(effect);
        // Put straight into the queue, replacing whatever the previous case left waiting there.
        system.m_Removals = {Id(-100)};
        system.ProcessRemovals();
        EXPECT_EQ(!system.m_Removals.empty(), c.waits);
        EXPECT_EQ(static_cast<bool>(Get(Id(-100))), c.waits);
        // An effect that had to wait is still in the manager. It is removed by hand so the next
        // case can use the id again.
        m_manager->RemoveObject(Id(-100));
    }

    // A linked marker with two children gives back its own id only.
    IndicationSystem linked;
    // With the list drained, whatever is in it afterwards can only have come from the removal.
    while (linked.GetFreeIdCount() > 0)
        linked.TakeFreeId();
    GameObjectPtr marker(GameObject::New(u"marker", u"indicationobject", false));
    marker->SetId(Id(-300));
    marker->AddVariable<String>("linkobject", String("child"));
    // Two children, one more than a linked marker is expected to have. The system logs this and
    // gives back neither child's id.
    marker->AddVariable<STDvector<uint32>>("childidlist", STDvector<uint32>{Id(-299), Id(-298)});
    m_manager->AddObject(marker);
    linked.m_Removals = {Id(-300)};
    linked.ProcessRemovals();
    EXPECT_EQ(Count(log.Debug(), "Indication with more than 1 child detected!?"), 1u);
    EXPECT_EQ(linked.GetFreeIdCount(), 1u);
    EXPECT_EQ(linked.TakeFreeId(), Id(-300));
    EXPECT_FALSE(Get(Id(-300)));
}

TEST_F(IndicationSystemTest, ClearingLeavesTheQuestMarkersAndKeepsTheirIdsOutOfTheFreeList)
{
    StartData();
    IndicationSystem system;
    Target(1);
    Target(2);
    system.UpdateMarkerObject(1, m_kMarker);
    system.UpdateQuestMarker(2, m_kMarker);
    // Quest markers take their ids from the same list as the other markers but are kept in a map
    // of their own.
    ASSERT_EQ(system.m_QuestMarkers[2], Id(-1999));
    system.ClearIndications();
    EXPECT_TRUE(system.m_MarkerObjects.empty());
    // Gone without a call to ProcessRemovals: clearing destroys the markers itself.
    EXPECT_FALSE(Get(Id(-2000)));
    ASSERT_TRUE(Get(Id(-1999)));
    // The full 1851 less the one that the quest marker still holds.
    EXPECT_EQ(system.GetFreeIdCount(), 1850u);
    for (std::size_t i = 0; i < 1850; ++i)
        EXPECT_NE(system.TakeFreeId(), Id(-1999));

    // A quest marker that vanished is given up; the next frame makes a new one.
    m_manager->RemoveObject(Id(-1999));
    // The loop above drained the list. Clearing fills it again, so the calls below can get an id.
    system.ClearIndications();
    system.UpdateQuestMarker(2, m_kMarker);
    // As with other markers, the call that finds the object gone only drops the record. The call
    // after it makes the new one.
    EXPECT_EQ(system.m_QuestMarkers.count(2), 0u);
    system.UpdateQuestMarker(2, m_kMarker);
    EXPECT_EQ(system.m_QuestMarkers.count(2), 1u);
}

TEST_F(IndicationSystemTest, ASpriteKindMakesNoObjectAndShowsAsTheTargetsSpriteMarker)
{
    StartData();
    IndicationSystem system;
    BillboardBatch batch(nullptr);
    // The system only borrows the batch, which stays owned by the test.
    system.m_pBillboardBatch = &batch;
    GameObjectPtr target = Target(3);
    m_kMarker.m_bSprite = true;
    system.UpdateMarkerObject(3, m_kMarker);
    EXPECT_TRUE(system.m_MarkerObjects.empty());
    // A sprite needs no game object and so takes no id.
    EXPECT_EQ(system.GetFreeIdCount(), 1851u);
    // The target itself carries the sprite: the first render value holds the kind and the second
    // the sprite's handle.
    EXPECT_EQ(target->m_uRenderData[0], IndicationSystem::kSpriteMarkerKind);
    // The batch has no such sprite: handle 0, asked once.
    EXPECT_EQ(target->m_uRenderData[1], 0u);
    EXPECT_EQ(system.m_SpriteHandles.size(), 1u);
    // False because no object was queued for removal, yet the call still clears the sprite mark on
    // the target.
    EXPECT_FALSE(system.RemoveMarkerObject(3));
    EXPECT_EQ(target->m_uRenderData[0], 0u);
}
} // namespace
} // namespace indicationtest
