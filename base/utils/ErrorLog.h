#pragma once
// What code that only writes records needs: the source of the next record (ErrorAt) and the
// three logs, console.log, debug.log and error.log, plainly or with "#" placeholders filled
// in order. The error system behind them (log folder, listeners, held-back records, its
// life as a singleton) is ErrorImpl.h's, so that a change there does not rebuild every file
// that logs.
//
// The console log is for people: what happens once or rarely. What a developer follows per
// event (a booking, a flight's line on the map) is a trace: in debug.log while the debug log
// is on, and free while it is off.
#include <cstddef>
#include <string_view>
#include <type_traits>

#include "base/utils/ToWString.h"
#include "base/utils/Types.h"

class ErrorImpl;

// Replaces text by its entry in the current language folder, when there is one.
void TranslateText(WString& text);
// Replaces the first occurrence of pattern; an empty pattern counts as found at 0.
bool ReplaceFirst(WString& text, const WString& pattern, const WString& replacement);

// The writing part of the error system; only ErrorImpl is one.
class ErrorLog
{
public:
    ErrorLog(const ErrorLog&) = delete;
    ErrorLog& operator=(const ErrorLog&) = delete;

    void Console(bool quiet, const WString& text);
    void Debug(bool quiet, const WString& text);
    void Error(bool quiet, const WString& text);
    void Console(const WString& text) { Console(false, text); }
    void Debug(const WString& text) { Debug(false, text); }
    void Error(const WString& text) { Error(false, text); }
    void Ignore(const WString&) {}

    // The source of the next record.
    ErrorLog* At(const WString& file, int32 line)
    {
        m_source.Set(file, line);
        return this;
    }
    // The line of the next record; its file stays the last one given.
    ErrorLog* AtLine(int32 line)
    {
        m_source.line = line;
        return this;
    }

    void WriteConsole(WString text);
    void WriteDebug(WString text);
    void WriteError(WString text);
    // A trace goes to debug.log untranslated and without the debug listener: a debug record
    // raises a warning box, which a trace made per event must not.
    void WriteTrace(WString text);

    // Off, a debug record is neither translated nor filled.
    template <class... A>
    void DebugFormat(std::u16string_view text, const A&... args)
    {
        if (!m_bDebugLog)
            return;
        WriteDebug(TranslatedAndFilled(WString(text), args...));
    }
    // Off, a trace costs a test: its text is neither copied nor filled.
    template <class... A>
    void TraceFormat(std::u16string_view text, const A&... args)
    {
        if (!m_bDebugLog)
            return;
        WString filled(text);
        (Fill(filled, args), ...);
        WriteTrace(std::move(filled));
    }
    template <class... A>
    void ConsoleFormat(WString text, const A&... args)
    {
        if (!m_bConsoleLog)
            return;
        (Fill(text, args), ...);
        WriteConsole(std::move(text));
    }
    template <class... A>
    void ErrorFormat(WString text, const A&... args)
    {
        WriteError(TranslatedAndFilled(std::move(text), args...));
    }
    template <class... A>
    void IgnoreFormat(WString text, const A&... args)
    {
        (Fill(text, args), ...);
    }
    // The forms with a leading quiet flag.
    template <class... A>
    void DebugFormatQ(bool quiet, const WString& text, const A&... args)
    {
        if (!quiet)
            DebugFormat(text, args...);
    }
    template <class... A>
    void ConsoleFormatQ(bool quiet, const WString& text, const A&... args)
    {
        if (!quiet)
            ConsoleFormat(text, args...);
    }
    template <class... A>
    void ErrorFormatQ(bool quiet, const WString& text, const A&... args)
    {
        if (!quiet)
            ErrorFormat(text, args...);
    }

    // Per thread, so that a record made on another thread keeps its own source. Plain
    // storage: a thread-local with a destructor is registered at its thread's first use,
    // which waits while another thread loads a library.
    struct Source
    {
        static constexpr std::size_t kCapacity = 256; // longer names are cut
        char16_t name[kCapacity];
        std::size_t size;
        int32 line;
        void Set(const WString& file, int32 at)
        {
            size = file.size() < kCapacity ? file.size() : kCapacity;
            file.copy(name, size);
            line = at;
        }
    };
    static constinit thread_local Source m_source;
    static_assert(std::is_trivially_destructible_v<Source>);

    // Whether console.log and debug.log take records: the start-up, the config and the
    // "Logging" option switch them.
    void SetConsoleLog(bool on) { m_bConsoleLog = on; }
    void SetDebugLog(bool on) { m_bDebugLog = on; }

    WString m_sPlaceholder = u"#";
    bool m_bConsoleLog = true;
    bool m_bDebugLog = false;

private:
    friend class ErrorImpl;
    ErrorLog() = default;
    ~ErrorLog() = default;

    template <class T>
    void Fill(WString& text, const T& arg)
    {
        ReplaceFirst(text, m_sPlaceholder, ToWString(arg));
    }
    template <class... A>
    WString TranslatedAndFilled(WString text, const A&... args)
    {
        TranslateText(text);
        (Fill(text, args), ...);
        return text;
    }
    ErrorImpl& System();
};

// What ErrorAt answers: the logs, with the source of the next record set. Code that keeps
// the whole error system in hand may take it as an ErrorImpl*.
class ErrorLogAt
{
public:
    explicit ErrorLogAt(ErrorLog* log) : m_pLog(log) {}
    ErrorLog* operator->() const { return m_pLog; }
    operator ErrorLog*() const { return m_pLog; }
    operator ErrorImpl*() const;

private:
    ErrorLog* m_pLog;
};

// The logs of the error system, which is made on first use.
ErrorLog* ERRORLOG();
// Fetches the error system and sets the source of the next record:
// ErrorAt(u"Grid", 103)->Debug(...).
ErrorLogAt ErrorAt(const char16_t* file, int32 line);
// TEXT with its placeholder filled by KEY: a console record the first time this file tells
// it of that key, a debug record after, so that a question asked again and again does not
// fill the console.
void ConsoleOncePerKey(const char16_t* file, int32 line, const WString& text, const WString& key);
