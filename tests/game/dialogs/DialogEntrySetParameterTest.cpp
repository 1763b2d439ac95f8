// Set-parameter and check entries: the objects written (how many, chosen by name, kind or
// marker), the name written as its text, the record when none is found, the row that names
// objects, variable and value, the dialog's end or restart; and the check of what the chosen
// airline owns, by its text or a box that does not wait.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DialogEntryFixture.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/airline/RouteManager.h"
#include "game/dialogs/DialogEntryCheckForEntities.h"
#include "game/dialogs/DialogEntryDialog.h"
#include "game/dialogs/DialogEntryQuest.h"
#include "game/dialogs/DialogEntrySetParameter.h"

namespace
{
using entrytest::DialogEntryFixture;

// Tests place kiosks in the folder "building", aim a setter at them by folder and name, and run it
// by confirming its row in a small dialog.
class DialogEntrySetParameterTest : public DialogEntryFixture
{
protected:
    void SetUp() override
    {
        DialogEntryFixture::SetUp();
        // The plural column is needed because rows name one object or several. The three <value>
        // marks of "set" are filled in order with variable, objects and value, as in "Set the fee
        // of Kiosk to 3."
        PluralTexts("dialog\tdone\tDone.\t\t\t\n"
                    "dialog\tnope\tYou have none.\t\t\t\n"
                    "dialog\tone\tOne\t\t\t\n"
                    "dialog\tfee\tthe fee\t\t\t\n"
                    "dialog\tset\tSet <value> of <value> to <value>.\t\t\t\n"
                    "building\tkiosk\tKiosk\tKiosks\t\t\n"
                    "kind\tcafe\tCafe\tCafes\t\t\n"
                    "objectname\tskyhigh\tSkyhigh Air\t\t\t\n");
    }
    GameObjectPtr Shop(const char* kind = "cafe", const char16_t* marker = u"")
    {
        // Folder and name are those Setter aims at. The fee starts at 1, so a written 7 or 2 can
        // be told from an untouched shop.
        GameObjectPtr shop(GameObject::New(u"kiosk", u"building", false));
        shop->AddVariable<int32>("fee", 1);
        shop->AddVariable<String>("kind", kind);
        shop->AddVariable<WString>("objectmarker", marker);
        shop->AddVariable<WString>("objectname", u"Corner kiosk");
        return Register(shop);
    }
    std::shared_ptr<DialogEntrySetParameter> Setter(const char* key, const char* type, const char* value)
    {
        auto set = std::make_shared<DialogEntrySetParameter>();
        // Id 3 stays clear of 0 and 1, which Choose gives to its own entries.
        set->SetId(3);
        set->SetText(u"done");
        set->SetButtonText(u"set");
        set->m_sParameterHashKeyString = key;
        set->m_sParameterDatatype = type;
        set->m_sParameterValue = value;
        set->m_Object.m_sFolder = u"building";
        set->m_Object.m_sName = u"kiosk";
        return set;
    }
    // Entry 0 offering the entry, then the entry chosen.
    void Choose(std::shared_ptr<DialogEntry> entry)
    {
        auto start = std::make_shared<DialogEntryQuest>();
        start->SetId(0);
        // The entry under test is the only child of entry 0, so it is sure to be row 0. Entry 1 is
        // not offered here; it is there for entries that name it as their child, and then shows as
        // "One".
        start->SetChildren({entry->GetId()});
        auto one = std::make_shared<DialogEntryDialog>();
        one->SetId(1);
        one->SetButtonText(u"one");
        Open({start, entry, one});
        Row(0)->OnRowConfirmed();
    }
    // Fees come back in the order of the list passed in, so a result can be compared shop by shop.
    static std::vector<int32> Fees(const std::vector<GameObjectPtr>& shops)
    {
        std::vector<int32> fees;
        for (const GameObjectPtr& shop : shops)
            fees.push_back(shop->GetVariable<int32>(FEE));
        return fees;
    }
};

TEST_F(DialogEntrySetParameterTest, AtMostTheNumberOfObjectsIsWrittenAndNoneFoundIsRecorded)
{
    std::vector<GameObjectPtr> shops;
    // Shops 0 and 1 are bars, 2 to 4 are cafes.
    for (int i = 0; i < 5; ++i)
        shops.push_back(Shop(i < 2 ? "bar" : "cafe"));
    // Number 0 means no limit, and a number above the count, such as 9, writes all five. The kind
    // is applied before the number: one cafe is shop 2, the first cafe, not the first shop.
    struct Case
    {
        uint32 number;
        const char* kind;
        std::vector<int32> fees;
    } const cases[] = {
        {2, "", {7, 7, 1, 1, 1}},
        {0, "", {7, 7, 7, 7, 7}},
        {9, "", {7, 7, 7, 7, 7}},
        {0, "cafe", {1, 1, 7, 7, 7}},
        {1, "cafe", {1, 1, 7, 1, 1}},
    };
    for (const Case& c : cases)
    {
        for (const GameObjectPtr& shop : shops)
            shop->GetVariable<int32>(FEE) = 1;
        const auto set = Setter("fee", "long", "7");
        set->m_Object.m_uNumber = c.number;
        set->m_Object.m_sKind = c.kind;
        Choose(set);
        EXPECT_EQ(Fees(shops), c.fees) << c.number << " " << c.kind;
        dialog->Hide();
    }
    // Has to stand before the search for "nothing" below, which does leave this record.
    EXPECT_FALSE(apptest::RecordCapture::Has("0 objects found"));

    // A type that is not the variable's, or no type at all, writes nothing.
    for (const char* type : {"float", "integer"})
    {
        // The fees still stand as the last case left them, so a 9 in any place would show a write.
        Choose(Setter("fee", type, "9"));
        EXPECT_EQ(Fees(shops), (std::vector<int32>{1, 1, 7, 1, 1})) << type;
        dialog->Hide();
    }
    const auto none = Setter("fee", "long", "7");
    none->m_Object.m_sName = u"nothing";
    Choose(none);
    EXPECT_TRUE(apptest::RecordCapture::Has("ObjectSetParameter::Execute - 0 objects found for command with settings "
                                            "folder='building', name='nothing' hashkey='fee' with no vector data"));
    EXPECT_EQ(Label(), "done") << "the text still shows";
}

TEST_F(DialogEntrySetParameterTest, ANewNameIsWrittenAsItsTextWhenItIsALabelAndCountsAsChosen)
{
    const GameObjectPtr shop = Shop();
    shop->AddVariable<bool>("objectnameuserdefined", false);
    // "skyhigh" is a label in the folder "objectname", so its text is written. "Harbour Air"
    // further down is no label and is written as it stands.
    const auto set = Setter("objectname", "wstring", "skyhigh");
    Choose(set);
    EXPECT_EQ(guitest::Narrow(shop->GetVariable<WString>(OBJECTNAME)), "Skyhigh Air");
    // Mended: the next location load gave the object its data name back.
    EXPECT_TRUE(shop->GetBoolVariable(OBJECTNAMEUSERDEFINED));
    dialog->Hide();
    Choose(Setter("objectname", "wstring", "Harbour Air"));
    EXPECT_EQ(guitest::Narrow(shop->GetVariable<WString>(OBJECTNAME)), "Harbour Air");
}

TEST_F(DialogEntrySetParameterTest, TheDialogEndsWhateverTheChildrenOrRestarts)
{
    Shop();
    const auto set = Setter("fee", "long", "2");
    // Entry 1 is in the table and could be offered; that the dialog is empty afterwards shows the
    // setter ends it in spite of its children.
    set->SetChildren({1});
    Choose(set);
    EXPECT_EQ(dialog->GetEntryCount(), 0u) << "closed, its children never offered";
    EXPECT_EQ(Label(), "done");

    set->SetRestart(true);
    Choose(set);
    EXPECT_TRUE(dialog->m_bRestartPending);
    // The restart waits until the player has read the text: only continue brings entry 0 and its
    // row back.
    text->OnContinuePressed();
    EXPECT_EQ(dialog->m_uCurrentEntry, 0u);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Set the fee of Kiosks to 2."}));
}

TEST_F(DialogEntrySetParameterTest, TheRowNamesTheObjectsTheVariableAndTheValue)
{
    Shop("cafe", u"corner");
    // Opened without entries, so that the folder "dialog" is set when the setters below look up
    // "set" without being in the table.
    Open({});
    // A kind goes before a marker, and a marker names the object only when the number is 1:
    // "corner" with 2 falls back to "Kiosks". Number 1 takes the singular, 0 and larger numbers
    // the plural. A marker that no object carries is shown as it is.
    struct Case
    {
        const char16_t* marker;
        const char* kind;
        uint32 number;
        const char* row;
    } const cases[] = {
        {u"", "", 1, "Set the fee of Kiosk to 3."},
        {u"", "", 0, "Set the fee of Kiosks to 3."},
        {u"corner", "", 1, "Set the fee of Corner kiosk to 3."},
        {u"corner", "", 2, "Set the fee of Kiosks to 3."},
        {u"nowhere", "", 1, "Set the fee of nowhere to 3."},
        {u"corner", "cafe", 1, "Set the fee of Cafe to 3."},
        {u"corner", "cafe", 3, "Set the fee of Cafes to 3."},
    };
    for (const Case& c : cases)
    {
        const auto set = Setter("fee", "long", "3");
        set->m_Object.m_sMarker = c.marker;
        set->m_Object.m_sKind = c.kind;
        set->m_Object.m_uNumber = c.number;
        EXPECT_EQ(guitest::Narrow(set->GetLocalizedButtonText()), c.row) << guitest::Narrow(c.marker) << c.number;
    }
}

// Derived to reuse the texts and Choose; the setter's tests are not run again for it, since each
// TEST_F belongs to the class it names.
class DialogEntryCheckTest : public DialogEntrySetParameterTest
{
protected:
    std::shared_ptr<DialogEntryCheckForEntities> Check(const char* key, bool box)
    {
        auto check = std::make_shared<DialogEntryCheckForEntities>();
        check->SetId(3);
        check->SetText(u"nope");
        check->m_sHashKey = key;
        check->m_bMessageBox = box;
        // "nope" is also a label with the text "You have none.", so a caption still reading "nope"
        // proves that it is not looked up.
        check->m_sBoxCaption = "nope";
        check->m_sBoxText = "Buy one first";
        // A check that holds offers entry 1, so the row "One" is the sign of success in these
        // tests.
        check->SetChildren({1});
        return check;
    }
    void Owned(int32 player)
    {
        GameObjectPtr airplane(GameObject::New(u"a486dx2", u"airplane", false));
        // The variable carries the same name as the key passed to Check, and playernumber says
        // whose airplane it is.
        airplane->AddVariable<bool>("airplane", true);
        airplane->AddVariable<int32>("playernumber", player);
        Register(airplane);
    }
};

TEST_F(DialogEntryCheckTest, AnOwnedObjectOffersTheChildrenAtOnce)
{
    Airline(u"morostin", 0);
    // The only airplane belongs to player 1, so the check has to compare owners and not just find
    // an airplane.
    Owned(1);
    const auto check = Check("airplane", true);
    Choose(check);
    EXPECT_EQ(Box(), "nope: Buy one first") << "player 0 owns none; caption and text as they are";
    EXPECT_EQ(dialog->GetEntryCount(), 0u);

    Owned(0);
    Choose(check);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"One"}));
    EXPECT_EQ(Label(), "") << "no text when it holds";
    // The chosen airline, and no choice at all (-1) as player 0.
    dialog->m_iPlayerNumber = 1;
    // Run directly, without going through a row, so that only the chosen player differs: player 1
    // holds because of the first airplane, player 2 below fails and the dialog closes.
    check->Execute();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"One"}));
    dialog->m_iPlayerNumber = -1;
    check->Execute();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"One"}));
    dialog->m_iPlayerNumber = 2;
    check->Execute();
    EXPECT_EQ(dialog->GetEntryCount(), 0u);
}

TEST_F(DialogEntryCheckTest, OnlyARentedRouteCountsAndAFailureSaysTheTextOrRestarts)
{
    const GameObjectPtr avatar = Airline(u"morostin", 0);
    RouteManager::Route_t route;
    route.startport = "bkk";
    route.targetport = "fra";
    // The list is kept by player number; 0 is the airline the check asks about when none has been
    // chosen.
    ROUTEMANAGER()->m_PlayerRoutes[0] = {route};
    const auto check = Check("route", false);
    check->SetRestart(true);
    Choose(check);
    EXPECT_EQ(dialog->m_uCurrentEntry, 0u) << "restarted";
    EXPECT_EQ(Label(), "nope") << "the text of the check stays said";

    // The same route, now rented, makes the check hold. Its children are then offered although
    // restart is still set, so restart matters only on failure.
    ROUTEMANAGER()->m_PlayerRoutes[0].front().isrented = true;
    Choose(check);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"One"}));
    // The route manager is shared, so the routes are removed before another test can count them.
    ROUTEMANAGER()->m_PlayerRoutes.clear();
}
} // namespace
