/*
 * Builds the common window frame from pictures, buttons, a scroll bar and a grid list, and handles
 * list refills, row marking and resizing by mouse. A derived window calls BuildFrame, adds its own
 * controls and ends with FinishBuild, whose m_bBuilt flag enables resizing and scroll-keeping
 * refreshes. A refill runs BeginList, takes pooled rows or cells into the grid, then runs EndList.
 * Geometry arrives as fractions of the screen, which Place turns into pixels; the row height goes
 * the other way, from measured pixels to a fraction of the list's height.
 */
#include "base/gui/DevWindow.h"

#include <algorithm>

#include "base/gui/Button.h"
#include "base/gui/GuiHost.h"
#include "base/gui/GuiIds.h"
#include "base/gui/IGuiRenderer.h"
#include "base/gui/Manager.h"
#include "base/gui/Picture.h"
#include "base/gui/ScrollBar.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/Slider.h"
#include "base/gui/StdControllers.h"
#include "base/gui/Text.h"

namespace gui
{
namespace
{
constexpr GuiColor kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr GuiColor kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr GuiColor kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr GuiColor kGrey{0.4f, 0.4f, 0.4f, 1.0f};

// A null text is skipped, so callers can pass the result of GetStateText unchecked.
void Tint(Text* text, const GuiColor& colour)
{
    if (text)
        text->SetColor(colour.r, colour.g, colour.b, colour.a, false);
}

// Makes text the child and state text of the button's state.
void AttachStateText(Button* button, int32 state, Text* text)
{
    button->AddChild(text, true, true);
    text->SetRelRect(0.0f, 0.0f, 1.0f, 1.0f, true);
    button->SetStateText(state, text);
}

// Without a manager the size counts as 0, which MeasureFraction takes to mean that nothing can be
// measured.
int32 ScreenWidth()
{
    return Manager::Exists() ? GUIMANAGER()->GetScreenWidth() : 0;
}
int32 ScreenHeight()
{
    return Manager::Exists() ? GUIMANAGER()->GetScreenHeight() : 0;
}
} // namespace

DevWindow::DevWindow() : Window(nullptr, Window::TYPE)
{
    // The singleton registry deletes the window, not the manager it opens under.
    m_bOwnedByParent = false;
}

DevWindow::~DevWindow() = default;

void DevWindow::MeasureFraction(const WString& text, float& width, float& height)
{
    // Zeroed first, so that without a renderer or a screen size the caller gets 0 x 0 rather than
    // stale values. Otherwise a text 96 pixels wide on a screen 1920 wide gives 0.05.
    width = height = 0.0f;
    IGuiRenderer* renderer = GuiHost::Get()->GetRenderer();
    const int32 screenWidth = ScreenWidth();
    const int32 screenHeight = ScreenHeight();
    if (!renderer || screenWidth <= 0 || screenHeight <= 0)
        return;
    GuiRect measured;
    renderer->MeasureText(measured, text.c_str(), static_cast<int32>(text.size()), alignLeft | alignCenterVer);
    width = static_cast<float>(measured.right - measured.left) / static_cast<float>(screenWidth);
    height = static_cast<float>(measured.bottom - measured.top) / static_cast<float>(screenHeight);
}

void DevWindow::SetButtonCaption(Button* button, const WString& caption)
{
    if (!button)
        return;
    for (int32 state = 0; state < 3; ++state)
        if (Text* text = button->GetStateText(state))
            text->SetText(caption, true);
}

void DevWindow::Place(Component* component, float x, float y, float width, float height)
{
    const float screenWidth = static_cast<float>(ScreenWidth());
    const float screenHeight = static_cast<float>(ScreenHeight());
    // Offsets count from the window's current pixel position. With the window at pixel 100 on a
    // screen 1920 wide, x = 0.25 gives 100 + 480 = 580; fractions of a pixel are cut off.
    component->SetPixelRect(GetPixelX() + static_cast<int32>(x * screenWidth),
                            GetPixelY() + static_cast<int32>(y * screenHeight),
                            static_cast<int32>(width * screenWidth), static_cast<int32>(height * screenHeight), true);
}

Button* DevWindow::AddButton(const WString& caption, float x, float y, float width, float height)
{
    auto* button = new Button();
    AddChild(button, true, true);
    Place(button, x, y, width, height);
    // White where the library's default text colour (black) would not read on the black.
    const GuiColor* colours[] = {&kWhite, &kGreen, &kRed, &kGrey};
    // The second bound keeps the index inside the four colours should a button have more states.
    for (int32 state = 0; state < button->GetStateCount() && state < 4; ++state)
    {
        auto* text = new Text();
        text->SetText(caption, false);
        text->SetAlignment(alignCenterHor | alignCenterVer);
        Tint(text, *colours[state]);
        AttachStateText(button, state, text);
    }
    return button;
}

void DevWindow::AddFieldBackground(Container* field, float alpha)
{
    // Without the plain texture the field simply stays without a background.
    if (!Manager::Exists() || !GUIMANAGER()->GetRectangleTexture())
        return;
    auto* background = new Picture();
    field->AddChild(background, true, false);
    background->SetRelRect(0.0f, 0.0f, 1.0f, 1.0f, true);
    background->SetTextureFrom(GUIMANAGER()->GetRectangleTexture(), 1.0f, 1.0f);
    background->SetColor(1.0f, 1.0f, 1.0f, alpha, true);
}

bool DevWindow::BuildFrame(const Frame& frame)
{
    SetRelRect(0.0f, 0.0f, frame.width, frame.height, true);
    // Children of an earlier build go first; the title, handle and list pointers are set anew
    // below.
    DeleteChildren();

    auto* background = new Picture();
    AddChild(background, true, false);
    Place(background, 0.0f, 0.0f, frame.width, frame.height);
    if (Manager::Exists() && GUIMANAGER()->GetRectangleTexture())
        background->SetTextureFrom(GUIMANAGER()->GetRectangleTexture(), 1.0f, 1.0f);
    background->SetColor(0.0f, 0.0f, 0.0f, 0.7f, true);
    SetBackground(background);

    float w = 0.0f, h = 0.0f;
    MeasureFraction(frame.title, w, h);
    m_pTitleButton = AddButton(frame.title, 0.0f, 0.0f, frame.width, h);
    SetTitleBar(m_pTitleButton);

    MeasureFraction(u"x", w, h);
    // Twice as wide as its letter and flush with the right edge, over the end of the title button:
    // with w = 0.01 and a frame 0.3 wide it starts at 0.28.
    SetCloseButton(AddButton(u"x", frame.width - 2.0f * w, 0.0f, 2.0f * w, h));

    MeasureFraction(u"resize", w, h);
    // A negative coordinate puts the handle against the right or bottom edge: a frame 0.3 wide and
    // a caption 0.05 wide give x = 0.25.
    m_pResizeButton = AddButton(u"resize", frame.resizeX < 0.0f ? frame.width - w : frame.resizeX,
                                frame.resizeY < 0.0f ? frame.height - h : frame.resizeY, w, h);
    m_pResizeButton->AddEventCallback(evtPressed, NewCallback<MethodCallback<DevWindow>>(this, &DevWindow::StartResize));
    m_pResizeButton->AddEventCallback(evtPressedMove, NewCallback<MethodCallback<DevWindow>>(this, &DevWindow::FollowMouse));
    m_pResizeButton->AddEventCallback(evtReleased, NewCallback<MethodCallback<DevWindow>>(this, &DevWindow::StopResize));

    // The scroll bar at the right edge: "^" on top, "v" at the bottom, the "o" thumb between.
    MeasureFraction(u"^", w, h);
    const float barX = frame.width - 2.0f * w;
    auto* bar = new ScrollBar();
    AddChild(bar, true, true);
    Place(bar, barX, frame.barTop, 2.0f * w, frame.barHeight);
    bar->m_iVertical = 1;
    bar->SetBackButton(AddButton(u"^", barX, frame.barTop, 2.0f * w, h));
    // Its bottom meets the end of the bar: barTop 0.02, barHeight 0.56 and h 0.02 put its top at
    // 0.56.
    bar->SetForwardButton(AddButton(u"v", barX, frame.barTop + frame.barHeight - h, 2.0f * w, h));
    auto* slider = new Slider();
    bar->SetSlider(slider);
    bar->SetOrientation();
    bar->Layout();
    Button* thumb = AddButton(u"o", barX, frame.barTop + h, 2.0f * w, h);
    slider->SetThumb(thumb);
    // The height of the thumb's one-line caption becomes the row height of the list. It is kept at
    // 1 pixel or more, so a measurement of nothing cannot give rows without height.
    if (Text* thumbText = thumb->GetStateText(0))
    {
        GuiRect measured;
        thumbText->MeasureText(measured);
        m_iRowHeight = std::max(1, measured.bottom - measured.top);
    }

    m_pList = new ScrollableContainer();
    if (!m_pList)
        return false;
    // In front of the background, which would otherwise darken the rows.
    AddChild(m_pList, true, true);
    Place(m_pList, 0.0f, frame.listTop, frame.width, frame.listHeight);
    // The list spans the full frame width and was added in front after the handle, so the handle
    // is raised above it again.
    BringToFront(m_pResizeButton);
    m_pList->SetVerticalScrollBar(bar);
    m_pList->SetColumns(frame.columns);
    for (int32 column = 0; column < frame.columns; ++column)
        m_pList->SetColumnWidth(column, 1.0f / static_cast<float>(frame.columns));
    m_pList->m_fGridOriginX = m_pList->m_fGridOriginY = 0.0f;
    m_pList->m_fColumnGap = m_pList->m_fRowGap = 0.0f;
    // The grid wants the row height as a fraction of the list: 16 pixels in a list 400 high give
    // 0.04. The test avoids a division by zero.
    if (m_pList->GetPixelHeight() > 0)
        m_pList->m_fRowHeight = static_cast<float>(m_iRowHeight) / static_cast<float>(m_pList->GetPixelHeight());
    return true;
}

void DevWindow::FinishBuild()
{
    AddFadeController(this, 1.0f, 20, 20);
    AddHoverFadeControllers(this, 1.0f);
    // Set last, so that RefreshKeepingScroll and FollowMouse do nothing while the window is still
    // being put together.
    m_bBuilt = true;
}

void DevWindow::RefreshKeepingScroll()
{
    if (!m_bBuilt)
        return;
    // Read before Refresh, which may empty and refill the list.
    const float position = GetScroll();
    Refresh();
    SetScroll(position);
}

float DevWindow::GetScroll() const
{
    return m_pList && m_pList->GetVerticalScrollBar() ? m_pList->GetScrollPosition() : 0.0f;
}

void DevWindow::SetScroll(float position)
{
    if (m_pList)
        m_pList->SetScrollPosition(std::clamp(position, 0.0f, 1.0f));
}

void DevWindow::BeginList(ComponentPool<Text>& textPool)
{
    // Worked out again at each refill because resizing changes the list's pixel height while the
    // rows should keep theirs.
    if (m_pList->GetPixelHeight() > 0)
        m_pList->m_fRowHeight = static_cast<float>(m_iRowHeight) / static_cast<float>(m_pList->GetPixelHeight());
    // The old rows must be out of the list before the first Take after the rewind, which hands the
    // same components out again.
    m_pList->DeleteChildren();
    m_rowPool.Reset();
    textPool.Reset();
    m_pList->ResetGrid();
}

void DevWindow::EndList(float position)
{
    // The list takes in its new content first, so that the position is applied to the refilled
    // list and not to the emptied one.
    m_pList->OnContentChanged();
    SetScroll(position);
}

Button* DevWindow::TakeRow(const WString& name, const WString& caption, bool& fresh)
{
    Button* row = m_rowPool.Take();
    // Every button's constructor binds its click report; a second callback is the window's.
    fresh = row->GetCallbackCount() <= 1;
    // A reused row still carries the texts of its last use. New ones come from m_textPool, so a
    // window that takes rows should pass that pool to BeginList.
    row->DeleteChildren();
    m_pList->AddToGrid(row, false, false);
    row->SetName(name);
    const GuiColor colours[] = {kWhite, kGreen, kRed};
    for (int32 state = 0; state < 3 && state < row->GetStateCount(); ++state)
    {
        Text* text = m_textPool.Take();
        text->SetText(caption, false);
        text->SetAlignment(alignLeft | alignCenterVer);
        Tint(text, colours[state]);
        AttachStateText(row, state, text);
    }
    return row;
}

void DevWindow::MarkRow(Button* row, bool selected)
{
    // Just the normal state's text changes; hover and pressed keep their green and red.
    if (row)
        Tint(row->GetStateText(0), selected ? kRed : kWhite);
}

void DevWindow::SelectRow(Button* row)
{
    // Unmarking comes first, so selecting the same row again leaves it red.
    MarkRow(m_pSelectedRow, false);
    m_pSelectedRow = row;
    MarkRow(row, true);
}

void DevWindow::StartResize()
{
    m_bResizing = true;
}

void DevWindow::FollowMouse()
{
    if (!m_bBuilt || !m_bResizing)
        return;
    GuiHost* host = GuiHost::Get();
    host->SetCursor(cursorPressed);
    int32 x = 0, y = 0;
    host->GetMousePosition(x, y);
    // The bottom right corner follows the mouse. With the window at x = 100, a mouse at 300 gives
    // a width of 200; at 120 it would give 20, which the default minimum raises to 50.
    SetPixelSize(std::max(m_iMinWidth, x - GetPixelX()), std::max(m_iMinHeight, y - GetPixelY()), true);
}

void DevWindow::StopResize()
{
    // Both the handle's callback and Release lead here; the flag lets the first of them end the
    // drag, so OnResizeEnd runs once.
    if (!m_bResizing)
        return;
    m_bResizing = false;
    OnResizeEnd();
}

void DevWindow::PressedMove()
{
    Window::PressedMove();
    FollowMouse();
}

void DevWindow::Release()
{
    Window::Release();
    if (m_bBuilt)
        StopResize();
}
} // namespace gui
