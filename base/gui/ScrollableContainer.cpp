#include "base/gui/ScrollableContainer.h"

#include <algorithm>
#include <cstdlib>

#include "base/gui/GuiHost.h"
#include "base/gui/GuiIds.h"
#include "base/gui/IGuiRenderer.h"
#include "base/gui/Manager.h"
#include "base/gui/ScrollBar.h"
#include "base/gui/Slider.h"

namespace gui
{
const int32 ScrollableContainer::TYPE = NextComponentTypeId();

namespace
{
// offset / overflow, 0 when nothing overflows.
float ScrollFraction(int32 offset, int32 overflow)
{
    return overflow > 0 ? Clamp01(static_cast<float>(offset) / static_cast<float>(overflow)) : 0.0f;
}

// The move that brings [start, start + extent] back inside [0, limit].
int32 ScreenCorrection(int32 start, int32 extent, int32 limit)
{
    if (start + extent > limit)
        return limit - (start + extent);
    if (start < 0)
        return -start;
    return 0;
}
} // namespace

ScrollableContainer::ScrollableContainer() : Container(nullptr, TYPE) {}

ScrollableContainer::ScrollableContainer(Container* parent, int32 typeId) : Container(parent, typeId) {}

ScrollableContainer::~ScrollableContainer() = default;

bool ScrollableContainer::IsScrolling(const Component* child) const
{
    return child->m_bDraggable && child != m_pHBar && child != m_pVBar;
}

void ScrollableContainer::SetVerticalScrollBar(ScrollBar* bar)
{
    if (!bar)
        return;
    AddChild(bar, true, true);
    BringToFront(bar);
    m_pVBar = bar;
    bar->m_iVertical = 1;
    bar->SetOrientation();
    bar->AddEventCallback(0, NewCallback<MethodCallback<ScrollableContainer>>(this, &ScrollableContainer::ApplyScroll));
    if (Slider* slider = bar->GetSlider())
    {
        slider->AddEventCallback(evtPageUp, NewCallback<MethodCallback<ScrollableContainer>>(this, &ScrollableContainer::PageUp));
        slider->AddEventCallback(evtPageDown,
                                 NewCallback<MethodCallback<ScrollableContainer>>(this, &ScrollableContainer::PageDown));
        if (slider->IsEnabled())
        {
            slider->m_fMin = 0.0f;
            slider->UpdateThumb();
            slider->m_fMax = 1.0f;
            slider->UpdateThumb();
        }
        slider->m_bPageMode = true;
    }
    bar->SetVisible(true);
    bar->SetEnabled(false);
    OnLayoutChanged();
}

void ScrollableContainer::SetScrollPosition(float position)
{
    if (m_pVBar)
        m_pVBar->SetPosition(Clamp01(position));
}

float ScrollableContainer::GetScrollPosition() const
{
    return m_pVBar ? m_pVBar->GetPosition() : 0.0f;
}

void ScrollableContainer::ScrollBy(int32 pixels)
{
    const int32 overflow = m_iContentHeight - m_iPixelHeight;
    if (overflow <= 0)
        return;
    SetScrollPosition(GetScrollPosition() - static_cast<float>(pixels) / static_cast<float>(overflow));
}

void ScrollableContainer::PageUp()
{
    ScrollBy(m_iPixelHeight);
}

void ScrollableContainer::PageDown()
{
    const int32 overflow = m_iContentHeight - m_iPixelHeight;
    if (overflow <= 0)
        return;
    SetScrollPosition(GetScrollPosition() + static_cast<float>(m_iPixelHeight) / static_cast<float>(overflow));
}

void ScrollableContainer::DeleteChildren()
{
    for (ScrollBar* bar : {m_pVBar, m_pHBar})
        if (bar)
            RemoveChild(bar);
    Container::DeleteChildren();
    for (ScrollBar* bar : {m_pHBar, m_pVBar})
        if (bar)
            AddChild(bar, false, true);
    m_iOffsetX = 0;
    m_iOffsetY = 0;
    for (ScrollBar* bar : {m_pHBar, m_pVBar})
        if (bar)
            bar->SetPosition(0.0f);
}

void ScrollableContainer::GetContentExtent(int32 base, int32& width, int32& height) const
{
    width = base + m_iContentWidth;
    height = base + m_iContentHeight;
}

void ScrollableContainer::OnContentChanged()
{
    // Measure against the unscrolled rectangle.
    int32 right = m_iPixelX;
    int32 bottom = m_iPixelY;
    bool any = false;
    ForEachChild([&](Component* child) {
        if (!IsScrolling(child))
            return;
        child->UpdatePixelPos(false);
        right = any ? std::max(right, child->GetPixelX() + child->GetPixelWidth()) : child->GetPixelX() + child->GetPixelWidth();
        bottom = any ? std::max(bottom, child->GetPixelY() + child->GetPixelHeight())
                     : child->GetPixelY() + child->GetPixelHeight();
        any = true;
    });
    const int32 extentWidth = any ? right - m_iPixelX : 0;
    const int32 extentHeight = any ? bottom - m_iPixelY : 0;
    m_iContentWidth = std::max(m_iPixelWidth, extentWidth);
    m_iContentHeight = std::max(m_iPixelHeight, extentHeight);
    if (m_pHBar)
        m_pHBar->SetEnabled(extentWidth >= m_iPixelWidth);
    if (m_pVBar)
        m_pVBar->SetEnabled(extentHeight >= m_iPixelHeight);

    // The visible part stays in place when the content grows or shrinks.
    const int32 oldX = m_iOffsetX;
    const int32 oldY = m_iOffsetY;
    ApplyScroll();
    const int32 overflowX = m_iContentWidth - m_iPixelWidth;
    const int32 overflowY = m_iContentHeight - m_iPixelHeight;
    if (m_pHBar)
        m_pHBar->SetPosition(ScrollFraction(oldX, overflowX));
    if (m_pVBar)
    {
        m_pVBar->SetPosition(ScrollFraction(oldY, overflowY));
        m_pVBar->m_fStep = overflowY > 0 ? static_cast<float>(m_iScrollStep) / static_cast<float>(overflowY) : 0.0f;
        m_pVBar->SetPosition(m_pVBar->GetPosition());
    }
}

void ScrollableContainer::OnLayoutChanged()
{
    Container::OnLayoutChanged();
    ApplyScroll();
}

void ScrollableContainer::ApplyScroll()
{
    const int32 overflowX = m_iContentWidth - m_iPixelWidth;
    const int32 overflowY = m_iContentHeight - m_iPixelHeight;
    m_iOffsetX = overflowX > 0 && m_pHBar ? static_cast<int32>(static_cast<float>(overflowX) * m_pHBar->GetPosition()) : 0;
    m_iOffsetY = overflowY > 0 && m_pVBar ? static_cast<int32>(static_cast<float>(overflowY) * m_pVBar->GetPosition()) : 0;
    // The children lay out against the rectangle moved by the offsets; the bars stay.
    m_iPixelX -= m_iOffsetX;
    m_iPixelY -= m_iOffsetY;
    ForEachChild([this](Component* child) {
        if (IsScrolling(child))
            child->UpdatePixelRect(true);
    });
    m_iPixelX += m_iOffsetX;
    m_iPixelY += m_iOffsetY;
}

Component* ScrollableContainer::HitTest(int32 x, int32 y)
{
    if (!m_bVisible)
        return nullptr;
    for (ScrollBar* bar : {m_pHBar, m_pVBar})
        if (bar)
            if (Component* hit = bar->HitTest(x, y))
                return hit;
    if (!Component::HitTest(x, y))
        return nullptr;
    return m_bCatchAll ? this : Container::HitTest(x, y);
}

bool ScrollableContainer::OnMouseWheel(int32 delta, bool handled)
{
    if (!m_bEnabled || !m_bVisible || handled)
        return false;
    int32 x, y;
    GuiHost::Get()->GetMousePosition(x, y);
    if (!HitTest(x, y))
        return false;
    if (m_pVBar)
        if (Slider* slider = m_pVBar->GetSlider(); slider && slider->IsEnabled())
        {
            const float change = static_cast<float>(m_pVBar->m_iWheelSteps) * m_pVBar->m_fStep;
            slider->SetValue(slider->GetValue() + (delta >= 1 ? -change : change));
        }
    return true;
}

void ScrollableContainer::Draw()
{
    if (!m_bVisible)
        return;
    const Manager* manager = GUIMANAGER();
    const int32 x0 = std::max(m_iPixelX, 0);
    const int32 y0 = std::max(m_iPixelY, 0);
    const int32 x1 = std::min(m_iPixelX + m_iPixelWidth, manager->GetScreenWidth());
    const int32 y1 = std::min(m_iPixelY + m_iPixelHeight, manager->GetScreenHeight());
    IGuiRenderer* renderer = GuiHost::Get()->GetRenderer();
    const bool clipped = renderer && m_bClip && x1 > x0 && y1 > y0;
    if (clipped)
        renderer->SetClipViewport(x0, y0, x1 - x0, y1 - y0);
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it)
    {
        Component* child = *it;
        if (child != m_pHBar && child != m_pVBar && child->Intersects(x0, y0, x1, y1))
            child->Draw();
    }
    if (clipped)
        renderer->RestoreViewport();
    for (ScrollBar* bar : {m_pHBar, m_pVBar})
        if (bar)
            bar->Draw();
}

void ScrollableContainer::CollectScreenCorrection(int32& dx, int32& dy)
{
    const Manager* manager = GUIMANAGER();
    const int32 moveX = ScreenCorrection(m_iPixelX, m_iPixelWidth, manager->GetScreenWidth());
    const int32 moveY = ScreenCorrection(m_iPixelY, m_iPixelHeight, manager->GetScreenHeight());
    if (std::abs(moveX) > std::abs(dx))
        dx = moveX;
    if (std::abs(moveY) > std::abs(dy))
        dy = moveY;
}
} // namespace gui
