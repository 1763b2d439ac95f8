// The avatar introduction on the sample layout: pages found by the avatar's name until the
// first missing picture, their texts, one release per page texture, the window that follows,
// and nothing of a page past the last.
#include <gtest/gtest.h>

#include <algorithm>

#include "FrontendFixture.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gui/Picture.h"
#include "base/gui/Text.h"
#include "game/frontend/GuiAvatarIntro.h"
#include "game/frontend/GuiFreeplaySelection.h"
#include "game/frontend/GuiMissionSelection.h"
#include "game/users/UserManager.h"

namespace
{
using namespace frontendtest;

class AvatarIntroTest : public FrontendFixture
{
protected:
    void SetUp() override
    {
        FrontendFixture::SetUp();
        WriteRaw("init/menu/avatarintro.txt",
                 testsupport::ReadFile(std::string(SKYROUTE_SOURCE_DIR) + "/data/init/menu/avatarintro.txt"));
        IndexMenus();
        std::string bytes{'\xFF', '\xFE'};
        for (char c : std::string("folder\tlabel\ttextual\ttextualplural\thint\taudio\tdescription\n"
                                  "avatarintro\\ava\tintro_01\tFirst page\t\t\t\t\n"
                                  "avatarintro\\ava\tintro_09\tNinth page\t\t\t\t\n"
                                  "avatarintro\\ava\tintro_10\tTenth page\t\t\t\t\n"))
            bytes += {c, '\0'};
        WriteRaw("text/en.txt", bytes);
        ASSERT_TRUE(LANGUAGE()->LoadLanguage(u"en", {Sys(m_folder + "/text")}, false));
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        GameObjectPtr avatar(new GameObject(u"ava", u"user", false));
        avatar->SetId(1);
        avatar->AddVariable<bool>("avatar", true);
        GameObjectManager::GetInstance()->AddObject(avatar);
        ASSERT_EQ(USERMANAGER()->GetCurrentUserAvatarId(), 1u);
    }
    void TearDown() override
    {
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        FrontendFixture::TearDown();
    }
    // Pictures 1 to count of the avatar on disk, each a texture the store can make.
    void Pages(uint32 count)
    {
        for (uint32 n = 1; n <= count; ++n)
        {
            const std::string file = "cast/menu/Avatarintroback/ava/" + guitest::Narrow(GuiAvatarIntro::PageLabel(n)) + ".png";
            WriteRaw(file, "png");
            textures.files.push_back(guitest::Narrow(GuiAvatarIntro::PagePicturePath(u"ava", n)));
        }
    }
    GuiAvatarIntro* Open()
    {
        GuiAvatarIntro* intro = GUIAVATARINTRO();
        EXPECT_TRUE(intro->LoadGuiLayer(false));
        intro->Open();
        return intro;
    }
};

TEST_F(AvatarIntroTest, PagesRunUntilTheFirstMissingPictureThenTheFreePlayFollows)
{
    Pages(10);
    GuiAvatarIntro* intro = Open();
    ASSERT_TRUE(intro->IsShown());
    gui::IGuiTexture* layout = intro->GetLayoutTexture();
    EXPECT_EQ(intro->GetPage(), 1u);
    EXPECT_EQ(intro->GetPageText()->GetText(), u"First page");
    EXPECT_NE(intro->GetBackground()->GetTexture(), layout);
    for (uint32 page = 2; page <= 9; ++page)
        intro->ShowNextPage();
    EXPECT_EQ(intro->GetPageText()->GetText(), u"Ninth page");
    intro->ShowNextPage();
    EXPECT_EQ(intro->GetPageText()->GetText(), u"Tenth page") << "two digits from ten on";
    EXPECT_EQ(textures.released.size(), 9u) << "each replaced page once";

    records.Texts().clear();
    intro->ShowNextPage();
    EXPECT_FALSE(intro->IsShown());
    // The free-play selection's turn: without its layout in this fixture it stays closed (its
    // own tests open it on the sample's).
    EXPECT_FALSE(GUIFREEPLAYSELECTION()->IsOpen());
    EXPECT_EQ(intro->GetBackground()->GetTexture(), layout) << "the layout's picture again";
    EXPECT_EQ(textures.released.size(), 10u);
    EXPECT_EQ(intro->GetPageText()->GetText(), u"Tenth page") << "nothing of an eleventh page";
    EXPECT_FALSE(records.Has("intro_11")) << "its label is never asked for";
    const std::vector<gui::IGuiTexture*> released = textures.released;
    for (gui::IGuiTexture* texture : released)
        EXPECT_EQ(std::count(released.begin(), released.end(), texture), 1);

    // Again from the first page with the layout's background first.
    GUIFREEPLAYSELECTION()->Close();
    intro->Open();
    EXPECT_EQ(intro->GetPage(), 1u);
    EXPECT_EQ(intro->GetPageText()->GetText(), u"First page");
}

TEST_F(AvatarIntroTest, WithoutPicturesTheNextWindowOpensAtOnce)
{
    GuiAvatarIntro* intro = GUIAVATARINTRO();
    intro->m_bMissionMode = true;
    Open();
    EXPECT_FALSE(intro->IsShown());
    EXPECT_FALSE(GUIMISSIONSELECTION()->IsOpen()) << "the mission selection's turn, closed without its layout";
    EXPECT_TRUE(textures.released.empty());
    intro->m_bMissionMode = false;

    // A damaged picture the store cannot read ends it the same way.
    WriteRaw("cast/menu/Avatarintroback/ava/intro_01.png", "x");
    GUIMISSIONSELECTION()->Close();
    intro->Open();
    EXPECT_FALSE(intro->IsShown());
}
} // namespace
