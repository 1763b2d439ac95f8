#include "base/utils/ErrorLog.h"

#include "base/utils/ErrorImpl.h"
#include "base/utils/LanguageImpl.h"

#include <set>
#include <string_view>
#include <tuple>

constinit thread_local ErrorLog::Source ErrorLog::m_source{};

ErrorImpl& ErrorLog::System()
{
    return static_cast<ErrorImpl&>(*this);
}

void ErrorLog::Console(bool quiet, const WString& text)
{
    if (!quiet && m_bConsoleLog)
        WriteConsole(text);
}

void ErrorLog::Debug(bool quiet, const WString& text)
{
    if (!quiet && m_bDebugLog)
        WriteDebug(text);
}

void ErrorLog::Error(bool quiet, const WString& text)
{
    if (!quiet)
        WriteError(text);
}

void ErrorLog::WriteConsole(WString text)
{
    if (m_bConsoleLog)
        System().Append("console.log", text, true);
}

void ErrorLog::WriteDebug(WString text)
{
    if (!m_bDebugLog)
        return;
    TranslateText(text);
    System().Append("debug.log", text, true);
}

void ErrorLog::WriteTrace(WString text)
{
    if (m_bDebugLog)
        System().Append("debug.log", text, false);
}

void ErrorLog::WriteError(WString text)
{
    TranslateText(text);
    System().Append("error.log", text, true);
}

ErrorLogAt::operator ErrorImpl*() const
{
    return static_cast<ErrorImpl*>(m_pLog);
}

ErrorLog* ERRORLOG()
{
    return ERROR();
}

ErrorLogAt ErrorAt(const char16_t* file, int32 line)
{
    return ErrorLogAt(ERROR()->At(WString(file), line));
}

void ConsoleOncePerKey(const char16_t* file, int32 line, const WString& text, const WString& key)
{
    // Key first, where records told from one place differ; a question asked again is looked
    // up without a text built for it, since some are asked for every object of a location.
    using Told = std::tuple<WString, WString, WString>;
    static std::set<Told, std::less<>> s_told;
    const std::tuple<std::u16string_view, std::u16string_view, std::u16string_view> asked(key, text, file);
    if (s_told.find(asked) == s_told.end())
    {
        s_told.emplace(key, text, WString(file));
        ErrorAt(file, line)->ConsoleFormat(text, key);
    }
    else
        ErrorAt(file, line)->DebugFormat(text, key);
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
