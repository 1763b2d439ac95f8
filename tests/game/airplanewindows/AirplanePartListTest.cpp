// The airplane part list on the part fixture: the parts for the focused part's slot cheapest
// first (equal prices in data order), the part values of the rows, the kind pictures and
// toggles, and an airplane without KIND.
#include <gtest/gtest.h>

#include "PartListFixture.h"
#include "base/gui/Picture.h"
#include "base/gui/Radiobutton.h"
#include "game/airplanewindows/GuiAirplaneInfo.h"
#include "game/airplanewindows/GuiAirplanePartInfo.h"

namespace
{
using guitest::Narrow;

// Checks the list against real part objects on an airplane. Hang fits a part, OpenPartList focuses
// it and selects it in the open list, and Rows and ShownPictures turn the state of the list into
// short strings. The helpers read the one shared list, so a test has to open it before comparing.
class AirplanePartListTest : public partlisttest::PartListFixture
{
protected:
    // The part is looked for in the folder of the object it is hung on. A failure is reported with
    // the part's name, but the test goes on with a null pointer.
    GameObjectPtr Hang(const GameObjectPtr& on, const WString& name)
    {
        GameObjectPtr part;
        Customization::AttachItem(&part, on->GetId(), name, on->GetFolder(), Customization::kReplace);
        EXPECT_TRUE(part) << Narrow(name);
        return part;
    }
    GuiAirplanePartList* OpenPartList(const GameObjectPtr& focus)
    {
        // The focus is set before the list opens because the rows are filled from the focused
        // part; with no focus the list stays empty.
        Focus(focus);
        GuiAirplanePartList* list = GUIAIRPLANEPARTLIST();
        if (!list->m_bInitialised)
        {
            EXPECT_TRUE(list->LoadGuiLayer(false));
        }
        list->Open();
        Tick(30);
        list->SelectPartObject(focus->GetId(), false);
        return list;
    }
    // Gives the rows in list order, with "+" behind a fitted part and "*" behind the selected one,
    // so "jet_wing+*" is both.
    static std::string Rows()
    {
        std::string rows;
        for (const GuiAirplanePartListEntry* entry : GUIAIRPLANEPARTLIST()->m_Entries)
            rows += (rows.empty() ? "" : " ") + Narrow(entry->m_kPart.name) + (entry->m_bAttached ? "+" : "") +
                    (entry == GUIAIRPLANEPARTLIST()->m_pSelectedEntry ? "*" : "");
        return rows;
    }
    // One digit for each kind picture in array order: "100000" means that only the first is
    // visible.
    static std::string ShownPictures()
    {
        std::string shown;
        for (const gui::Picture* picture : GUIAIRPLANEPARTLIST()->m_apKindPictures)
            shown += picture->IsVisible() ? "1" : "0";
        return shown;
    }
};

TEST_F(AirplanePartListTest, TheSlotsPartsAreListedCheapestFirstWithTheirValues)
{
    const GameObjectPtr engine = Hang(airplane, u"jet_engine_a");
    // The wing sits in another slot and must not turn up among the engines.
    Hang(airplane, u"jet_wing");
    GuiAirplanePartList* list = OpenPartList(engine);
    ASSERT_TRUE(list->m_bInitialised);
    // The fitted engine costs 900 and so comes last, behind the one for 500; being fitted and
    // selected does not move it up.
    EXPECT_EQ(Rows(), "jet_engine_b jet_engine_c jet_engine_a+*");
    EXPECT_EQ(list->m_uAirplaneId, airplane->GetId());
    EXPECT_EQ(ShownPictures(), "100000");
    const AirplanePartData& a = list->m_Entries[2]->m_kPart;
    EXPECT_EQ(a.price, 900);
    EXPECT_EQ(a.thrust, 0) << "no defaultthrust in its data";
    EXPECT_EQ(a.kind, "jet");
    EXPECT_EQ(list->m_Entries[1]->m_kPart.thrust, 90);
    EXPECT_EQ(Narrow(list->m_Entries[0]->m_pPriceValue->GetText()), "500");
    EXPECT_TRUE(list->m_Entries[2]->m_pAttached->IsVisible());
}

TEST_F(AirplanePartListTest, TheAirplaneInfoOpensWithItsMarkerOnTheLists)
{
    WriteRaw("init/menu/airplaneinfo.txt",
             testsupport::ReadFile(std::string(SKYROUTE_SOURCE_DIR) + "/data/init/menu/airplaneinfo.txt"));
    IndexMenus();
    GuiAirplaneInfo* info = GUIAIRPLANEINFO();
    // The info window is loaded before the list opens, since opening the list is expected to open
    // it too.
    ASSERT_TRUE(info->LoadGuiLayer(false));
    GuiAirplanePartList* list = OpenPartList(Hang(airplane, u"jet_engine_a"));
    ASSERT_TRUE(info->IsOpen() || info->IsOpening());
    // A marker moved to the left places the info window there at the next showing.
    list->Close();
    Tick(30);
    // Moved while the list is closed, because the info window takes its place from the marker when
    // the list is shown.
    list->m_pInfoPosition->SetRelPos(0.3f, 0.25f, true);
    list->Open();
    Tick(30);
    // The window is placed so that its own anchor marker lands on the list's marker, hence the
    // subtraction.
    EXPECT_FLOAT_EQ(info->GetRelX(), 0.3f - info->m_pAnchorMarker->GetRelX());
    EXPECT_FLOAT_EQ(info->GetRelY(), 0.25f - info->m_pAnchorMarker->GetRelY());
    // A negative position shows that the window may start left of the edge and is not clamped to
    // zero.
    EXPECT_LT(info->GetRelX(), 0.0f);
    info->Destroy();
}

TEST_F(AirplanePartListTest, TheFocusedKindSwitchesPictureAndToggle)
{
    const GameObjectPtr engine = Hang(airplane, u"jet_engine_b");
    const GameObjectPtr wing = Hang(airplane, u"jet_wing");
    GuiAirplanePartList* list = OpenPartList(engine);
    // The focus moves to the wing while the list stays open, so the selection alone has to refill
    // the rows.
    Focus(wing);
    list->SelectPartObject(wing->GetId(), false);
    EXPECT_EQ(list->m_iKindIndex, GuiAirplanePartList::kWing);
    EXPECT_EQ(Rows(), "jet_wing+*");
    EXPECT_EQ(ShownPictures(), "000010");
    EXPECT_TRUE(list->m_apKindToggles[GuiAirplanePartList::kWing]->IsChecked());

    // A part of a slot of no kind hides every picture and leaves the toggles as they were.
    GameObjectPtr hold(new GameObject(u"cargo", u"airplane\\jet", false));
    // This part is added to the manager but hung on no airplane; its slot name alone decides the
    // kind.
    hold->SetId(GameObjectManager::GetInstance()->NextId());
    hold->AddVariable<STDvector<String>>("parentslotlist", STDvector<String>{"cargohold"});
    GameObjectManager::GetInstance()->AddObject(hold);
    list->SelectPartObject(hold->GetId(), false);
    EXPECT_EQ(list->m_iKindIndex, GuiAirplanePartList::kNoKind);
    EXPECT_EQ(ShownPictures(), "000000");
    EXPECT_TRUE(list->m_apKindToggles[GuiAirplanePartList::kWing]->IsChecked());

    // The current kind's toggle, or one whose slot the airplane leaves empty, does nothing.
    list->SelectPartObject(wing->GetId(), false);
    // Selecting the wing again has made it the current kind, so this toggle asks for what is
    // already shown. The nose slot has no part to go to.
    list->OnKindToggle(list->m_apKindToggles[GuiAirplanePartList::kWing]);
    list->OnKindToggle(list->m_apKindToggles[GuiAirplanePartList::kNose]);
    EXPECT_EQ(list->m_iKindIndex, GuiAirplanePartList::kWing);
    EXPECT_EQ(list->m_pSelectedPart, wing);
}

// A pressed row fits its part through the info panel and leaves the configurator's airplane
// refitted until the next placement.
TEST_F(AirplanePartListTest, APressedRowFitsItsPartAndMarksTheShownAirplaneRefitted)
{
    WriteRaw("init/menu/airplanepartinfo.txt",
             testsupport::ReadFile(std::string(SKYROUTE_SOURCE_DIR) + "/data/init/menu/airplanepartinfo.txt"));
    IndexMenus();
    // The row fits its part through this panel, so the panel is loaded before the press.
    ASSERT_TRUE(GUIAIRPLANEPARTINFO()->LoadGuiLayer(false));
    GuiAirplanePartList* list = OpenPartList(Hang(airplane, u"jet_engine_a"));
    ASSERT_EQ(list->m_Entries.size(), 3u);
    EXPECT_FALSE(configurator->m_bPending);
    // Row 0 is the cheapest engine, jet_engine_b, while jet_engine_a is the one fitted.
    list->m_Entries[0]->OnPressed();
    // The slot is asked again for its part, since the press replaces the engine that Hang put
    // there.
    const GameObject* engine = GameObjectManager::GetInstance()->PeekObject(
        ObjectSubordinator::GetInstance()->GetChildInSlot(airplane->GetId(), "engine"));
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(Narrow(engine->GetName()), "jet_engine_b");
    // The order by price stays the same; only the two marks move from the last row to the first.
    EXPECT_EQ(Rows(), "jet_engine_b+* jet_engine_c jet_engine_a");
    EXPECT_TRUE(configurator->m_bPending);
    configurator->PlaceAirplane(airplane->GetId(), 1);
    EXPECT_FALSE(configurator->m_bPending);
    GUIAIRPLANEPARTINFO()->Destroy();
}

TEST_F(AirplanePartListTest, AnAirplaneWithoutKindGivesItsRowsTheKindText)
{
    const GameObjectPtr glider = Make(u"glider", u"airplane\\glider");
    const GameObjectPtr wing = Hang(glider, u"glider_wing");
    GuiAirplanePartList* list = OpenPartList(wing);
    ASSERT_EQ(list->m_Entries.size(), 1u);
    // Without the variable the row's kind is the text "kind", and the name is still found with it.
    EXPECT_EQ(list->m_Entries[0]->m_kPart.kind, "kind");
    EXPECT_EQ(Narrow(list->m_Entries[0]->m_pName->GetText()), "Glidewing");
    // Nothing focused: an empty list.
    Focus(GameObjectPtr());
    // Refilling without a focus must drop the old rows and also the pointer to the selected one.
    list->FillList();
    EXPECT_TRUE(list->m_Entries.empty());
    EXPECT_EQ(list->m_pSelectedEntry, nullptr);
}
} // namespace
