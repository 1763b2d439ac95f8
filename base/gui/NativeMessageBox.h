#pragma once
// The platform's message box for the GUI's button codes, for use before the GUI runs and
// when no GUI box can be built. Caption and text are shown as given (not translated).
#include "base/utils/Types.h"

namespace gui
{
// The box's style is the largest of the three codes' styles; the answer is mapped back to
// a button code (2, Cancel, for anything unknown).
int32 ShowNativeMessageBox(const WString& text, const WString& caption, int32 code1, int32 code2, int32 code3);
// The platform style of one button code.
uint32 NativeMessageBoxStyle(int32 code);
// The button code of a platform answer.
int32 NativeMessageBoxAnswer(int answer);
} // namespace gui
