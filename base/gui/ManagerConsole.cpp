// Manager: the console's look and the replay text.
#include "base/gui/Button.h"
#include "base/gui/Console.h"
#include "base/gui/ControllerSirenColor.h"
#include "base/gui/Manager.h"
#include "base/gui/Picture.h"
#include "base/gui/ScrollBar.h"
#include "base/gui/Slider.h"
#include "base/gui/StdControllers.h"
#include "base/gui/Text.h"

namespace gui
{
namespace
{
// The console's textures, below the working folder.
const char16_t* const kConsoleBack = u"cast/menu/console/back.png";
const char16_t* const kConsoleScrollTop = u"cast/menu/console/scroll_top_tsb.tga";
const char16_t* const kConsoleScrollBottom = u"cast/menu/console/scroll_bottom_tsb.tga";
const char16_t* const kConsoleThumb = u"cast/menu/console/scroll_thumb_tsb.tga";
constexpr int32 kConsoleButtonSize = 20;
constexpr int32 kConsoleHeight = 200;
constexpr int32 kConsoleFadeTicks = 20;
constexpr float kConsoleAlpha = 0.8f;
constexpr int32 kReplayHalfCycle = 15;

// A null texture gives a picture with no image, which is how the slider's track is made; otherwise
// the coordinates 0 to 1 map the whole image. The new picture is handed to the caller and no
// reference is kept here.
Picture* ConsolePicture(const char16_t* texture)
{
    auto* picture = new Picture();
    if (texture)
        picture->SetTexture(texture, 0.0f, 0.0f, 1.0f, 1.0f);
    return picture;
}

// A button of the console's scroll bar with its picture filling it.
Button* ConsoleButton(int32 x, int32 y, const char16_t* texture)
{
    auto* button = new Button();
    button->SetPixelRect(x, y, kConsoleButtonSize, kConsoleButtonSize, true);
    Picture* picture = ConsolePicture(texture);
    button->SetStatePictures(picture);
    picture->SetRelRect(0.0f, 0.0f, 1.0f, 1.0f, true);
    AddSmallButtonHighlightControllers(button, 8.0f, 8.0f, 8);
    return button;
}
} // namespace

// Safe to call again: the console's text component, made by BuildText below, marks it as built, so
// a second call neither makes a second scroll bar nor adds the controllers twice.
void Manager::BuildConsole()
{
    Console* console = GUICONSOLE();
    if (console->GetTextComponent())
        return;
    const int32 width = m_iScreenWidth;
    console->m_bAttachOnOpen = false;
    console->BuildText();
    // The widths leave room for the scroll bar: on a screen 1024 wide the console runs from x 10
    // to 994 and the bar from 994 to 1014, which leaves a margin of 10 on the right.
    console->SetPixelRect(10, 10, width - 40, kConsoleHeight, true);
    console->SetVisible(false);

    Picture* back = ConsolePicture(kConsoleBack);
    back->CopyRect(console, true);
    console->SetBackground(back);

    auto* bar = new ScrollBar();
    bar->SetPixelRect(width - 30, 10, kConsoleButtonSize, kConsoleHeight, true);
    Button* top = ConsoleButton(width - 30, 10, kConsoleScrollTop);
    // Flush with the bar's lower end: y is 10 + 200 - 20 = 190, and the button ends at 210.
    Button* bottom = ConsoleButton(width - 30, 10 + kConsoleHeight - kConsoleButtonSize, kConsoleScrollBottom);
    bar->SetBackButton(top);
    bar->SetForwardButton(bottom);
    auto* slider = new Slider();
    slider->CopyRect(bar, true);
    Picture* track = ConsolePicture(nullptr);
    slider->SetTrack(track);
    track->CopyRect(bar, true);
    auto* thumb = new Button();
    // Starts at y 30, directly under the top button, so the two do not overlap.
    thumb->SetPixelRect(width - 30, 10 + kConsoleButtonSize, kConsoleButtonSize, kConsoleButtonSize, true);
    Picture* thumbPicture = ConsolePicture(kConsoleThumb);
    thumb->SetStatePictures(thumbPicture);
    thumbPicture->SetRelRect(0.0f, 0.0f, 1.0f, 1.0f, true);
    thumbPicture->SetColor(1.0f, 1.0f, 1.0f, 0.6f, true);
    AddThumbHighlightControllers(thumb);
    slider->SetThumb(thumb);
    bar->SetSlider(slider);
    bar->m_iVertical = 1;
    // Called once both buttons, the slider and the direction are set, so the bar is arranged with
    // all its parts.
    bar->Layout();
    console->SetVerticalScrollBar(bar);
    AddFadeController(console, kConsoleAlpha, kConsoleFadeTicks, kConsoleFadeTicks);
    AddModalDimController(console);
    // Takes the same 0.8 opacity as the fade above; change both together through kConsoleAlpha.
    AddHoverFadeControllers(console, kConsoleAlpha);
    // Comes last, when the console has its text, background and scroll bar.
    console->Listen();
}

// Builds the text once. Its rectangle covers the screen size stored at that first call, and later
// calls return before touching it.
void Manager::BuildReplayText()
{
    if (m_pReplayText)
        return;
    m_pReplayText = new Text();
    m_pReplayText->SetText(u"Press ESC to stop replay", false);
    m_pReplayText->SetAlignment(3);
    m_pReplayText->SetColor(1.0f, 0.0f, 0.0f, 1.0f, true);
    m_pReplayText->SetPixelRect(0, 0, m_iScreenWidth, m_iScreenHeight, true);
    auto* siren = new ControllerSirenColor(m_pReplayText);
    siren->m_iDuration = kReplayHalfCycle;
    // The first end of the swing repeats the text's own red; the second halves the red and keeps
    // alpha at 1, so the text darkens without turning transparent.
    siren->m_kA[0] = {1.0f, 0.0f, 0.0f, 1.0f};
    siren->m_kB[0] = {0.5f, 0.0f, 0.0f, 1.0f};
}
} // namespace gui
