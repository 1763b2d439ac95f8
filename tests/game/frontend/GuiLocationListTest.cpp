// The list of places on the GUI's fakes: its entries from the hot-key table, kept, appended
// and replaced by name across openings, the selection by name, the lock by the avatar's
// rules and quest level, and the jump through a recording host.
#include <gtest/gtest.h>

#include "../../support/TestSupport.h"
#include "FrontendFixture.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/gui/Picture.h"
#include "base/gui/Text.h"
#include "game/airline/AppAI.h"
#include "game/frontend/FrontendHost.h"
#include "game/frontend/GuiLocationList.h"
#include "game/frontend/GuiLocationListEntry.h"
#include "game/frontend/LocationHotkeys.h"

namespace
{
using namespace frontendtest;

// Stands in for the game behind the list. It notes each key it is asked for, even when it then
// refuses, so a test can tell a refused jump from one that was never asked for.
class RecordingJumps : public FrontendHost
{
public:
    bool JumpToLocation(const WString& key) override
    {
        keys.push_back(guitest::Narrow(key));
        return made;
    }
    std::vector<std::string> keys;
    // The answer for the next jumps. A test sets it to false to play a refusal.
    bool made = true;
};

// Fourteen columns; the last six describe a vector of pictures, and rows of other types leave them
// empty but keep their bars.
const char* const kPlacesHeader =
    "Type|Parent|Name|Texture|PixelPosX|PixelPosY|PixelSizeX|PixelSizeY|VecNumX|VecNumY|"
    "VecUVOffsetX|VecUVOffsetY|VecPixelOffsetX|VecPixelOffsetY\n";

class LocationListTest : public FrontendFixture
{
protected:
    // The host and the avatar have to be in place before the list opens, because the list asks the
    // avatar's variables for its locks and the host for its jumps.
    void SetUp() override
    {
        FrontendFixture::SetUp();
        FrontendHost::Install(&jumps);
        // The vector gives the places for the entries: one column of 19 rows, each 25 pixels below
        // the last. The first lies at y 110, the second at 135 and the last at 110 + 18 * 25 =
        // 560.
        Table("locationlist", std::string(kPlacesHeader) +
                                  "ScrollableContainer||list||100|100|300|600||||||\n"
                                  "Picture_Vector||listentry||110|110|200|20|1|19|||0|25\n"
                                  "Button||exit||100|50|20|20||||||\nButton||goto||130|50|20|20||||||\n");
        // The pictures for locked and unlocked share one rectangle, so the state is told by which
        // of the two is visible.
        Table("locationlistentry",
              std::string(kPlacesHeader) +
                  "Picture||infoback||0|0|200|20||||||\nPicture||selected||0|0|200|20||||||\n"
                  "Picture||unlocked||180|0|20|20||||||\nPicture||locked||180|0|20|20||||||\n"
                  "Text||locationname||20|0|150|20||||||\nText||hotkey||0|0|20|20||||||\n");
        // Every place gets a text that is known to the tests, "Place " and its label, before the
        // list reads its names.
        Language("");
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        avatar = GameObjectPtr(new GameObject(u"morostin", u"user", false));
        avatar->SetId(1);
        // The variable marks this object as the avatar; its rules and its quest level are set as
        // further variables by the tests that need them.
        avatar->AddVariable<bool>("avatar", true);
        GameObjectManager::GetInstance()->AddObject(avatar);
    }
    void TearDown() override
    {
        // The host is a member of the fixture and dies with it, so it is taken out first.
        FrontendHost::Remove(&jumps);
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        // The fixture's own pointer is let go as well, so that it doesn't hold the object beyond
        // the singletons torn down next.
        avatar = GameObjectPtr();
        testsupport::TearDownSingletons();
        FrontendFixture::TearDown();
    }
    // Writes a language file for the places and loads it. The extra rows come last, and a row
    // there that repeats a label replaces its text: "bar" is first "Place bar" and then "The bar".
    // Calling it again while the list is closed changes the names for the next opening.
    void Language(const std::string& extra)
    {
        std::string rows = "folder\tlabel\ttextual\n";
        for (const LocationHotkey& row : kLocationHotkeys)
            if (row.key)
                rows += "locationlist\t" + guitest::Narrow(row.label) + "\tPlace " +
                        guitest::Narrow(row.label) + "\n";
        rows += extra;
        // The file is UTF-16 with the low byte first, so it starts with the mark FF FE, and each
        // character is followed by a zero byte. That holds for plain ASCII text, which is all that
        // is written here.
        std::string bytes{'\xFF', '\xFE'};
        for (char c : rows)
            bytes += {c, '\0'};
        WriteRaw("text/en.txt", bytes);
        ASSERT_TRUE(LANGUAGE()->LoadLanguage(u"en", {Sys(m_folder + "/text")}, false));
    }
    GuiLocationList* OpenList()
    {
        GuiLocationList* list = GUILOCATIONLIST();
        EXPECT_TRUE(list->LoadGuiLayer(false));
        list->Open();
        return list;
    }
    // Cuts off the six characters of "Place ", so that the labels can be compared. It suits names
    // of that form only: "The bar" would come out as "r", which is why the test with the changed
    // name reads the names directly.
    static std::vector<std::string> Names(const GuiLocationList* list)
    {
        std::vector<std::string> names;
        for (const GuiLocationListEntry* entry : list->GetEntries())
            names.push_back(guitest::Narrow(entry->m_sName).substr(6));
        return names;
    }
    // Finds an entry by its label, so that a test doesn't depend on the order of the list. The
    // answer is null if no entry has that name.
    const GuiLocationListEntry* Entry(const GuiLocationList* list, const char* label) const
    {
        for (const GuiLocationListEntry* entry : list->GetEntries())
            if (guitest::Narrow(entry->m_sName) == std::string("Place ") + label)
                return entry;
        return nullptr;
    }

    RecordingJumps jumps;
    GameObjectPtr avatar;
};

// Opening the list once has to fill it in the order of the hot-key table. The 19 entries also
// match the 19 places that the layout's vector provides.
TEST_F(LocationListTest, TheFirstOpeningListsTheTablesNineteenPlacesInOrderWithTheirKeys)
{
    GuiLocationList* list = OpenList();
    ASSERT_TRUE(list->m_bInitialised);
    const std::vector<std::string> expected = {"bar",
                                               "sabotage",
                                               "graveyard",
                                               "airplane_configurator",
                                               "designeragency",
                                               "bank",
                                               "lounge",
                                               "worldmap",
                                               "personneloffice",
                                               "office",
                                               "airport_public",
                                               "shop",
                                               "travelagency",
                                               "meetingroom",
                                               "airport_private",
                                               "securitycenter",
                                               "adagency",
                                               "routeplanning",
                                               "home"};
    EXPECT_EQ(Names(list), expected);
    const GuiLocationListEntry* bar = list->GetEntries().front();
    EXPECT_EQ(guitest::Narrow(bar->m_pHotkey->GetText()), "c");
    // By default a place is open and not selected, so of the three marks just this one shows.
    EXPECT_TRUE(bar->m_pUnlocked->IsVisible());
    EXPECT_FALSE(bar->m_pLocked->IsVisible());
    EXPECT_FALSE(bar->m_pSelected->IsVisible());
    EXPECT_EQ(bar->GetPixelWidth(), 200);
    EXPECT_EQ(list->GetEntries()[1]->GetRelY() > bar->GetRelY(), true) << "one entry below the other";
}

// On reopening, entries are matched by name. A name that is still there keeps its entry object,
// one that is gone loses it, and a new one is added at the end, even if it stands for the same
// place.
TEST_F(LocationListTest, ReopeningKeepsTheEntriesAndTheSelectionAndAChangedNameComesLast)
{
    GuiLocationList* list = OpenList();
    // The pointers are copied, so the comparison after reopening asks for the same objects and not
    // merely for equal names.
    const std::vector<const GuiLocationListEntry*> first(list->GetEntries().begin(),
                                                         list->GetEntries().end());
    list->Select(u"Place bank", false);
    ASSERT_NE(list->GetSelected(), nullptr);
    EXPECT_TRUE(list->GetSelected()->m_pSelected->IsVisible());
    list->Close();
    list->Open();
    EXPECT_TRUE(std::equal(first.begin(), first.end(), list->GetEntries().begin()))
        << "the same entries in place";
    EXPECT_EQ(guitest::Narrow(list->GetSelected()->m_sName), "Place bank");

    list->Close();
    Language("locationlist\tbar\tThe bar\n");
    list->Open();
    // Still 19: the entry "Place bar" has gone and "The bar" has come. As the new one stands last,
    // "sabotage" moves up to the front.
    EXPECT_EQ(list->GetEntries().size(), 19u);
    EXPECT_EQ(guitest::Narrow(list->GetEntries().back()->m_sName), "The bar")
        << "a changed name is a new entry";
    EXPECT_EQ(guitest::Narrow(list->GetEntries().front()->m_sName), "Place sabotage");

    // A name that isn't in the list clears the selection instead of leaving the old one.
    list->Select(u"gone", true);
    EXPECT_EQ(list->GetSelected(), nullptr);
}

// Compares the button with the double click. Both ask the host with the key of the selected place,
// and the host's answer decides whether the list closes.
TEST_F(LocationListTest, GotoJumpsByTheSelectedKeyAndClosesOnlyWhenTheJumpIsMade)
{
    GuiLocationList* list = OpenList();
    list->OnGoto();
    EXPECT_TRUE(jumps.keys.empty()) << "nothing selected";
    // The eighth entry, counted from zero; its key in the table is "m".
    GuiLocationListEntry* worldmap = list->GetEntries()[7];
    worldmap->OnPressed();
    EXPECT_EQ(list->GetSelected(), worldmap);
    jumps.made = false;
    list->OnGoto();
    // Both states are accepted, since a window that was just opened may still be on its way to
    // being open.
    EXPECT_TRUE(list->IsOpening() || list->IsOpen()) << "a refused jump leaves the list open";
    jumps.made = true;
    worldmap->OnDoubleClick();
    // Two entries: the refused jump was noted as well, and the double click asked a second time.
    EXPECT_EQ(jumps.keys, (std::vector<std::string>{"m", "m"}));
    EXPECT_FALSE(list->IsOpening() || list->IsOpen());
}

// One variable on the avatar locks the whole list, whatever the places themselves ask for.
TEST_F(LocationListTest, AnAvatarThatMayNotJumpSeesEveryPlaceLockedAndJumpsNowhere)
{
    avatar->AddVariable<bool>("nolocationjump", true);
    GuiLocationList* list = OpenList();
    for (const GuiLocationListEntry* entry : list->GetEntries())
    {
        EXPECT_TRUE(entry->IsLocked());
        EXPECT_TRUE(entry->m_pLocked->IsVisible());
    }
    list->GetEntries().front()->OnPressed();
    // The host would agree to a jump here, so the empty record shows that the list stops by
    // itself, both at the button and at the double click.
    list->OnGoto();
    list->GetEntries().front()->OnDoubleClick();
    EXPECT_TRUE(jumps.keys.empty());
}

// The level is compared with the place's minimum: at level 3 a minimum of 3 is open and one of 4
// is locked. A place whose data names no minimum is open.
TEST_F(LocationListTest, APlaceAboveTheAvatarsQuestLevelIsLocked)
{
    UseData({{"location/worldmap.ini", "minlevel = 3\n"}, {"location/lounge.ini", "minlevel = 4\n"}});
    // The minimum levels come from the item data, so it is loaded after the files are written and
    // before the list opens.
    APPAI()->LoadItemData();
    avatar->AddVariable<uint32>("questlevel", 3u);
    GuiLocationList* list = OpenList();
    EXPECT_FALSE(Entry(list, "worldmap")->IsLocked()) << "the level itself is enough";
    EXPECT_TRUE(Entry(list, "lounge")->IsLocked());
    EXPECT_FALSE(Entry(list, "bar")->IsLocked()) << "a place without a minimum level";
    // The item data is shared beyond this test, so it is emptied again.
    APPAI()->ClearItemData();
}

TEST_F(LocationListTest, TheHotkeyTableFindsTheFirstRowOfAKeyWithAState)
{
    int32 index = -1;
    EXPECT_TRUE(FindLocationHotkey(u'm', &index));
    // The index counts the rows of the table from zero and agrees with the place of "worldmap" in
    // the list.
    EXPECT_EQ(index, 7);
    EXPECT_FALSE(FindLocationHotkey(u'z', &index));
    // The row that ends the table has the key zero. A search for zero must not take it for a
    // match.
    EXPECT_FALSE(FindLocationHotkey(0, &index)) << "the empty last row is no place";
}
} // namespace
