// Who hears what of an executed event: the user of what strikes or spares the user's airline
// and of the user's own sabotage; the spy of who sabotaged whom and of the countermeasure
// that spoiled the user's plan.
#include <gtest/gtest.h>

#include "tests/game/events/EventWorldFixture.h"

namespace
{
// Feeds outcomes of one loaded event to ReportEventOutcome and compares the whole message queue
// with the lines expected. SetUp writes the event and countermeasure files before LoadEvents reads
// them, then gives players 0, 1 and 2 an airline with one airplane each; the rows treat player 0
// as the user. The tests add bookings and a spy for player 0, and Messages() turns the queue into
// text, oldest first, so the order of the reports counts as well.
class EventReports : public eventworld::EventWorld
{
protected:
    void SetUp() override
    {
        EventWorld::SetUp();
        WriteEvent("blackout", "eventtype = flightevent\nplayertriggered = 1\ncountermeasurelist = alarm, guards\n");
        WriteCountermeasure("alarm", "kind = special\nbasechancemultiplier = 1\n");
        WriteCountermeasure("guards", "kind = special\nbasechancemultiplier = 1\n");
        LoadEvents();
        AddAirlineWithAirplane(0, "Skyline");
        AddAirlineWithAirplane(1, "Rival");
        AddAirlineWithAirplane(2, "Third");
        m_event = RandomEventController::FindPlayerEvent(u"blackout");
        ASSERT_TRUE(m_event);
    }
    GameObjectPtr m_event;
};

TEST_F(EventReports, EachBranchHasItsReporterLabelAndParameters)
{
    struct Case
    {
        const char* what;
        int32 victim;
        // -1 stands for no saboteur, which makes the row a random event.
        int32 saboteur;
        bool success;
        bool airplane; // about the victim's airplane, else with the texts
        const char16_t* text1;
        bool spy;
        // Written in the form of Messages(), but without the airplane's " @id", which is known
        // only at run time.
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"a random event strikes the user", 0, -1, true, true, u"", false, {"randomevent blackoutnegative Skyline One"}},
        {"a random event spares the user", 0, -1, false, false, u"", false, {"randomevent blackoutpositive"}},
        {"the user's account hacked", 0, -1, true, false, u"5,000", false, {"randomevent blackoutnegative 5,000|"}},
        {"a random event against a rival", 1, -1, true, true, u"", true, {}},
        {"the user's sabotage took effect", 1, 0, true, true, u"", false, {"sabotage blackoutsucceeded Rival One"}},
        {"the user's sabotage failed, the spy names the rival's guards",
         1, 0, false, false, u"", true,
         {"sabotage blackoutfailed", "advisor_spy advisor_spy_guards_active"}},
        {"a rival's sabotage struck the user, the spy names the rival",
         0, 1, true, false, u"", true,
         {"sabotage blackoutnegative", "advisor_spy advisor_spy_sabotagedbyavatar"}},
        {"a rival's sabotage spared the user, no spy", 0, 2, false, false, u"", false, {"sabotage blackoutpositive"}},
        {"two rivals, with a spy", 2, 1, true, true, u"", true,
         {"advisor_spy advisor_spy_sabotage_success_npc Rival|Third"}},
        {"two rivals, failed, with a spy", 2, 1, false, false, u"", true,
         {"advisor_spy advisor_spy_sabotage_failed_npc Rival|Third"}},
        {"two rivals, without a spy", 2, 1, true, false, u"", false, {}},
    };
    // Rival 1 books "guards" alone, the second entry of the event's list, so the failed sabotage
    // against it has a countermeasure to name; victim 2 has booked nothing.
    ASSERT_TRUE(RandomEventController::BookCountermeasure(1, "guards"));
    const GameObjectPtr spy = AddSpy(0);
    for (const Case& c : cases)
    {
        MESSAGESYSTEM()->ClearMessages();
        // One staff member serves all rows: changing its kind to "advisor_route" leaves the user
        // without a spy.
        spy->GetVariable<String>(KIND) = c.spy ? "advisor_spy" : "advisor_route";
        const GameObjectPtr airplane = c.airplane ? m_airplanes[c.victim] : GameObjectPtr();
        RandomEventController::ReportEventOutcome(m_event, airplane, c.success, c.victim, c.saboteur, c.text1,
                                                  WString());
        std::vector<std::string> expected = c.heard;
        // Lines that end in the airplane's name also carry its id, so "Skyline One" becomes
        // "Skyline One @" and the number. The spy's "Rival|Third" does not end that way and is
        // expected without an id, even where an airplane is passed.
        if (airplane && !expected.empty() && expected.front().ends_with(" One"))
            expected.front() += " @" + std::to_string(airplane->GetId());
        EXPECT_EQ(Messages(), expected) << c.what;
    }
}

// Only the first countermeasure of the event's list that the victim booked is named.
TEST_F(EventReports, TheSpyNamesOnlyTheFirstBookedCountermeasureOfTheList)
{
    // Booked in the reverse of the event's list "alarm, guards": the expected "alarm" shows that
    // the list decides, not the order of booking.
    ASSERT_TRUE(RandomEventController::BookCountermeasure(1, "guards"));
    ASSERT_TRUE(RandomEventController::BookCountermeasure(1, "alarm"));
    AddSpy(0);
    RandomEventController::ReportEventOutcome(m_event, nullptr, false, 1, 0, WString(), WString());
    EXPECT_EQ(Messages(), (std::vector<std::string>{"sabotage blackoutfailed", "advisor_spy advisor_spy_alarm_active"}));
}
} // namespace
