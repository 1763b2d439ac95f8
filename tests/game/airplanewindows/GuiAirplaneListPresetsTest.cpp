// The dealer's offers on a data folder of their own: the entry names of the airplane files in
// and below init\airplane\ (parts, damaged files and files without "airplane" left out), a
// second creation, the renewal when the first offer is gone, the one kept assembled airplane
// with its suffix, and a bought airplane that neither the renewal nor the next assembled one
// destroys.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "DealerFixture.h"
#include "base/utils/StringConversion.h"

namespace
{
// Runs the airplane list against a small data folder written for each test, so the expected offers
// are known exactly. SetUp builds on the dealer fixture, writes the files, moves the working
// folder there and restarts the data before the list is touched. The tests then create, renew,
// keep, buy or copy offers and judge the outcome by the ids in m_PresetAirplaneIds. Object and
// Offered turn those ids back into objects and entry names, while the user manager's set of new
// airplanes is checked alongside.
class PresetsTest : public dealertest::DealerFixture
{
protected:
    void SetUp() override
    {
        // The base goes first: it remembers the folder the test started in, which its TearDown
        // returns to even though this SetUp moves on once more.
        DealerFixture::SetUp();
        const std::string types =
            testsupport::ReadFile(std::string(SKYROUTE_SOURCE_DIR) + "/data/init/datatypes.ini");
        // newplane is 0 in the file, so an offer that reads true got the flag from its creation.
        const char* airplane = "airplane = 1\nactor = 1\nnewplane = 0\n";
        Write("init/datatypes.ini", types);
        Write("init/airplane/jet.ini", airplane);
        Write("init/airplane/sub/glider.ini", airplane);
        Write("init/airplane/sub/glider_wing.ini", "kind = wing\n");
        // The key is there but its value is 0, so a check for the key's presence alone would
        // wrongly list this file.
        Write("init/airplane/sub/mock.ini", "airplane = 0\nactor = 1\n");
        Write("init/airplane/damaged.ini", "airpla");
        // Same text as jet.ini, so only the file's extension can keep it out.
        Write("init/airplane/readme.txt", airplane);
        std::filesystem::current_path(m_folder);
        ASSERT_TRUE(airlinetest::RestartTestData(m_folder, u"init"));
        list = GUIAIRPLANELIST();
        // Ids left from earlier data would name objects that are not this test's; clearing drops
        // the ids only and destroys nothing.
        list->m_PresetAirplaneIds.clear();
        list->m_uCustomAirplaneId = 0;
    }
    void Write(const std::string& relative, const std::string& text) { WriteRaw(relative, text); }
    // Gives an empty pointer when no object has the id, which the tests use to check that an
    // object was destroyed.
    GameObjectPtr Object(uint32 id) const
    {
        GameObjectPtr object;
        GameObjectManager::GetInstance()->GetObject(id, &object);
        return object;
    }
    // The offers' entry names, "folder\name".
    std::multiset<std::string> Offered() const
    {
        // A multiset keeps duplicates: after two creations the jet counts twice, where a set would
        // show it once.
        std::multiset<std::string> names;
        // An id whose object is gone is skipped, so the result can be shorter than the id list.
        for (const uint32 id : list->m_PresetAirplaneIds)
            if (const GameObjectPtr object = Object(id))
                names.insert(std::string(ToNarrow(object->GetFolder() + u"\\" + object->GetName()).c_str()));
        return names;
    }

    GuiAirplaneList* list = nullptr;
};

TEST_F(PresetsTest, OneOfferPerAirplaneFileInAndBelowTheFolder)
{
    STDvector<WString> names = list->ListPresetAirplaneFiles();
    // Sorted so the check does not depend on the order in which the folder is listed.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (STDvector<WString>{u"airplane\\jet", u"airplane\\sub\\glider"}));

    list->CreatePresetAirplanes();
    EXPECT_EQ(Offered(), (std::multiset<std::string>{"airplane\\jet", "airplane\\sub\\glider"}));
    for (const uint32 id : list->m_PresetAirplaneIds)
    {
        const GameObjectPtr offer = Object(id);
        EXPECT_TRUE(offer->GetVariable<bool>(NEWPLANE));
        EXPECT_FALSE(AppGameObject::IsActive(offer)) << "invisible until shown";
        EXPECT_EQ(USERMANAGER()->GetNewAirplanes().count(id), 1u);
    }
    // A second creation appends a second set.
    list->CreatePresetAirplanes();
    // Creation does not look for a standing set: 2 offers and 2 more make 4. EnsurePresetAirplanes
    // is the call that does.
    EXPECT_EQ(list->m_PresetAirplaneIds.size(), 4u);
    EXPECT_EQ(Offered().count("airplane\\jet"), 2u);
}

TEST_F(PresetsTest, TheSetIsMadeAnewWhenItsFirstOfferIsGone)
{
    list->EnsurePresetAirplanes();
    // A copy, because the renewal rewrites the list's own vector.
    const STDvector<uint32> first = list->m_PresetAirplaneIds;
    ASSERT_EQ(first.size(), 2u);
    list->EnsurePresetAirplanes();
    EXPECT_EQ(list->m_PresetAirplaneIds, first) << "a standing set is kept";

    // Only the first offer is destroyed by hand, so the second one's disappearance below is the
    // renewal's work.
    AppGameObject::DestroyObject(first.front(), false, 0);
    list->EnsurePresetAirplanes();
    ASSERT_EQ(list->m_PresetAirplaneIds.size(), 2u);
    EXPECT_FALSE(Object(first[1])) << "the rest of the old set went";
    for (const uint32 id : list->m_PresetAirplaneIds)
    {
        EXPECT_TRUE(std::find(first.begin(), first.end(), id) == first.end());
        EXPECT_EQ(USERMANAGER()->GetNewAirplanes().count(id), 1u);
    }
    EXPECT_EQ(USERMANAGER()->GetNewAirplanes().count(first[1]), 0u);
}

TEST_F(PresetsTest, OneAssembledAirplaneIsKeptWithItsSuffixOnce)
{
    list->CreatePresetAirplanes();
    const uint32 jet = list->m_PresetAirplaneIds.front();
    Object(jet)->GetVariable<WString>(OBJECTNAME) = u"Falcon";

    list->KeepAssembledAirplane(jet);
    EXPECT_EQ(list->m_uCustomAirplaneId, jet);
    EXPECT_EQ(Object(jet)->GetVariable<WString>(OBJECTNAME), u"Falcon-custom");
    EXPECT_TRUE(Object(jet)->GetVariable<bool>(OBJECTNAMEUSERDEFINED));
    EXPECT_TRUE(std::find(list->m_PresetAirplaneIds.begin(), list->m_PresetAirplaneIds.end(), jet) ==
                list->m_PresetAirplaneIds.end())
        << "a fresh copy took its place among the presets";
    // The kept jet has left the list, so this one is its replacement; without a fresh copy the
    // count would be 0.
    EXPECT_EQ(Offered().count("airplane\\jet"), 1u);

    // Kept again, the name is not extended again.
    list->KeepAssembledAirplane(jet);
    EXPECT_EQ(Object(jet)->GetVariable<WString>(OBJECTNAME), u"Falcon-custom");
    // Keeping an airplane destroys the one kept before, which must not happen when both are the
    // same.
    EXPECT_TRUE(Object(jet));

    // A second assembled airplane replaces the first.
    const uint32 glider = list->m_PresetAirplaneIds.back();
    list->KeepAssembledAirplane(glider);
    EXPECT_EQ(list->m_uCustomAirplaneId, glider);
    EXPECT_FALSE(Object(jet));
}

// The renewal after a purchase used to record the bought airplane as the kept one, and the next
// assembled airplane then destroyed the player's new airplane.
TEST_F(PresetsTest, ABoughtOfferSurvivesTheRenewalAndTheNextAssembledAirplane)
{
    list->CreatePresetAirplanes();
    // SetUp resets the list's ids but not its mode, so the test puts it back to 0 at its end.
    list->m_iMode = 1;
    const STDvector<uint32> before = list->m_PresetAirplaneIds;
    const uint32 bought = before.front();
    configurator->PlaceAirplane(bought, 1);
    configurator->BuyShownAirplane();

    const GameObjectPtr airplane = Object(bought);
    ASSERT_TRUE(airplane) << "the bought airplane keeps its id";
    EXPECT_FALSE(airplane->GetVariable<bool>(NEWPLANE));
    EXPECT_TRUE(Owns(airplane));
    EXPECT_EQ(list->m_uCustomAirplaneId, 0u);
    ASSERT_EQ(list->m_PresetAirplaneIds.size(), 2u);
    for (const uint32 id : list->m_PresetAirplaneIds)
        EXPECT_TRUE(std::find(before.begin(), before.end(), id) == before.end()) << "every offer is new";
    // One offer was bought but both ids changed, while the entry names on offer stay the same.
    EXPECT_EQ(Offered(), (std::multiset<std::string>{"airplane\\jet", "airplane\\sub\\glider"}));

    // Each keep destroys the airplane recorded before it, so a bought airplane recorded by the
    // renewal would be lost at the first of these calls.
    list->KeepAssembledAirplane(list->m_PresetAirplaneIds.back());
    list->KeepAssembledAirplane(list->m_PresetAirplaneIds.front());
    list->DestroyPresetAirplanes();
    EXPECT_TRUE(Object(bought)) << "no offer, so never destroyed";
    EXPECT_TRUE(list->m_PresetAirplaneIds.empty());
    list->m_iMode = 0;
}

TEST_F(PresetsTest, ACopyBecomesANewOfferUnderItsName)
{
    list->CreatePresetAirplanes();
    const GameObjectPtr airplane = Object(list->m_PresetAirplaneIds.front());
    // Cleared first, so the true value below can only come from CopyAirplaneAsNew, which works on
    // the airplane passed in.
    airplane->GetVariable<bool>(NEWPLANE) = false;
    list->CopyAirplaneAsNew(airplane->GetId(), u"Comet");
    EXPECT_TRUE(airplane->GetVariable<bool>(NEWPLANE));
    EXPECT_EQ(airplane->GetVariable<WString>(OBJECTNAME), u"Comet-copy");
    EXPECT_EQ(airplane->GetVariable<String>(APPSTATE), "worldmap");
    EXPECT_EQ(USERMANAGER()->GetNewAirplanes().count(airplane->GetId()), 1u);
    // An id that names nothing changes nothing.
    list->CopyAirplaneAsNew(0xFFFFu, u"Nothing");
    list->ReplacePresetAirplane(0xFFFFu);
    list->KeepAssembledAirplane(0xFFFFu);
    EXPECT_EQ(list->m_PresetAirplaneIds.size(), 2u);
}
} // namespace
