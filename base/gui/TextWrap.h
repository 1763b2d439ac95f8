#pragma once
// Word wrapping of GUI texts on whatever renderer is installed: lines break at blanks so
// that each fits a pixel width in a given font. Measuring is the renderer's.
#include "base/utils/Types.h"

namespace gui
{
class IGuiRenderer;

// Appends the wrapped text to out; an empty text leaves out untouched. Words longer than
// 511 characters are taken as 511-character pieces. The renderer's font is kept.
void WrapText(IGuiRenderer& renderer, const WString& text, WString& out, int32 maxWidth, int32 font);
} // namespace gui
