#include "base/gui/NativeMessageBox.h"

#include "platform/win32/Win32.h"

namespace gui
{
int32 ShowNativeMessageBox(const WString& text, const WString& caption, int32 button1, int32, int32)
{
    win32::MessageBox(text, caption, win32::MB_OK);
    return button1;
}
} // namespace gui
