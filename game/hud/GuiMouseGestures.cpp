/*
 * Shows a hint for one direction of mouse movement: a single image or animation with a sentence
 * beside it. ShowGesture reduces the vector to a pair of signs, finds that pair in a table and
 * turns on the image the row names, after HideAll has cleared the previous one. BuildControls
 * fills the ten image slots that the other methods index. Playing is kept apart from visibility:
 * Open sets the animations running and StopAnimations halts them without hiding anything.
 */
#include "game/hud/GuiMouseGestures.h"

#include <cmath>

#include "base/gui/Animation.h"
#include "base/gui/ContainerLoad.h"
#include "base/gui/IGuiRenderer.h"
#include "base/gui/Picture.h"
#include "base/gui/Text.h"
#include "base/utils/LanguageImpl.h"
#include "game/hud/HudWindows.h"

namespace
{
// The images the layout holds, in the order the window finds them.
const char16_t* const kGestureImages[] = {u"downleft", u"downright", u"down",    u"left",     u"right",
                                          u"upleft",   u"upright",   u"up",      u"leftclick"};

// By the signs of x and y (-1, 0, 1): the image index and the sentence's label.
struct GestureRow
{
    int x;
    int y;
    int image;
    const char16_t* label;
};
// The rows cover all nine sign pairs, so a finite vector finds its row. The image number is a slot
// of m_apImages: (0.3, -2) has the signs (1, -1), which gives slot 6, "upright".
const GestureRow kGestureRows[] = {
    {1, 1, 1, u"Move mouse down right"},  {1, -1, 6, u"Move mouse up right"},    {1, 0, 4, u"Move mouse right"},
    {0, -1, 7, u"Move mouse up"},         {-1, -1, 5, u"Move mouse up left"},    {-1, 1, 0, u"Move mouse down left"},
    {-1, 0, 3, u"Move mouse left"},       {0, 1, 2, u"Move mouse down"},
    {0, 0, GuiMouseGestures::kAnyDirection, u"Any Direction"},
};

int Sign(float value)
{
    // There is no dead zone: 0.001 counts as a full step to the right. NaN would also end as 0
    // here, so ShowGesture has to sort it out first.
    return value > 0.0f ? 1 : value < 0.0f ? -1 : 0;
}
} // namespace

GuiMouseGestures* GUIMOUSEGESTURES()
{
    return GuiMouseGestures::Instance();
}

GuiMouseGestures::GuiMouseGestures()
    : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"mousegesture")
{
    m_afStartPos[0] = -0.5f;
    m_afStartPos[1] = 0.0f;
}

bool GuiMouseGestures::BuildControls()
{
    if (m_bInitialised)
        return true;
    // The nine images of the layout take the slots before and after the animation's.
    for (int i = 0; i < 9; ++i)
    {
        // Indices 0 to 7 keep their own slot and index 8, "leftclick", goes to slot 9. Slot 8
        // stays free for the animation made below.
        gui::Picture*& image = m_apImages[i < kDirections ? i : kLeftClick];
        if (!(image = FindHudControl<gui::Picture>(this, kGestureImages[i])))
            return false;
        BringToFront(image);
        image->SetVisible(false);
    }
    if (!(m_pBack = FindHudControl<gui::Picture>(this, u"mousegestureback")) ||
        !(m_pItem = FindHudControl<gui::Picture>(this, u"mousegestureitem")) ||
        !(m_pText = FindHudControl<gui::Text>(this, u"mousegesture")))
        return false;
    m_pText->SetColor(1.0f, 1.0f, 1.0f, 1.0f, true);
    BringToFront(m_pText);
    m_pText->SetAlignment(gui::alignRight);
    m_pText->SetText(m_pText->GetText(), true);
    WString folder;
    if (!gui::FindMenuAnimation(folder, u"any_direction", u"mousegesture"))
        return false;
    auto* any = new gui::Animation(this);
    any->SetName(u"any_direction");
    any->LoadFrames(u"any_direction", folder);
    // The animation takes its place from the first direction image, so the loop above has to run
    // before this.
    any->CopyRect(m_apImages[0], true);
    any->SetVisible(false);
    m_apImages[kAnyDirection] = any;
    return true;
}

void GuiMouseGestures::HideAll()
{
    for (gui::Picture* image : m_apImages)
        if (image)
            image->SetVisible(false);
}

void GuiMouseGestures::SetPlaying(int first, int end, bool playing)
{
    // The cast passes over empty slots and plain pictures, which have nothing to play.
    for (int i = first; i < end; ++i)
        if (auto* animation = dynamic_cast<gui::Animation*>(m_apImages[i]))
            animation->m_bPlaying = playing;
}

void GuiMouseGestures::ShowGesture(float x, float y)
{
    if (!EnsureLoaded())
        return;
    HideAll();
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(u"mousegesture");
    // This test comes after HideAll, so a direction that is not finite clears the old image, while
    // the old sentence stays in the text control.
    if (!std::isfinite(x) || !std::isfinite(y))
        return;
    for (const GestureRow& row : kGestureRows)
        if (row.x == Sign(x) && row.y == Sign(y))
        {
            m_apImages[row.image]->SetVisible(true);
            m_pText->SetText(language->GetEntry(row.label).textual, true);
            return;
        }
}

void GuiMouseGestures::StopAnimations()
{
    // The end index is exclusive: slots 0 to 8 stop and slot 9 is left alone.
    if (m_bInitialised)
        SetPlaying(0, kLeftClick, false);
}

int GuiMouseGestures::GetShownImage() const
{
    for (int i = 0; i < kImages; ++i)
        if (m_apImages[i] && m_apImages[i]->IsVisible())
            return i;
    return -1;
}

void GuiMouseGestures::Open()
{
    if (!m_bInitialised)
        return;
    // Slot 9 is included here, and a stop made by StopAnimations is undone.
    SetPlaying(0, kImages, true);
    GuiAppContainer::Open();
}

void GuiMouseGestures::Close()
{
    if (m_bInitialised)
        GuiAppContainer::Close();
}
