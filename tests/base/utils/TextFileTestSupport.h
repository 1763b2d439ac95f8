#pragma once
// Helpers shared by the tests of the ini, table, language and compressed files.
#include <string>
#include <vector>

#include "base/utils/Callback.h"
#include "base/utils/ErrorImpl.h"
#include "base/utils/StringConversion.h"
#include "base/utils/Types.h"
#include "platform/win32/Win32.h"

namespace textfiles
{
// Collects the console, debug and error records written while it lives.
class LogCapture
{
public:
    LogCapture()
    {
        Records().clear();
        ErrorCount() = 0;
        m_bConsoleLog = ERROR()->m_bConsoleLog;
        ERROR()->SetConsoleLog(true);
        ERROR()->SetConsoleListener(NewCallback<FunctionCallback1Param<void, const WString&>>(&Add));
        ERROR()->SetErrorListener(NewCallback<FunctionCallback1Param<void, const WString&>>(&AddError));
        ERROR()->SetDebugListener(NewCallback<FunctionCallback1Param<void, const WString&>>(&Add));
    }
    ~LogCapture()
    {
        ERROR()->SetConsoleListener(nullptr);
        ERROR()->SetErrorListener(nullptr);
        ERROR()->SetDebugListener(nullptr);
        ERROR()->SetConsoleLog(m_bConsoleLog);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::size_t Count() const { return Records().size(); }
    // Records whose text contains part.
    std::size_t Count(std::u16string_view part) const
    {
        std::size_t n = 0;
        for (const WString& r : Records())
            n += r.find(part) != WString::npos ? 1 : 0;
        return n;
    }
    const std::vector<WString>& All() const { return Records(); }
    // Records made at error level, which end a running game.
    std::size_t Errors() const { return ErrorCount(); }

private:
    bool m_bConsoleLog = true;

    static std::vector<WString>& Records()
    {
        static std::vector<WString> records;
        return records;
    }
    static std::size_t& ErrorCount()
    {
        static std::size_t errors = 0;
        return errors;
    }
    static void Add(const WString& record) { Records().push_back(record); }
    static void AddError(const WString& record)
    {
        ++ErrorCount();
        Add(record);
    }
};

// A file-system path as a system path.
inline WString Sys(const std::string& fsPath)
{
    return ToWString16(win32::FromFileSystemPath(fsPath));
}

// UTF-16LE bytes with the byte-order mark.
inline std::string Utf16File(std::u16string_view text)
{
    std::string bytes = "\xFF\xFE";
    for (char16_t c : text)
    {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    return bytes;
}
} // namespace textfiles
