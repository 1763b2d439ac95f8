// The airline comparison on the GUI's fakes: one block per player in ranking order, the
// statistics as whole percent, and a bankrupt airline's hyphens.
#include <gtest/gtest.h>

#include <cmath>

#include "../../support/TestSupport.h"
#include "FrontendFixture.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/gui/Picture.h"
#include "base/gui/Text.h"
#include "game/frontend/GuiMountFlymore.h"
#include "game/users/UserManager.h"

namespace
{
using namespace frontendtest;

// Runs the real window on a small layout table and a small language file, with objects in the
// global object manager as the players. Those objects and the singletons outlive a single test, so
// SetUp starts from an empty manager and TearDown empties it again.
class MountFlymoreTest : public FrontendFixture
{
protected:
    void SetUp() override
    {
        FrontendFixture::SetUp();
        std::string rows = "Type|Name|Texture|PixelPosX|PixelPosY|PixelSizeX|PixelSizeY\n";
        // The name suffixes run from _1 to _4, while the tests index m_Blocks from 0, so blocks[2]
        // is the block with suffix _3.
        for (int block = 1; block <= 4; ++block)
        {
            const std::string suffix = "_" + std::to_string(block);
            for (const char* text :
                 {"airlinename", "questtext_2lines", "status", "value", "textentry_01", "textentry_02",
                  "textentry_03", "valueentry_01", "valueentry_02", "valueentry_03"})
                rows += std::string("Text|") + text + suffix + "||0|0|400|20\n";
            rows += "Picture|solved" + suffix + "||0|0|10|10\nPicture|unsolved" + suffix + "||0|0|10|10\n";
        }
        Table("mountflymore", rows);
        // The language file is UTF-16 little endian: the byte order mark FF FE, then a zero byte
        // after each character. Padding like this holds for ASCII text alone.
        std::string bytes{'\xFF', '\xFE'};
        for (char c :
             std::string("folder\tlabel\ttextual\navatarcreate\tairlinename_morostin\tMorostin Airlines\n"
                         "avatarcreate\tairlinename_valdane\tValdane Air\nstatistic_compare\timage\tImage\n"
                         "statistic_compare\tavgmaintenance\tMaintenance\n"
                         "statistic_compare\tavgemployeequality\tCrew\nglobal\tbankrupt\tbankrupt\n"
                         "quest\tnone\tNo objective\n"))
            bytes += {c, '\0'};
        WriteRaw("text/en.txt", bytes);
        ASSERT_TRUE(LANGUAGE()->LoadLanguage(u"en", {Sys(m_folder + "/text")}, false));
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
    }
    void TearDown() override
    {
        // The objects go first, before the singletons and the base fixture are torn down.
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        testsupport::TearDownSingletons();
        FrontendFixture::TearDown();
    }
    // Registers an object that stands for one airline. The player number counts from 0, and the
    // image is a vector with one value, the share that the first row shows as percent.
    GameObjectPtr Avatar(const char16_t* name, uint32 id, int32 player, float image, bool bankrupt)
    {
        GameObjectPtr avatar(new GameObject(name, u"user", false));
        avatar->SetId(id);
        avatar->AddVariable<bool>("avatar", true);
        avatar->AddVariable<int32>("playernumber", player);
        avatar->AddVariable<STDvector<float>>("image", STDvector<float>{image});
        avatar->AddVariable<bool>("bankrupt", bankrupt);
        GameObjectManager::GetInstance()->AddObject(avatar);
        return avatar;
    }
    // Drops the line breaks, so that wrapping in a control's text does not enter the comparison.
    static std::string Shown(const gui::Text* text)
    {
        std::string shown = guitest::Narrow(text->GetText());
        std::erase(shown, '\n');
        return shown;
    }
};

TEST_F(MountFlymoreTest, PercentagesRoundHalfUpAndClampOutsideValues)
{
    // 0.456 is 45.6 percent and goes up to 46, 0.454 is 45.4 and goes down to 45. NaN compares
    // false with every number, so it has a case of its own beside the two values outside 0 to 1.
    const std::pair<float, const char*> cases[] = {{0.456f, "46 %"},      {0.454f, "45 %"}, {0.0f, "0 %"},
                                                   {1.0f, "100 %"},       {-3.0f, "0 %"},   {7.0f, "100 %"},
                                                   {std::nanf(""), "0 %"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(guitest::Narrow(GuiMountFlymore::PercentText(value)), text) << value;
}

TEST_F(MountFlymoreTest, TwoPlayersFillTwoBlocksAndABankruptAirlineWithoutObjectiveShowsHyphens)
{
    USERMANAGER()->m_iPlayerCount = 2;
    // The bankrupt airline gets the better image, 0.9 against 0.456, so its place in the second
    // block cannot come from the image.
    Avatar(u"morostin", 1, 0, 0.456f, false);
    Avatar(u"valdane", 2, 1, 0.9f, true);
    GuiMountFlymore* window = GUIMOUNTFLYMORE();
    ASSERT_TRUE(window->LoadGuiLayer(false));
    window->Open();
    const auto& blocks = window->m_Blocks;
    for (int k = 2; k < 4; ++k)
        EXPECT_FALSE(blocks[k].airlineName->IsVisible()) << "block " << k + 1;
    // The solvent airline comes first.
    EXPECT_EQ(Shown(blocks[0].airlineName), "Morostin Airlines");
    EXPECT_EQ(Shown(blocks[0].rowValues[0]), "46 %");
    EXPECT_EQ(Shown(blocks[0].rowValues[1]), "0 %") << "no airplanes";
    EXPECT_EQ(Shown(blocks[0].rowValues[2]), "0 %") << "no pilots or stewards";
    EXPECT_EQ(Shown(blocks[0].questText), "No objective");
    EXPECT_EQ(Shown(blocks[1].airlineName), "Valdane Air");
    // The hyphens replace the values but not the labels: the first row keeps its label and does
    // not show 90 %.
    for (int row = 0; row < 3; ++row)
    {
        EXPECT_EQ(Shown(blocks[1].rowValues[row]), "------");
        EXPECT_TRUE(blocks[1].rowLabels[row]->IsVisible());
    }
    EXPECT_EQ(Shown(blocks[1].status), "------");
    EXPECT_EQ(Shown(blocks[1].value), "------");
    // Neither airline has an objective, but for the bankrupt one the bankrupt text takes the place
    // of "No objective".
    EXPECT_EQ(Shown(blocks[1].questText), "bankrupt");
}
} // namespace
