// The campaign menu over the debug state's location in pictures on the OpenGL device,
// headless, on the sample level access: perftest's row shows the unlocked marker and
// airport_public's the locked one, and the selected first level shows its level shot in
// "mapshot" (the textures' flat colours from tools/menugen).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base/gui/Picture.h"
#include "base/utils/FileIndex.h"
#include "base/utils/StringConversion.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/NiPixelData.h"
#include "game/app/Game.h"
#include "game/frontend/GuiCampaignMenu.h"
#include "game/users/LevelAccess.h"
#include "platform/win32/Win32.h"
#include "tests/game/app/PictureGame.h"

namespace campaignmenupicturetest
{
namespace
{
using apptest::Pixel;

constexpr Pixel kUnlocked{48, 176, 224};
constexpr Pixel kLocked{180, 40, 60};
constexpr Pixel kPerftestShot{60, 160, 80};
constexpr Pixel kAirportPublicShot{60, 100, 200};
constexpr int kTolerance = 12;

bool Near(const Pixel& p, const Pixel& q)
{
    return std::abs(p.r - q.r) <= kTolerance && std::abs(p.g - q.g) <= kTolerance &&
           std::abs(p.b - q.b) <= kTolerance;
}

std::string Text(const Pixel& p)
{
    return std::to_string(p.r) + " " + std::to_string(p.g) + " " + std::to_string(p.b);
}

Pixel CentreOf(const NiPixelData& frame, const gui::Component& place)
{
    return apptest::MeanColourAbout(frame, place.GetPixelX() + place.GetPixelWidth() / 2,
                                    place.GetPixelY() + place.GetPixelHeight() / 2);
}

class CampaignMenuPicture : public apptest::PictureGame
{
protected:
    CampaignMenuPicture() : PictureGame("campaignmenupicture") {}
    // The layouts through the GUI's layout index based on the data folder, as the game finds
    // them; the campaign's list straight from the sample's access file, with no user's states
    // over it.
    void SetUp() override
    {
        PictureGame::SetUp();
        if (!IsReady())
            return;
        FileIndex layouts(ToWString16(win32::GetCurrentFolder()));
        layouts.SetFolders(m_game->m_guiLayoutIndex.GetFolders());
        layouts.Build();
        m_game->m_guiLayoutIndex = layouts;
        LevelAccess::Reset();
        ASSERT_TRUE(LevelAccess::ReadAccessFile(
            ToWString16(win32::FromFileSystemPath(m_data.m_folder + "/init/LevelAccess.ini")),
            LevelAccess::CampaignMissions()));
    }
    void TearDown() override
    {
        LevelAccess::Reset();
        PictureGame::TearDown();
    }
};
} // namespace

TEST_F(CampaignMenuPicture, TheRowsShowTheirMarkersAndTheFirstLevelItsShot)
{
    GuiCampaignMenu* menu = GUICAMPAIGNMENU();
    ASSERT_TRUE(menu->LoadGuiLayer(false));
    menu->Open();
    Shoot(30);
    ASSERT_TRUE(menu->IsOpen());
    ASSERT_EQ(menu->GetRows().size(), 2u);
    ASSERT_EQ(menu->GetSelectedIndex(), 0) << "the first level not yet solved";
    NiRefPtr<NiPixelData> frame = m_game->m_spRenderer->CaptureFrameBufferPixels(nullptr);
    ASSERT_TRUE(frame);

    const GuiCampaignMenu::GuiMapSelectionEntry& perftest = *menu->GetRows()[0];
    const GuiCampaignMenu::GuiMapSelectionEntry& airportPublic = *menu->GetRows()[1];
    ASSERT_TRUE(perftest.m_pUnlocked && airportPublic.m_pLocked);
    const Pixel unlocked = CentreOf(*frame, *perftest.m_pUnlocked);
    const Pixel locked = CentreOf(*frame, *airportPublic.m_pLocked);
    EXPECT_TRUE(Near(unlocked, kUnlocked)) << Text(unlocked);
    EXPECT_TRUE(Near(locked, kLocked)) << Text(locked);

    ASSERT_NE(menu->GetMapShot(), nullptr);
    const Pixel shot = CentreOf(*frame, *menu->GetMapShot());
    EXPECT_TRUE(Near(shot, kPerftestShot)) << Text(shot);
    EXPECT_FALSE(Near(shot, kAirportPublicShot)) << Text(shot);
    menu->Close();
}
} // namespace campaignmenupicturetest
