// Text and tip entries: values from an object's variable (the last object visited), the
// pending value, inserted values and their limit; an empty text restarting or closing the
// dialog; the rows waiting for the text's continue on the first run only; the buy button in
// place of continue; the tip's numbered labels; and the meeting's tick going on as a click.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DialogEntryFixture.h"
#include "game/dialogs/DialogEntryDialog.h"
#include "game/dialogs/DialogEntryRandomTip.h"
#include "game/dialogs/DialogEntryText.h"

namespace
{
using entrytest::DialogEntryFixture;

// Runs text and tip entries in an opened dialog and reads back what the player would see. A table
// is built with the entry under test as entry 0, and opening it runs that entry once; later steps
// go through the continue button, a row or another Execute. Reset before Execute stands for a
// restart, Execute alone for reaching the entry again, and several tests turn on that difference.
class DialogEntryTextTest : public DialogEntryFixture
{
protected:
    void SetUp() override
    {
        DialogEntryFixture::SetUp();
        // The bars in "valued" keep its three places apart, so a filled and an empty one can be
        // told from each other: "Fee||" is one value and two blanks. Of the tips just tip01 has a
        // text, which is why the tip test compares labels.
        Texts("dialog\tsay\tSay.\t\t\n"
              "dialog\tfee\tFee\t\t\n"
              "dialog\tvalued\t<value>|<value>|<value>\t\t\n"
              "dialog\tone\tOne\t\t\n"
              "dialog\ttwo\tTwo\t\t\n"
              "dialog\ttip01\tTip one.\t\t\n");
    }
    // Entry 0 of that text with the rows "one" and "two".
    std::shared_ptr<DialogEntryText> Say(const char16_t* label = u"valued")
    {
        auto say = std::make_shared<DialogEntryText>();
        say->SetId(0);
        say->SetText(label);
        say->SetChildren({1, 2});
        return say;
    }
    DialogEntryList WithRows(std::shared_ptr<DialogEntry> first)
    {
        auto one = std::make_shared<DialogEntryText>();
        one->SetId(1);
        one->SetButtonText(u"one");
        one->SetText(u"say");
        auto two = std::make_shared<DialogEntryDialog>();
        two->SetId(2);
        two->SetButtonText(u"two");
        return {first, one, two};
    }
    GameObjectPtr Shop(int32 fee)
    {
        GameObjectPtr shop(GameObject::New(u"kiosk", u"building", false));
        shop->AddVariable<int32>("fee", fee);
        shop->AddVariable<WString>("objectname", u"Kiosk " + ToWString(fee));
        // Fees 10, 30 and 50 are odd, 20 and 40 even. The shops share name and folder, so kind and
        // number are what tell them apart in the search.
        shop->AddVariable<String>("kind", fee % 20 ? "odd" : "even");
        return Register(shop);
    }
};

TEST_F(DialogEntryTextTest, AVariablesValueComesFromTheLastObjectVisited)
{
    for (int32 fee = 1; fee <= 5; ++fee)
        Shop(fee * 10);
    struct Case
    {
        // Counts the matching objects from 1 and stops the search there: 2 gives the shop with fee
        // 20. 0 sets no stop and 9 is beyond the five shops, so both end at the last one, fee 50.
        // With the kind "even", 1 means the first even shop, again 20.
        uint32 number;
        const char* kind;
        // Must name the stored type: "long" fits the int32 that Shop adds, while "float" leaves
        // the value's place blank but keeps the text and the object's name.
        const char* type;
        const char* shown;
    } const cases[] = {
        {2, "", "long", "Fee|Kiosk 20|20"},
        {0, "", "long", "Fee|Kiosk 50|50"},
        {9, "", "long", "Fee|Kiosk 50|50"},
        {0, "odd", "long", "Fee|Kiosk 50|50"},
        {1, "even", "long", "Fee|Kiosk 20|20"},
        // Another type name than the variable's gives no value; an unknown one neither.
        {1, "", "float", "Fee|Kiosk 10|"},
        {1, "", "number", "Fee|Kiosk 10|"},
        // No object found: the text still shows, without name and value.
        {1, "none", "long", "Fee||"},
    };
    for (const Case& c : cases)
    {
        const auto say = Say();
        say->m_sParameterHashKeyString = "fee";
        say->m_sParameterDatatype = c.type;
        say->m_Object.m_sFolder = u"building";
        say->m_Object.m_sName = u"kiosk";
        say->m_Object.m_sKind = c.kind;
        say->m_Object.m_uNumber = c.number;
        Open(WithRows(say));
        EXPECT_EQ(Shown(), c.shown) << c.number << " " << c.kind << " " << c.type;
        dialog->Hide();
    }
}

TEST_F(DialogEntryTextTest, ThePendingValueGoesFirstAndInsertedValuesAreLimitedToThree)
{
    auto say = Say();
    say->m_Values = {u"a", u"b", u"c"};
    dialog->m_sPendingValue = u"p";
    Open(WithRows(say));
    // The pending value has the text to itself: a, b and c are not moved up behind it. Using it
    // empties it, so the next run falls back to m_Values.
    EXPECT_EQ(Shown(), "p||");
    EXPECT_TRUE(dialog->m_sPendingValue.empty());
    say->Execute();
    EXPECT_EQ(Shown(), "a|b|c");
    say->m_Values = {u"a"};
    say->Execute();
    EXPECT_EQ(Shown(), "a||");

    say->m_Values = {u"a", u"b", u"c", u"d"};
    // Closed first, so that an empty label proves the run opened nothing, instead of the earlier
    // text still standing.
    text->Close();
    ForgetQuests();
    say->Execute();
    EXPECT_EQ(Label(), "") << "four values show nothing";
    EXPECT_TRUE(apptest::RecordCapture::Has("Text entry has invalid number of values!"));
}

TEST_F(DialogEntryTextTest, AnEmptyTextRestartsWithRestartAndClosesWithout)
{
    auto empty = std::make_shared<DialogEntryText>();
    empty->SetId(3);
    empty->SetButtonText(u"two");
    auto entries = WithRows(Say(u"say"));
    // The second row now leads to the empty entry 3; entry 2 stays in the table but has no row.
    entries[0]->SetChildren({1, 3});
    entries.push_back(empty);
    Open(entries);
    empty->SetRestart(true);
    text->OnContinuePressed();
    Row(1)->OnRowConfirmed();
    EXPECT_EQ(dialog->m_uCurrentEntry, 0u) << "restarted";
    EXPECT_EQ(Label(), "say");
    EXPECT_TRUE(Rows().empty()) << "entry 0 runs anew: its rows wait for its text";

    empty->SetRestart(false);
    // The restart made the rows wait again, so without this press there would be no second row to
    // confirm.
    text->OnContinuePressed();
    ASSERT_EQ(Row(1)->GetEntryId(), 3u);
    Row(1)->OnRowConfirmed();
    EXPECT_EQ(dialog->GetEntryCount(), 0u) << "closed: the table is dropped";
}

TEST_F(DialogEntryTextTest, RowsWaitForTheTextOnlyOnTheFirstRunSinceARestart)
{
    const auto say = Say(u"say");
    Open(WithRows(say));
    EXPECT_TRUE(Rows().empty());
    text->OnContinuePressed();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"One", "Two"}));

    // Reached again without a restart: the rows no longer wait.
    say->Execute();
    EXPECT_FALSE(dialog->m_bRowsWaitForText);
    EXPECT_EQ(Label(), "say");
    // Reset clears the mark of having been shown, so the next run counts as a first one.
    say->Reset();
    say->Execute();
    EXPECT_TRUE(dialog->m_bRowsWaitForText);
}

TEST_F(DialogEntryTextTest, ABuyingTextShowsBuyInPlaceOfContinueUntilItIsPressed)
{
    const auto say = Say(u"say");
    // Set before Open, because the opening already runs entry 0 and picks the button.
    say->m_bBuyButton = true;
    Open(WithRows(say));
    EXPECT_TRUE(text->GetButton(u"buy")->IsVisible());
    EXPECT_FALSE(text->GetButton(u"continue")->IsVisible());
    text->OnContinuePressed();
    EXPECT_FALSE(text->GetButton(u"buy")->IsVisible());
    EXPECT_TRUE(text->GetButton(u"continue")->IsVisible());
    EXPECT_EQ(Rows(), (std::vector<std::string>{"One", "Two"}));
}

TEST_F(DialogEntryTextTest, TheMeetingsTickContinuesTheTextThenPressesTheFirstRow)
{
    Open(WithRows(Say(u"say")));
    dialog->ContinueCurrentEntry();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"One", "Two"}));
    // With the text already continued, the same call now turns to the rows: it selects and
    // highlights the first one and shows that row's own continue button.
    dialog->ContinueCurrentEntry();
    EXPECT_EQ(dialog->GetSelectedRow(), Row(0));
    EXPECT_TRUE(Row(0)->IsHighlighted());
    EXPECT_TRUE(Row(0)->GetContinueButton()->IsVisible());
}

TEST_F(DialogEntryTextTest, TipsAreNumberedInTwoDigitsAndAnAmountOfNoneSaysTheFirst)
{
    EXPECT_EQ(guitest::Narrow(DialogEntryRandomTip::TipLabel(u"tip", 1)), "tip01");
    EXPECT_EQ(guitest::Narrow(DialogEntryRandomTip::TipLabel(u"tip", 9)), "tip09");
    EXPECT_EQ(guitest::Narrow(DialogEntryRandomTip::TipLabel(u"tip", 12)), "tip12");
    auto tip = std::make_shared<DialogEntryRandomTip>();
    tip->SetId(0);
    tip->SetText(u"tip");
    tip->SetChildren({1});
    struct Case
    {
        uint16 amount;
        std::set<std::string> labels;
    } const cases[] = {{0, {"tip01"}}, {1, {"tip01"}}, {12, {"tip01", "tip02", "tip03", "tip04", "tip05", "tip06",
                                                              "tip07", "tip08", "tip09", "tip10", "tip11", "tip12"}}};
    for (const Case& c : cases)
    {
        tip->m_uAmount = c.amount;
        Open(WithRows(tip));
        std::set<std::string> labels;
        // Enough draws to meet all twelve tips: if the draw is even, the chance of missing a given
        // one is (11/12)^400, below one in a million million.
        for (int i = 0; i < 400; ++i)
        {
            // Makes each run a first run; without it the second would go straight to the rows, as
            // the test below shows.
            tip->Reset();
            tip->Execute();
            labels.insert(guitest::Narrow(text->GetLabel()));
        }
        EXPECT_EQ(labels, c.labels) << c.amount;
        dialog->Hide();
    }
}

TEST_F(DialogEntryTextTest, ATipReachedAgainOffersItsRowsAtOnce)
{
    // Mended: reached twice without a restart, the tip closed its text and left the rows
    // hidden, with nothing left to bring them back.
    auto tip = std::make_shared<DialogEntryRandomTip>();
    tip->SetId(0);
    tip->m_uAmount = 1;
    tip->SetText(u"tip");
    tip->SetChildren({1, 2});
    Open(WithRows(tip));
    EXPECT_TRUE(Rows().empty());
    // No Reset comes before this run. A plain text would show itself again here; the tip brings up
    // its rows instead.
    tip->Execute();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"One", "Two"}));
}
} // namespace
