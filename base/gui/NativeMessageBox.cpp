/*
 * Shows the platform's message box for three GUI button codes and turns its answer back into a
 * code, using one lookup table for each direction.
 */
#include "base/gui/NativeMessageBox.h"

#include <algorithm>

#include "platform/win32/Win32.h"

namespace gui
{
namespace
{
struct CodeStyle
{
    int32 code;
    uint32 style;
};
// Codes without a row, such as 7 or 11 (no button), fall back to MB_OK. That is 0, so they never
// win the maximum below.
const CodeStyle kCodeStyles[] = {
    {0, win32::MB_OK},       {1, win32::MB_ABORTRETRYIGNORE}, {2, win32::MB_OKCANCEL},    {3, win32::MB_YESNO},
    {4, win32::MB_YESNO},    {5, win32::MB_RETRYCANCEL},      {6, win32::MB_RETRYCANCEL},
};

struct AnswerCode
{
    int answer;
    int32 code;
};
const AnswerCode kAnswerCodes[] = {
    {win32::IDOK, 0},    {win32::IDCANCEL, 2}, {win32::IDABORT, 6}, {win32::IDRETRY, 5},
    {win32::IDIGNORE, 1}, {win32::IDYES, 3},   {win32::IDNO, 4},
};
} // namespace

uint32 NativeMessageBoxStyle(int32 code)
{
    for (const CodeStyle& row : kCodeStyles)
        if (row.code == code)
            return row.style;
    return win32::MB_OK;
}

int32 NativeMessageBoxAnswer(int answer)
{
    for (const AnswerCode& row : kAnswerCodes)
        if (row.answer == answer)
            return row.code;
    return 2;
}

int32 ShowNativeMessageBox(const WString& text, const WString& caption, int32 code1, int32 code2, int32 code3)
{
    // Yes, No and none (3, 4, 11) give MB_YESNO, MB_YESNO and MB_OK, or 4, 4 and 0, so the box
    // shows Yes and No.
    const uint32 style =
        std::max({NativeMessageBoxStyle(code1), NativeMessageBoxStyle(code2), NativeMessageBoxStyle(code3)});
    return NativeMessageBoxAnswer(win32::MessageBox(text, caption, style));
}
} // namespace gui
