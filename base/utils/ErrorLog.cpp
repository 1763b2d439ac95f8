/*
 * Puts a place and a text together into one record and passes it to ErrorImpl. ErrorAt stores the
 * file and line for the current thread, and the write that follows ends in Append, which reads
 * them, so the place must be set before each record. ConsoleOncePerKey builds on both to keep
 * repeats off the console.
 */
#include "base/utils/ErrorLog.h"

#include "base/utils/ErrorImpl.h"
#include "base/utils/LanguageImpl.h"

#include <cstring>
#include <string_view>
#include <unordered_set>

// One place per thread, so threads reporting at once do not mix their files and lines.
constinit thread_local ErrorLog::Source ErrorLog::m_source{};

ErrorImpl& ErrorLog::System()
{
    // The cast is unchecked: it holds only while this object is the base part of an ErrorImpl.
    return static_cast<ErrorImpl&>(*this);
}

void ErrorLog::Console(bool quiet, const WString& text)
{
    // Testing the flag here too saves copying text for a record that WriteConsole would drop.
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
    // Unlike WriteDebug, a trace is not translated, and false keeps it from the debug listener.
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
    // The name goes straight into the thread's source, cut as Source::Set cuts it: many
    // callers ask for every object, and a string built for it cost more than the record test.
    ErrorLog* log = ERROR();
    ErrorLog::Source& source = ErrorLog::m_source;
    std::size_t size = 0;
    // No terminator is written, so size alone marks the end; units of a longer earlier name may
    // remain behind it.
    while (size < ErrorLog::Source::kCapacity && file[size] != u'\0')
    {
        source.name[size] = file[size];
        ++size;
    }
    source.size = size;
    source.line = line;
    return ErrorLogAt(log);
}

namespace
{
// What ConsoleOncePerKey has told: the key, the text and the place.
struct ToldRecord
{
    WString key;
    WString text;
    WString file;
};
struct ToldView
{
    std::u16string_view key;
    std::u16string_view text;
    std::u16string_view file;
};
ToldView ViewOf(const ToldRecord& r)
{
    return {r.key, r.text, r.file};
}
ToldView ViewOf(const ToldView& v)
{
    return v;
}
// is_transparent here and in ToldEqual lets find take a ToldView directly. Both go through ViewOf,
// so a record and a view of the same texts hash alike.
struct ToldHash
{
    using is_transparent = void;
    template <class R> std::size_t operator()(const R& record) const
    {
        const ToldView v = ViewOf(record);
        const std::hash<std::u16string_view> hash;
        return (hash(v.key) * 31u + hash(v.text)) * 31u + hash(v.file);
    }
};
struct ToldEqual
{
    using is_transparent = void;
    template <class A, class B> bool operator()(const A& a, const B& b) const
    {
        const ToldView x = ViewOf(a);
        const ToldView y = ViewOf(b);
        return Same(x.key, y.key) && Same(x.text, y.text) && Same(x.file, y.file);
    }
    // One memcmp where the view's own compare walks the text unit by unit.
    static bool Same(std::u16string_view a, std::u16string_view b)
    {
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0;
    }
};
} // namespace

// The line is not part of the identity: the same key and text from elsewhere in the same file
// count as told.
void ConsoleOncePerKey(const char16_t* file, int32 line, const WString& text, const WString& key)
{
    // Hashed, and looked up without a text built for it: some questions are asked for every
    // object of a location.
    static std::unordered_set<ToldRecord, ToldHash, ToldEqual> s_told;
    const ToldView asked{key, text, file};
    if (s_told.find(asked) == s_told.end())
    {
        s_told.insert(ToldRecord{key, text, WString(file)});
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
    // The text itself is the lookup key; an entry with an empty textual leaves it unchanged.
    const LanguageEntry& entry = language->FindEntry(text);
    if (!entry.textual.empty())
        text = entry.textual;
}

bool ReplaceFirst(WString& text, const WString& pattern, const WString& replacement)
{
    // An empty pattern counts as found at the front, also in an empty text. Otherwise only the
    // first match changes: "# of #" with "#" and "2" becomes "2 of #", so repeated calls can fill
    // one mark after another.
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
