// The notice window on the GUI's fakes: notices in arrival order, styled and timed by their
// settings, spoken unless a speech still plays, closed by a click or their fade-out.
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "base/gui/Picture.h"
#include "base/gui/Text.h"
#include "game/hud/GuiNotice.h"

namespace
{
using namespace hudtest;

// The notice strip at (200, 40), its text inside, "exit" at its right end.
const char* const kNoticeRows = "Picture|noticeback||200|40|400|40\n"
                                "Text|notice||210|45|300|30\n"
                                "Button|exit||570|45|20|20\n";

// Works on one window taken from its global accessor. Keys() gives the current notice and the
// queue as one list, so most checks read as the order in which notices will appear.
class GuiNoticeTest : public HudFixture
{
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        Layout("notice", kNoticeRows);
        // "same" repeats the text of "storm" under another key, "blocked" has two placeholders,
        // and "spoken" and "second" name a speech in the last column.
        Language("message\tstorm\tA storm comes.\t\t\n"
                 "message\tfog\tFog over the field.\t\t\n"
                 "message\tsame\tA storm comes.\t\t\n"
                 "message\tblocked\tBelow # until #.\t\t\n"
                 "message\tspoken\tListen.\t\tspeech\\hello\n"
                 "message\tsecond\tListen again.\t\tspeech\\again\n");
        // A fade-out of 0 keeps a notice until it is closed, so ticks cannot end it in tests that
        // are not about timing.
        for (const char* key : {"storm", "fog", "same", "blocked", "spoken", "second"})
            Settings(key, 0.0f);
        window = GUINOTICE();
        window->LoadGuiLayer(true);
    }
    // The shown key, then the waiting ones.
    std::vector<std::string> Keys() const
    {
        // The current key comes first even when nothing is shown, so an idle window gives one
        // empty string and not an empty list.
        std::vector<std::string> keys{window->GetCurrentKey().c_str()};
        for (const NoticeData& notice : window->GetQueue())
            keys.push_back(notice.m_sKey.c_str());
        return keys;
    }

    GuiNotice* window = nullptr;
};

TEST_F(GuiNoticeTest, NoticesShowOneAtATimeAndAClickShowsTheNext)
{
    window->AddNotice(NoticeData("storm"));
    window->AddNotice(NoticeData("fog"));
    EXPECT_EQ(Keys(), (std::vector<std::string>{"storm", "fog"}));
    // An empty key asks whether any notice is showing. A real key must be the current one; a
    // notice still waiting does not count.
    EXPECT_TRUE(window->IsShowing(""));
    EXPECT_TRUE(window->IsShowing("storm"));
    EXPECT_FALSE(window->IsShowing("fog"));
    EXPECT_EQ(window->GetTextControl()->GetText(), u"A storm comes.");
    // The text, the strip and "exit" each close the shown notice.
    Click(300, 60);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"fog"}));
    EXPECT_EQ(window->GetTextControl()->GetText(), u"Fog over the field.");
    EXPECT_TRUE(window->IsOpening() || window->IsOpen()) << "the window stays for the next notice";
    // The "exit" button covers x 570 to 590 and y 45 to 65, so this click lands on it, while the
    // earlier one at (300, 60) hit the text.
    Click(580, 55);
    EXPECT_EQ(Keys(), (std::vector<std::string>{""}));
    EXPECT_FALSE(window->IsShowing("")) << "closing after the last";
    EXPECT_FALSE(window->IsShowing("fog"));
}

TEST_F(GuiNoticeTest, TheShownKeyRestartsItsFadeAndAWaitingTextIsNotQueuedTwice)
{
    Settings("timed", 1.0f);
    // Gives "same" the text of "fog", so that the two keys meet in the queue with equal texts.
    Language("message\ttimed\tA storm comes.\t\t\nmessage\tstorm\tA storm comes.\t\t\n"
             "message\tfog\tFog over the field.\t\t\nmessage\tsame\tFog over the field.\t\t\n");
    window->AddNotice(NoticeData("timed"));
    Tick(20);
    // Opening the window already counts one tick, so 20 more make 21. That is well below the limit
    // of 50 for a fade-out of one second.
    EXPECT_EQ(window->GetTickCount(), 21u);
    window->AddNotice(NoticeData("timed"));
    EXPECT_EQ(window->GetTickCount(), 0u) << "the same key starts the fade-out again";
    EXPECT_TRUE(window->GetQueue().empty());
    // The shown text under another key waits; a waiting text is dropped whatever its key.
    window->AddNotice(NoticeData("storm"));
    window->AddNotice(NoticeData("fog"));
    window->AddNotice(NoticeData("same"));
    // "storm" is kept although its text equals the shown one, because only waiting texts are
    // compared. "same" is dropped because the text of "fog" is already in the queue.
    EXPECT_EQ(Keys(), (std::vector<std::string>{"timed", "storm", "fog"}));
}

TEST_F(GuiNoticeTest, AFadeOutIsWholeTimerTicksAndCloses)
{
    struct Case
    {
        float fadeOut;
        bool timed;
        uint32 limit;
    };
    // The limit is the seconds times 50, cut to a whole number: 2.0 gives 100, 1400 gives 70000,
    // which would not fit in 16 bits, and 0.001 gives 0.05 and so 0. Zero, negative and NaN values
    // mean no timer at all.
    const Case cases[] = {
        {2.0f, true, 100}, {0.0f, false, 0}, {1400.0f, true, 70000}, {-1.0f, false, 0},
        {std::numeric_limits<float>::quiet_NaN(), false, 0}, {0.001f, true, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fadeOut);
        window->ClearNotices();
        // The old settings are cleared so that this case's fade-out is the only one stored for
        // "storm".
        NOTICESYSTEM()->m_settings.clear();
        Settings("storm", c.fadeOut);
        window->AddNotice(NoticeData("storm"));
        EXPECT_EQ(window->GetTickLimit(), c.limit);
        if (c.timed && c.limit == 0)
        {
            // A limit of 0: gone at the first tick, the opening's own.
            EXPECT_FALSE(window->IsShowing("storm"));
            continue;
        }
        EXPECT_EQ(window->IsAutoFade(), c.timed);
        if (!c.timed)
        {
            Tick(300);
            EXPECT_TRUE(window->IsShowing("storm")) << "kept until closed";
            continue;
        }
        // The opening's update is the first tick.
        EXPECT_EQ(window->GetTickCount(), 1u);
        // The limit of 70000 has been checked above; ticking that far would only make the test
        // slow.
        if (c.limit > 200)
            continue;
        // With a limit of 100 and the count at 1, 98 ticks lead to 99 and the notice still shows.
        // The one after reaches 100 and closes it.
        Tick(static_cast<int32>(c.limit) - 2);
        EXPECT_TRUE(window->IsShowing("storm"));
        Tick();
        EXPECT_FALSE(window->IsShowing("storm"));
    }
}

// A key without settings used to stay current and hold every later notice back.
TEST_F(GuiNoticeTest, AKeyWithoutSettingsIsPassedOverAndTheNextShows)
{
    // "unknown" has a text but no Settings call, so the absent settings are the only reason to
    // pass it over.
    Language("message\tunknown\tNo look.\t\t\nmessage\tstorm\tA storm comes.\t\t\n");
    RecordCapture records;
    window->AddNotice(NoticeData("unknown"));
    EXPECT_EQ(Keys(), (std::vector<std::string>{""}));
    EXPECT_FALSE(window->IsShowing(""));
    EXPECT_TRUE(RecordCapture::Has("No notice settings for unknown"));
    window->AddNotice(NoticeData("storm"));
    EXPECT_EQ(Keys(), (std::vector<std::string>{"storm"})) << "shown at once";
    // Queued behind a shown notice, it is passed over when its turn comes.
    window->AddNotice(NoticeData("unknown"));
    window->AddNotice(NoticeData("fog"));
    // Closing "storm" brings up "unknown", which cannot be shown. The window must go straight on
    // to "fog" without waiting for another close.
    window->Close();
    EXPECT_EQ(Keys(), (std::vector<std::string>{"fog"}));
}

TEST_F(GuiNoticeTest, ValuesFillThePlaceholdersInOrder)
{
    // Each value replaces the next "#" from the left. Negative numbers and numbers past a million
    // appear as plain digits without grouping.
    window->AddNotice(NoticeData("blocked"), int64{-5000}, int64{1250000});
    EXPECT_EQ(window->GetTextControl()->GetText(), u"Below -5000 until 1250000.");
    window->ClearNotices();
    window->AddNotice(NoticeData("blocked"), u"zero");
    // One value for two placeholders fills the first and leaves the second "#" as it stands.
    EXPECT_EQ(window->GetTextControl()->GetText(), u"Below zero until #.");
    window->ClearNotices();
    window->AddNotice(NoticeData("unlabelled"));
    EXPECT_EQ(window->GetQueue().size(), 0u);
}

TEST_F(GuiNoticeTest, AWindowThatCannotBeBuiltDropsItsNotices)
{
    // This layout lacks the text control and the "exit" button. The notice must then be dropped,
    // not held for a window that will not appear.
    Layout("notice", "Picture|noticeback||200|40|400|40\n");
    window->AddNotice(NoticeData("storm"));
    EXPECT_FALSE(window->m_bInitialised);
    EXPECT_TRUE(window->GetQueue().empty());
    EXPECT_EQ(Keys(), (std::vector<std::string>{""}));
}

TEST_F(GuiNoticeTest, TheOnlineClientLosesNoticesBehindItsLoadBar)
{
    Layout("loadscreen", "Picture|loadscreenbar||0|0|10|10\nPicture|initial_right||0|0|10|10\n"
                         "Picture|initial_left||0|0|10|10\nPicture|loadingtext||0|0|10|10\n"
                         "Picture|versiontext||0|0|10|10\nText|loadingtext||0|0|10|10\nText|versiontext||0|0|10|10\n");
    gui::LoadBar* bar = manager->GetLoadBar();
    ASSERT_NE(bar, nullptr);
    // The bar stays open for both halves of the test, so the network mode alone decides whether a
    // notice is kept or lost.
    bar->Open();
    window->AddNotice(NoticeData("storm"));
    EXPECT_EQ(Keys(), (std::vector<std::string>{"storm"})) << "a single game keeps them";
    window->ClearNotices();
    m_app.m_uNetworkMode = BaseApplication::kClient;
    window->AddNotice(NoticeData("fog"));
    EXPECT_EQ(Keys(), (std::vector<std::string>{""}));
    // Set back so that the fixture's teardown runs in the same mode as its setup.
    m_app.m_uNetworkMode = BaseApplication::kNoNetwork;
}

// A speech handle of 0 means that the notice on show started no sound. The window may stop only a
// speech it started for the current notice.
TEST_F(GuiNoticeTest, ASpeechPlayingGoesOnAndTheNoticeShowsSilently)
{
    StartAudio({"hello", "again"});
    window->AddNotice(NoticeData("spoken"));
    const uint32 first = window->GetSpeech();
    ASSERT_NE(first, 0u);
    EXPECT_EQ(first, AUDIOSYSTEM()->m_SpeechSound);
    window->AddNotice(NoticeData("second"));
    // Closing the first notice shows "second" while the first speech still runs, so the new notice
    // appears without its own.
    window->Close();
    EXPECT_EQ(window->GetCurrentKey(), "second");
    EXPECT_EQ(window->GetSpeech(), 0u) << "the first speech still plays";
    EXPECT_EQ(AUDIOSYSTEM()->m_SpeechSound, first);
    EXPECT_TRUE(AUDIOSYSTEM()->IsSoundPlaying(first));
    // The last notice's close stops only its own speech.
    window->Close();
    EXPECT_TRUE(AUDIOSYSTEM()->IsSoundPlaying(first));
    window->AddNotice(NoticeData("storm"));
    // Ends the first speech by hand. With nothing playing, "second" gets its own handle this time,
    // and closing it must stop that sound.
    AUDIOSYSTEM()->ReleaseSound(first);
    window->ClearNotices();
    window->AddNotice(NoticeData("second"));
    const uint32 second = window->GetSpeech();
    ASSERT_NE(second, 0u);
    window->Close();
    EXPECT_FALSE(AUDIOSYSTEM()->IsSoundPlaying(second));
}
} // namespace
