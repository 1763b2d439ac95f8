/*
 * Installs listeners on the process-wide error log and collects what it writes as narrow strings.
 * The lists are static, so they can be read without the capture object and keep their content
 * until the next capture clears them.
 */
#pragma once
// The error and console records written while a capture lives, for the shader catalogue's
// and the shader start-up's tests; console logging is on meanwhile.
#include <string>
#include <vector>

#include "base/utils/Callback.h"
#include "base/utils/ErrorImpl.h"
#include "base/utils/StringConversion.h"

namespace shadertest
{
// Only one capture should live at a time, since a second one replaces the listeners and clears the
// lists of the first.
class LogCapture
{
public:
    LogCapture()
    {
        Errors().clear();
        Console().clear();
        // Read before logging is switched on, so the destructor can restore the earlier setting.
        m_bConsole = ERROR()->m_bConsoleLog;
        ERROR()->SetConsoleLog(true);
        ERROR()->SetErrorListener(NewCallback<FunctionCallback1Param<void, const WString&>>(&AddError));
        ERROR()->SetConsoleListener(NewCallback<FunctionCallback1Param<void, const WString&>>(&AddConsole));
    }
    ~LogCapture()
    {
        ERROR()->SetErrorListener(nullptr);
        ERROR()->SetConsoleListener(nullptr);
        ERROR()->SetConsoleLog(m_bConsole);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    static std::vector<std::string>& Errors()
    {
        static std::vector<std::string> records;
        return records;
    }
    static std::vector<std::string>& Console()
    {
        static std::vector<std::string> records;
        return records;
    }
    // The COMMENT part of each record.
    static std::vector<std::string> Comments(const std::vector<std::string>& records)
    {
        std::vector<std::string> comments;
        for (const std::string& record : records)
        {
            const std::size_t at = record.find("COMMENT: \"");
            // The marker is 10 characters long, and 11 also takes off the closing quote: COMMENT:
            // "abc" has 14 characters and gives the 3 of abc. A record without the marker is kept
            // whole.
            comments.push_back(at == std::string::npos ? record : record.substr(at + 10, record.size() - at - 11));
        }
        return comments;
    }

private:
    static void AddError(const WString& record) { Errors().push_back(std::string(ToNarrow(record))); }
    static void AddConsole(const WString& record) { Console().push_back(std::string(ToNarrow(record))); }
    bool m_bConsole = true;
};
} // namespace shadertest
