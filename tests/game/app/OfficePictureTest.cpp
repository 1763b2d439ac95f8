// The office, where the player spends the night after closing time, drawn by the game on the
// OpenGL device, headless: its camera sees the boss's desk, whose green counter takes a
// good part of the frame and goes when the desk is taken below the floor.
#include <gtest/gtest.h>

#include "base/application/input/EventSystem.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/NiPixelData.h"
#include "platform/d3d9/DeviceChoice.h"
#include "tests/game/app/PictureGame.h"
#include "tests/game/app/TestClockGame.h"

namespace officepicture
{
class OfficePicture : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string why;
        if (!d3d9::UseOpenGL(nullptr, &why))
            GTEST_SKIP() << "no OpenGL 2.1 context: " << why;
        m_bOpenGL = true;
        ASSERT_TRUE(m_data.m_bStartStateFound);
        m_game = new apptest::TestClockGame();
        ASSERT_TRUE(m_game->Initialize());
        m_game->m_bRunning = true;
        for (int pass = 0; pass < 600 && m_game->GetCurrentState() != "room"; ++pass)
            if (!m_game->PumpOneMessage())
                m_game->Tick();
        ASSERT_EQ(m_game->GetCurrentState(), "room");
    }
    void TearDown() override
    {
        if (m_game)
            m_game->Shutdown();
        delete m_game;
        SingletonRegistry::DestroyAll();
        if (m_bOpenGL)
            d3d9::UseRecordingDevice();
    }
    NiRefPtr<NiPixelData> Shoot()
    {
        EventSystem* events = EVENTSYSTEM();
        for (int frame = 0; frame < 4; ++frame)
        {
            events->Update(events->GetTime() + 1.5f * events->GetTickInterval());
            m_game->Update();
            m_game->Render();
        }
        return m_game->m_spRenderer->CaptureFrameBufferPixels(nullptr);
    }

    const apptest::SampleDataFolder m_data{"officepicture", "room\nstartlevel = office"};
    apptest::TestClockGame* m_game = nullptr;
    bool m_bOpenGL = false;
};

TEST_F(OfficePicture, TheCameraSeesTheDesk)
{
    STDvector<uint32> ids;
    GameObjectManager::GetInstance()->FindObjectIds(ids, u"scenery", u"desk");
    ASSERT_EQ(ids.size(), 1u);
    GameObjectPtr desk;
    ASSERT_TRUE(GameObjectManager::GetInstance()->GetObject(ids.front(), &desk));
    const NiRefPtr<NiPixelData> shown = Shoot();
    desk->GetVariable<NiPoint3>(TRANSLATION).z -= 1000.0f;
    const NiRefPtr<NiPixelData> hidden = Shoot();
    ASSERT_TRUE(shown && hidden);
    ASSERT_EQ(shown->GetWidth(), hidden->GetWidth());
    int green = 0;
    int changed = 0;
    for (int y = 0; y < int(shown->GetHeight()); ++y)
        for (int x = 0; x < int(shown->GetWidth()); ++x)
        {
            const apptest::Pixel a = apptest::ColourAt(*shown, x, y);
            const apptest::Pixel b = apptest::ColourAt(*hidden, x, y);
            green += a.g > a.r + 40 && a.g > a.b + 40;
            changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60;
        }
    // The desk's front is about 110 x 80 pixels of the 800 x 600 window.
    const int pixels = int(shown->GetWidth() * shown->GetHeight());
    EXPECT_GT(green, pixels / 100) << "the green counter";
    EXPECT_GT(changed, pixels / 100) << "the desk is what the camera sees there";
}
} // namespace officepicture
