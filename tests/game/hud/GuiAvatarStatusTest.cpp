// The avatar status frame on the GUI's fakes: the quest list's rows from fixture quests of a
// test objective class, the frame's tabs and the experience page's bars.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "HudFixture.h"
#include "base/QuestSystem/Objective.h"
#include "base/QuestSystem/Quest.h"
#include "base/QuestSystem/QuestSystem.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/LifeBar.h"
#include "base/gui/Picture.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/Text.h"
#include "game/hud/GuiAvatarStatus.h"
#include "game/hud/GuiAvatarStatusExperience.h"
#include "game/hud/GuiAvatarStatusQuestlist.h"
#include "game/hud/GuiAvatarStatusQuestlistEntry.h"
#include "game/hud/GuiDebugBtn.h"
#include "game/users/UserManager.h"

namespace
{
using namespace hudtest;

// An objective whose text, progress and fulfilment the test sets; it counts its target shows.
class FixtureObjective : public Objective
{
public:
    // The text goes into the base's m_sText, which a derived class can't name in its initialiser
    // list, hence the assignment in the body. Progress is kept in a member of its own, so a test
    // can change one without the other.
    FixtureObjective(const WString& text, const WString& progress) : Objective(9000), m_progress(progress)
    {
        m_sText = text;
    }
    // Never met by another objective, so it counts as solved only when a test sets m_bFullfilled
    // itself.
    bool Check(const Objective&) override { return false; }
    WString GetText() const override { return m_sText; }
    WString GetProgressText() const override { return m_progress; }
    // The count tells apart a row that was selected once, twice or not at all.
    void ShowTarget() override { ++shows; }
    WString m_progress;
    int shows = 0;
};

// Writes the quest info calls into the calls list in the order they arrive, so a test can compare
// the whole sequence, and names the place that quests are filtered by.
class HudQuestHost : public RecordingHudHost
{
public:
    void ShowQuestText(const String& key) override
    {
        // An empty key leaves "questinfo " with its trailing space, which can't be mistaken for
        // the "questinfo closed" entry below.
        calls.push_back("questinfo " + std::string(key.c_str()));
    }
    void CloseQuestInfo() override { calls.push_back("questinfo closed"); }
    String GetLocationName() override { return location; }
    // Quests whose own location differs from this are left off the list. Tests change it to move
    // the player.
    String location = "harbour";
};

class GuiAvatarStatusTest : public HudFixture
{
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        HudHost::Remove(&hud);
        HudHost::Install(&quests);
        // The rows are tab-separated, with folder and label as the key. In the reward text,
        // <value> is replaced by the reward's own text: item and medal give "Reward: Gold medal".
        Language("objectivelist\tstatus\tStatus\t\t\n"
                 "quest\tfallback\tThe fallback name\t\t\n"
                 "avatarstatus_questlist\tcaptionname\tObjectives\t\t\n"
                 "avatarstatus_experience\tcaptionname\tExperience\t\t\n"
                 "avatarstatus_experience\tlevel\tLevel\t\t\n"
                 "need\temergency\tEmergency\t\t\n"
                 "need\tcare\tCare\t\t\n"
                 "need\ttrain\tTraining\t\t\n"
                 "global\treward\tReward: <value>\t\t\n"
                 "item\tmedal\tGold medal\t\t\n");
        NeedCodes::_Initialize();
        NeedCodes::InitializeTables();
        avatar = GameObjectPtr(new GameObject(u"walker", u"user", false));
        avatar->SetId(77);
        avatar->AddVariable<bool>("avatar", true);
        avatar->AddVariable<int32>("playernumber", 0);
        // The list has to exist, even empty, because AddQuest appends to it through a reference.
        avatar->AddVariable<STDvector<uint32>>("questidlist", STDvector<uint32>{});
        GameObjectManager::GetInstance()->AddObject(avatar);
        USERMANAGER();
    }
    void TearDown() override
    {
        // Asked first, since a test that never brought the quest system up has nothing to destroy.
        // Where it is up, destroying it keeps this test's quests out of the next one.
        if (QuestSystem::Exists())
            QUESTSYSTEM()->Destroy();
        HudHost::Remove(&quests);
        HudHost::Install(&hud);
        HudFixture::TearDown();
    }
    // The page's layout with rows cells of the one-column placeholder vector.
    void ListLayout(int cells)
    {
        std::string rows =
            "Picture|objectivelistback||100|100|400|400||||\n"
            "Button|exit_objectivelist||460|110|30|20||||\n"
            "ScrollableContainer|questlist||110|140|360|300||||\n"
            "Picture|scrollitem_top||470|140|16|16||||\nPicture|scrollitem_bottom||470|424|16|16||||\n"
            "Picture|scrollitem_back||470|140|16|300||||\nPicture|scrollitem_thumb||470|156|16|20||||\n"
            "Picture_Vector|objectivelistentry||110|140|340|50|1|" +
            std::to_string(cells) + "|0|60\n";
        std::string table = "Type|Name|Texture|PixelPosX|PixelPosY|PixelSizeX|PixelSizeY|VecNumX|VecNumY|"
                            "VecPixelOffsetX|VecPixelOffsetY|Parent\n";
        std::istringstream lines(rows);
        // The extra bar closes each row with an empty Parent field, to match the twelve columns of
        // the header.
        for (std::string line; std::getline(lines, line);)
            table += line + "|\n";
        Table("objectivelist", table);
        // The solved and unsolved pictures share one rectangle, so a row has to show one and hide
        // the other.
        Layout("objectivelistentry",
               "Picture|objectivelistentry||0|0|340|50\nPicture|questicon||4|4|40|40\n"
               "Picture|selecteditem||0|0|340|50\nText|questtext||50|4|200|20\n"
               "Picture|listentryback_status||250|4|80|40\nText|questtext_2lines||50|4|200|40\n"
               "Text|status||250|4|80|20\nText|value||250|24|80|20\n"
               "Picture|solved||320|4|16|16\nPicture|unsolved||320|4|16|16\n"
               "Button|readmore||300|30|30|16\n");
    }
    // A quest of the avatar: objectives of these texts ("" and "[]" give no row).
    QuestPtr AddQuest(const WString& name, int32 type, std::initializer_list<const char16_t*> texts)
    {
        // The quest system starts with the first quest and only once per test, however many quests
        // follow.
        if (!questsReady)
        {
            QUESTSYSTEM()->Initialize(Sys(m_folder + "/init"));
            questsReady = true;
        }
        // The file declares no objectives, so the list holds nothing but what is pushed below, and
        // index 0 is the first text given.
        WriteRaw("init/quest/" + std::string(ToNarrow(name).c_str()) + ".qst",
                 "<quest>\n<objectivelist>\n<count.ul>0</count.ul>\n</objectivelist>\n</quest>\n");
        const uint32 id = QUESTSYSTEM()->CreateQuest(WString(), name, u"anne", false);
        QuestPtr quest = QUESTSYSTEM()->GetQuest(id);
        // ASSERT_TRUE returns without a value and can't be used in a function that returns one.
        // The expectation records the failure and the check after it leaves before the pointer is
        // used.
        EXPECT_TRUE(quest);
        if (!quest)
            return quest;
        // Set after creation, so the test's values replace whatever the file led to. The text key
        // becomes "text_ferry" for ferry, which is what the host logs when the quest is selected.
        quest->m_iType = type;
        quest->m_sText = "text_" + ToNarrow(name);
        // Texts that give no row are pushed all the same and take up an index: with "Fly there",
        // "[]" and "Fly back", the last one is objective 2.
        for (const char16_t* text : texts)
            quest->m_Objectives.push_back(std::make_unique<FixtureObjective>(text, u"0/3"));
        // The id in this list makes the quest one of the avatar's. The reference reaches the
        // variable itself, so no write back is needed.
        avatar->GetVariable<STDvector<uint32>>("questidlist").push_back(id);
        return quest;
    }
    // Needs ListLayout first, since loading the layer reads the table that it writes.
    GuiAvatarStatusQuestlist* Page()
    {
        GuiAvatarStatusQuestlist* page = GUIAVATARSTATUSQUESTLIST();
        page->LoadGuiLayer(false);
        return page;
    }
    // Reduces the entries to pairs of quest id and objective index in display order, so one
    // comparison checks selection, order and numbering together.
    static std::vector<std::pair<uint32, uint32>> Rows(const GuiAvatarStatusQuestlist* page)
    {
        std::vector<std::pair<uint32, uint32>> rows;
        for (const GuiAvatarStatusQuestlistEntry* entry : page->GetEntries())
            rows.emplace_back(entry->GetQuestId(), entry->GetObjectiveIndex());
        return rows;
    }
    // The cast is unchecked. It holds because AddQuest fills the list with FixtureObjective only;
    // i must be below the current number of objectives.
    static FixtureObjective* ObjectiveOf(const QuestPtr& quest, size_t i)
    {
        return static_cast<FixtureObjective*>(quest->m_Objectives[i].get());
    }

    HudQuestHost quests;
    GameObjectPtr avatar;
    // The framework builds a new fixture object for each test, so this starts as false every time.
    bool questsReady = false;
};

TEST_F(GuiAvatarStatusTest, RowsAreTheTextedObjectivesOfTheListedQuestsHere)
{
    ListLayout(3);
    // The middle text "[]" gives no row, but the rows keep the objective's own index: 0 and 2, not
    // 0 and 1.
    const QuestPtr shown = AddQuest(u"ferry", Quest::kPrimary, {u"Fly there", u"[]", u"Fly back"});
    const QuestPtr mission = AddQuest(u"mission", Quest::kMission, {u"Earn", u""});
    // From here on, each quest that must stay off the list differs in one point only: its type,
    // its visibility, its location or its player number. A wrong row therefore names the rule that
    // failed.
    const QuestPtr secondary = AddQuest(u"side", Quest::kSecondary, {u"Side"});
    const QuestPtr optional = AddQuest(u"optional", Quest::kOptional, {u"Opt"});
    const QuestPtr hidden = AddQuest(u"hidden", Quest::kPrimary, {u"Hidden"});
    hidden->m_bVisible = false;
    const QuestPtr elsewhere = AddQuest(u"elsewhere", Quest::kPrimary, {u"Far"});
    elsewhere->m_sLocation = "mountains";
    const QuestPtr here = AddQuest(u"here", Quest::kPrimary, {u"Near"});
    here->m_sLocation = "harbour";
    const QuestPtr rival = AddQuest(u"rival", Quest::kPrimary, {u"Theirs"});
    // The avatar is player 0. The quest's id is in the avatar's list, and its player number alone
    // has to keep it out.
    rival->m_iPlayerNumber = 1;

    GuiAvatarStatusQuestlist* page = Page();
    ASSERT_TRUE(page->m_bInitialised);
    EXPECT_EQ(page->GetRowWidth(), 340);
    EXPECT_EQ(page->GetRowHeight(), 50);
    // The gap is a share of the container's height: step 60 less height 50 leaves 10 of 300
    // pixels, about 0.033.
    EXPECT_NEAR(page->GetListContainer()->m_fRowGap, 10.0f / 300.0f, 1e-6f);
    page->RefreshQuestList();
    using Row = std::pair<uint32, uint32>;
    EXPECT_EQ(Rows(page), (std::vector<Row>{
                              {shown->m_uId, 0}, {shown->m_uId, 2}, {mission->m_uId, 0}, {here->m_uId, 0}}));
    EXPECT_EQ(page->GetSelectedEntry(), nullptr) << "a rebuild while closed selects nothing";
    EXPECT_EQ(page->GetEntries()[1]->GetPixelWidth(), 340);

    // The location's own quests go outside it; one without a location stays everywhere.
    quests.location = "";
    page->RefreshQuestList();
    // The quest named here asks for the harbour and drops out when the location is empty, while
    // ferry and mission name no place and stay.
    EXPECT_EQ(Rows(page), (std::vector<Row>{{shown->m_uId, 0}, {shown->m_uId, 2}, {mission->m_uId, 0}}));
}

TEST_F(GuiAvatarStatusTest, ARowShowsItsObjectiveAndOnlyItsFieldsFollowAnUpdate)
{
    ListLayout(3);
    // The second objective has no text, which leaves a single row to follow.
    const QuestPtr quest = AddQuest(u"ferry", Quest::kPrimary, {u"Fly there", u""});
    // The tooltip needs both halves of the reward: the folder and the name together find the text
    // "Gold medal".
    quest->SetRewardName("medal");
    quest->SetRewardFolder("item");
    GuiAvatarStatusQuestlist* page = Page();
    page->RefreshQuestList();
    ASSERT_EQ(page->GetEntries().size(), 1u);
    GuiAvatarStatusQuestlistEntry* row = page->GetEntries()[0];
    EXPECT_EQ(row->GetObjectiveTextControl()->GetText(), u"Fly there");
    EXPECT_TRUE(row->GetObjectiveTextControl()->IsVisible());
    EXPECT_EQ(row->GetValueControl()->GetText(), u"0/3");
    EXPECT_EQ(row->GetStatusControl()->GetText(), u"Status");
    EXPECT_TRUE(row->GetUnsolvedMarker()->IsVisible());
    EXPECT_FALSE(row->GetSolvedMarker()->IsVisible());
    EXPECT_EQ(row->GetTooltip(), u"Reward: Gold medal");
    // Kept so that the later comparison can tell an untouched picture from a replaced one.
    gui::IGuiTexture* layoutIcon = row->GetQuestIcon()->GetTexture();

    ObjectiveOf(quest, 0)->m_progress = u"3/3";
    ObjectiveOf(quest, 0)->m_bFullfilled = true;
    // Updates the existing rows in place, unlike RefreshQuestList, which builds the list anew. The
    // pointer comparison after it would fail if the row had been replaced.
    page->UpdateEntries();
    ASSERT_EQ(page->GetEntries()[0], row) << "no row comes or goes";
    EXPECT_EQ(row->GetValueControl()->GetText(), u"3/3");
    EXPECT_TRUE(row->GetSolvedMarker()->IsVisible());
    EXPECT_FALSE(row->GetUnsolvedMarker()->IsVisible());
    EXPECT_EQ(row->GetQuestIcon()->GetTexture(), layoutIcon) << "no icon file: the layout's picture stays";

    // An objective that lost its text falls back to the quest's name; one past the list is unsolved.
    ObjectiveOf(quest, 0)->m_sText.clear();
    quest->m_sName = u"fallback";
    // This has to come after the text is cleared through ObjectiveOf, which indexes into this
    // list. The row still holds index 0, now past the end, so its value must become empty and its
    // marker unsolved, while its text comes from the quest's name.
    quest->m_Objectives.clear();
    page->UpdateEntries();
    EXPECT_EQ(row->GetObjectiveTextControl()->GetText(), u"The fallback name");
    EXPECT_EQ(row->GetValueControl()->GetText(), u"");
    EXPECT_TRUE(row->GetUnsolvedMarker()->IsVisible());

    // A quest gone is recorded and leaves the row as it was.
    QUESTSYSTEM()->RemoveQuest(quest->m_uId);
    RecordCapture records;
    page->UpdateEntries();
    // The local pointer still holds the quest after its removal, so its id can be read for the
    // expected text.
    EXPECT_TRUE(RecordCapture::Has("Quest with id " + std::to_string(quest->m_uId) + " doesn't exist!"));
    EXPECT_EQ(row->GetObjectiveTextControl()->GetText(), u"The fallback name");
}

TEST_F(GuiAvatarStatusTest, AQuestWithoutAFullRewardKeepsTheRowsIconAndTooltip)
{
    ListLayout(2);
    const QuestPtr quest = AddQuest(u"ferry", Quest::kPrimary, {u"Fly"});
    // Only the name is set. Without a folder the reward is incomplete and the tooltip stays empty.
    quest->SetRewardName("medal");
    GuiAvatarStatusQuestlist* page = Page();
    page->RefreshQuestList();
    ASSERT_EQ(page->GetEntries().size(), 1u);
    EXPECT_EQ(page->GetEntries()[0]->GetTooltip(), u"");
}

TEST_F(GuiAvatarStatusTest, OpeningSelectsTheFirstRowAndARebuildKeepsTheQuestsLastRow)
{
    ListLayout(4);
    const QuestPtr first = AddQuest(u"ferry", Quest::kPrimary, {u"A", u"B"});
    const QuestPtr second = AddQuest(u"cargo", Quest::kMission, {u"C", u"D"});
    GuiAvatarStatusQuestlist* page = Page();
    // Opening fills the list by itself; no RefreshQuestList call comes before it.
    page->Open();
    ASSERT_TRUE(page->IsOpen() || page->IsOpening());
    ASSERT_EQ(page->GetEntries().size(), 4u);
    EXPECT_EQ(page->GetSelectedEntry(), page->GetEntries()[0]);
    EXPECT_TRUE(page->GetEntries()[0]->GetSelectionMarker()->IsVisible());
    // Selecting a row does two things: it sends the quest's text key to the host and shows the
    // objective's target, here once.
    EXPECT_EQ(quests.calls.back(), "questinfo text_ferry");
    EXPECT_EQ(ObjectiveOf(first, 0)->shows, 1);

    // A click selects its row alone.
    page->GetEntries()[2]->OnClicked();
    EXPECT_FALSE(page->GetEntries()[0]->GetSelectionMarker()->IsVisible());
    EXPECT_TRUE(page->GetEntries()[2]->GetSelectionMarker()->IsVisible());
    EXPECT_EQ(quests.calls.back(), "questinfo text_cargo");

    // Cleared so that the comparison below sees only the calls made by the rebuild, and would
    // catch a second selection.
    quests.calls.clear();
    page->RefreshQuestList();
    ASSERT_EQ(page->GetEntries().size(), 4u);
    // The rows are A, B, C and D, with C selected. The rebuild finds its selection by quest rather
    // than by objective, so it moves from C at index 2 to D at index 3.
    EXPECT_EQ(page->GetSelectedEntry(), page->GetEntries()[3]) << "the quest's last row wins";
    EXPECT_TRUE(page->GetEntries()[3]->GetSelectionMarker()->IsVisible());
    EXPECT_EQ(quests.calls, std::vector<std::string>{"questinfo text_cargo"});
    // D was never clicked; its one showing comes from the rebuild, which selects the row in full
    // rather than just marking it.
    EXPECT_EQ(ObjectiveOf(second, 1)->shows, 1);

    quests.calls.clear();
    page->Close();
    EXPECT_EQ(quests.calls, std::vector<std::string>{"questinfo closed"});
}

TEST_F(GuiAvatarStatusTest, OpeningWithoutQuestsOpensTheQuestInfoOnAnEmptyKey)
{
    ListLayout(3);
    GuiAvatarStatusQuestlist* page = Page();
    page->Open();
    EXPECT_TRUE(page->GetEntries().empty());
    // With no row to select, the info window is still opened, once, and the key after the space is
    // empty.
    EXPECT_EQ(quests.calls, std::vector<std::string>{"questinfo "});
}

TEST_F(GuiAvatarStatusTest, AOneRowLayoutStacksRowsWithoutSpacing)
{
    ListLayout(1);
    AddQuest(u"ferry", Quest::kPrimary, {u"A", u"B"});
    GuiAvatarStatusQuestlist* page = Page();
    ASSERT_TRUE(page->m_bInitialised);
    EXPECT_EQ(page->GetListContainer()->m_fRowGap, 0.0f);
    page->RefreshQuestList();
    ASSERT_EQ(page->GetEntries().size(), 2u);
    // The second row starts exactly one row height of 50 below the first. With two or more cells
    // in the layout the step would be 60.
    EXPECT_EQ(page->GetEntries()[1]->GetPixelY() - page->GetEntries()[0]->GetPixelY(), 50);
}

TEST_F(GuiAvatarStatusTest, TheFrameTogglesItsPagesAndRestoresItsCaption)
{
    ListLayout(2);
    Layout("avatarstatus",
           "Picture|avatarstatusback||50|50|500|500\nText|captionname||60|60|200|20\n"
           "Button|exit||500|60|30|20\nButton|questlist||60|90|80|20\nButton|experience||150|90|80|20\n");
    Layout("avatarstatus_experience", "Button|exitavatarstatus_experience||500|100|30|20\n");
    GuiAvatarStatus* frame = GUIAVATARSTATUS();
    frame->LoadGuiLayer(false);
    ASSERT_TRUE(frame->m_bInitialised);
    // Read before Open replaces it, as this is the text that must come back once no page is up.
    const WString laidOut = frame->GetCaption()->GetText();
    // Both pages are loaded before the frame opens, so that its tabs have windows to show.
    GUIAVATARSTATUSQUESTLIST()->LoadGuiLayer(true);
    GUIAVATARSTATUSEXPERIENCE()->LoadGuiLayer(true);
    frame->Open();
    ASSERT_TRUE(frame->m_bInitialised);
    const auto up = [](const gui::Container* window) { return window->IsOpen() || window->IsOpening(); };
    EXPECT_TRUE(up(GUIAVATARSTATUSQUESTLIST()));
    EXPECT_EQ(frame->GetCaption()->GetText(), u"Objectives");

    frame->OnExperienceClicked();
    EXPECT_FALSE(up(GUIAVATARSTATUSQUESTLIST()));
    EXPECT_TRUE(up(GUIAVATARSTATUSEXPERIENCE()));
    EXPECT_EQ(frame->GetCaption()->GetText(), u"Experience");
    // The handler is looked up while the page is open, as the page registers it for its updates.
    ASSERT_NE(Handler(GuiAvatarStatusExperience::kUpdateHandler), nullptr);
    EXPECT_EQ(Handler(GuiAvatarStatusExperience::kUpdateHandler)->interval, 10);

    // The open tab clicked again closes its page and leaves the layout's caption.
    frame->OnExperienceClicked();
    EXPECT_FALSE(up(GUIAVATARSTATUSEXPERIENCE()));
    EXPECT_EQ(frame->GetCaption()->GetText(), laidOut);

    // Both pages are closed at this point, so one is opened again to show that closing the frame
    // takes its page along.
    frame->OnQuestlistClicked();
    frame->Close();
    EXPECT_FALSE(up(GUIAVATARSTATUSQUESTLIST()));
    EXPECT_FALSE(up(frame));
}

TEST_F(GuiAvatarStatusTest, TheExperienceBarsClampTheSkillsAndKeepAMissingLevel)
{
    std::string rows;
    // Three rows named _0_0 to _0_2 at y 120, 160 and 200, each with its two bar pictures, a
    // label, a level caption and a level value.
    for (int row = 0; row < 3; ++row)
    {
        const std::string y = std::to_string(120 + 40 * row);
        const std::string n = "_0_" + std::to_string(row);
        rows += "Picture|bargreen" + n + "||200|" + y + "|200|20\nPicture|barred" + n + "||200|" + y +
                "|200|20\n" + "Text|label" + n + "||60|" + y + "|120|20\nText|levelcaption" + n + "||420|" +
                y + "|40|20\n" + "Text|levelvalue" + n + "||470|" + y + "|30|20\n";
    }
    Layout("avatarstatus_experience", "Button|exitavatarstatus_experience||500|100|30|20\n" + rows);
    // One value above the range, one below and one inside: 1.7 must show as 1, -0.2 as 0, and 0.5
    // unchanged. The care skill gets no level variable, which sets up the check on a missing one.
    avatar->AddVariable<float>("satemergency", 1.7f);
    avatar->AddVariable<float>("satcare", -0.2f);
    avatar->AddVariable<float>("sattrain", 0.5f);
    avatar->AddVariable<uint16>("experiencelevelemergency", uint16(3));
    avatar->AddVariable<uint16>("experienceleveltrain", uint16(1));
    GuiAvatarStatusExperience* page = GUIAVATARSTATUSEXPERIENCE();
    page->LoadGuiLayer(true);
    page->Open();
    ASSERT_TRUE(page->m_bInitialised);
    ASSERT_EQ(page->GetRows().size(), 3u);
    EXPECT_EQ(page->GetRows().at(425).label->GetText(), u"Emergency");
    EXPECT_EQ(page->GetRows().at(426).levelCaption->GetText(), u"Level");
    // The dash marks the text, so that leaving it alone can be told apart from writing an empty
    // string or a 0.
    page->GetRows().at(427).levelValue->SetText(u"-", false);
    RunHandler(GuiAvatarStatusExperience::kUpdateHandler);
    EXPECT_EQ(page->GetRows().at(425).bar->GetValue(), 1.0f);
    EXPECT_EQ(page->GetRows().at(427).bar->GetValue(), 0.0f);
    EXPECT_EQ(page->GetRows().at(426).bar->GetValue(), 0.5f);
    EXPECT_EQ(page->GetRows().at(425).levelValue->GetText(), u"3");
    EXPECT_EQ(page->GetRows().at(426).levelValue->GetText(), u"1");
    EXPECT_EQ(page->GetRows().at(427).levelValue->GetText(), u"-") << "no level: the text stays";

    // The bar stood at 0.5 before this, so reading 0 shows that NaN empties it and doesn't just
    // keep the last value.
    avatar->GetVariable<float>("sattrain") = std::numeric_limits<float>::quiet_NaN();
    RunHandler(GuiAvatarStatusExperience::kUpdateHandler);
    EXPECT_EQ(page->GetRows().at(426).bar->GetValue(), 0.0f);
    page->Close();
}
} // namespace
