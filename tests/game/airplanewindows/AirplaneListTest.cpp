// The airplane list on the sample layouts: which airplanes each mode lists, the mode switch
// and what it shows, the sort toggles, the portrait of the shown airline, what a selection does
// in each room and what a double click answers or buys.
#include <gtest/gtest.h>

#include "AirplaneListFixture.h"
#include "base/gui/Picture.h"
#include "base/gui/Radiobutton.h"
#include "base/gui/Text.h"
#include "game/airplanewindows/GuiAirplaneConfigurator.h"
#include "game/airplanewindows/GuiCabinPartList.h"
#include "game/airplanewindows/GuiTextureList.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "game/economy/MarketplaceController.h"

namespace
{
using namespace airplanewindowstest;

// Adds two shortcuts to the fixture: one into the list's filter and one that reads the portrait
// pictures. A test can then check a single decision without going through rows or texts.
class AirplaneListTest : public AirplaneListFixture
{
protected:
    // Asks the filter directly, so no row has to be built. The default empty selection stands for
    // "no selected row", which leaves the same-kind comparison nothing to compare with.
    bool Accepts(const GameObjectPtr& object, const GameObjectPtr& selected = GameObjectPtr())
    {
        return list->AcceptObject(object, selected);
    }
    // Reads the portrait back from the pictures' visibility instead of from any stored index. The
    // lowest visible index wins, and -1 means that no portrait shows.
    int32 ShownPortrait() const
    {
        for (int i = 0; i < GuiAirplaneList::kPortraits; ++i)
            if (list->m_apPortraits[i]->IsVisible())
                return i;
        return -1;
    }
};

TEST_F(AirplaneListTest, EachModeAcceptsItsAirplanes)
{
    // The window is never opened in this test, so the list is asked to load itself before its
    // filter is used.
    ASSERT_TRUE(list->EnsureLoaded());
    GameObjectPtr own = Airplane(1, u"Own", 1);
    GameObjectPtr rival = Airplane(2, u"Rival", 2);
    // Carries the player's user id and the new flag together, to show that the flag outweighs
    // ownership: mode 0 refuses it and mode 1 takes it.
    GameObjectPtr preset = Airplane(3, u"Preset", 1, [](GameObject& o) { o.AddVariable<bool>("newplane", true); });
    GameObjectPtr bought = Airplane(4, u"Bought", 1, [](GameObject& o) { o.AddVariable<bool>("newplane", false); });
    // The two level airplanes sit on either side of the avatar's quest level 2: a minimum of 3 is
    // refused and a minimum of 2 passes, so the bound is inclusive.
    GameObjectPtr senior = Airplane(5, u"Senior", 0, [](GameObject& o) {
        o.AddVariable<bool>("newplane", true);
        o.AddVariable<uint32>("minlevel", 3);
    });
    GameObjectPtr level = Airplane(6, u"Level", 0, [](GameObject& o) { o.AddVariable<uint32>("minlevel", 2); });
    // Built with AddObject because Airplane would give it a user id, and this one must have none.
    GameObjectPtr nouser = AddObject(7, u"glider", u"airplane", [](GameObject& o) { o.AddVariable<bool>("airplane", true); });
    GameObjectPtr offered = Airplane(8, u"Offered", 0);
    GameObjectPtr notplane = AddObject(9, u"desk", u"props", [](GameObject& o) { o.AddVariable<uint32>("userid", 1); });
    // The market's airplanes are the user's objects too, but nobody's airline's.
    GameObjectPtr used = Airplane(10, u"Used", 1);
    MarketplaceController market;
    // The inventory holds ids 8, 9 and 10. Airplane 10 therefore leaves mode 0 although user 1 has
    // it, and turns up in mode 2, while the desk, id 9, is in stock but still refused for not
    // being an airplane.
    AddObject(900, u"market", u"special",
              [](GameObject& o) { o.AddVariable<STDvector<uint32>>("inventorylist", STDvector<uint32>{8, 9, 10}); });

    struct Case
    {
        int32 mode;
        // Points at the locals above, which outlive the table.
        const GameObjectPtr* object;
        bool accepted;
    };
    const Case cases[] = {
        {0, &own, true},       {0, &rival, false},  {0, &preset, false}, // an offer is never owned
        {0, &bought, true},    {0, &nouser, false}, {0, &notplane, false}, {0, &used, false},
        {1, &preset, true},    {1, &own, true},     // no NEWPLANE counts as new, any user id
        {1, &bought, false},   {1, &senior, false}, // above the avatar's quest level 2
        {1, &level, true},     {1, &nouser, false},
        {2, &offered, true},   {2, &own, false},    {2, &notplane, false}, // in the market, not an airplane
        {2, &used, true},
    };
    for (const Case& c : cases)
    {
        // The mode is written straight into the member, so only the filter is exercised and none
        // of the other changes SetState makes.
        list->m_iMode = c.mode;
        EXPECT_EQ(Accepts(*c.object), c.accepted)
            << "mode " << c.mode << " " << guitest::Narrow((*c.object)->GetVariable<WString>(OBJECTNAME));
    }
    list->m_iMode = 0;
    EXPECT_FALSE(Accepts(GameObjectPtr()));

    // The same-kind filter compares KIND only where both have one.
    own->AddVariable<String>("kind", "narrowbody");
    bought->AddVariable<String>("kind", "widebody");
    // Filter value 1 turns the comparison on: with the narrowbody selected, another narrowbody
    // passes and the widebody does not.
    list->m_iSameKindFilter = 1;
    EXPECT_TRUE(Accepts(own, own));
    EXPECT_FALSE(Accepts(bought, own));
    EXPECT_TRUE(Accepts(bought)) << "no selected row: every airplane";
    EXPECT_TRUE(Accepts(bought, rival)) << "a selected airplane without a kind";
    // Value 2 lets the same widebody and narrowbody pair through, and it is also the value
    // SetState leaves behind.
    list->m_iSameKindFilter = 2;
    EXPECT_TRUE(Accepts(bought, own));
}

TEST_F(AirplaneListTest, ModeZeroShowsTheOverriddenAirlineAndItsBoss)
{
    Airplane(1, u"Own", 1);
    Airplane(2, u"Rival", 2);
    OpenList();
    EXPECT_EQ(Rows(), "Own*");
    EXPECT_EQ(ShownPortrait(), -1) << "the human player's avatar has no portrait";
    // The override is a player number, not a user id: player 1's avatar has user id 2, so the rows
    // change to user 2's airplanes. Setting mode 0 again is what refreshes the window here, and it
    // leaves no row selected, hence no star.
    list->SetPlayerOverride(1);
    list->SetState(0);
    EXPECT_EQ(Rows(), "Rival");
    EXPECT_EQ(ShownPortrait(), 1) << "valdane, found in lower case";
    EXPECT_EQ(guitest::Narrow(list->m_pCaptionName->GetText()), "Your airplanes");
}

TEST_F(AirplaneListTest, SetStateSwitchesModesAndClosesOnAnyOther)
{
    Airplane(1, u"Own", 1);
    Airplane(2, u"Offer", 0, [](GameObject& o) { o.AddVariable<bool>("newplane", true); });
    OpenList();
    struct Case
    {
        uint32 mode;
        const char* caption;
        bool loadFactor;
        bool decay;
        const char* rows;
    };
    // The list opens in mode 0, so the order 1, 2, 0 makes each case a real change of mode.
    const Case cases[] = {
        {1, "New airplanes", false, false, "Offer"},
        {2, "Used airplanes", false, true, ""},
        {0, "Your airplanes", true, true, "Own"},
    };
    for (const Case& c : cases)
    {
        // Toggles and comparator are put out of place before each switch, so the checks below can
        // pass only if SetState itself resets them.
        list->m_pDecayButton->SetChecked(true);
        list->m_pSelectedButton->SetChecked(true);
        list->m_pComparator = nullptr;
        list->SetState(c.mode);
        EXPECT_EQ(list->m_iMode, static_cast<int32>(c.mode));
        EXPECT_EQ(guitest::Narrow(list->m_pCaptionName->GetText()), c.caption);
        EXPECT_EQ(list->m_pLoadFactorButton->IsVisible(), c.loadFactor) << c.mode;
        EXPECT_EQ(list->m_pDecayButton->IsVisible(), c.decay) << c.mode;
        EXPECT_EQ(list->m_pDecayButton->IsDisabledState(), !c.decay) << c.mode;
        EXPECT_FALSE(list->m_pDecayButton->IsChecked());
        EXPECT_FALSE(list->m_pSelectedButton->IsChecked());
        EXPECT_EQ(list->m_pComparator, &GuiObjectList::CompareByName);
        EXPECT_EQ(list->m_iSameKindFilter, 2);
        // Compares just the beginning of the rows, so a selection star does not matter: "Own"
        // matches the first three characters of "Own*".
        EXPECT_EQ(Rows().substr(0, std::string(c.rows).size()), c.rows);
    }
    // The current mode again re-applies it; 3 and -1 close the window and keep the mode.
    list->m_pComparator = nullptr;
    // With the comparator emptied first, this fails if SetState returns early because the mode is
    // unchanged.
    list->SetState(0);
    EXPECT_EQ(list->m_pComparator, &GuiObjectList::CompareByName);
    for (uint32 other : {3u, static_cast<uint32>(-1)})
    {
        // The previous round closed the window, so each round has to open it again before it can
        // show a close.
        OpenList();
        list->SetState(other);
        Tick(30);
        EXPECT_FALSE(list->IsOpen() || list->IsOpening()) << other;
        EXPECT_EQ(list->m_iMode, 0);
    }
    // Clear frees the toggle groups; the modes still switch.
    list->Clear();
    list->SetState(1);
    EXPECT_EQ(guitest::Narrow(list->m_pCaptionName->GetText()), "New airplanes");
}

// The values give each sort its own order: by name Alpha, Bravo, Charlie; by condition 0.3, 0.6,
// 0.9 Bravo, Charlie, Alpha; by seat load 0.7, 0.2, 0.1 Charlie, Alpha, Bravo. No order can pass
// for another, and the star stays with Alpha throughout.
TEST_F(AirplaneListTest, TheSortTogglesShareAGroupAndTheComparatorFollowsTheLastSender)
{
    Airplane(1, u"Alpha", 1, [](GameObject& o) {
        o.GetVariable<float>(MAINTENANCECONDITION) = 0.9f;
        o.AddVariable<float>("overallseatload", 0.2f);
    });
    Airplane(2, u"Bravo", 1, [](GameObject& o) {
        o.GetVariable<float>(MAINTENANCECONDITION) = 0.3f;
        o.AddVariable<float>("overallseatload", 0.1f);
    });
    Airplane(3, u"Charlie", 1, [](GameObject& o) {
        o.GetVariable<float>(MAINTENANCECONDITION) = 0.6f;
        o.AddVariable<float>("overallseatload", 0.7f);
    });
    OpenList();
    EXPECT_EQ(Rows(), "Alpha* Bravo Charlie");
    list->m_pDecayButton->SetChecked(true);
    // The handler goes by the sender's checked state, so the button is set first. A checked sender
    // brings its own order, an unchecked one brings back the order by name.
    list->OnSortToggle(list->m_pDecayButton);
    EXPECT_EQ(Rows(), "Bravo Charlie Alpha*") << "lowest condition first";
    list->m_pLoadFactorButton->SetChecked(true);
    EXPECT_FALSE(list->m_pDecayButton->IsChecked());
    list->OnSortToggle(list->m_pLoadFactorButton);
    EXPECT_EQ(Rows(), "Charlie Alpha* Bravo") << "highest seat load first";
    list->m_pLoadFactorButton->SetChecked(false);
    list->OnSortToggle(list->m_pLoadFactorButton);
    EXPECT_EQ(Rows(), "Alpha* Bravo Charlie");
    list->OnSortToggle(nullptr);
    EXPECT_EQ(list->m_pComparator, nullptr);
}

TEST_F(AirplaneListTest, ASelectionShowsTheAirplaneInTheRoomOfTheState)
{
    GameObjectPtr first = Airplane(1, u"Alpha", 1);
    GameObjectPtr second = Airplane(2, u"Bravo", 1);
    GUIAIRPLANECONFIGURATOR()->m_uLastSelectedId = 0;
    CallRecord::Enable(true);
    CallRecord::Take();
    struct Case
    {
        const char* state;
        // The id the configurator should have noted, or 0 where the room does not place the
        // airplane.
        uint32 placed;
        std::vector<std::string> calls;
        // Whether the list should still hold the selected airplane afterwards.
        bool current;
    };
    const Case cases[] = {
        {"airplaneeditor", 2, {}, true},
        {"graveyard", 2, {}, true},
        {"designeragency", 0, {"AirplaneWindows::ShowAgencyAirplane 2"}, true},
        {"cabineditor", 0, {"AirplaneWindows::SetCabinObject 2"}, true},
        {"airport", 0, {}, false},
    };
    OpenList();
    // Opening selects the first row, so anything recorded on the way is dropped before the cases
    // start.
    CallRecord::Take();
    for (const Case& c : cases)
    {
        rooms.state = c.state;
        rooms.cabinId = 0;
        // Without this reset the graveyard case would pass on the 2 left over from the airplane
        // editor.
        GUIAIRPLANECONFIGURATOR()->m_uLastSelectedId = 0;
        // Starts the round with no selection: the airport case expects no held airplane right
        // after the cabin editor case has held one.
        list->OnEntryDeselected(nullptr);
        // Passing true makes the selection act on the room. The second airplane is used because
        // the first is already selected when the list opens.
        list->SelectEntryByObject(second->GetId(), true);
        EXPECT_EQ(GUIAIRPLANECONFIGURATOR()->m_uLastSelectedId, c.placed) << c.state;
        // Take also empties the record, so the check after the next selection sees only that
        // selection's calls.
        EXPECT_EQ(CallRecord::Take(), c.calls) << c.state;
        EXPECT_EQ(static_cast<bool>(list->m_pCurrentAirplane), c.current) << c.state;
        // A selection that follows the world's only marks the row.
        list->SelectEntryByObject(first->GetId(), false);
        EXPECT_TRUE(CallRecord::Take().empty()) << c.state;
        EXPECT_EQ(Rows(), "Alpha* Bravo");
    }
    // Hiding clears the selection and lets the airplane go.
    list->SelectEntryByObject(second->GetId(), true);
    list->Close();
    EXPECT_FALSE(list->m_pCurrentAirplane);
    CallRecord::Enable(false);
}

TEST_F(AirplaneListTest, TheCabinEditorShowsTheFirstRowsCabinAndAWorldSelectionMovesIt)
{
    GameObjectPtr first = Airplane(1, u"Alpha", 1);
    GameObjectPtr second = Airplane(2, u"Bravo", 1);
    // The parent id makes the seat a part of airplane 2, Bravo.
    GameObjectPtr seat = AddObject(20, u"seat", u"cabin", [](GameObject& o) { o.AddVariable<uint32>("parentid", 2); });
    rooms.state = "cabineditor";
    OpenList();
    EXPECT_EQ(rooms.cabinId, 1u) << "the first row's airplane stands for its cabin";
    // The first id is the airplane and the second the object chosen. Equal ids mean the airplane
    // itself, while 2 with 20 means a part of it.
    list->OnAirplaneObjectSelected(2, 2, false);
    EXPECT_EQ(rooms.cabinId, 2u);
    EXPECT_EQ(Rows(), "Alpha Bravo*");
    // A part of an airplane in the cabin editor leaves the list up while no part list is.
    list->OnAirplaneObjectSelected(2, seat->GetId(), false);
    EXPECT_TRUE(list->IsOpen());
    // The qualified call runs the base container's Open and bypasses any override in the part
    // list, since only its open state matters here.
    GUICABINPARTLIST()->gui::Container::Open();
    list->OnAirplaneObjectSelected(2, seat->GetId(), false);
    Tick(30);
    EXPECT_FALSE(list->IsOpen());
    GUICABINPARTLIST()->gui::Container::Close();
}
TEST_F(AirplaneListTest, APartChosenInTheDesignAgencyGoesToTheTextureListAndHidingDropsIt)
{
    Airplane(1, u"Alpha", 1);
    GameObjectPtr wing = AddObject(30, u"wing", u"airplane", [](GameObject& o) { o.AddVariable<uint32>("parentid", 1); });
    rooms.state = "designeragency";
    // The fixture writes only the list, row and message box layouts, so this one must be written
    // and indexed before the texture list loads.
    WriteRaw("init/menu/texturelist.txt",
             testsupport::ReadFile(std::string(SKYROUTE_SOURCE_DIR) + "/data/init/menu/texturelist.txt"));
    IndexMenus();
    GUITEXTURELIST()->LoadGuiLayer(true);
    OpenList();
    // The airplane itself only marks its row; a part of it closes the list for the textures.
    list->OnAirplaneObjectSelected(1, 1, false);
    EXPECT_EQ(Rows(), "Alpha*");
    list->OnAirplaneObjectSelected(1, wing->GetId(), false);
    Tick(30);
    EXPECT_FALSE(list->IsOpen());
    EXPECT_TRUE(GUITEXTURELIST()->IsOpenOrOpening());
    // Hiding in the agency drops a selected airplane part unless the texture list is up.
    GUITEXTURELIST()->gui::Container::Close();
    Tick(30);
    OpenList();
    FOCUSSYSTEM()->m_uiFocusId = wing->GetId();
    list->Close();
    // Checked without a tick in between: the focus is dropped within Close itself, not once the
    // window has finished moving out.
    EXPECT_EQ(FOCUSSYSTEM()->m_uiFocusId, 0u);
    OpenList();
    FOCUSSYSTEM()->m_uiFocusId = wing->GetId();
    GUITEXTURELIST()->gui::Container::Open();
    list->Close();
    EXPECT_EQ(FOCUSSYSTEM()->m_uiFocusId, wing->GetId());
    GUITEXTURELIST()->gui::Container::Close();
}

TEST_F(AirplaneListTest, ASwitchOfThePlayerReachesTheCaptionInDeveloperModeOnly)
{
    OpenList();
    // The override is set once and stays the same for both halves, so the developer flag alone
    // decides whether the portrait goes from -1 to 1.
    list->SetPlayerOverride(1);
    list->OnActivePlayerChanged();
    EXPECT_EQ(ShownPortrait(), -1) << "not in developer mode";
    rooms.developer = true;
    list->OnActivePlayerChanged();
    EXPECT_EQ(ShownPortrait(), 1);
}
} // namespace
