#include "base/utils/ErrorImpl.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <sys/stat.h>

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

// Records written before there is a log folder, in their order, with the log each is for.
struct HeldRecord
{
    const char* fileName;
    String line;
};
struct HeldRecords
{
    bool holding = false;
    STDvector<HeldRecord> records;
};
HeldRecords& Held()
{
    static HeldRecords* s_held = new HeldRecords(); // as LogFolder
    return *s_held;
}

// The logs stay open between records: opening and closing a log per record cost more than
// the rest of a quiet start-up's logging. Each record is still flushed to the file before
// the caller goes on, so a crash loses nothing written. A log deleted or replaced under us
// is opened again by its name at the next record.
struct OpenLog
{
    WString path;
    std::FILE* file = nullptr;
};
struct OpenLogs
{
    std::mutex mutex;
    OpenLog logs[3]; // console, debug, error
};
OpenLogs& KeptLogs()
{
    static OpenLogs* s_open = new OpenLogs(); // as LogFolder
    return *s_open;
}

void CloseLog(OpenLog& log)
{
    if (log.file)
        std::fclose(log.file);
    log.file = nullptr;
    log.path.clear();
}

// Not deleted, nor replaced by another file of its name, since it was opened.
bool StillLinked(const OpenLog& log)
{
    struct stat open;
    return fstat(fileno(log.file), &open) == 0 && open.st_nlink > 0;
}

void DeleteLogs(const WString& folder)
{
    {
        std::lock_guard<std::mutex> lock(KeptLogs().mutex);
        for (OpenLog& log : KeptLogs().logs)
            CloseLog(log);
    }
    for (const char16_t* name : {u"console.log", u"debug.log", u"error.log", u"profile.log"})
        win32::DeleteFile(folder + name);
}

OpenLog& LogFor(const char* fileName)
{
    switch (fileName[0])
    {
    case 'c':
        return KeptLogs().logs[0];
    case 'd':
        return KeptLogs().logs[1];
    default:
        return KeptLogs().logs[2];
    }
}

void AppendLine(const WString& folder, const char* fileName, const String& line)
{
    std::lock_guard<std::mutex> lock(KeptLogs().mutex);
    OpenLog& log = LogFor(fileName);
    const WString path = folder + ToWide(fileName);
    if (log.file && (log.path != path || !StillLinked(log)))
        CloseLog(log);
    if (!log.file)
    {
        // A log that cannot be opened loses the record without a word.
        log.file = win32::OpenFile(path, "abe"); // not handed on to a program started by exec
        if (!log.file)
            return;
        log.path = path;
    }
    std::fwrite(line.data(), 1, line.size(), log.file);
    std::fflush(log.file);
}

void WriteHeldRecords(const WString& folder)
{
    HeldRecords& held = Held();
    for (const HeldRecord& record : held.records)
        AppendLine(folder, record.fileName, record.line);
    held.records.clear();
}
} // namespace

namespace
{
thread_local HeldBackRecords* t_heldBack = nullptr;

// A record's line in its log file, or held until there is a log folder.
void WriteRecordLine(const char* fileName, String line)
{
    if (!LogFolder().empty())
        AppendLine(LogFolder(), fileName, line);
    else if (Held().holding)
        Held().records.push_back({fileName, std::move(line)});
}

// Where a path of the system (drive, ":\") begins at or after from; npos when none does. It
// begins a word: its drive letter comes first, or after a blank, a quote, a bracket or "="
// ("abc:\" and "ground/c:\" are no paths of the system).
std::size_t FindSystemPath(const WString& text, std::size_t from)
{
    const auto isLetter = [](char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
    const WString before = u" \t\"'(<[=";
    for (std::size_t at = text.find(u":\\", from); at != WString::npos; at = text.find(u":\\", at + 1))
    {
        if (at == 0 || !isLetter(text[at - 1]))
            continue;
        if (at == 1 || before.find(text[at - 2]) != WString::npos)
            return at - 1;
    }
    return WString::npos;
}

// The end of the path that begins at from: a quote, a tab or a line end ends it, and so does a
// blank unless the word after it still holds a backslash ("My Documents\a").
std::size_t SystemPathEnd(const WString& text, std::size_t from)
{
    const WString stops = u"\"'\t\r\n<>|";
    std::size_t end = text.find_first_of(stops, from);
    if (end == WString::npos)
        end = text.size();
    std::size_t at = from;
    for (;;)
    {
        const std::size_t blank = text.find(u' ', at);
        if (blank == WString::npos || blank >= end)
            return end;
        const std::size_t next = std::min(text.find(u' ', blank + 1), end);
        if (text.find(u'\\', blank + 1) >= next)
            return blank;
        at = next;
    }
}

// A record shows paths as the user finds them on this system: every absolute path of the
// system in its file-system form ("C:\tmp\Documents\.\a" is "/tmp/Documents/a").
WString ShowPathsOnDisk(const WString& text)
{
    std::size_t start = FindSystemPath(text, 0);
    if (start == WString::npos)
        return text;
    WString shown;
    std::size_t done = 0;
    for (; start != WString::npos; start = FindSystemPath(text, done))
    {
        const std::size_t end = SystemPathEnd(text, start);
        shown.append(text, done, start - done);
        shown += ToWString16(win32::DisplayPath(std::u16string_view(text).substr(start, end - start)));
        if (text[end - 1] == u'\\' && shown.back() != u'/')
            shown += u'/'; // a folder keeps its closing separator
        done = end;
    }
    shown.append(text, done);
    return shown;
}
} // namespace

void HeldBackRecords::Begin()
{
    t_heldBack = this;
}

void HeldBackRecords::End()
{
    if (t_heldBack == this)
        t_heldBack = nullptr;
}

void HeldBackRecords::Write()
{
    ErrorImpl* error = ERROR();
    for (Record& record : m_records)
    {
        WriteRecordLine(record.fileName, std::move(record.line));
        if (ErrorImpl::Listener* listener = record.heard ? error->ListenerFor(record.fileName) : nullptr)
            listener->Invoke(record.text);
    }
    m_records.clear();
}

ErrorImpl* ERROR()
{
    return ErrorImpl::Instance();
}

ErrorImpl::ErrorImpl()
{
    // Once the user folders exist the logs go to their log folder; before that there is
    // none until the start-up sets it.
    if (LogFolder().empty() && !GetUserFolder(kUserFolderLog, false).empty())
        LogFolder() = GetUserFolder(kUserFolderLog, true);
}

ErrorImpl::~ErrorImpl()
{
    // A start that ended before it had a log folder: what it recorded goes to standard error.
    for (const HeldRecord& record : Held().records)
        std::fwrite(record.line.data(), 1, record.line.size(), stderr);
    Held().records.clear();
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

void ErrorImpl::Append(const char* fileName, const WString& text, bool heard)
{
    WString record = u"FILE: \"" + WString(m_source.name, m_source.size) + u"\", LINE: " + ToWString(m_source.line) +
                     u", COMMENT: \"" + ShowPathsOnDisk(text) + u"\"";
    String line = ToNarrow(record);
    line.push_back('\n');
    if (t_heldBack)
    {
        t_heldBack->m_records.push_back({fileName, std::move(line), std::move(record), heard});
        return;
    }
    WriteRecordLine(fileName, std::move(line));
    if (Listener* listener = heard ? ListenerFor(fileName) : nullptr)
        listener->Invoke(record);
}

ErrorImpl::Listener* ErrorImpl::ListenerFor(const char* fileName) const
{
    switch (fileName[0])
    {
    case 'c':
        return m_pConsoleListener;
    case 'd':
        return m_pDebugListener;
    default:
        return m_pErrorListener;
    }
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
    WriteHeldRecords(folder);
}

void HoldEarlyRecords()
{
    Held().holding = true;
}

const WString& GetLogFolder()
{
    return LogFolder();
}
