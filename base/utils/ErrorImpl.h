#pragma once
// All diagnostics go through ErrorImpl: one-line records in console.log, debug.log and
// error.log of the log folder, each naming the source file and line set just before.
// Code that only writes records includes ErrorLog.h; this is the system behind it: the log
// folder, the listeners, the held-back records.
#include "base/utils/Callback.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/Singleton.h"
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
        bool heard; // handed to its log's listener once written
    };
    STDvector<Record> m_records;
};

class ErrorImpl : public Singleton<ErrorImpl>, public ErrorLog
{
public:
    using Listener = Callback1Param<void, const WString&>;

    ErrorImpl();
    ~ErrorImpl() override;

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
        ErrorLog::At(file, line);
        return this;
    }

private:
    friend class ErrorLog;
    // heard: the record goes to the listener of its log (a trace does not).
    void Append(const char* fileName, const WString& text, bool heard);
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
