// The outcome box of a VIP order in the debug state's pictures on the OpenGL device, headless:
// the sample's progress quest watches an order; its evaluation opens the box, whose modal loop
// draws the game frame by frame through the GUI's frame callback. Once the box stands in its
// place the frame shows its one button (the middle of its three places) in the box-button
// colour with its label, the caption and the text of the sample's success labels; the
// player's click on the button ends the loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "base/QuestSystem/Quest.h"
#include "base/QuestSystem/QuestSystem.h"
#include "base/gui/Button.h"
#include "base/gui/Manager.h"
#include "base/gui/MessageBoxW.h"
#include "base/gui/Text.h"
#include "base/utils/Callback.h"
#include "base/utils/DataNames.h"
#include "base/utils/FileIndex.h"
#include "base/utils/StringConversion.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/NiPixelData.h"
#include "game/app/Game.h"
#include "game/objectives/VIPOrderInProgress.h"
#include "game/users/UserManager.h"
#include "platform/win32/Win32.h"
#include "tests/game/app/PictureGame.h"

namespace vipoutcomeboxpicturetest
{
namespace
{
using apptest::Pixel;

// The box button's picture (tools/menugen) and how far the drawn one may stray from it.
constexpr int kBoxButton[3] = {80, 128, 176};
constexpr int kTolerance = 24;
// A label's brightest pixel: white text, above any colour of the button behind it.
constexpr int kLabelBrightness = 600;
// Frames the box may take to come in before the test gives up on it.
constexpr int kMostFrames = 200;

// The brightest pixel's sum of channels in the rectangle, clipped to the frame; 0 for a
// frame that is not 32 bits a pixel.
int BrightestIn(const NiPixelData& frame, int x0, int y0, int width, int height)
{
    if (frame.GetLayout().GetBytesPerPixel() != 4)
        return 0;
    int best = 0;
    for (int y = std::max(0, y0); y < std::min(int(frame.GetHeight()), y0 + height); ++y)
        for (int x = std::max(0, x0); x < std::min(int(frame.GetWidth()), x0 + width); ++x)
        {
            const Pixel p = apptest::ColourAt(frame, x, y);
            best = std::max(best, p.r + p.g + p.b);
        }
    return best;
}

// What the frame showed of the box once it stood in its place.
struct BoxShot
{
    bool taken = false;
    bool buttonShown[3] = {};
    Pixel button;
    int labelBrightness = 0;
    std::string caption;
    std::string text;
};

std::string Narrow(const WString& text)
{
    return std::string(text.begin(), text.end());
}

class VIPOutcomeBoxPicture : public apptest::PictureGame
{
protected:
    VIPOutcomeBoxPicture() : PictureGame("vipoutcomebox") {}
    // The box's layout is found through the GUI's layout index, based on the application
    // folder when the game was made; the program enters its data folder before that, a test
    // cannot without keeping it for the rest of the process. So the index is based on the
    // data folder here.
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

public:
    // One pass of the box's loop: a frame drawn; the box that stands open is shot and then
    // answered by its button, as the player would.
    void Frame()
    {
        Shoot(1);
        const auto& modals = GUIMANAGER()->GetModals();
        auto* box = modals.empty() ? nullptr : dynamic_cast<gui::MessageBoxW*>(modals.front());
        if (++m_frames > kMostFrames)
        {
            ADD_FAILURE() << "the box did not come to stand in " << kMostFrames << " frames";
            GUIMANAGER()->ResetModalState();
            return;
        }
        if (!box || !box->IsOpen())
            return;
        NiRefPtr<NiPixelData> frame = m_game->m_spRenderer->CaptureFrameBufferPixels(nullptr);
        ASSERT_TRUE(frame);
        for (int32 i = 0; i < 3; ++i)
            m_shot.buttonShown[i] = box->GetButton(i)->IsVisible();
        // Its left end beside the label, and the label's whole place.
        const gui::Button& button = *box->GetButton(1);
        m_shot.button = apptest::MeanColourAbout(*frame, button.GetPixelX() + 8,
                                                 button.GetPixelY() + button.GetPixelHeight() / 2);
        const gui::Text& label = *box->GetButtonText(1);
        m_shot.labelBrightness = BrightestIn(*frame, label.GetPixelX(), label.GetPixelY(), label.GetPixelWidth(),
                                             label.GetPixelHeight());
        m_shot.caption = Narrow(box->GetCaptionText()->GetText());
        m_shot.text = Narrow(box->GetBodyText()->GetText());
        m_shot.taken = true;
        box->OnButton2();
    }

protected:
    int m_frames = 0;
    BoxShot m_shot;
};
} // namespace

TEST_F(VIPOutcomeBoxPicture, TheEvaluatedOrdersBoxShowsItsButtonWithItsLabel)
{
    constexpr int64 kOrder = 77;
    int32 questId = -1;
    ASSERT_TRUE(USERMANAGER()->CreateQuestForActiveUser(DataFolderName(u""), DataEntryName(u"vipname_inprogress"),
                                                        questId));
    const QuestPtr quest = QUESTSYSTEM()->GetQuest(static_cast<uint32>(questId));
    ASSERT_TRUE(quest && !quest->m_Objectives.empty());
    auto* progress = dynamic_cast<VIPOrderInProgress*>(&*quest->m_Objectives.front());
    ASSERT_NE(progress, nullptr);
    progress->m_iOrderId = kOrder;
    Shoot();

    GUIMANAGER()->SetFrameCallback(
        NewCallback<MethodCallback<VIPOutcomeBoxPicture, void>>(this, &VIPOutcomeBoxPicture::Frame));
    VIPOrderInProgress evaluation;
    evaluation.m_iOrderId = kOrder;
    evaluation.m_bSucceeded = true;
    QUESTSYSTEM()->SendObjectiveEvent(evaluation);
    m_game->SetupAppCallbacks();

    ASSERT_TRUE(m_shot.taken) << "no box stood open in the game's frames";
    EXPECT_TRUE(progress->m_bFullfilled);
    EXPECT_FALSE(m_shot.buttonShown[0] || m_shot.buttonShown[2]) << "only the middle place holds a button";
    EXPECT_TRUE(m_shot.buttonShown[1]);
    EXPECT_LE(std::abs(m_shot.button.r - kBoxButton[0]), kTolerance) << m_shot.button.r;
    EXPECT_LE(std::abs(m_shot.button.g - kBoxButton[1]), kTolerance) << m_shot.button.g;
    EXPECT_LE(std::abs(m_shot.button.b - kBoxButton[2]), kTolerance) << m_shot.button.b;
    EXPECT_GT(m_shot.labelBrightness, kLabelBrightness) << "the button has no label";
    EXPECT_EQ(m_shot.caption, "The VIPs have landed");
    EXPECT_NE(m_shot.text.find("arrived on time"), std::string::npos) << m_shot.text;
    EXPECT_FALSE(GUIMANAGER()->IsModalOpen()) << "answered, the box is gone";
}
} // namespace vipoutcomeboxpicturetest
