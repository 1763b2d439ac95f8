// The airplane list's rows and its double click: the condition in percent, the offer price a
// row keeps, the crew state and the observe button of the player's airplanes only, and the
// purchase question a double click asks while the dialog text window is up.
#include <gtest/gtest.h>

#include "AirplaneListFixture.h"
#include "base/gui/Button.h"
#include "base/gui/LifeBar.h"
#include "base/gui/MessageBoxW.h"
#include "base/gui/Picture.h"
#include "base/gui/Text.h"
#include "game/dialogs/GuiDialogText.h"
#include "game/dialogs/GuiMultipleChoiceDialog.h"

namespace
{
using namespace airplanewindowstest;

class AirplaneListEntryTest : public AirplaneListFixture
{
protected:
    void SetUp() override
    {
        AirplaneListFixture::SetUp();
        // The purchase question's texts beside the sample ones.
        std::string texts = testsupport::ReadFile(SKYROUTE_SOURCE_DIR "/data/text/en.txt");
        for (char c : std::string("messagebox\tcaptionbuyairplane\tBuy an airplane\t\t\t\t\n"
                                  "messagebox\ttextbuyairplane\tBuy it for #?\t\t\t\t\n"))
            texts += {c, '\0'};
        WriteRaw("text/en.txt", texts);
        ASSERT_TRUE(LANGUAGE()->LoadLanguage(u"en", {frontendtest::Sys(m_folder + "/text")}, false));
        UseData({{"menucontrollers/messagebox.ini", "guitimemovingin = 100\nguitimemovingout = 100\n"}});
    }
    std::string Text(const gui::Text* text) const { return guitest::Narrow(text->GetText()); }
    // The crew picture a row shows: "required", "sufficient", "optimum" or "".
    static std::string Crew(const GuiAirplaneListEntry* row)
    {
        if (row->m_pStaffRequired->IsVisible())
            return "required";
        if (row->m_pStaffSufficient->IsVisible())
            return "sufficient";
        return row->m_pStaffOptimum->IsVisible() ? "optimum" : "";
    }
    // The showing box's caption and text, then its button (0 Yes, 2 No).
    void Answer(int index)
    {
        const auto& boxes = manager->GetMessageBoxes();
        for (auto it = boxes.rbegin(); it != boxes.rend(); ++it)
            if ((*it)->IsOpen() || (*it)->IsOpening())
            {
                asked = Text((*it)->GetCaptionText()) + ": " + Text((*it)->GetBodyText());
                (*it)->GetButton(index)->FireEvent(gui::evtClicked);
                return;
            }
        ADD_FAILURE() << "no box shows";
    }
    std::string asked;
};

TEST_F(AirplaneListEntryTest, TheConditionShowsRoundedPercentAndTheBarItsValue)
{
    Airplane(1, u"Alpha", 1, [](GameObject& o) { o.GetVariable<float>(MAINTENANCECONDITION) = 0.874f; });
    Airplane(2, u"Bravo", 1, [](GameObject& o) { o.GetVariable<float>(MAINTENANCECONDITION) = 0.875f; });
    AddObject(3, u"glider", u"airplane", [](GameObject& o) {
        o.AddVariable<bool>("airplane", true);
        o.AddVariable<uint32>("userid", 1);
        o.AddVariable<WString>("objectname", u"Charlie");
    });
    OpenList();
    ASSERT_EQ(Rows(), "Alpha* Bravo Charlie");
    EXPECT_EQ(Text(Row(0)->m_pConditionText), "87 %");
    EXPECT_FLOAT_EQ(Row(0)->m_pConditionBar->GetValue(), 0.874f);
    EXPECT_EQ(Text(Row(1)->m_pConditionText), "88 %");
    EXPECT_EQ(Text(Row(2)->m_pConditionText), "0 %") << "no condition reads 0";
    EXPECT_EQ(Text(Row(2)->m_pPriceText), "0") << "no worth, no sale value";
}

TEST_F(AirplaneListEntryTest, ANewAirplanesRowKeepsTheFirstPriceItRead)
{
    GameObjectPtr offer = Airplane(1, u"Alpha", 0, [](GameObject& o) {
        o.AddVariable<bool>("newplane", true);
        o.GetVariable<int32>(WORTH) = 1200000;
    });
    OpenList();
    list->SetState(1);
    ASSERT_EQ(Rows(), "Alpha");
    EXPECT_EQ(Text(Row(0)->m_pPriceText), "1,200,000");
    offer->GetVariable<int32>(WORTH) = 1500000;
    list->UpdateValues(EventData());
    EXPECT_EQ(Text(Row(0)->m_pPriceText), "1,200,000");
    // The row given another airplane reads that one's price.
    GuiAirplaneListEntry* row = Row(0);
    offer->GetVariable<bool>(NEWPLANE) = false;
    Airplane(2, u"Bravo", 0, [](GameObject& o) {
        o.AddVariable<bool>("newplane", true);
        o.GetVariable<int32>(WORTH) = 900000;
    });
    list->UpdateValues(EventData());
    ASSERT_EQ(Rows(), "Bravo");
    EXPECT_EQ(Row(0), row) << "the row was reused";
    EXPECT_EQ(Text(Row(0)->m_pPriceText), "900,000");
    // Used airplanes show their worth as it is now.
    list->SetState(2);
    EXPECT_EQ(Rows(), "");
}

TEST_F(AirplaneListEntryTest, ThePlayersRowsShowTheCrewStateAndOnTheWorldMapTheObserveButton)
{
    struct Case
    {
        uint32 pilots;
        uint32 stewards;
        const char* crew;
    };
    // Least 2 and most 3 pilots, least 4 and most 6 stewards.
    const Case cases[] = {
        {3, 5, "sufficient"}, // pilots full, stewards between
        {3, 6, "optimum"},    // both full
        {2, 6, "sufficient"}, // pilots enough
        {3, 3, "required"},   // stewards short whatever the pilots
        {1, 6, "required"},   // pilots short
    };
    uint32 id = 1;
    for (const Case& c : cases)
    {
        const uint32 number = id++;
        Airplane(number, WString(1, static_cast<char16_t>(u'A' + number)), 1, [&](GameObject& o) {
            o.AddVariable<STDvector<uint32>>("pilotidlist", STDvector<uint32>(c.pilots, 50));
            o.AddVariable<STDvector<uint32>>("stewardidlist", STDvector<uint32>(c.stewards, 60));
            o.AddVariable<uint16>("minnumpilot", 2);
            o.AddVariable<uint16>("maxnumpilot", 3);
            o.AddVariable<uint16>("minnumsteward", 4);
            o.AddVariable<uint16>("maxnumsteward", 6);
        });
    }
    rooms.state = "worldmap";
    OpenList();
    ASSERT_EQ(list->GetEntries().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        EXPECT_EQ(Crew(Row(i)), cases[i].crew) << i;
        EXPECT_TRUE(Row(i)->m_pObserveButton->IsVisible()) << i;
    }
    // Elsewhere no observe button.
    rooms.state = "airport";
    list->UpdateValues(EventData());
    EXPECT_FALSE(Row(0)->m_pObserveButton->IsVisible());
    EXPECT_EQ(Crew(Row(0)), "sufficient");

    // A rival's airplanes show neither, on the world map too.
    rooms.state = "worldmap";
    Airplane(20, u"Rival", 2, [](GameObject& o) {
        o.AddVariable<STDvector<uint32>>("pilotidlist", STDvector<uint32>(3, 50));
        o.AddVariable<uint16>("maxnumpilot", 3);
    });
    list->SetPlayerOverride(1);
    list->SetState(0);
    ASSERT_EQ(Rows(), "Rival");
    EXPECT_EQ(Crew(Row(0)), "");
    EXPECT_FALSE(Row(0)->m_pObserveButton->IsVisible());
}

TEST_F(AirplaneListEntryTest, ADoubleClickAsksToBuyOnlyWhileTheTalkIsUp)
{
    Airplane(1, u"Alpha", 0, [](GameObject& o) {
        o.AddVariable<bool>("newplane", true);
        o.GetVariable<int32>(WORTH) = 2500000;
    });
    OpenList();
    list->SetState(1);
    ASSERT_EQ(Rows(), "Alpha");
    auto doubleClick = [&](std::function<void()> step) {
        asked.clear();
        if (step)
            script.push_back(std::move(step));
        list->OnEntryDoubleClicked(Row(0));
        EXPECT_TRUE(script.empty());
        script.clear();
    };
    // Neither dialog nor talk: nothing.
    doubleClick(nullptr);
    EXPECT_EQ(asked, "");

    // The talk is up: the question names the price; No buys nothing.
    GUIDIALOGTEXT()->gui::Container::Open();
    doubleClick([&] { Answer(2); });
    EXPECT_EQ(asked, "Buy an airplane: Buy it for 2,500,000?");
    doubleClick([&] { Answer(0); });
    EXPECT_FALSE(asked.empty());

    // An open multiple-choice dialog over the graveyard is answered instead of buying.
    GUIDIALOGTEXT()->gui::Container::Close();
    GUIMULTIPLECHOICEDIALOG()->gui::Container::Open();
    rooms.location = u"graveyard";
    doubleClick(nullptr);
    EXPECT_EQ(asked, "");
    GUIMULTIPLECHOICEDIALOG()->gui::Container::Close();
}
} // namespace
