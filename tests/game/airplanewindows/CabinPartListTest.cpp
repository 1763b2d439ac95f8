// The cabin part list, its rows and info panel, and the cabin changes on the part fixture: what
// is listed in kind and slot mode, a part fitted by a press (or refused while in service), the
// price of the changes, buying, reverting (also on hiding), and the mends: a pointer to deleted
// rows, 64-bit sums and a part fitted into an empty slot taken out again.
#include <gtest/gtest.h>

#include "PartListFixture.h"
#include "base/gui/Button.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Picture.h"
#include "base/gui/Radiobutton.h"
#include "base/gui/ScrollableContainer.h"

namespace
{
using guitest::Narrow;

class CabinPartListTest : public partlisttest::PartListFixture
{
protected:
    GuiCabinPartListEntry* Row(const char* folderAndName) const
    {
        for (GuiCabinPartListEntry* entry : GUICABINPARTLIST()->m_Entries)
            if (Narrow(entry->m_kPart.folder + u"\\" + entry->m_kPart.name) == folderAndName)
                return entry;
        ADD_FAILURE() << "no row " << folderAndName;
        return nullptr;
    }
    static GameObjectPtr Bare(std::vector<String> slots, const char* kind)
    {
        GameObjectPtr part(new GameObject(u"probe", u"cabin", false));
        if (!slots.empty() || !kind)
            part->AddVariable<STDvector<String>>("parentslotlist", STDvector<String>(slots.begin(), slots.end()));
        if (kind)
            part->AddVariable<String>("kind", String(kind));
        return part;
    }
};

TEST_F(CabinPartListTest, RowsShowThePriceForTheWholeAirplaneAndTheirNames)
{
    GuiCabinPartList* list = GUICABINPARTLIST();
    list->m_iPriceMultiplier = 180;
    GuiCabinPartListEntry row(list);
    ASSERT_TRUE(row.LoadGuiLayer(false));
    row.m_kPart = {u"seat_comfort", u"cabin", "seatrow", "cabinpart", 120, 2.5f, {}};
    row.UpdateValues();
    EXPECT_EQ(Narrow(row.m_pDeposit->GetText()), "21,600");
    EXPECT_EQ(Narrow(row.m_pName->GetText()), "Comfort seats");
    EXPECT_EQ(Narrow(row.m_pAttractiveness->GetText()), "2.5");
    EXPECT_FALSE(row.m_pAttached->IsVisible());
    row.SetAttached(true);
    EXPECT_TRUE(row.m_pAttached->IsVisible());

    // An airplane row shows the price itself and looks its name up in its type's folder, then
    // among the special components for an entry of empty text.
    struct Case
    {
        const char16_t* name;
        const char* kind;
        const char* shown;
    };
    const Case cases[] = {{u"jet_engine_b", "jet", "Engine B"},
                          {u"jet_engine_c", "jet", "Special C"},
                          {u"jet_engine_a", "jet", "jet_engine_a"},
                          {u"glider_wing", "kind", "Glidewing"}};
    for (const Case& c : cases)
    {
        GuiAirplanePartListEntry part(GUIAIRPLANEPARTLIST());
        ASSERT_TRUE(part.LoadGuiLayer(false));
        part.m_kPart.name = c.name;
        part.m_kPart.folder = u"airplane\\jet";
        part.m_kPart.kind = c.kind;
        part.m_kPart.price = 120;
        part.UpdateValues();
        EXPECT_EQ(Narrow(part.m_pName->GetText()), c.shown);
        EXPECT_EQ(Narrow(part.m_pPriceValue->GetText()), "120");
        EXPECT_EQ(Narrow(part.m_pPrice->GetText()), "Price");
    }
}

TEST_F(CabinPartListTest, TheFocusedKindIsListedFromTheFurtherFolderThenTheCabinsOwn)
{
    GuiCabinPartList* list = OpenCabinList(SeatRow());
    ASSERT_TRUE(list->m_bInitialised);
    EXPECT_EQ(Narrow(list->m_pCaption->GetText()), "Fittings");
    // Not offered: "notcustomizeable" (even false), no slots, another kind. Two rows of one
    // name both light up; the second stays selected.
    EXPECT_EQ(CabinRows(), "cabinextra\\seat_economy cabin\\galley_comfort cabin\\galley_economy+ "
                           "cabin\\seat_comfort cabin\\seat_economy+*");
    EXPECT_TRUE(Row("cabinextra\\seat_economy")->m_pSelected->IsVisible());
    EXPECT_EQ(list->m_iPriceMultiplier, 150);
    EXPECT_EQ(Narrow(Row("cabin\\seat_comfort")->m_pDeposit->GetText()), "180,000");

    // The extra lists only extras, and its toggle is checked.
    const GameObjectPtr screen = Fit(u"screen_comfort");
    Focus(screen);
    list->SelectPartObject(screen->GetId(), false);
    EXPECT_EQ(CabinRows(), "cabin\\screen_comfort+*");
    EXPECT_EQ(list->m_iKindIndex, 1);
    EXPECT_TRUE(list->m_apKindToggles[1]->IsChecked());
    EXPECT_FALSE(list->m_apKindToggles[0]->IsChecked());

    // A part without KIND lists the cabin parts, but selects nothing.
    const GameObjectPtr window = Fit(u"window_plain");
    Focus(window);
    list->FillList();
    EXPECT_EQ(CabinRows(), "cabinextra\\seat_economy cabin\\galley_comfort cabin\\galley_economy+ "
                           "cabin\\seat_comfort cabin\\seat_economy+");
    list->SelectPartObject(window->GetId(), false);
    EXPECT_EQ(list->m_pSelectedEntry, nullptr);

    // A kind of the data's own, focused in the open list, lists that kind's parts.
    const GameObjectPtr tinted = Fit(u"window_tinted");
    Focus(tinted);
    list->SelectPartObject(tinted->GetId(), false);
    EXPECT_EQ(CabinRows(), "cabin\\window_tinted+*");
    EXPECT_FALSE(list->m_apKindToggles[1]->IsChecked());
}

TEST_F(CabinPartListTest, SlotModeListsThePartsForTheFirstSlotWhateverTheirKind)
{
    GuiCabinPartList* list = OpenCabinList(SeatRow());
    list->m_pSelectedToggle->SetChecked(true);
    list->OnSelectedToggle(list->m_pSelectedToggle);
    EXPECT_FALSE(list->m_bKindMode);
    EXPECT_FALSE(list->m_apKindToggles[0]->IsVisible());
    // The closing refresh rebuilt the rows after the selection: none is selected.
    EXPECT_EQ(CabinRows(), "cabinextra\\seat_economy cabin\\seat_comfort cabin\\seat_economy+");
    EXPECT_EQ(list->m_iSlotIndex, 2);
    list->m_pSelectedToggle->SetChecked(false);
    list->OnSelectedToggle(list->m_pSelectedToggle);
    EXPECT_TRUE(list->m_bKindMode);

    struct Case
    {
        std::vector<String> slots;
        const char* kind;
        int32 slot;
        int32 kindIndex;
    };
    const Case cases[] = {{{"seatrow"}, "cabinpart", 2, 0}, {{"firstaid", "seatrow"}, "extra", 9, 1},
                          {{"lavatory"}, "seat", 10, 2},     {{"galley"}, "", 11, 2},
                          {{}, nullptr, 11, 2},             {{""}, "cabinpart", 11, 0}};
    for (const Case& c : cases)
    {
        const GameObjectPtr part = Bare(c.slots, c.kind);
        EXPECT_EQ(GuiCabinPartList::GetSlotIndex(*part), c.slot) << c.slot;
        EXPECT_EQ(GuiCabinPartList::GetKindIndex(*part), c.kindIndex) << c.slot;
    }
}

TEST_F(CabinPartListTest, RebuildingTheRowsForgetsTheSelectedRow)
{
    GuiCabinPartList* list = OpenCabinList(SeatRow());
    ASSERT_NE(list->m_pSelectedEntry, nullptr);
    list->FillList();
    // The rows went: so did the pointer to one of them.
    EXPECT_EQ(list->m_pSelectedEntry, nullptr);
    list->SelectPartObject(SeatRow()->GetId(), false);
    EXPECT_EQ(Narrow(list->m_pSelectedEntry->m_kPart.folder), "cabin");
    // A scroll position outside [0, 1] comes back clamped after a refill.
    list->FillList();
    EXPECT_GE(list->m_pList->GetScrollPosition(), 0.0f);
}

TEST_F(CabinPartListTest, APressFitsThePartUnlessTheAirplaneIsInService)
{
    struct Case
    {
        int32 state;
        bool fitted;
    };
    for (const Case& c : {Case{0, true}, Case{8, true}, Case{3, false}})
    {
        SCOPED_TRACE(c.state);
        airplane->GetVariable<int32>(SCHEDULESTATE) = c.state;
        GuiCabinPartList* list = OpenCabinList(SeatRow());
        m_boxes.clear();
        if (!c.fitted)
            script.push_back([&] { Answer(1); });
        list->OnEntryPressed(Row("cabin\\seat_comfort"));
        EXPECT_TRUE(script.empty());
        script.clear();
        EXPECT_EQ(m_boxes, c.fitted ? std::vector<std::string>{} : std::vector<std::string>{"In service"});
        EXPECT_EQ(Fitted(), c.fitted ? "galley_economy seat_comfort" : "galley_economy seat_economy");
        EXPECT_EQ(list->m_bPendingChanges, c.fitted);
        EXPECT_EQ(configurator->m_pBuyButton->IsVisible(), c.fitted);
        if (c.fitted)
        {
            EXPECT_EQ(Narrow(list->m_pSelectedEntry->m_kPart.name), "seat_comfort");
            EXPECT_TRUE(Row("cabin\\seat_comfort")->m_bAttached);
            EXPECT_FALSE(Row("cabin\\seat_economy")->m_bAttached);
        }
        list->Close();
        Tick(30);
    }
}

TEST_F(CabinPartListTest, TheChangesCostTheirPartsPerSeatAndAStoredPartNothing)
{
    GuiCabinPartList* list = OpenCabinList(SeatRow());
    list->OnEntryPressed(Row("cabin\\seat_comfort"));
    EXPECT_EQ(list->GetCabinChangeCost(cabin), 1200 * 150);
    struct Case
    {
        int32 seats;
        bool owner;
        int64 cost;
    };
    for (const Case& c : {Case{-5, true, 0}, Case{150, false, 1200}, Case{150, true, 180000}})
    {
        airplane->GetVariable<int32>(MAXNUMBOOKEDSEAT) = c.seats;
        cabin->GetVariable<uint32>(OWNERID) = c.owner ? airplane->GetId() : 0;
        EXPECT_EQ(list->GetCabinChangeCost(cabin), c.cost) << c.seats << c.owner;
    }
    // The stored part again: nothing to pay, although changes are pending.
    Fit(u"seat_economy");
    EXPECT_EQ(list->GetCabinChangeCost(cabin), 0);
    EXPECT_TRUE(list->m_bPendingChanges);
    // A part of another folder than exactly "cabin" is no cabin part: neither charged nor undone.
    Fit(u"seat_economy", u"cabinextra");
    EXPECT_EQ(list->GetCabinChangeCost(cabin), 0);
    list->RevertCabinChanges();
    EXPECT_EQ(Fitted(), "galley_economy seat_economy");
    EXPECT_EQ(Narrow(GameObjectManager::GetInstance()->PeekObject(
                         ObjectSubordinator::GetInstance()->GetChildInSlot(cabin->GetId(), "seatrow"))
                         ->GetFolder()),
              "cabinextra");
}

TEST_F(CabinPartListTest, BuyingBooksTheChangesAndStoresTheCabin)
{
    GuiCabinPartList* list = OpenCabinList(SeatRow());
    const int64 before = Upgrades();
    // Nothing pending: nothing booked.
    list->BuyCabinChanges();
    EXPECT_EQ(Upgrades(), before);
    list->OnEntryPressed(Row("cabin\\seat_comfort"));
    list->BuyCabinChanges();
    EXPECT_EQ(Upgrades() - before, -180000);
    EXPECT_FALSE(list->m_bPendingChanges);
    EXPECT_FALSE(configurator->m_pBuyButton->IsVisible());
    EXPECT_EQ(Narrow(list->m_StoredCabinState.at("seatrow").name), "seat_comfort");
    // Closing keeps what was bought.
    list->Close();
    Tick(30);
    EXPECT_EQ(Fitted(), "galley_economy seat_comfort");

    // A dear part on many seats passes 2^31: summed and booked in 64 bits, never as income.
    list = OpenCabinList(SeatRow());
    airplane->GetVariable<int32>(MAXNUMBOOKEDSEAT) = 1000;
    Fit(u"window_plain");
    list->m_bPendingChanges = true;
    EXPECT_EQ(list->GetCabinChangeCost(cabin), int64(3000000) * 1000);
    const int64 paid = Upgrades();
    list->BuyCabinChanges();
    EXPECT_EQ(Upgrades() - paid, -int64(3000000) * 1000);
}

TEST_F(CabinPartListTest, RevertingPutsTheStoredPartsBackAndTakesNewSlotsOut)
{
    GuiCabinPartList* list = OpenCabinList(SeatRow());
    list->OnEntryPressed(Row("cabin\\seat_comfort"));
    Fit(u"galley_comfort");
    // A part in a slot that was empty is charged; undone, it goes rather than staying unpaid.
    Fit(u"screen_comfort");
    EXPECT_EQ(list->GetCabinChangeCost(cabin), (1200 + 200 + 450) * 150);
    list->RevertCabinChanges();
    EXPECT_EQ(Fitted(), "galley_economy seat_economy");
    EXPECT_FALSE(list->m_bPendingChanges);

    // Hiding reverts too, unless the dialog's cost entry has cleared the flag since Show.
    list->OnEntryPressed(Row("cabin\\seat_comfort"));
    list->Close();
    Tick(30);
    EXPECT_EQ(Fitted(), "galley_economy seat_economy");
    list = OpenCabinList(SeatRow());
    list->OnEntryPressed(Row("cabin\\seat_comfort"));
    list->m_bRevertOnHide = false;
    list->Close();
    Tick(30);
    EXPECT_EQ(Fitted(), "galley_economy seat_comfort");

    // Without an edited cabin nothing is put back and the changes stay pending.
    list->m_bPendingChanges = true;
    list->m_uEditedCabinId = 0;
    list->RevertCabinChanges();
    EXPECT_TRUE(list->m_bPendingChanges);
}

// A press shows the configurator's "buy"; how the pass ends decides what the cabin keeps and
// what is paid: "buy" in the cabin editor books it, closing the list (or "buy" in another
// scene, which leaves the changes pending) undoes it.
TEST_F(CabinPartListTest, TheConfiguratorsBuyPaysForThePressedPartAndClosingUndoesIt)
{
    struct Case
    {
        const char* state;
        bool buy;
        const char* fitted;
        int64 paid;
    };
    const Case cases[] = {{"cabineditor", true, "galley_economy seat_comfort", -180000},
                          {"cabineditor", false, "galley_economy seat_economy", 0},
                          {"airplaneeditor", true, "galley_economy seat_economy", 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.state) + (c.buy ? " buy" : " close"));
        rooms.state = c.state;
        configurator->Open();
        Tick(30);
        EXPECT_FALSE(configurator->m_pBuyButton->IsVisible());
        EXPECT_EQ(configurator->m_pCabinEditorButton->IsVisible(), c.state == std::string("cabineditor"));
        GuiCabinPartList* list = OpenCabinList(SeatRow());
        list->OnEntryPressed(Row("cabin\\seat_comfort"));
        EXPECT_TRUE(configurator->m_pBuyButton->IsVisible());
        const int64 before = Upgrades();
        if (c.buy)
            configurator->m_pBuyButton->FireEvent(gui::evtClicked);
        EXPECT_EQ(configurator->m_pBuyButton->IsVisible(), c.paid == 0);
        list->Close();
        Tick(30);
        EXPECT_EQ(Fitted(), c.fitted);
        EXPECT_EQ(Upgrades() - before, c.paid);
        EXPECT_FALSE(configurator->m_pBuyButton->IsVisible());
        EXPECT_FALSE(list->m_bPendingChanges);
        // The next pass starts from what the cabin holds now.
        Fit(u"seat_economy");
        configurator->Close();
        Tick(30);
    }
}

TEST_F(CabinPartListTest, TheInfoPanelShowsTheSelectedPartsPriceAndRoundedAttractiveness)
{
    GuiCabinPartList* list = OpenCabinList(SeatRow());
    GuiCabinPartInfo* info = GUICABINPARTINFO();
    ASSERT_TRUE(info->m_bInitialised);
    ASSERT_EQ(info->m_Rows.size(), 2u);
    struct Case
    {
        const char* row;
        bool owner;
        const char* price;
        const char* attractiveness;
    };
    const Case cases[] = {{"cabin\\seat_comfort", true, "180,000", "3"},
                          {"cabin\\seat_comfort", false, "1,200", "3"},
                          {"cabin\\galley_economy", true, "15,000", "2"}};
    for (const Case& c : cases)
    {
        cabin->GetVariable<uint32>(OWNERID) = c.owner ? airplane->GetId() : 0;
        list->SelectEntryByName(Row(c.row));
        RunHandler("GuiCabinPartInfo::OnUpdateEvent");
        EXPECT_EQ(Narrow(info->m_Rows[0].label->GetText()), "Price");
        EXPECT_EQ(Narrow(info->m_Rows[0].value->GetText()), c.price) << c.row;
        EXPECT_EQ(Narrow(info->m_Rows[1].label->GetText()), "Appeal");
        EXPECT_EQ(Narrow(info->m_Rows[1].value->GetText()), c.attractiveness) << c.row;
    }
    EXPECT_EQ(Narrow(info->m_pCaption->GetText()), "galley_economy");
    // Shown again, the timed refresh is registered once.
    info->Open();
    size_t registered = 0;
    for (const auto& handler : host.handlers)
        registered += handler.name == "GuiCabinPartInfo::OnUpdateEvent";
    EXPECT_EQ(registered, 1u);
    info->Close();
    EXPECT_FALSE(info->m_bUpdateRegistered);
}

TEST_F(CabinPartListTest, AOneRowPanelShowsThePriceAlone)
{
    std::string layout = testsupport::ReadFile(SKYROUTE_SOURCE_DIR "/data/init/menu/cabinepartinfo.txt");
    std::string narrow;
    for (size_t i = 2; i + 1 < layout.size(); i += 2)
        narrow += layout[i];
    for (size_t at; (at = narrow.find("|1|2|")) != std::string::npos;)
        narrow.replace(at, 5, "|1|1|");
    Table("cabinepartinfo", narrow);
    GuiCabinPartList* list = OpenCabinList(SeatRow());
    GuiCabinPartInfo* info = GUICABINPARTINFO();
    ASSERT_EQ(info->m_Rows.size(), 1u);
    list->SelectEntryByName(Row("cabin\\seat_comfort"));
    RunHandler("GuiCabinPartInfo::OnUpdateEvent");
    EXPECT_EQ(Narrow(info->m_Rows[0].value->GetText()), "180,000");
}
} // namespace
