/*
 * Makes and refills a text inside a scrollable area without moving the reader. Both functions read
 * the scroll position first, change the content, report it through OnContentChanged and only then
 * write the position back.
 */
#include "game/frontend/GuiDescriptionText.h"

#include <algorithm>

#include "base/gui/ScrollableContainer.h"
#include "base/gui/Text.h"
#include "game/frontend/GuiAppContainer.h"

namespace
{
void LayOutDescription(gui::Text* text, const GuiAppContainer& window)
{
    text->SetRelRect(0.0f, 0.0f, 0.99f, 0.99f, true);
    text->SetFont(window.m_sFontName, window.m_uFontSize);
    text->SetTextColors(window.m_kTextColor, window.m_kTextShadowColor);
    text->SetAlignment(window.GetTextAlignment());
}

float KeptScroll(const gui::ScrollableContainer* area)
{
    // The position is handled as a share from 0 to 1, so a reading of 1.2 is kept as 1.0.
    return std::clamp(area->GetScrollPosition(), 0.0f, 1.0f);
}
} // namespace

gui::Text* CreateDescriptionText(gui::ScrollableContainer* area, const GuiAppContainer& window)
{
    if (!area)
        return nullptr;
    const float position = KeptScroll(area);
    // Any text made here earlier goes with the children, so a caller must replace its old pointer
    // with the returned one.
    area->DeleteChildren();
    area->ResetGrid();
    auto* text = new gui::Text(area);
    LayOutDescription(text, window);
    area->OnContentChanged();
    area->SetScrollPosition(position);
    return text;
}

void SetDescriptionText(gui::ScrollableContainer* area, gui::Text* text, const GuiAppContainer& window,
                        const WString& value)
{
    if (!area || !text)
        return;
    const float position = KeptScroll(area);
    LayOutDescription(text, window);
    text->SetText(value, true);
    area->OnContentChanged();
    area->SetScrollPosition(std::clamp(position, 0.0f, 1.0f));
}
