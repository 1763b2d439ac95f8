#pragma once
// A message box of the platform for the GUI's button codes, for use before the GUI runs.
#include "base/utils/Types.h"

namespace gui
{
// Button codes 11 (ok) and 0 (none) are known so far; the answer is the chosen code.
int32 ShowNativeMessageBox(const WString& text, const WString& caption, int32 button1, int32 button2,
                           int32 button3);
} // namespace gui
