#pragma once
// All diagnostics go through ErrorImpl: one-line records in console.log, debug.log and
// error.log of the log folder, each naming the source file and line set just before.
// Messages carry "#" placeholders that the format functions fill in order.
#include <cstddef>
#include <type_traits>

#include "base/utils/Callback.h"
#include "base/utils/Singleton.h"
#include "base/utils/ToWString.h"
#include "base/utils/Types.h"

// Moves logging to folder (with a trailing backslash) and deletes the four logs there,
// unless folder is already the log folder; records held until then are written first.
void SetLogFolder(const WString& folder);
// The log folder; empty until one is set (or the user folders exist when the error
// system is made).
const WString& GetLogFolder();
// From now on, records written while there is no log folder are held in memory instead of
// being lost: SetLogFolder writes them into the new folder. Records still held when the
// error system ends go to standard error, so a start that fails before its log folder
// exists still says why. The start-up calls this before its first record.
void HoldEarlyRecords();

// The records made on one thread while held back, written later by the thread that waits
// for that work, in their order, as if made then: for work that runs beside the start-up's
// steps and logs in its own step's place.
class HeldBackRecords
{
public:
    HeldBackRecords() = default;
    HeldBackRecords(const HeldBackRecords&) = delete;
    HeldBackRecords& operator=(const HeldBackRecords&) = delete;

    // On the working thread: its records from now on are held here, until End.
    void Begin();
    void End();
    // On the waiting thread, once the work is over: writes and reports what was held.
    void Write();

private:
    friend class ErrorImpl;
    struct Record
    {
        const char* fileName;
        String line;
        WString text;
    };
    STDvector<Record> m_records;
};

// Replaces text by its entry in the current language folder, when there is one.
void TranslateText(WString& text);
// Replaces the first occurrence of pattern; an empty pattern counts as found at 0.
bool ReplaceFirst(WString& text, const WString& pattern, const WString& replacement);

class ErrorImpl : public Singleton<ErrorImpl>
{
public:
    using Listener = Callback1Param<void, const WString&>;

    ErrorImpl();
    ~ErrorImpl() override;

    void Console(bool quiet, const WString& text);
    void Debug(bool quiet, const WString& text);
    void Error(bool quiet, const WString& text);
    void Console(const WString& text) { Console(false, text); }
    void Debug(const WString& text) { Debug(false, text); }
    void Error(const WString& text) { Error(false, text); }
    void Ignore(const WString&) {}

    void WriteConsole(WString text);
    void WriteDebug(WString text);
    void WriteError(WString text);

    template <class... A>
    void DebugFormat(WString text, const A&... args)
    {
        TranslateText(text);
        (Fill(text, args), ...);
        WriteDebug(std::move(text));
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
        TranslateText(text);
        (Fill(text, args), ...);
        WriteError(std::move(text));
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

    // Listeners are owned (released with FreeCallback); null removes one.
    void SetErrorListener(Listener* listener);
    void SetDebugListener(Listener* listener);
    void SetSpareListener(Listener* listener);
    void SetConsoleListener(Listener* listener);
    bool HasConsoleListener() const { return m_pConsoleListener != nullptr; }
    bool HasErrorListener() const { return m_pErrorListener != nullptr; }
    bool HasDebugListener() const { return m_pDebugListener != nullptr; }

    // The source of the next record.
    ErrorImpl* At(const WString& file, int32 line)
    {
        m_source.Set(file, line);
        return this;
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
    WString m_sPlaceholder;
    bool m_bConsoleLog = true;
    bool m_bDebugLog = false;

private:
    template <class T>
    void Fill(WString& text, const T& arg)
    {
        ReplaceFirst(text, m_sPlaceholder, ToWString(arg));
    }
    void Append(const char* fileName, const WString& text, Listener* listener);
    friend class HeldBackRecords;
    // The listener of the log named fileName, as Append is given it.
    Listener* ListenerFor(const char* fileName) const;
    static void Release(Listener*& listener);

    Listener* m_pErrorListener = nullptr;
    Listener* m_pDebugListener = nullptr;
    Listener* m_pSpareListener = nullptr;
    Listener* m_pConsoleListener = nullptr;
};

// The accessor.
ErrorImpl* ERROR();
// Fetches ERROR and sets the source of the next record: ErrorAt(u"Grid", 103)->Debug(...).
inline ErrorImpl* ErrorAt(const char16_t* file, int32 line)
{
    return ERROR()->At(WString(file), line);
}
