// The office, where the player spends the night after closing time, drawn by the game on the
// OpenGL device, headless: its camera sees the boss's desk, whose wood takes a good part of
// the frame and goes when the desk is taken below the floor.
#include <gtest/gtest.h>

#include <cstdlib>

#include "base/application/input/EventSystem.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/NiPixelData.h"
#include "platform/d3d9/DeviceChoice.h"
#include "tests/game/app/PictureGame.h"
#include "tests/game/app/TestClockGame.h"
#include "tools/scenegen/SceneBuilders.h"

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
    // A lit shade of the desk's wood: its channels in the paint's proportions (the sun's light a
    // little less blue), apart from the oak floor's paler, yellower wood and the boss's orange.
    const float* wood = scenegen::kOfficeDeskWood;
    const auto woody = [wood](const apptest::Pixel& p) {
        return p.r > 40 && std::abs(float(p.g) / float(p.r) - wood[1] / wood[0]) < 0.06f &&
               std::abs(float(p.b) / float(p.r) - wood[2] / wood[0]) < 0.08f;
    };
    int wooden = 0;
    int changed = 0;
    for (int y = 0; y < int(shown->GetHeight()); ++y)
        for (int x = 0; x < int(shown->GetWidth()); ++x)
        {
            const apptest::Pixel a = apptest::ColourAt(*shown, x, y);
            const apptest::Pixel b = apptest::ColourAt(*hidden, x, y);
            wooden += woody(a);
            changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60;
        }
    // The desk's front and top are about 200 x 110 pixels of the 800 x 600 window.
    const int pixels = int(shown->GetWidth() * shown->GetHeight());
    EXPECT_GT(wooden, pixels / 100) << "the desk's wood";
    EXPECT_GT(changed, pixels / 100) << "the desk is what the camera sees there";
}
} // namespace officepicture
