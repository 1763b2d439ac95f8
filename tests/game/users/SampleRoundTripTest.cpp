// The sample locations, and an object set made of a sample's objects, saved from one load and
// again after loading what was saved: the bytes must not drift (ids new at every load, the
// terrain's surface objects added at every load).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/ai/AISystemImpl.h"
#include "base/ai/AnimCodes.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/GroundSurfaceManager.h"
#include "base/utils/StringConversion.h"
#include "game/actors/EmitterController.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/FindVariable.h"
#include "game/users/LoadSaveImpl.h"
#include "game/users/ObjectSetManager.h"
#include "tests/base/gameobject/GameObjectTestSupport.h"
#include "tests/support/ObjectHostDouble.h"
#include "tests/game/users/LocationFixture.h"

namespace
{
const char16_t* const kSampleSurfaces[] = {u"rocksoutheast", u"rockeast", u"rocknortheast", u"rocknorth",
                                           u"snow",          u"gras",     u"dirt",          u"meadow",
                                           u"sand",          u"mud",      u"gravel",        u"wetmud"};

class SampleRoundTrip : public userstest::LocationFixture
{
protected:
    void SetUp() override
    {
        LocationFixture::SetUp();
        // The sample's data and surfaces: every load makes the terrain's surface objects.
        StartSampleData();
        ObjectHostDouble::Shared().newObject = &AppGameObject::AddStandardVariables;
        GROUNDSURFACEMANAGER()->m_SurfaceNames.assign(std::begin(kSampleSurfaces), std::end(kSampleSurfaces));
        ASSERT_TRUE(OBJECTSETMANAGER()->Initialize());
        testsupport::WriteFile(m_folder + "/levels/keep.txt", "");
    }
    void TearDown() override
    {
        ObjectHostDouble::Shared().newObject = m_previousNewObject;
        if (ObjectSetManager::Exists())
            OBJECTSETMANAGER()->Destroy();
        if (GroundSurfaceManager::Exists())
            GROUNDSURFACEMANAGER()->Destroy();
        LocationFixture::TearDown();
    }
    static std::string Sample(const std::string& name)
    {
        return testsupport::ReadFile(std::string(SKYROUTE_SOURCE_DIR) + "/data/levels/" + name);
    }
    std::string Saved(const std::string& name) const { return testsupport::ReadFile(m_folder + "/levels/" + name); }
    // The code tables name the need variables a generated location's objects are saved with.
    struct CodeTables
    {
        CodeTables()
        {
            AnimCodes::InitializeTables();
            NeedCodes::InitializeTables();
        }
        ~CodeTables() { NeedCodes::Release(); }
    };
    static std::size_t Count(const std::string& text, const std::string& part)
    {
        std::size_t count = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++count;
        return count;
    }
};

TEST_F(SampleRoundTrip, EverySampleLocationSavesTheSameBytesAgain)
{
    // A file names its location: each save keeps the name and goes to a folder of its own.
    for (const char* folder : {"b", "b2", "c"})
        testsupport::WriteFile(m_folder + "/levels/" + folder + "/keep.txt", "");
    const std::string samples = std::string(SKYROUTE_SOURCE_DIR) + "/data/levels";
    for (const char* name : {"airport_public.loc", "avatar.loc", "mainmenu.loc", "meetingroom.loc", "perftest.loc",
                             "worldmap.loc", "worldmap_routeplanning.loc"})
    {
        SCOPED_TRACE(name);
        const WString wide = ToWide(name);
        ASSERT_TRUE(LOADSAVE()->LoadLocation(Sys(samples), false, wide));
        ASSERT_TRUE(LOADSAVE()->SaveLocation(Sys(m_folder + "/levels/b"), wide));
        ASSERT_TRUE(LOADSAVE()->SaveLocation(Sys(m_folder + "/levels/b2"), wide));
        ASSERT_TRUE(LOADSAVE()->LoadLocation(Sys(m_folder + "/levels/b"), false, wide));
        ASSERT_TRUE(LOADSAVE()->SaveLocation(Sys(m_folder + "/levels/c"), wide));

        const std::string b = Saved(std::string("b/") + name);
        EXPECT_TRUE(b == Saved(std::string("b2/") + name)) << "twice from one load";
        EXPECT_TRUE(b == Saved(std::string("c/") + name)) << "after loading what was saved";
        // The file holds the sample's own objects, not the terrain's surface objects.
        EXPECT_EQ(Count(b, "<folder.st>"), Count(Sample(name), "<folder.st>"));
        EXPECT_EQ(Count(b, "<folder.st>ground</folder.st>"), 0u);
    }
}

// Values a damaged file may hold that the game takes as they are: saved again, they keep
// their bits (what the game derives from them, as the fine position, may change once).
TEST_F(SampleRoundTrip, OddValuesOfALocationKeepTheirBits)
{
    const std::string samples = std::string(SKYROUTE_SOURCE_DIR) + "/data/levels";
    for (const char* folder : {"b", "c", "d"})
        testsupport::WriteFile(m_folder + "/levels/" + folder + "/keep.txt", "");
    ASSERT_TRUE(LOADSAVE()->LoadLocation(Sys(samples), false, u"airport_public.loc"));
    ASSERT_TRUE(LOADSAVE()->SaveLocation(Sys(m_folder + "/levels/b"), u"airport_public.loc"));
    const std::string saved = Saved("b/airport_public.loc");
    const std::size_t date = saved.find("<date.ul>");
    ASSERT_NE(date, std::string::npos);
    const std::string savedDate = saved.substr(date, saved.find("</date.ul>", date) - date + 10);
    // The hall camera, the first object, looks from x = -66 behind the place it stands.
    const std::size_t camera = saved.find("<x.f>-66</x.f>");
    ASSERT_LT(camera, saved.find("<1>"));
    const struct
    {
        const char* what;
        std::size_t at;
        std::string from;
        std::string to;
    } cases[] = {
        // Day 228 of month 0 of year 0: the calendar counts it on to a day of July.
        {"a date off the calendar", date, savedDate, "<date.ul>228</date.ul>"},
        {"a denormal coordinate", camera, "<x.f>-66</x.f>", "<x.f>-1e-45</x.f>"},
        {"a coordinate just below 0", camera, "<x.f>-66</x.f>", "<x.f>-0.3</x.f>"},
        {"a coordinate just below 1", camera, "<x.f>-66</x.f>", "<x.f>0.99999994</x.f>"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string edited = saved;
        ASSERT_EQ(edited.compare(c.at, c.from.size(), c.from), 0);
        edited.replace(c.at, c.from.size(), c.to);
        testsupport::WriteFile(m_folder + "/levels/b/airport_public.loc", edited);
        ASSERT_TRUE(LOADSAVE()->LoadLocation(Sys(m_folder + "/levels/b"), false, u"airport_public.loc"));
        ASSERT_TRUE(LOADSAVE()->SaveLocation(Sys(m_folder + "/levels/c"), u"airport_public.loc"));
        const std::string again = Saved("c/airport_public.loc");
        // Where it was: in the camera's element, the first, or after the objects.
        const std::size_t found = again.find(c.to);
        ASSERT_NE(found, std::string::npos);
        EXPECT_EQ(found < again.find("<1>"), c.at < saved.find("<1>"));
        ASSERT_TRUE(LOADSAVE()->LoadLocation(Sys(m_folder + "/levels/c"), false, u"airport_public.loc"));
        ASSERT_TRUE(LOADSAVE()->SaveLocation(Sys(m_folder + "/levels/d"), u"airport_public.loc"));
        EXPECT_TRUE(Saved("d/airport_public.loc") == again);
    }
}

// The debug location's two balloon emitters keep one balloon each: each load brings back
// what the last save held, and none is made beside it.
TEST_F(SampleRoundTrip, TheEmittersKeepTheirBalloonsOverLoads)
{
    AISYSTEM()->AddController("emitter", new EmitterController);
    for (const char* folder : {"b", "c"})
        testsupport::WriteFile(m_folder + "/levels/" + folder + "/keep.txt", "");
    const std::string samples = std::string(SKYROUTE_SOURCE_DIR) + "/data/levels";
    ASSERT_EQ(Count(Sample("perftest.loc"), "<name.st>balloonemitter</name.st>"), 2u);
    ASSERT_EQ(Count(Sample("perftest.loc"), "<name.st>balloon</name.st>"), 0u);
    ASSERT_TRUE(LOADSAVE()->LoadLocation(Sys(samples), false, u"perftest.loc"));
    ASSERT_TRUE(LOADSAVE()->SaveLocation(Sys(m_folder + "/levels/b"), u"perftest.loc"));
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        ASSERT_TRUE(LOADSAVE()->LoadLocation(Sys(m_folder + "/levels/b"), false, u"perftest.loc"));
        ASSERT_TRUE(LOADSAVE()->SaveLocation(Sys(m_folder + "/levels/c"), u"perftest.loc"));
        const std::string b = Saved("b/perftest.loc");
        EXPECT_EQ(Count(b, "<name.st>balloon</name.st>"), 2u);
        EXPECT_TRUE(b == Saved("c/perftest.loc"));
    }
    AISYSTEM()->Destroy();
}

// The debug location's snack bar keeps its goods' and upgrades' lists, and its upgrade items,
// over a load and a save; its sheep their sale offer and that they are not sterile, its
// kiosks their own fees.
TEST_F(SampleRoundTrip, TheSnackBarKeepsItsGoodsAndUpgrades)
{
    testsupport::WriteFile(m_folder + "/levels/b/keep.txt", "");
    const std::string samples = std::string(SKYROUTE_SOURCE_DIR) + "/data/levels";
    for (const std::string& from : {samples, m_folder + "/levels/b"})
    {
        SCOPED_TRACE(from);
        ASSERT_TRUE(LOADSAVE()->LoadLocation(Sys(from), false, u"perftest.loc"));
        GameObjectManager* manager = GameObjectManager::GetInstance();
        STDvector<uint32> bars, sheep;
        manager->FindObjectIds(bars, u"facility", u"snackbar");
        manager->FindObjectIds(sheep, u"animal", u"sheep");
        ASSERT_EQ(bars.size(), 1u);
        GameObject* bar = manager->PeekObject(bars[0]);
        EXPECT_EQ(bar->GetVariable<STDvector<String>>(PROVIDEITEMLIST).size(), 4u);
        EXPECT_EQ(bar->GetVariable<STDvector<bool>>(PROVIDEITEMOPENLIST), (STDvector<bool>{true, false, false, false}));
        EXPECT_EQ(bar->GetVariable<STDvector<int32>>(PROVIDEITEMFEELIST), (STDvector<int32>{2, 3, 6, 5}));
        EXPECT_FALSE(bar->HasVariable<int32>(MAXFEE));
        EXPECT_EQ(bar->GetVariable<STDvector<String>>(UPGRADELIST).size(), 2u);
        EXPECT_EQ(bar->GetVariable<STDvector<bool>>(UPGRADEOPENLIST), (STDvector<bool>{true, false}));
        const STDvector<uint32>& inventory = bar->GetVariable<STDvector<uint32>>(INVENTORYLIST);
        ASSERT_EQ(inventory.size(), 2u);
        for (size_t i = 0; i < 2; ++i)
        {
            GameObject* item = manager->PeekObject(inventory[i]);
            ASSERT_TRUE(item);
            EXPECT_EQ(item->GetFolder(), u"upgrade");
            EXPECT_EQ(item->GetName(), i == 0 ? u"awning" : u"neon");
            EXPECT_TRUE(item->HasVariable<int32>(MAINTENANCE));
        }
        ASSERT_EQ(sheep.size(), 4u);
        for (const uint32 id : sheep)
        {
            EXPECT_EQ(manager->PeekObject(id)->GetVariable<int32>(SALEOFFER), 800);
            ASSERT_TRUE(manager->PeekObject(id)->HasVariable<bool>(STERILE));
            EXPECT_FALSE(manager->PeekObject(id)->GetVariable<bool>(STERILE));
        }
        STDvector<uint32> kiosks;
        manager->FindObjectIds(kiosks, u"building", u"kiosk");
        ASSERT_EQ(kiosks.size(), 2u);
        std::multiset<int32> fees;
        for (const uint32 id : kiosks)
            fees.insert(manager->PeekObject(id)->GetVariable<int32>(FEE));
        EXPECT_EQ(fees, (std::multiset<int32>{10, 30}));
        ASSERT_TRUE(LOADSAVE()->SaveLocation(Sys(m_folder + "/levels/b"), u"perftest.loc"));
    }
}

// A set of the sample airport's objects, one hanging on another: the ids the file holds are
// its own numbers, so the set saved again after loading it gives the same bytes.
TEST_F(SampleRoundTrip, AnObjectSetSavesTheSameBytesAgain)
{
    const std::string samples = std::string(SKYROUTE_SOURCE_DIR) + "/data/levels";
    ASSERT_TRUE(LOADSAVE()->LoadLocation(Sys(samples), false, u"airport_public.loc"));
    std::set<uint32> ids;
    for (const auto& [id, object] : GameObjectManager::GetInstance()->m_Objects)
        if (object->GetFolder() == u"scenery" || object->GetFolder() == u"light")
            ids.insert(id);
    ASSERT_GE(ids.size(), 2u);
    // The last member hangs on the first, and names an object outside the set.
    const GameObjectPtr child = Object(*ids.rbegin());
    child->GetVariable<uint32>(PARENTID) = *ids.begin();
    child->GetVariable<STDvector<uint32>>(CHILDIDLIST) = {*ids.begin(), 1};
    const WString b = Sys(m_folder + "/levels/b.set");
    const WString c = Sys(m_folder + "/levels/c.set");
    ASSERT_TRUE(OBJECTSETMANAGER()->SaveObjectSet(b, "airport", ids));

    STDvector<uint32> first;
    ASSERT_TRUE(OBJECTSETMANAGER()->LoadObjectSet(first, "airport", b));
    ASSERT_EQ(first.size(), ids.size());
    // The loaded members name one another by their new ids; what lay outside is gone.
    const GameObjectPtr loadedChild = Object(first.back());
    EXPECT_EQ(loadedChild->GetVariable<uint32>(PARENTID), first.front());
    EXPECT_EQ(loadedChild->GetVariable<STDvector<uint32>>(CHILDIDLIST), STDvector<uint32>{first.front()});

    ASSERT_TRUE(OBJECTSETMANAGER()->SaveObjectSet(c, "airport", std::set<uint32>(first.begin(), first.end())));
    const std::string saved = Saved("b.set");
    EXPECT_TRUE(saved == Saved("c.set"));
    EXPECT_NE(saved.find("<id.ul>1</id.ul>"), std::string::npos) << "members numbered from 1";

    // And from a second load of the same file.
    STDvector<uint32> second;
    ASSERT_TRUE(OBJECTSETMANAGER()->LoadObjectSet(second, "airport", c));
    ASSERT_TRUE(OBJECTSETMANAGER()->SaveObjectSet(c, "airport", std::set<uint32>(second.begin(), second.end())));
    EXPECT_TRUE(saved == Saved("c.set"));
}
} // namespace

// The generated debug location holds its flock's need variables (the tool declares the
// objects with the game's code tables), and loaded as the game loads it no saved tag is missing.
TEST_F(SampleRoundTrip, TheGeneratedFlockKeepsItsNeeds)
{
    const std::string levels = std::string(SKYROUTE_BINARY_DIR) + "/data/levels";
    const std::string text = testsupport::ReadFile(levels + "/perftest.loc");
    EXPECT_EQ(Count(text, "<folder.st>animal</folder.st>"), 6u);
    EXPECT_EQ(Count(text, "<forage.f>"), 6u);
    EXPECT_EQ(Count(text, "<copulate.f>"), 4u) << "the sheep";
    EXPECT_EQ(Count(text, "<milk.f>"), 2u) << "the lambs";
    const CodeTables tables;
    objecttest::LogCapture log;
    ASSERT_TRUE(LOADSAVE()->LoadLocation(Sys(levels), false, u"perftest.loc"));
    for (const WString& record : log.Console())
        EXPECT_EQ(objecttest::LogCapture::Narrow(record).find("xml-tag"), std::string::npos)
            << objecttest::LogCapture::Narrow(record);
    // Every animal of the flock drops dung: the need is on its list with its level.
    for (const WString& name : {WString(u"sheep"), WString(u"lamb")})
    {
        STDvector<uint32> ids;
        GameObjectManager::GetInstance()->FindObjectIds(ids, u"animal", name);
        ASSERT_FALSE(ids.empty());
        for (const uint32 id : ids)
        {
            const GameObject* animal = GameObjectManager::GetInstance()->PeekObject(id);
            ASSERT_NE(animal, nullptr);
            const STDvector<NeedCode>* needs = FindVariable<STDvector<NeedCode>>(*animal, NEEDLIST);
            ASSERT_NE(needs, nullptr);
            EXPECT_NE(std::find(needs->begin(), needs->end(), NeedCode(13)), needs->end()) << id;
            EXPECT_NE(FindVariable<float>(*animal, NeedCodes::GetKey(NeedCodes::kKeySatisfaction, NeedCode(13))),
                      nullptr)
                << id;
        }
    }
}

// The generated debug location's walker holds the sample's two hats, the cap worn and the straw
// hat in its bag: the item dialogs of the level editor find them on the sample itself.
TEST_F(SampleRoundTrip, TheGeneratedWalkerHoldsTheTwoHats)
{
    const CodeTables tables;
    ASSERT_TRUE(LOADSAVE()->LoadLocation(Sys(std::string(SKYROUTE_BINARY_DIR) + "/data/levels"), false, u"perftest.loc"));
    STDvector<uint32> walkers;
    GameObjectManager::GetInstance()->FindObjectIds(walkers, u"scenery", u"walker");
    ASSERT_EQ(walkers.size(), 1u);
    const GameObject* walker = GameObjectManager::GetInstance()->PeekObject(walkers[0]);
    const auto* items = FindVariable<STDvector<uint32>>(*walker, INVENTORYLIST);
    const auto* worn = FindVariable<STDvector<uint32>>(*walker, CHILDIDLIST);
    ASSERT_TRUE(items && worn);
    ASSERT_EQ(items->size(), 2u);
    const struct
    {
        const char16_t* name;
        bool worn;
    } hats[] = {{u"human_cap", true}, {u"human_strawhat", false}};
    for (std::size_t i = 0; i < 2; ++i)
    {
        const GameObject* hat = GameObjectManager::GetInstance()->PeekObject((*items)[i]);
        ASSERT_NE(hat, nullptr) << i;
        EXPECT_EQ(hat->GetFolder() + u"\\" + hat->GetName(), WString(u"hat\\") + hats[i].name);
        EXPECT_EQ(FindValueOr<uint32>(*hat, OWNERID, 0), walker->GetId());
        EXPECT_EQ(FindValueOr<uint32>(*hat, PARENTID, 1), hats[i].worn ? walker->GetId() : 0u) << i;
        EXPECT_EQ(FindValueOr<bool>(*hat, ACTIVE, !hats[i].worn), hats[i].worn) << i;
    }
    EXPECT_EQ(*worn, STDvector<uint32>{(*items)[0]});
}
