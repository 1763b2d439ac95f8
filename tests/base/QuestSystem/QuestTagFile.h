#pragma once
// Quest-file tags for the quest engine's tests: a tag's text put into a file of the test's
// own folder and opened for reading, a writer whose text is read back, and the log records
// made meanwhile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/utils/Callback.h"
#include "base/utils/ErrorImpl.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "platform/win32/Win32.h"
#include "support/TestSupport.h"

namespace questtest
{
// The debug and console records made while one is alive.
class LogRecords
{
public:
    LogRecords()
    {
        Lines().clear();
        m_bDebug = ERROR()->m_bDebugLog;
        m_bConsole = ERROR()->m_bConsoleLog;
        ERROR()->SetDebugLog(ERROR()->m_bConsoleLog = true);
        ERROR()->SetDebugListener(NewCallback<FunctionCallback1Param<void, const WString&>>(&Add));
        ERROR()->SetConsoleListener(NewCallback<FunctionCallback1Param<void, const WString&>>(&Add));
    }
    ~LogRecords()
    {
        ERROR()->SetDebugListener(nullptr);
        ERROR()->SetConsoleListener(nullptr);
        ERROR()->SetDebugLog(m_bDebug);
        ERROR()->SetConsoleLog(m_bConsole);
    }
    LogRecords(const LogRecords&) = delete;
    LogRecords& operator=(const LogRecords&) = delete;

    static std::vector<std::string>& Lines()
    {
        static std::vector<std::string> lines;
        return lines;
    }
    bool Contains(const std::string& text) const
    {
        for (const std::string& line : Lines())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

private:
    static void Add(const WString& line) { Lines().emplace_back(ToNarrow(line)); }
    bool m_bDebug = false;
    bool m_bConsole = false;
};

// A file of its own in the test's folder.
inline std::string TagFilePath(const std::string& name)
{
    static const std::string folder = testsupport::MakeTempFolder("questtags");
    return folder + "/" + name;
}

inline WString SystemPath(const std::string& path)
{
    return ToWString16(win32::FromFileSystemPath(path));
}

// The reader positioned inside a tag of the given text.
class TagReader
{
public:
    explicit TagReader(const std::string& body, const std::string& name = "tag.xml")
    {
        const std::string path = TagFilePath(name);
        testsupport::WriteFile(path, "<tag>\n" + body + "</tag>\n");
        m_bOpen = m_File.Open(SystemPath(path), XMLFile::MODE_READ) && m_File.EnterTag("tag");
    }
    ~TagReader() { m_File.Close(); }
    bool IsOpen() const { return m_bOpen; }
    XMLFile& File() { return m_File; }

private:
    XMLFile m_File;
    bool m_bOpen = false;
};

// A writer inside a tag; Text closes the file and gives what was written.
class TagWriter
{
public:
    explicit TagWriter(const std::string& name = "written.xml") : m_sPath(TagFilePath(name))
    {
        m_bOpen = m_File.Open(SystemPath(m_sPath), XMLFile::MODE_WRITE) && m_File.EnterTag("tag");
    }
    bool IsOpen() const { return m_bOpen; }
    XMLFile& File() { return m_File; }
    std::string Text()
    {
        m_File.LeaveTag();
        m_File.Close();
        return testsupport::ReadFile(m_sPath);
    }

private:
    std::string m_sPath;
    XMLFile m_File;
    bool m_bOpen = false;
};
} // namespace questtest
