#pragma once
// The long text of a window's scrollable description area: made once in code inside the area,
// and set again with the window's font, colours and alignment whenever the window shows
// something else, the reader's scroll position kept.
#include "base/utils/Types.h"

class GuiAppContainer;
namespace gui
{
class ScrollableContainer;
class Text;
} // namespace gui

// Empties the area (its scroll bars stay) and makes the text in it; null without an area.
gui::Text* CreateDescriptionText(gui::ScrollableContainer* area, const GuiAppContainer& window);
// The new text, laid out again; the scroll position stays, clamped to the area.
void SetDescriptionText(gui::ScrollableContainer* area, gui::Text* text, const GuiAppContainer& window,
                        const WString& value);
