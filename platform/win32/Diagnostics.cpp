/*
 * Sends debug text and message boxes to replaceable handlers, falling back to standard error. Both
 * handlers are held in atomics, so they can be swapped while other threads report. A message box
 * without a handler does not wait: it prints its text and answers with the default button.
 */
#include "platform/win32/Win32.h"

#include <atomic>
#include <cerrno>
#include <unistd.h>

namespace win32
{
namespace
{
std::atomic<MessageBoxHandler> g_messageBoxHandler{nullptr};
std::atomic<DebugOutputHandler> g_debugOutputHandler{nullptr};

// One write call per message, so lines from several threads do not interleave.
void WriteToStandardError(const std::string& text)
{
    const char* data = text.data();
    std::size_t size = text.size();
    while (size > 0)
    {
        // A write may take only part of the text, so the loop continues with the rest. An
        // interrupted call is retried; any other error drops what remains.
        const ssize_t written = ::write(STDERR_FILENO, data, size);
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}
} // namespace

void OutputDebugString(std::u16string_view text)
{
    // Loaded once, so a concurrent reset to null cannot fall between test and call. A handler
    // returning false passes the text on to standard error.
    const DebugOutputHandler handler = g_debugOutputHandler.load();
    if (!handler || !handler(text))
        WriteToStandardError(WideToUtf8(text));
}

void OutputDebugStringA(std::string_view text)
{
    OutputDebugString(NarrowToWide(text));
}

void SetDebugOutputHandler(DebugOutputHandler handler)
{
    g_debugOutputHandler.store(handler);
}

int MessageBox(std::u16string_view text, std::u16string_view caption, std::uint32_t flags)
{
    if (const MessageBoxHandler handler = g_messageBoxHandler.load())
        return handler(text, caption, flags);
    WriteToStandardError(WideToUtf8(caption) + ": " + WideToUtf8(text) + "\n");
    return MessageBoxDefaultButton(flags);
}

int MessageBoxDefaultButton(std::uint32_t flags)
{
    // The low four bits select the button set, and this flag lies outside them. MB_YESNO with
    // MB_DEFBUTTON2 gives IDNO, without it IDYES.
    const bool second = (flags & MB_DEFBUTTON2) != 0;
    switch (flags & 0xF)
    {
    case MB_OKCANCEL:
        return second ? IDCANCEL : IDOK;
    case MB_ABORTRETRYIGNORE:
        return second ? IDRETRY : IDABORT;
    case MB_RETRYCANCEL:
        return second ? IDCANCEL : IDRETRY;
    case MB_YESNO:
        return second ? IDNO : IDYES;
    default:
        return IDOK;
    }
}

void SetMessageBoxHandler(MessageBoxHandler handler)
{
    g_messageBoxHandler.store(handler);
}
} // namespace win32
