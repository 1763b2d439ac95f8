// The airline's working day on the path: the day at the harness's speed, the announcement
// an hour before closing, the closing-time box answered as a player would, the night in the
// office at two game minutes a timer event behind the day-change window, and the morning
// meeting at 09:00.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/gui/Manager.h"
#include "base/gui/MessageBoxW.h"
#include "base/utils/Callback.h"
#include "base/utils/StringConversion.h"
#include "game/airline/AppAI.h"
#include "game/events/MessageSystem.h"
#include "game/frontend/GuiDayChange.h"
#include "tests/e2e/airline_path/AirlinePath.h"

namespace airlinepath
{
namespace
{
// The harness's AI ticks per timer event outside the night: a game minute each.
constexpr int32 kDaySpeed = 100;
// AI ticks a timer event between the mornings when days run by: three game minutes.
constexpr int32 kWorkingSpeed = 300;

int32 CountMessages(const char* label)
{
    int32 count = 0;
    for (const MessageSystem::tMessage& message : MESSAGESYSTEM()->GetMessages())
        if (message.m_sLabel == ToWide(label))
            ++count;
    return count;
}

uint32 Hour()
{
    return CALENDARLOGIC()->m_Date.m_uHour;
}

std::string LocationOf(const Path& path)
{
    WString location;
    if (!path.game->GetLocationName(location))
        return std::string();
    std::string name(location.begin(), location.end());
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".loc") == 0)
        name.resize(name.size() - 4);
    return name;
}

// The game's own pump, except that an open modal box is answered with its middle button (the
// closing-time box's OK), as a player's click would.
struct AnsweringPump
{
    Game* game = nullptr;
    int32 answered = 0;
    bool Pump()
    {
        for (gui::MessageBoxW* box : GUIMANAGER()->GetMessageBoxes())
            if (GUIMANAGER()->IsModal(box))
            {
                ++answered;
                box->OnButton2();
                return true;
            }
        return game->PumpOneMessage();
    }
};
AnsweringPump g_pump;
} // namespace

void RunWorkingDay(Path& path)
{
    AITIME()->SetTimeSpeed(kDaySpeed);
    ASSERT_LT(Hour(), 17u) << "the working day starts in the morning";
    EXPECT_FALSE(AppAI::IsEndOfDayAnnounced());
    // A day's announcement comes beside those of the days before.
    const int32 announced = CountMessages("endofday");
    ASSERT_TRUE(path.RunUntil([announced] { return CountMessages("endofday") > announced; }, 1000));
    EXPECT_EQ(Hour(), 17u) << "announced in the hour before closing";
    EXPECT_TRUE(AppAI::IsEndOfDayAnnounced());
    EXPECT_FALSE(AppAI::IsNightRunning());
}

void AnswerClosingTime(Path& path)
{
    g_pump.game = path.game;
    g_pump.answered = 0;
    GUIMANAGER()->SetMessageCallback(NewCallback<MethodCallback<AnsweringPump, bool>>(&g_pump, &AnsweringPump::Pump));
    const bool inOffice =
        path.RunUntil([&path] { return path.game->GetCurrentState() == "room" && LocationOf(path) == "office"; }, 200);
    GUIMANAGER()->SetMessageCallback(
        NewCallback<MethodCallback<Application, bool>>(path.game, &Application::PumpOneMessage));
    ASSERT_TRUE(inOffice) << "state " << path.game->GetCurrentState() << " at " << LocationOf(path);
    // Headless the GUI's boxes are not built and the platform's box answers with its
    // default; with the GUI the pump clicks OK, once.
    EXPECT_LE(g_pump.answered, 1) << "one closing-time box";
    EXPECT_EQ(Hour(), 18u);
    EXPECT_TRUE(AppAI::IsNightRunning());
    EXPECT_TRUE(AppAI::IsEndOfDayBoxShown());
}

void RunNight(Path& path)
{
    const int64 minute = CALENDARLOGIC()->GetTicksPerMinute();
    path.RunFrames(5);
    EXPECT_EQ(AITIME()->GetTimeSpeed(), 2 * minute) << "two game minutes a timer event";
    const uint32 day = CALENDARLOGIC()->m_Date.m_uDay;
    // The day-change window through the night: shown, its bar never falling back, full before
    // it closes for the meeting.
    GuiDayChange* window = GUIDAYCHANGE();
    bool shown = false;
    bool fell = false;
    float highest = 0.0f;
    ASSERT_TRUE(path.RunUntil(
        [&] {
            if (window->IsShown())
            {
                shown = true;
                const float progress = window->GetProgress();
                fell = fell || progress + 1e-4f < highest;
                highest = std::max(highest, progress);
            }
            return path.game->GetCurrentState() == "meeting";
        },
        1000));
    EXPECT_TRUE(shown) << "the night shows the day-change window";
    EXPECT_FALSE(fell) << "the night's bar went back";
    // The window closes in the frame that reaches the night's end, which sets no progress: the
    // last one shown lies within a night step (two game minutes) of full.
    const float span = static_cast<float>(window->m_iEndTime - window->m_iStartTime);
    ASSERT_GT(span, 0.0f);
    EXPECT_GE(highest, 1.0f - 2.0f * static_cast<float>(minute) / span - 1e-4f) << "the night's bar by the morning";
    EXPECT_LE(highest, 1.0f);
    EXPECT_FALSE(window->IsShown()) << "closed for the meeting";
    EXPECT_EQ(LocationOf(path), "meetingroom");
    EXPECT_NE(CALENDARLOGIC()->m_Date.m_uDay, day) << "the next morning";
    EXPECT_EQ(Hour(), 9u);
    EXPECT_LE(CALENDARLOGIC()->m_Date.m_uMinute, 1u) << "close to 09:00";
    EXPECT_FALSE(AppAI::IsNightRunning());
    EXPECT_EQ(AITIME()->GetTimeSpeed(), 1) << "normal speed after the night";
}

// Out of the meeting and back to the airport, as the player walks.
void BackToTheAirport(Path& path)
{
    path.game->SetStateAndLocation("airport", u"airport_public");
    ASSERT_TRUE(path.RunUntilState("airport"));
}
bool RunDaysUntil(Path& path, const std::function<bool()>& done, uint32 days)
{
    AITIME()->SetTimeSpeed(kWorkingSpeed);
    for (int32 frame = 0; frame < 1200 * int32(days) && !done(); ++frame)
    {
        path.Frame();
        if (path.game->GetCurrentState() == "meeting" && !done())
        {
            BackToTheAirport(path);
            AITIME()->SetTimeSpeed(kWorkingSpeed);
        }
    }
    return done();
}
} // namespace airlinepath
