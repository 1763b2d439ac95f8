// The quest info window on its sample layout: a quest label's text shown and spoken once, the
// same label again only reopening it, an empty one reopening it on its last text, continue
// handing the quest to the instruction panel with the quest's own button wishes (nothing while
// the panel is up or for a label no quest has), close and speaker; the layout damaged in a
// seeded sweep builds or stays unbuilt without harm.
#include <gtest/gtest.h>

#include <string>

#include "../hud/HudWindowsForTests.h"
#include "DialogFixture.h"
#include "base/application/audio/AudioSystem.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/Text.h"
#include "base/utils/DataNames.h"
#include "game/dialogs/GuiQuestInfo.h"
#include "game/hud/GuiInstructionPanel.h"
#include "game/users/UserManager.h"

namespace
{
using namespace dialogtest;

class GuiQuestInfoTest : public DialogFixture
{
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        SampleLayout("objectiveinfo");
        Language("quest\tferry\tTake the ferry to the island and back.\t\tspeech\\quest\\ferry\n"
                 "quest\tsilent\tNo words for this one.\t\t\n");
        std::filesystem::create_directories(m_folder + "/quests/quest/location");
        testsupport::WriteFile(m_folder + "/quests/quest/location/ferryrun.qst",
                               "<quest>\n<text.st>ferry</text.st>\n<hidecontinuebutton.b>1</hidecontinuebutton.b>\n"
                               "<objectivelist>\n<count.ul>0</count.ul>\n</objectivelist>\n</quest>\n");
        info = GUIQUESTINFO();
        // As the game's start-up registers it: loaded at its first use.
        info->LoadGuiLayer(true);
    }
    void TearDown() override
    {
        GuiQuestInfo::Instance()->Destroy();
        DialogFixture::TearDown();
    }
    // As the window shows it, without the breaks of its wrapped lines.
    std::string Shown() const
    {
        std::string shown = guitest::Narrow(info->GetShownText());
        std::erase(shown, '\n');
        return shown;
    }
    bool Up() const { return info->IsOpen() || info->IsOpening(); }
    uint32 Speech() const { return AUDIOSYSTEM()->m_SpeechSound; }
    bool Speaking() const { return AUDIOSYSTEM()->IsSoundPlaying(Speech()); }

    GuiQuestInfo* info = nullptr;
};

TEST_F(GuiQuestInfoTest, ANewLabelIsShownAndSpokenOnceTheSameOnlyReopens)
{
    StartAudio({"quest/ferry"});
    info->ShowQuestInfo(u"ferry");
    ASSERT_TRUE(info->m_bInitialised);
    EXPECT_TRUE(Up());
    EXPECT_EQ(Shown(), "Take the ferry to the island and back.");
    EXPECT_TRUE(Speaking());
    const uint32 first = Speech();
    EXPECT_FALSE(info->GetButton(u"skip")->IsVisible());

    info->ShowQuestInfo(u"ferry");
    EXPECT_EQ(Speech(), first) << "said once";
    info->Close();
    EXPECT_FALSE(Up());
    EXPECT_TRUE(info->GetLabel().empty());
    EXPECT_FALSE(Speaking()) << "closing stops the speech";
    info->ShowQuestInfo(u"ferry");
    EXPECT_TRUE(Up());
    EXPECT_TRUE(Speaking()) << "closed, the label was forgotten: new again";

    // An empty label opens a closed window on its last text with no label.
    info->Close();
    info->ShowQuestInfo(WString());
    EXPECT_TRUE(Up());
    EXPECT_TRUE(info->GetLabel().empty());
    EXPECT_EQ(Shown(), "Take the ferry to the island and back.");

    // A label without audio plays nothing; one without text shows its label's missing text.
    info->ShowQuestInfo(u"silent");
    EXPECT_FALSE(Speaking());
    info->ShowQuestInfo(u"nosuchquest");
    EXPECT_TRUE(Up());
}

TEST_F(GuiQuestInfoTest, ContinueHandsTheQuestToThePanelUnlessItIsUp)
{
    GuiInstructionPanel* panel = hudtest::UsableInstructionPanel();
    info->ShowQuestInfo(u"ferry");
    info->OnContinuePressed();
    EXPECT_FALSE(panel->IsOpen()) << "no quest of the user has the label";

    uint32 id = 0;
    ASSERT_TRUE(USERMANAGER()->CreateQuestForActiveUser(DataFolderName(u"location"), DataEntryName(u"ferryrun"), true, id));
    panel->Close();
    info->OnContinuePressed();
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_EQ(guitest::Narrow(panel->GetCurrentKey()), "ferry");
    EXPECT_FALSE(panel->GetButton(u"continue")->IsVisible()) << "the quest's own wish";
    EXPECT_TRUE(panel->GetButton(u"close")->IsVisible());
    EXPECT_TRUE(Up()) << "the info stays";

    // With the panel up, continue does nothing.
    panel->ShowText(u"silent", false, false);
    info->OnContinuePressed();
    EXPECT_EQ(guitest::Narrow(panel->GetCurrentKey()), "silent");
}

TEST_F(GuiQuestInfoTest, CloseRemembersThePlayerAndSpeakerSaysItAgain)
{
    StartAudio({"quest/ferry"});
    info->ShowQuestInfo(u"ferry");
    AUDIOSYSTEM()->ReleaseSound(Speech());
    info->OnSpeakerPressed();
    EXPECT_TRUE(Speaking());
    info->GetButton(u"continue")->SetVisible(false);
    info->OnClosePressed();
    EXPECT_FALSE(Up());
    EXPECT_TRUE(info->m_bClosedByPlayer);
    info->ShowQuestInfo(u"silent");
    EXPECT_FALSE(info->m_bClosedByPlayer);
    EXPECT_TRUE(info->GetButton(u"continue")->IsVisible()) << "a new label shows the buttons again";
}

TEST_F(GuiQuestInfoTest, ALongTextScrollsAndADamagedLayoutNeverHarms)
{
    WString text(100000, u'w');
    for (std::size_t i = 7; i + 1 < text.size(); i += 8)
        text[i] = u' ';
    std::string rows = "quest\tlong\t";
    for (char16_t c : text)
        rows += char(c);
    Language(rows + "\t\t\n");
    info->ShowQuestInfo(u"long");
    EXPECT_EQ(Shown().size(), text.size());

    SweepSampleLayout("objectiveinfo", 1390, [&] {
        GuiQuestInfo::Instance()->Destroy();
        info = GUIQUESTINFO();
        info->LoadGuiLayer(true);
        info->ShowQuestInfo(u"ferry");
        info->OnContinuePressed();
        info->OnSpeakerPressed();
        info->OnClosePressed();
        info->ShowQuestInfo(WString());
        return info->m_bInitialised;
    });
}
} // namespace
