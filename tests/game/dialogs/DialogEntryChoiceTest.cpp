// Choice and player-choice entries: what each data type and value keeps in the dialog's
// values; the airplane and route choices with and without what their list offers (a box that
// does not wait, the choice staying current until the meeting's tick finds a pick); the
// children offered at once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DialogEntryFixture.h"
#include "base/gui/Manager.h"
#include "base/gui/MessageBoxW.h"
#include "game/dialogs/DialogEntryChoice.h"
#include "game/dialogs/DialogEntryDialog.h"
#include "game/dialogs/DialogEntryPlayerChoice.h"
#include "game/dialogs/DialogEntryQuest.h"

namespace
{
using entrytest::DialogEntryFixture;

// Runs choice entries inside a small real dialog and checks what each leaves in the dialog's
// chosen values, which rows follow and which list calls are made. Choice builds the dialog and
// confirms the row, so the entry has already run once when a test gets it. The recording host in
// dialogs stands in for the airplane and route lists: tests set its rows and picks, then let the
// dialog go on.
class DialogEntryChoiceTest : public DialogEntryFixture
{
protected:
    void SetUp() override
    {
        DialogEntryFixture::SetUp();
        // The message box texts come in two pairs, one for the user's own airplanes and one for
        // another airline's routes. A test can thus tell from the box which side the choice took.
        Texts("dialog\tone\tOne\t\t\n"
              "dialog\ttwo\tTwo\t\t\n"
              "dialog\tpick\tPick\t\t\n"
              "messagebox\tcaptionnoownplanes\tNo airplanes\t\t\n"
              "messagebox\ttextnoownplanes\tYou have no airplane.\t\t\n"
              "messagebox\tcaptionnoenemyroutes\tNo routes\t\t\n"
              "messagebox\ttextnoenemyroutes\tThey rent no route.\t\t\n");
        Airline(u"morostin", 0);
    }
    // The choice behind the row "pick" of entry 0, chosen, with the rows "one" and "two" as
    // its children.
    std::shared_ptr<DialogEntryChoice> Choice(const char* type, const char* value, const char* choiceType = "",
                                              int32 player = 0)
    {
        // Entry 0 only exists to offer the choice as its single row, so the choice is reached by a
        // confirmed row as in play.
        auto start = std::make_shared<DialogEntryQuest>();
        start->SetId(0);
        start->SetChildren({3});
        auto choice = std::make_shared<DialogEntryChoice>();
        choice->SetId(3);
        choice->SetButtonText(u"pick");
        choice->m_sParameterDatatype = type;
        choice->m_sParameterValue = value;
        choice->m_sChoiceType = choiceType;
        choice->SetChildren({1, 2});
        auto one = std::make_shared<DialogEntryDialog>();
        one->SetId(1);
        one->SetButtonText(u"one");
        auto two = std::make_shared<DialogEntryDialog>();
        two->SetId(2);
        two->SetButtonText(u"two");
        // The entries are found by id, not by place: the choice has id 3 but stands second in the
        // list.
        Open({start, choice, one, two});
        // Set after opening and before the row is confirmed, because the choice reads the chosen
        // player when it runs.
        dialog->m_iPlayerNumber = player;
        Row(0)->OnRowConfirmed();
        return choice;
    }
};

TEST_F(DialogEntryChoiceTest, EachTypeAndValueKeepsItsChoice)
{
    struct Case
    {
        const char* type;
        const char* value;
        // Decides where a plain string goes: with true "cheap" is kept as the offer, with false as
        // the value. It makes no difference to "no", which is an answer.
        bool save;
        const char* expected; // player|factor|answer|value|offer|scope
    } const cases[] = {
        {"long", "3", false, "3|0|2|||"},
        {"float", "0.25", false, "0|0.25|2|||"},
        {"string", "yes", false, "0|0|0|||"},
        {"string", "no", true, "0|0|1|||"},
        {"string", "avatar_all", true, "0|0|2|||avatar_all"},
        {"string", "avatar_thisone", false, "0|0|2|||avatar_thisone"},
        {"string", "cheap", true, "0|0|2||cheap|"},
        {"string", "cheap", false, "0|0|2|cheap||"},
        {"ulong", "7", false, "0|0|2|||"},
    };
    for (const Case& c : cases)
    {
        // Confirming the row already ran the choice with its default save flag. The values are
        // therefore reset below and the entry is run a second time.
        const auto choice = Choice(c.type, c.value);
        choice->m_bSave = c.save;
        dialog->m_iPlayerNumber = 0;
        dialog->m_fChosenFactor = 0.0f;
        // 2 is neither answer, since "yes" sets 0 and "no" sets 1. A 2 in the expected text means
        // that the answer was left alone.
        dialog->m_iAnswer = 2;
        dialog->m_sChosenValue.clear();
        dialog->m_sChosenOffer.clear();
        dialog->m_sChosenScope.clear();
        choice->Execute();
        // The short form prints 0 and 0.25 without trailing zeros, which is how the table spells
        // them.
        char factor[16];
        std::snprintf(factor, sizeof factor, "%g", dialog->m_fChosenFactor);
        // All six values go into one text, so a type that also changes a value it should leave
        // alone fails as well. For "long" with "3" the result is 3|0|2||| and for "ulong" nothing
        // changes.
        const std::string kept = std::to_string(dialog->m_iPlayerNumber) + "|" + factor + "|" +
            std::to_string(dialog->m_iAnswer) + "|" + dialog->m_sChosenValue.c_str() + "|" +
            dialog->m_sChosenOffer.c_str() + "|" + dialog->m_sChosenScope.c_str();
        EXPECT_EQ(kept, c.expected) << c.type << " " << c.value << " " << c.save;
        EXPECT_EQ(Rows(), (std::vector<std::string>{"One", "Two"})) << "the children come at once";
        // The next case opens a new dialog, so this one is closed first.
        dialog->Hide();
    }
}

TEST_F(DialogEntryChoiceTest, APlaneChoiceWithoutAPickWaitsAndGoesOnOnceTheListHasOne)
{
    // Player 0 is the user's airline, and the host has no airplane rows yet.
    Choice("string", "avatar_thisone", "plane");
    EXPECT_EQ(Box(), "No airplanes: You have no airplane.") << "the chosen player is the user's";
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Pick"})) << "nothing more happens";
    EXPECT_EQ(dialog->m_uCurrentEntry, 3u) << "the choice stays current";

    // The pick has to be a registered object, because a picked id is looked up before it counts.
    GameObjectPtr airplane(GameObject::New(u"a486dx2", u"airplane", false));
    Register(airplane);
    dialogs.airplaneList = true;
    dialogs.airplaneRows = 1;
    dialogs.airplaneSelection = airplane->GetId();
    // Stands for the meeting's tick, which asks the waiting choice again. This time the list is up
    // and has a pick, so the choice finishes.
    dialog->ContinueCurrentEntry();
    EXPECT_EQ(dialog->m_uShownObjectId, airplane->GetId());
    EXPECT_FALSE(dialog->m_bChosenAll);
    // The order matters in the comparison: the list is released before it is closed.
    EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"release airplanes", "close airplanes"}));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"One", "Two"}));

    // A pick of an airplane that is gone does not count.
    dialogs.airplaneSelection = 99999;
    dialog->Hide();
    Choice("string", "avatar_thisone", "plane");
    // An id without an object is treated like no pick at all, and the choice goes on waiting.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Pick"}));
}

TEST_F(DialogEntryChoiceTest, AllAirplanesOrRoutesAreChosenEvenFromAnEmptyList)
{
    Choice("string", "avatar_all", "plane");
    EXPECT_EQ(Box(), "No airplanes: You have no airplane.");
    // The largest 32-bit id stands for all airplanes, so no single object is needed and the empty
    // list does not hold the dialog up.
    EXPECT_EQ(dialog->m_uShownObjectId, static_cast<uint32>(-1));
    EXPECT_TRUE(dialog->m_bChosenAll);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"One", "Two"}));
    EXPECT_TRUE(dialogs.calls.empty()) << "an airplane list that is not built is left alone";
    dialog->Hide();

    Choice("string", "avatar_all", "route", 1);
    EXPECT_EQ(Box(), "No routes: They rent no route.") << "another airline's";
    EXPECT_TRUE(dialog->m_bChosenAll);
    // The route list gets both calls although this test never marks it as up, unlike the airplane
    // list above.
    EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"release routes", "close routes"}));
}

TEST_F(DialogEntryChoiceTest, ARouteChoiceTakesBothPortsOfThePick)
{
    dialogs.routeList = true;
    dialogs.routeRows = 2;
    Choice("string", "avatar_thisone", "route");
    // Two rows are on offer, so there is no box. The choice waits only because neither port has
    // been picked.
    EXPECT_EQ(Box(), "");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Pick"})) << "nothing picked yet";
    // A route pick is a pair of ports, start and target, and has no object id as an airplane has.
    dialogs.routeStart = "bkk";
    dialogs.routeTarget = "fra";
    dialog->ContinueCurrentEntry();
    EXPECT_EQ(dialog->m_sChosenRouteStart, "bkk");
    EXPECT_EQ(dialog->m_sChosenRouteTarget, "fra");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"One", "Two"}));
}

TEST_F(DialogEntryChoiceTest, APlayerChoiceChoosesTheAirlineAndOffersItsChildren)
{
    // Used only to get an open dialog with entries 0 to 3; the type and value play no part here.
    Choice("string", "x");
    auto pick = std::make_shared<DialogEntryPlayerChoice>();
    pick->SetId(5);
    pick->m_iPlayerNumber = 2;
    pick->SetChildren({1});
    // Opens the dialog again with the same entries and the new one. The argument list is complete
    // before the call starts, so the old entries are fetched while the dialog still has them.
    Open({dialog->GetEntry(0), dialog->GetEntry(1), dialog->GetEntry(2), dialog->GetEntry(3), pick});
    pick->Execute();
    EXPECT_EQ(dialog->m_iPlayerNumber, 2);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"One"}));
    // The same entry is run again with nothing to offer, and the closed dialog holds no entries
    // any more.
    pick->SetChildren({});
    pick->Execute();
    EXPECT_EQ(dialog->GetEntryCount(), 0u) << "without children the dialog closes";
}
} // namespace
