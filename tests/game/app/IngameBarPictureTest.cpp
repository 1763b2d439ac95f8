// The in-game menu bar and the night's window in the debug state's pictures on the OpenGL
// device, headless: the bar shows the boss's portrait of the player's avatar in its colour
// (tools/menugen) for each sample preset, and no other preset's colour there; the night's bar
// at half its span fills its left half and leaves its right half its background's colour.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base/gameobject/AvatarSet.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/LifeBar.h"
#include "base/gui/Picture.h"
#include "base/utils/FileIndex.h"
#include "base/utils/StringConversion.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/NiPixelData.h"
#include "game/app/Game.h"
#include "game/frontend/GuiDayChange.h"
#include "game/frontend/GuiIngameFrontMenu.h"
#include "platform/win32/Win32.h"
#include "tests/game/app/PictureGame.h"

namespace ingamebarpicturetest
{
namespace
{
using apptest::Pixel;

// The presets' portrait colours in the bar's order (tools/menugen), and how far a drawn one
// may stray from its texture.
struct Portrait
{
    const char16_t* name;
    int r, g, b;
};
constexpr Portrait kPortraits[] = {{u"brenwick", 60, 160, 220}, {u"valdane", 90, 180, 90},
                                   {u"morostin", 200, 60, 60},  {u"pellagri", 160, 90, 200},
                                   {u"tarrabo", 220, 160, 40},  {u"quenfeld", 70, 200, 180}};
constexpr int kTolerance = 12;
// The night's bar and its background (tools/menugen).
constexpr Pixel kNightBar{64, 128, 208};
constexpr Pixel kNightBarBack{48, 48, 48};

bool Near(const Pixel& p, int r, int g, int b)
{
    return std::abs(p.r - r) <= kTolerance && std::abs(p.g - g) <= kTolerance && std::abs(p.b - b) <= kTolerance;
}

class IngameBarPicture : public apptest::PictureGame
{
protected:
    IngameBarPicture() : PictureGame("ingamebar") {}
    // The layouts are found through the GUI's layout index, based on the data folder here as
    // the box picture's test does.
    void SetUp() override
    {
        PictureGame::SetUp();
        if (!IsReady())
            return;
        FileIndex layouts(ToWString16(win32::GetCurrentFolder()));
        layouts.SetFolders(m_game->m_guiLayoutIndex.GetFolders());
        layouts.Build();
        m_game->m_guiLayoutIndex = layouts;
    }
    void TearDown() override
    {
        m_avatar = GameObjectPtr();
        PictureGame::TearDown();
    }
    // Player 0's avatar named after the preset; other avatars of the game step aside.
    void UsePreset(const char16_t* name)
    {
        GameObjectManager* objects = GameObjectManager::GetInstance();
        if (m_avatar)
            objects->RemoveObject(m_avatar->GetId());
        for (const auto& [id, object] : objects->m_Objects)
            if (object && object->GetBoolVariable(AVATAR) && object->HasVariable<int32>(PLAYERNUMBER) &&
                object->GetVariable<int32>(PLAYERNUMBER) == 0)
                object->GetVariable<int32>(PLAYERNUMBER) = 9;
        m_avatar = GameObjectPtr(new GameObject(name, u"user", false));
        m_avatar->SetId(kAvatarId);
        m_avatar->AddVariable<bool>("avatar", true);
        m_avatar->AddVariable<int32>("playernumber", 0);
        objects->AddObject(m_avatar);
        AvatarSet::Changed();
    }
    NiRefPtr<NiPixelData> Frame()
    {
        Shoot(6);
        return m_game->m_spRenderer->CaptureFrameBufferPixels(nullptr);
    }

    static constexpr uint32 kAvatarId = 900001;
    GameObjectPtr m_avatar;
};
} // namespace

TEST_F(IngameBarPicture, TheBarShowsEachPresetsPortraitAndNoOther)
{
    GuiIngameFrontMenu* bar = GUIINGAMEFRONTMENU();
    ASSERT_TRUE(bar->LoadGuiLayer(false));
    bar->Open();
    // Slid in from the left, settled.
    Shoot(30);
    ASSERT_TRUE(bar->IsOpen());
    const gui::Picture& place = *bar->m_apPortraits[0];
    const int cx = place.GetPixelX() + place.GetPixelWidth() / 2;
    const int cy = place.GetPixelY() + place.GetPixelHeight() / 2;
    for (const Portrait& preset : kPortraits)
    {
        SCOPED_TRACE(std::string(preset.name, preset.name + std::char_traits<char16_t>::length(preset.name)));
        UsePreset(preset.name);
        bar->OnUpdateEvent(EventData());
        NiRefPtr<NiPixelData> frame = Frame();
        ASSERT_TRUE(frame);
        const Pixel shown = apptest::MeanColourAbout(*frame, cx, cy);
        EXPECT_TRUE(Near(shown, preset.r, preset.g, preset.b))
            << shown.r << " " << shown.g << " " << shown.b << " at " << cx << " " << cy << " of " << frame->GetWidth();
        for (const Portrait& other : kPortraits)
        {
            if (&other != &preset)
            {
                EXPECT_FALSE(Near(shown, other.r, other.g, other.b));
            }
        }
    }
    bar->Close();
}

TEST_F(IngameBarPicture, TheNightsBarAtHalfItsSpanIsHalfFilled)
{
    GuiDayChange* night = GUIDAYCHANGE();
    night->SetTimeSpan(1000, 3000);
    night->Open();
    night->SetProgress(2000);
    ASSERT_FLOAT_EQ(night->GetProgress(), 0.5f);
    NiRefPtr<NiPixelData> frame = Frame();
    ASSERT_TRUE(frame);
    ASSERT_NE(night->m_pProgressBar, nullptr);
    const gui::LifeBar& bar = *night->m_pProgressBar;
    const int y = bar.GetPixelY() + bar.GetPixelHeight() / 2;
    const Pixel filled = apptest::MeanColourAbout(*frame, bar.GetPixelX() + bar.GetPixelWidth() / 4, y);
    const Pixel empty = apptest::MeanColourAbout(*frame, bar.GetPixelX() + bar.GetPixelWidth() * 3 / 4, y);
    EXPECT_TRUE(Near(filled, kNightBar.r, kNightBar.g, kNightBar.b)) << filled.r << " " << filled.g << " " << filled.b;
    EXPECT_TRUE(Near(empty, kNightBarBack.r, kNightBarBack.g, kNightBarBack.b))
        << empty.r << " " << empty.g << " " << empty.b;
    night->Close();
}
} // namespace ingamebarpicturetest
