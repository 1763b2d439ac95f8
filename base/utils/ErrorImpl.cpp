#include "base/utils/ErrorImpl.h"

#include <cstdio>

#include "base/utils/FileFunctions.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "base/utils/UserFolders.h"
#include "platform/win32/Win32.h"

namespace
{
WString& LogFolder()
{
    static WString* s_folder = new WString(); // outlives every static that may log at exit
    return *s_folder;
}

void DeleteLogs(const WString& folder)
{
    for (const char16_t* name : {u"console.log", u"debug.log", u"error.log", u"profile.log"})
        win32::DeleteFile(folder + name);
}
} // namespace

ErrorImpl* ERROR()
{
    return ErrorImpl::Instance();
}

ErrorImpl::ErrorImpl() : m_sPlaceholder(u"#")
{
    // Before the user folders exist the logs go to the executable's "logging" folder.
    WString folder = GetUserFolder(5, true);
    if (folder.find(u"log") == WString::npos)
        folder = GetApplicationPath() + u"\\logging\\";
    LogFolder() = folder;
    DeleteLogs(folder);
}

ErrorImpl::~ErrorImpl()
{
    Release(m_pErrorListener);
    Release(m_pDebugListener);
    Release(m_pSpareListener);
    Release(m_pConsoleListener);
}

void ErrorImpl::Release(Listener*& listener)
{
    if (listener)
        FreeCallback(listener);
    listener = nullptr;
}

void ErrorImpl::SetErrorListener(Listener* listener)
{
    Release(m_pErrorListener);
    m_pErrorListener = listener;
}
void ErrorImpl::SetDebugListener(Listener* listener)
{
    Release(m_pDebugListener);
    m_pDebugListener = listener;
}
void ErrorImpl::SetSpareListener(Listener* listener)
{
    Release(m_pSpareListener);
    m_pSpareListener = listener;
}
void ErrorImpl::SetConsoleListener(Listener* listener)
{
    Release(m_pConsoleListener);
    m_pConsoleListener = listener;
}

void ErrorImpl::Console(bool quiet, const WString& text)
{
    if (!quiet && m_bConsoleLog)
        WriteConsole(text);
}

void ErrorImpl::Debug(bool quiet, const WString& text)
{
    if (!quiet)
        WriteDebug(text);
}

void ErrorImpl::Error(bool quiet, const WString& text)
{
    if (!quiet)
        WriteError(text);
}

void ErrorImpl::WriteConsole(WString text)
{
    if (m_bConsoleLog)
        Append("console.log", text, m_pConsoleListener);
}

void ErrorImpl::WriteDebug(WString text)
{
    if (!m_bDebugLog)
        return;
    TranslateText(text);
    Append("debug.log", text, m_pDebugListener);
}

void ErrorImpl::WriteError(WString text)
{
    TranslateText(text);
    Append("error.log", text, m_pErrorListener);
}

void ErrorImpl::Append(const char* fileName, const WString& text, Listener* listener)
{
    WString record = u"FILE: \"" + m_sFile + u"\", LINE: " + ToWString(m_iLine) + u", COMMENT: \"" + text + u"\"";
    // A log that cannot be opened loses the record without a word.
    if (std::FILE* f = win32::OpenFile(LogFolder() + ToWide(fileName), "ab"))
    {
        String line = ToNarrow(record);
        line.push_back('\n');
        std::fwrite(line.data(), 1, line.size(), f);
        std::fflush(f);
        std::fclose(f);
    }
    if (listener)
        listener->Invoke(record);
}

void SetLogFolder(const WString& folder)
{
    // The error system picks its first folder when it is built; build it first so
    // that a folder set before any report is not overridden by that choice.
    ERROR();
    if (folder == LogFolder())
        return;
    LogFolder() = folder;
    DeleteLogs(folder);
}

const WString& GetLogFolder()
{
    return LogFolder();
}

void TranslateText(WString& text)
{
    if (!LanguageImpl::Exists())
        return;
    LanguageImpl* language = LANGUAGE();
    if (!language->IsLoaded())
        return;
    const LanguageEntry& entry = language->FindEntry(text);
    if (!entry.textual.empty())
        text = entry.textual;
}

bool ReplaceFirst(WString& text, const WString& pattern, const WString& replacement)
{
    if (text.empty() || text.size() < pattern.size())
    {
        if (!pattern.empty())
            return false;
        text.insert(0, replacement);
        return true;
    }
    const std::size_t at = text.find(pattern);
    if (at == WString::npos)
        return false;
    text.replace(at, pattern.size(), replacement);
    return true;
}
