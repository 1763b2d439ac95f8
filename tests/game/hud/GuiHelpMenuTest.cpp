// The help window on the GUI's fakes: its tab columns bound from the layout's vectors, the
// rows a tab takes, and the rows of an animal's and a plant's values.
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/gui/Picture.h"
#include "base/gui/Text.h"
#include "game/hud/GuiHelpMenu.h"

namespace
{
using namespace hudtest;

using Rows = std::vector<std::pair<std::string, std::string>>;

// The narrowed text is held in a local because c_str() points into it. The returned std::string is
// a copy that outlives it.
std::string Narrow(const WString& text)
{
    const String narrow = ToNarrow(text);
    return std::string(narrow.c_str());
}

class GuiHelpMenuTest : public HudFixture
{
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        // Fields are split by tabs: folder, key, text and two more left empty. The captions and
        // units in the expected rows come from here, so need/jump yields "Jumping" and
        // global/liter yields "l".
        Language(
            "help\tgeneral\tGeneral\t\t\nhelp\tfood\tFood\t\t\nhelp\tmovement\tMovement\t\t\n"
            "help\tenvironment\tEnvironment\t\t\nhelp\tsocial\tSocial\t\t\nhelp\toffer\tOffer\t\t\n"
            "help\tcondition\tCondition\t\t\nhelp\tminmaxbirth\tYoung\t\t\n"
            "help\tdurationgestation\tGestation\t\t\nhelp\tdurationlactation\tLactation\t\t\n"
            "help\tminplants\tPlants\t\t\nhelp\trelaxtype\tRelax\t\t\nhelp\tgroundhardness\tGround\t\t\n"
            "help\tblossomduration\tBlossom\t\t\nhelp\tminfeedheight\tHeight\t\t\n"
            "need\twater\tWater\t\t\nneed\tfruit\tFruit\t\t\nneed\tfish\tFish\t\t\nneed\tsympathy\tSympathy\t"
            "\t\n"
            "need\ttemperature\tTemperature\t\t\nneed\tjump\tJumping\t\t\n"
            "global\tliter\tl\t\t\nglobal\tkg\tkg\t\t\nglobal\tmonth\tmonth\t\t\nglobal\tmonths\tmonths\t\t\n"
            "global\tto\tto\t\t\nglobal\tyes\tyes\t\t\nglobal\tno\tno\t\t\nglobal\tnone\tnone\t\t\n"
            "global\tCelsius\tC\t\t\nglobal\thour\thour\t\t\nglobal\thours\thours\t\t\nglobal\tday\tday\t\t\n"
            "global\tcm\tcm\t\t\n");
        NeedCodes::_Initialize();
        NeedCodes::InitializeTables();
    }
    // Tab t (1 to 5): a caption and label and value vectors of these lengths, shaped columns x rows.
    static std::string Tab(int t, int labels, int values, int valueColumns = 1)
    {
        // The vector fields are columns, rows, x offset and y offset. Tab(2, 6, 3) puts a caption
        // at y = 200 with six labels below one another, 15 apart, and three values beside them.
        const std::string n = std::to_string(t);
        const std::string y = std::to_string(100 * t);
        return "Text|captiontext_tab" + n + "||100|" + y + "|100|20||||\n" + "Text_Vector|text_tab" + n +
               "||100|" + y + "|100|14|1|" + std::to_string(labels) + "|0|15\n" + "Text_Vector|value_tab" +
               n + "||220|" + y + "|400|14|" + std::to_string(valueColumns) + "|" + std::to_string(values) +
               "|110|15\n";
    }
    // Loads a window from the fixed pictures and the exit button plus the given tabs. It expects
    // the build to succeed even when some of the five tabs are missing or malformed, since a bad
    // tab is marked invalid by itself.
    GuiHelpMenu* Window(const std::string& tabs)
    {
        std::string rows = "Picture|helpback||50|50|900|650||||\nButton|exit||900|60|30|20||||\n";
        for (const char* picture : {"general", "fodder", "motion", "socialbehaviour", "environment",
                                    "plant_general", "condition", "offer"})
            rows += std::string("Picture|") + picture + "||60|60|40|20||||\n";
        rows += tabs;
        std::string table = "Type|Name|Texture|PixelPosX|PixelPosY|PixelSizeX|PixelSizeY|VecNumX|VecNumY|"
                            "VecPixelOffsetX|VecPixelOffsetY|Parent\n";
        // The rows above carry eleven fields while the header names twelve. The pipe added to
        // every line supplies the empty Parent field, so rows passed in by a test must end after
        // the y offset.
        std::istringstream lines(rows);
        for (std::string line; std::getline(lines, line);)
            table += line + "|\n";
        Table("help", table);
        GuiHelpMenu* help = GUIHELPMENU();
        help->LoadGuiLayer(false);
        EXPECT_TRUE(help->m_bInitialised);
        return help;
    }
    GuiHelpMenu* FullWindow()
    {
        return Window(Tab(1, 6, 6) + Tab(2, 6, 6) + Tab(3, 6, 6) + Tab(4, 6, 6) + Tab(5, 6, 6));
    }
    // Collects the label and value pairs a player would see. Rows with a hidden label are skipped,
    // and the loop stops at the shorter column, so uneven tabs are read without running past an
    // end. The index starts at 0: GetTab(0) holds the layout's "tab1".
    static Rows Shown(const GuiHelpMenu* help, int tab)
    {
        Rows rows;
        const GuiHelpMenu::HelpTab& column = help->GetTab(tab);
        for (size_t i = 0; i < column.m_Labels.size() && i < column.m_Values.size(); ++i)
            if (column.m_Labels[i]->IsVisible())
                rows.emplace_back(Narrow(column.m_Labels[i]->GetText()),
                                  Narrow(column.m_Values[i]->GetText()));
        return rows;
    }
    // Makes an object that the window recognises by its "animal" or "plant" flag. The id is set
    // before the object is handed to the manager, because the tests later refer to objects by id,
    // through the focus and through "childidlist".
    GameObjectPtr Object(uint32 id, bool animal)
    {
        GameObjectPtr object(new GameObject(u"probe", animal ? u"animals" : u"plants", false));
        object->SetId(id);
        object->AddVariable<bool>(animal ? "animal" : "plant", true);
        GameObjectManager::GetInstance()->AddObject(object);
        return object;
    }
};

TEST_F(GuiHelpMenuTest, ATabTakesAsManyRowsAsBothItsColumnsHold)
{
    // The capture must exist before the window is built, as the message about the two-column
    // vector is written during the build.
    RecordCapture records;
    // Tab 1 is regular, tab 2 has fewer values than labels, tab 3 has two value columns, and tabs
    // 4 and 5 are absent.
    GuiHelpMenu* help = Window(Tab(1, 6, 6) + Tab(2, 6, 3) + Tab(3, 3, 3, 2));
    EXPECT_TRUE(help->GetTab(0).m_bValid);
    EXPECT_TRUE(RecordCapture::Has("only vectors with 1 colum are allowed here!"));
    EXPECT_FALSE(help->GetTab(2).m_bValid) << "a two-column value vector";
    EXPECT_FALSE(help->GetTab(3).m_bValid) << "no caption";
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(help->AddRow(0, u"a", u"b"));
    EXPECT_FALSE(help->AddRow(0, u"a", u"b")) << "a seventh row";
    // A value column shorter than its labels takes no row past its end.
    const bool expected[] = {true, true, true, false, false, false};
    for (bool fits : expected)
        EXPECT_EQ(help->AddRow(1, u"a", u"b"), fits);
    EXPECT_FALSE(help->AddRow(2, u"a", u"b"));
    // An index past the last tab is refused like an invalid tab, so a caller can rely on the
    // returned bool.
    EXPECT_FALSE(help->AddRow(7, u"a", u"b"));
    // Clearing also frees the rows for use: tab 0 was full, yet it takes a row again, and that row
    // is the first.
    help->ClearTabs();
    EXPECT_TRUE(Shown(help, 0).empty());
    EXPECT_TRUE(help->AddRow(0, u"again", u"1"));
    EXPECT_EQ(Shown(help, 0), (Rows{{"again", "1"}}));
}

TEST_F(GuiHelpMenuTest, AnAnimalsValuesFillItsTabsInOrder)
{
    GuiHelpMenu* help = FullWindow();
    GameObjectPtr animal = Object(5, true);
    // A "use" value gives the amount and its unit, litres for water and kilograms for fruit. Fruit
    // has both a use and a need but gets a single row, while fish has a need alone and shows an
    // empty value.
    animal->AddVariable<float>("usewater", 10.0f);
    animal->AddVariable<float>("usefruit", 2.5f);
    animal->AddVariable<float>("needfruit", 1.0f);
    animal->AddVariable<float>("needfish", 1.0f);
    animal->AddVariable<float>("needjump", 1.0f);
    // Equal bounds collapse to one number, so 2 and 2 read "2" and not "2 to 2".
    animal->AddVariable<int32>("minbirth", 2);
    animal->AddVariable<int32>("maxbirth", 2);
    // The two zero durations differ: a gestation of 0 gives no row, while a lactation of 0 is
    // shown as "0 months".
    animal->AddVariable<int32>("durationgestation", 0);
    animal->AddVariable<int32>("durationlactation", 0);
    // Shown as "35 %", without the fraction.
    animal->AddVariable<float>("minplants", 0.355f);
    // With the upper bound alone given, the lower one falls back to -30, which gives "-30 to 40C".
    animal->AddVariable<float>("maxtemperature", 40.0f);
    help->FillFromObject(animal.Get());
    EXPECT_EQ(Shown(help, 1), (Rows{{"Water", "10 l"}, {"Fruit", "2.5 kg"}, {"Fish", ""}}));
    EXPECT_EQ(Shown(help, 2), (Rows{{"Jumping", "1 hour"}}));
    // The object has no variable for sympathy, yet the row appears with "no". The relax row in tab
    // 0 likewise appears with "none".
    EXPECT_EQ(Shown(help, 4), (Rows{{"Young", "2"}, {"Lactation", "0 months"}, {"Sympathy", "no"}}));
    EXPECT_EQ(Shown(help, 3), (Rows{{"Plants", "35 %"}, {"Temperature", "-30 to 40C"}}));
    EXPECT_EQ(Shown(help, 0), (Rows{{"Relax", "none"}}));
    EXPECT_EQ(Narrow(help->GetCaption(1)->GetText()), "Food");
    EXPECT_TRUE(help->GetTabPicture(u"fodder")->IsVisible());
    EXPECT_FALSE(help->GetTabPicture(u"offer")->IsVisible());

    // Without the share of plants the row says "no"; an object both animal and plant is an animal.
    animal->GetTable<VAR_FLOAT>().erase(HashKey(String("minplants")));
    animal->AddVariable<bool>("plant", true);
    // A second fill replaces the first. If rows were appended, tab 3 would now hold four and not
    // two.
    help->FillFromObject(animal.Get());
    EXPECT_EQ(Shown(help, 3), (Rows{{"Plants", "no"}, {"Temperature", "-30 to 40C"}}));
}

TEST_F(GuiHelpMenuTest, APlantsOfferWaterAndFirstBlossomFillItsTabs)
{
    GuiHelpMenu* help = FullWindow();
    GameObjectPtr plant = Object(6, false);
    plant->AddVariable<float>("needwater", 3.0f);
    // A plant's offer goes to tab 3, which holds the environment rows for an animal. What a tab
    // means therefore depends on the kind of object.
    plant->AddVariable<float>("offerfruit", 4.0f);
    // Without a maximum the ground hardness runs up to 100.
    plant->AddVariable<int32>("mingroundhardness", 20);
    GameObjectPtr late = Object(9, false);
    late->AddVariable<bool>("blossom", true);
    late->AddVariable<int32>("durationgestation", 2);
    GameObjectPtr first = Object(8, false);
    first->AddVariable<bool>("blossom", true);
    // The list names 9 before 8, but 8 is the blossom that counts. Were 9 read, its duration of 2
    // would give a "Blossom" row, and the first check of tab 0 expects none.
    plant->AddVariable<STDvector<uint32>>("childidlist", STDvector<uint32>{9, 8});
    help->FillFromObject(plant.Get());
    EXPECT_EQ(Shown(help, 3), (Rows{{"Fruit", "4 kg"}}));
    EXPECT_EQ(Shown(help, 0), (Rows{{"Water", "3 l/day"}})) << "the first blossom has no duration";
    EXPECT_EQ(Shown(help, 4), (Rows{{"Ground", "20 to 100"}}));
    // A plant puts no row in tab 1, and the caption of that tab is hidden with it.
    EXPECT_FALSE(help->GetCaption(1)->IsVisible());
    EXPECT_TRUE(help->GetTabPicture(u"plant_general")->IsVisible());

    // The same blossom now has a duration, so the row appears. It reads "1 month" in the singular,
    // which also tells it apart from the 2 of object 9.
    first->AddVariable<int32>("durationgestation", 1);
    help->FillFromObject(plant.Get());
    EXPECT_EQ(Shown(help, 0), (Rows{{"Water", "3 l/day"}, {"Blossom", "1 month"}}));
}

TEST_F(GuiHelpMenuTest, TheSelectionRefillsTheWindowAndARockClosesIt)
{
    GuiHelpMenu* help = FullWindow();
    GameObjectPtr animal = Object(5, true);
    animal->AddVariable<float>("usewater", 10.0f);
    // The rock carries neither the animal nor the plant flag, so there is nothing to fill the tabs
    // with.
    GameObjectPtr rock(new GameObject(u"rock", u"scenery", false));
    rock->SetId(11);
    GameObjectManager::GetInstance()->AddObject(rock);
    // The focus is set before the window opens, since opening fills the tabs from the selected
    // object.
    FOCUSSYSTEM()->SetFocusId(5);
    help->Open();
    ASSERT_TRUE(help->IsOpen() || help->IsOpening());
    EXPECT_EQ(Shown(help, 1), (Rows{{"Water", "10 l"}}));
    FOCUSSYSTEM()->SetFocusId(11);
    // Changing the focus alone is not what is tested here; this call reads the new selection,
    // empties the tabs and closes the window.
    help->ShowSelected();
    EXPECT_TRUE(Shown(help, 1).empty());
    EXPECT_FALSE(help->IsOpen() || help->IsOpening());

    // A folder without a definition name must leave the tabs empty.
    help->ShowForDefinition(u"animals", WString());
    EXPECT_TRUE(Shown(help, 1).empty());
}
} // namespace
