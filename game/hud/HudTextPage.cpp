/*
 * Rebuilds a scrollable area around one fresh text, so pointers to the area's earlier children are
 * stale after a call.
 */
#include "game/hud/HudTextPage.h"

#include "base/gui/ScrollableContainer.h"
#include "base/gui/Text.h"
#include "game/frontend/GuiAppContainer.h"

gui::Text* FillScrollingText(gui::ScrollableContainer* area, const GuiAppContainer& window, const WString& text)
{
    if (!area)
        return nullptr;
    const float position = area->GetScrollPosition();
    area->DeleteChildren();

    auto* page = new gui::Text(area);
    page->SetRelRect(0.0f, 0.0f, 0.99f, 0.99f, true);
    page->SetFont(window.m_sFontName, window.m_uFontSize);
    page->SetTextColors(window.m_kTextColor, window.m_kTextShadowColor);
    page->SetAlignment(window.GetTextAlignment());
    page->SetText(text, true);
    // A text longer than its page grows below it and scrolls with the container.
    page->m_bDraggable = true;
    gui::GuiRect measured;
    page->MeasureText(measured);
    // A text 520 pixels high on a page of 200 makes the page 520; one of 150 leaves it at 200.
    if (measured.bottom - measured.top > page->GetPixelHeight())
        page->SetPixelSize(page->GetPixelWidth(), measured.bottom - measured.top, true);

    // The container learns of the new height first, then takes back the position read before its
    // children were deleted.
    area->OnContentChanged();
    area->SetScrollPosition(position);
    return page;
}
