// The animal status frame on the GUI's fakes: its tabs, the care page's bars and health, the
// feats page's entries, all of the animal the game names as the animal list's selection.
#include <gtest/gtest.h>

#include <limits>

#include "HudFixture.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gui/LifeBar.h"
#include "base/gui/Picture.h"
#include "base/gui/Text.h"
#include "game/hud/GuiAnimalStatus.h"
#include "game/hud/GuiAnimalStatusCare.h"
#include "game/hud/GuiAnimalStatusFeat.h"
#include "game/hud/GuiAnimalStatusFeatEntry.h"

namespace
{
using namespace hudtest;

// Supplies the selection the status windows ask the host for. A test sets selected to an object's
// id before opening a window; 0 stands for no selection.
class AnimalHost : public RecordingHudHost
{
public:
    uint32 GetSelectedAnimalId() override { return selected; }
    uint32 selected = 0;
};

// Puts the twelve-column header over the rows and closes each row with one more bar, which adds
// the empty Parent field. "Button|care||60|90|80|20||||" has eleven fields, so without that bar it
// would be one short of the header.
std::string PixelTable(const std::string& rows)
{
    std::string table = "Type|Name|Texture|PixelPosX|PixelPosY|PixelSizeX|PixelSizeY|VecNumX|VecNumY|"
                        "VecPixelOffsetX|VecPixelOffsetY|Parent\n";
    std::istringstream lines(rows);
    for (std::string line; std::getline(lines, line);)
        table += line + "|\n";
    return table;
}

class GuiAnimalStatusTest : public HudFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first; then its hud host gives way to animals, so that the
        // selection is asked of the host this test controls.
        HudFixture::SetUp();
        HudHost::Remove(&hud);
        HudHost::Install(&animals);
        // With the descriptions' column.
        std::string bytes{'\xFF', '\xFE'};
        // The text becomes UTF-16 with the low byte first, as the two leading bytes announce: 'f'
        // is written as 66 00. This widening works for plain ASCII text only. The list form of +=
        // keeps the zero byte, where a C string would end at it.
        for (char c :
             std::string("folder\tlabel\ttextual\thint\taudio\tdescription\n"
                         "animalstatus_care\tgood\tHealthy\t\t\t\nanimalstatus_care\till\tIll\t\t\t\n"
                         "animalstatus_feat\tnoitem\tNo feat chosen\t\t\t\n"
                         "need\tpesade\tPesade\t\t\tRears on its hind legs.\n"
                         "need\ttrainrun\tRunning\t\t\tRuns a course.\n"))
            bytes += {c, '\0'};
        // The file has to be in the text folder before LoadLanguage is pointed at that folder.
        WriteRaw("text/en.txt", bytes);
        ASSERT_TRUE(LANGUAGE()->LoadLanguage(u"en", {Sys(m_folder + "/text")}, false));
        NeedCodes::_Initialize();
        NeedCodes::InitializeTables();
        Table("animalstatus", PixelTable("Picture|animalstatusback||50|50|500|500||||\n"
                                         "Text|captionname||60|60|200|20||||\nButton|exit||500|60|30|20||||\n"
                                         "Button|care||60|90|80|20||||\nButton|feats||150|90|80|20||||\n"));
        std::string care = "Button|exitanimalstatuscare||500|100|30|20||||\nText|health||60|120|200|20||||\n";
        // Cell names end in column and row, and positions follow from both: bargreen_1_0 lies at x
        // 60 + 220 = 280 and y 160. The green and the red picture of a cell cover the same
        // rectangle. The four cells are the four rows the care test counts.
        for (int column = 0; column < 2; ++column)
            for (int row = 0; row < 2; ++row)
            {
                const std::string n = "_" + std::to_string(column) + "_" + std::to_string(row);
                const std::string x = std::to_string(60 + 220 * column);
                const std::string y = std::to_string(160 + 40 * row);
                care += "Picture|bargreen" + n + "||" + x + "|" + y + "|200|20||||\nPicture|barred" + n +
                        "||" + x + "|" + y + "|200|20||||\nText|label" + n + "||" + x + "|" + y +
                        "|100|20||||\n";
            }
        Table("animalstatus_care", PixelTable(care));
        // The entry vector has 3 columns and 4 rows at steps of 130 and 70. Its last cell starts
        // at x 320, y 310 and ends at 440, 370, inside the feats container that ends at 460, 380.
        Table("animalstatus_feat",
              PixelTable(
                  "Text|captionname||60|60|200|20||||\nText|featname||60|400|200|20||||\n"
                  "Button|exit||500|60|30|20||||\nButton|exitanimalstatus_feat||460|60|30|20||||\n"
                  "ScrollableContainer|feats||60|100|400|280||||\n"
                  "Picture|scrollitem_top||470|100|16|16||||\nPicture|scrollitem_bottom||470|364|16|16||||\n"
                  "Picture|scrollitem_back||470|100|16|280||||\nPicture|scrollitem_thumb||470|116|16|20||||\n"
                  "Picture_Vector|featlistentry||60|100|120|60|3|4|130|70\n"
                  "ScrollableContainer|description||60|430|400|100||||\n"
                  "Picture|scrolldescription_top||470|430|16|16||||\n"
                  "Picture|scrolldescription_bottom||470|514|16|16||||\n"
                  "Picture|scrolldescription_back||470|430|16|100||||\n"
                  "Picture|scrolldescription_thumb||470|446|16|20||||\n"));
        Table("animalstatus_feat_entry",
              PixelTable("Picture|feat||0|0|60|60||||\nPicture|selectedfeat||0|0|120|60||||\n"
                         "Picture|bargreen||64|40|50|10||||\nPicture|barred||64|40|50|10||||\n"));
    }
    // Undoes the host swap before the base tears down, so the base finds the same host in place as
    // at the end of its own set-up.
    void TearDown() override
    {
        HudHost::Remove(&animals);
        HudHost::Install(&hud);
        HudFixture::TearDown();
    }
    // Registers the object under its id, which is how a selected id leads to it. The returned
    // pointer lets a test add the variables that the pages read. The name Dolly is what the
    // frame's caption is checked against.
    GameObjectPtr Animal(uint32 id)
    {
        GameObjectPtr animal(new GameObject(u"sheep", u"animals", false));
        animal->SetId(id);
        animal->AddVariable<WString>("objectname", u"Dolly");
        GameObjectManager::GetInstance()->AddObject(animal);
        return animal;
    }
    // A window that has just been told to open may still be on its way, so both states count as
    // up.
    static bool Up(const gui::Container* window) { return window->IsOpen() || window->IsOpening(); }
    // The frame with its care and feats pages loaded, opened on the selected sheep 4.
    GuiAnimalStatus* OpenFrameOnDolly()
    {
        // The animal and the selection have to be there before Open, which fills the caption from
        // them.
        Animal(4);
        animals.selected = 4;
        GuiAnimalStatus* frame = GUIANIMALSTATUS();
        // The list needs its type spelled out: the three pointers are of different classes, and a
        // braced list can't deduce their common base.
        for (GuiAppContainer* window :
             std::initializer_list<GuiAppContainer*>{frame, GUIANIMALSTATUSCARE(), GUIANIMALSTATUSFEAT()})
            window->LoadGuiLayer(true);
        frame->Open();
        return frame;
    }

    AnimalHost animals;
};

// The steps run on one frame and build on each other, so their order matters: a tab click either
// switches pages or closes the page it has open.
TEST_F(GuiAnimalStatusTest, TheFrameOpensOnCareAndItsTabsToggleTheirPages)
{
    GuiAnimalStatus* frame = OpenFrameOnDolly();
    ASSERT_TRUE(frame->m_bInitialised);
    EXPECT_EQ(frame->GetCaption()->GetText(), u"Dolly");
    struct Step
    {
        const char* click;
        bool care, feats;
    };
    // The first step clicks nothing and so checks what Open did by itself. After that, feats
    // replaces care, a second feats click leaves no page up, and care goes through the same pair.
    const Step steps[] = {{"", true, false},
                          {"feats", false, true},
                          {"feats", false, false},
                          {"care", true, false},
                          {"care", false, false}};
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.click);
        if (std::string(step.click) == "feats")
            frame->OnFeatsClicked();
        else if (std::string(step.click) == "care")
            frame->OnCareClicked();
        EXPECT_EQ(Up(GUIANIMALSTATUSCARE()), step.care);
        EXPECT_EQ(Up(GUIANIMALSTATUSFEAT()), step.feats);
    }
    // The last step left both pages closed. Care is opened again so that closing the frame has a
    // page to take down with it.
    frame->OnCareClicked();
    frame->Close();
    EXPECT_FALSE(Up(GUIANIMALSTATUSCARE()));
    EXPECT_FALSE(Up(frame));

    // Without a selection the caption stays and the record says why.
    animals.selected = 0;
    // The capture has to exist before Open, as the record is written during that call.
    RecordCapture records;
    frame->Open();
    EXPECT_TRUE(RecordCapture::Has("Can't collect feats from empty animal!"));
    EXPECT_EQ(frame->GetCaption()->GetText(), u"Dolly");
}

// satwater is left out at first, while the other values lie outside the bar's range of 0 to 1 or
// are no number at all.
TEST_F(GuiAnimalStatusTest, TheCareBarsClampAndAMissingWaterValueHidesItsBarForGood)
{
    GameObjectPtr sheep = Animal(4);
    animals.selected = 4;
    // NaN compares false with both bounds, so a plain clamp would hand it on unchanged. The bar
    // has to end at 0 instead.
    sheep->AddVariable<float>("satfruit", std::numeric_limits<float>::quiet_NaN());
    // Above the range: 1.3 has to show as a full bar, 1.0.
    sheep->AddVariable<float>("satsympathy", 1.3f);
    // An empty disease name gives the text Healthy and any name, such as the later "fever", is
    // expected to give Ill. The name itself is not shown.
    sheep->AddVariable<String>("disease", String());
    GuiAnimalStatusCare* care = GUIANIMALSTATUSCARE();
    care->LoadGuiLayer(false);
    ASSERT_TRUE(care->m_bInitialised);
    ASSERT_EQ(care->GetRows().size(), 4u);
    care->Open();
    // The page takes its values in its update handler, which the test runs by hand instead of
    // waiting for a timer.
    RunHandler(GuiAnimalStatusCare::kUpdateHandler);
    EXPECT_EQ(care->GetRows().at(36).bar->GetValue(), 0.0f) << "no number: empty";
    EXPECT_EQ(care->GetRows().at(400).bar->GetValue(), 1.0f);
    EXPECT_FALSE(care->GetRows().at(16).bar->IsVisible());
    EXPECT_EQ(care->GetRows().at(16).bar->GetValue(), 0.0f);
    EXPECT_EQ(care->GetHealth()->GetText(), u"Healthy");

    // The late value still reaches the bar, which goes from 0 to 0.5, but it doesn't bring the bar
    // back into view.
    sheep->AddVariable<float>("satwater", 0.5f);
    // GetVariable gives a reference, so the assignment changes the animal itself.
    sheep->GetVariable<String>("disease") = "fever";
    RunHandler(GuiAnimalStatusCare::kUpdateHandler);
    EXPECT_FALSE(care->GetRows().at(16).bar->IsVisible()) << "hidden for good";
    EXPECT_EQ(care->GetRows().at(16).bar->GetValue(), 0.5f);
    EXPECT_EQ(care->GetHealth()->GetText(), u"Ill");
}

TEST_F(GuiAnimalStatusTest, TheFeatsPageListsTheAnimalsFeatsInTheirOrder)
{
    GameObjectPtr sheep = Animal(4);
    animals.selected = 4;
    // Running is added before pesade, yet pesade is expected first: the order of adding doesn't
    // decide the order of the entries.
    sheep->AddVariable<float>("sattrainrun", 2.5f);
    sheep->AddVariable<float>("satpesade", -0.3f);
    GuiAnimalStatusFeat* feats = GUIANIMALSTATUSFEAT();
    feats->LoadGuiLayer(false);
    ASSERT_TRUE(feats->m_bInitialised);
    feats->Open();
    ASSERT_EQ(feats->GetEntries().size(), 2u);
    GuiAnimalStatusFeatEntry* pesade = feats->GetEntries()[0];
    GuiAnimalStatusFeatEntry* run = feats->GetEntries()[1];
    EXPECT_EQ(pesade->m_iNeed, 250);
    // The icon name starts with "train" exactly once: pesade gets the prefix, while trainrun
    // already has it and stays as it is.
    EXPECT_EQ(pesade->GetIconName(), u"trainpesade");
    EXPECT_EQ(run->GetIconName(), u"trainrun");
    // The values clamp here too: -0.3 gives 0 and 2.5 gives 1.
    EXPECT_EQ(pesade->GetBar()->GetValue(), 0.0f);
    EXPECT_EQ(run->GetBar()->GetValue(), 1.0f);
    // Opening selects no feat, so the name shows the noitem text.
    EXPECT_EQ(feats->GetFeatName()->GetText(), u"No feat chosen");

    // A click on an entry reaches the page, which takes the name and the description from two
    // columns of the same language row.
    run->OnClicked();
    EXPECT_EQ(feats->GetFeatName()->GetText(), u"Running");
    EXPECT_EQ(feats->GetDescriptionText()->GetText(), u"Runs a course.");
    EXPECT_TRUE(run->GetSelectionMarker()->IsVisible());
    // Only one entry is marked at a time, so choosing pesade has to clear the marker on run.
    pesade->OnClicked();
    EXPECT_FALSE(run->GetSelectionMarker()->IsVisible());

    // The animal gone: one record per entry, however often the page updates.
    GameObjectManager::GetInstance()->RemoveObject(4);
    RecordCapture records;
    for (int i = 0; i < 3; ++i)
        RunHandler(GuiAnimalStatusFeat::kUpdateHandler);
    const auto& texts = RecordCapture::Texts();
    // Three updates of two entries would give six records if each failure were written. Two means
    // that each entry reports once and then keeps quiet.
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& text)
                            { return text.find("Can't update empty animal entry!") != std::string::npos; }),
              2);
}

TEST_F(GuiAnimalStatusTest, FeatsExitClosesTheFrameWhileItsOwnCloseLeavesIt)
{
    GuiAnimalStatus* frame = OpenFrameOnDolly();
    frame->OnFeatsClicked();
    ASSERT_TRUE(Up(GUIANIMALSTATUSFEAT()));
    // Dolly has no feat variables here, and the page must still open without entries.
    EXPECT_TRUE(GUIANIMALSTATUSFEAT()->GetEntries().empty()) << "no feats: an empty page";
    GUIANIMALSTATUSFEAT()->OnCloseClicked();
    EXPECT_FALSE(Up(GUIANIMALSTATUSFEAT()));
    EXPECT_TRUE(Up(frame));
    // Brings the page up again so that exit has both windows to close.
    frame->OnFeatsClicked();
    GUIANIMALSTATUSFEAT()->OnExitClicked();
    EXPECT_FALSE(Up(GUIANIMALSTATUSFEAT()));
    EXPECT_FALSE(Up(frame));
}
} // namespace
