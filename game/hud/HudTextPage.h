#pragma once
// A page of one long text in a window's scrollable area, as the object information and the
// airport information windows draw it: the area emptied, one text in the window's font, colours
// and alignment, grown below the area when longer so that it scrolls, and the reader's scroll
// position kept over the refill.
#include "base/utils/Types.h"

class GuiAppContainer;
namespace gui
{
class ScrollableContainer;
class Text;
} // namespace gui

// The new text component; null without an area.
gui::Text* FillScrollingText(gui::ScrollableContainer* area, const GuiAppContainer& window, const WString& text);
