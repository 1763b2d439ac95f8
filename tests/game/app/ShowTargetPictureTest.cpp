// A satisfaction objective on a marked airliner of the debug state's location, in pictures on
// the OpenGL device, headless: while the camera stands behind the walker the view's centre
// shows no airliner; after the objective shows its target the centre shows the airliner's
// fuselage, so that hiding the airliner changes the pixels there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "base/QuestSystem/Objective.h"
#include "base/QuestSystem/QuestFactory.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/XMLFile.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/NiPixelData.h"
#include "game/actors/DirectCameraControllerImpl.h"
#include "game/app/Game.h"
#include "platform/win32/Win32.h"
#include "tests/game/app/PictureGame.h"
#include "support/TestSupport.h"

namespace showtargetpicturetest
{
namespace
{
using apptest::Pixel;

// What hiding the airliner may change of a pixel it does not cover (the edge of a shadow).
constexpr int kTolerance = 8;

class ShowTargetPicture : public apptest::PictureGame
{
protected:
    ShowTargetPicture() : PictureGame("showtargetpicture") {}
    void TearDown() override
    {
        m_airliner = GameObjectPtr();
        PictureGame::TearDown();
    }

    Pixel Centre()
    {
        NiRefPtr<NiPixelData> frame = m_game->m_spRenderer->CaptureFrameBufferPixels(nullptr);
        EXPECT_TRUE(frame);
        return frame ? apptest::MeanColourAbout(*frame, int(frame->GetWidth()) / 2, int(frame->GetHeight()) / 2)
                     : Pixel();
    }

    // Whether the view's centre changes when the airliner is taken far below the ground.
    bool CentreShowsTheAirliner()
    {
        Shoot(1);
        const Pixel shown = Centre();
        NiPoint3& place = m_airliner->GetVariable<NiPoint3>(TRANSLATION);
        place.z -= 1000.0f;
        Shoot(1);
        const Pixel hidden = Centre();
        place.z += 1000.0f;
        return std::abs(shown.r - hidden.r) > kTolerance || std::abs(shown.g - hidden.g) > kTolerance ||
               std::abs(shown.b - hidden.b) > kTolerance;
    }

    // The objective as the quest engine makes it from its quest-file entry.
    std::unique_ptr<Objective> MakeObjective(const std::string& tags)
    {
        const std::string path = testsupport::MakeTempFolder("showtarget") + "/objective.xml";
        testsupport::WriteFile(path, "<objective>\n" + tags + "</objective>\n");
        XMLFile file;
        const std::u16string name = win32::FromFileSystemPath(path);
        EXPECT_TRUE(file.Open(WString(name.begin(), name.end()), XMLFile::MODE_READ));
        EXPECT_TRUE(file.EnterTag("objective"));
        std::unique_ptr<Objective> objective(QuestFactory::CreateObjective(&file));
        file.Close();
        return objective;
    }

    GameObjectPtr m_airliner;
};
} // namespace

TEST_F(ShowTargetPicture, TheCameraJumpsToTheMarkedAirlinerSoThatTheViewsCentreShowsIt)
{
    // The first of the apron's two airliners, marked for the objective.
    STDvector<uint32> ids;
    GameObjectManager::GetInstance()->FindObjectIds(ids, u"scenery", u"airliner");
    ASSERT_FALSE(ids.empty());
    ASSERT_TRUE(GameObjectManager::GetInstance()->GetObject(ids.front(), &m_airliner));
    if (!m_airliner->HasVariable<WString>(OBJECTMARKER))
        m_airliner->AddVariable<WString>("objectmarker", WString());
    m_airliner->GetVariable<WString>(OBJECTMARKER) = u"showtarget";
    // The player's view stops following the walker, as the camera does once steered.
    DIRECTCAMERACONTROLLER()->SetChaseMode(false);
    DIRECTCAMERACONTROLLER()->SetInteractor(0);
    Shoot();
    EXPECT_FALSE(CentreShowsTheAirliner()) << "behind the walker";

    const std::unique_ptr<Objective> objective =
        MakeObjective("<type.st>satisfactionreached</type.st>\n<value.f>0.75</value.f>\n"
                      "<specialtype.st>airliner</specialtype.st>\n<objectmarker.st>showtarget</objectmarker.st>\n"
                      "<objectfolder.st>scenery</objectfolder.st>\n");
    ASSERT_TRUE(objective);
    objective->ShowTarget();
    Shoot();
    EXPECT_TRUE(CentreShowsTheAirliner()) << "at the airliner";
}
} // namespace showtargetpicturetest
