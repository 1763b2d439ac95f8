#pragma once
// Shared by the object-model tests: a log capture that tells debug from console records,
// a fixture that restores the process-wide hooks, and objects that count their own end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/gameobject/GameObject.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorImpl.h"
#include "base/utils/StringConversion.h"
#include "platform/win32/Win32.h"
#include "support/ObjectHostDouble.h"
#include "support/TestSupport.h"

namespace objecttest
{
// Collects the records written while it lives, with the debug log switched on.
class LogCapture
{
public:
    LogCapture()
    {
        Debug().clear();
        Console().clear();
        m_bDebug = ERROR()->m_bDebugLog;
        m_bConsole = ERROR()->m_bConsoleLog;
        ERROR()->SetDebugLog(true);
        ERROR()->SetConsoleLog(true);
        ERROR()->SetDebugListener(NewCallback<FunctionCallback1Param<void, const WString&>>(&AddDebug));
        ERROR()->SetConsoleListener(NewCallback<FunctionCallback1Param<void, const WString&>>(&AddConsole));
    }
    ~LogCapture()
    {
        ERROR()->SetDebugListener(nullptr);
        ERROR()->SetConsoleListener(nullptr);
        ERROR()->SetDebugLog(m_bDebug);
        ERROR()->SetConsoleLog(m_bConsole);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    static std::vector<WString>& Debug()
    {
        static std::vector<WString> records;
        return records;
    }
    static std::vector<WString>& Console()
    {
        static std::vector<WString> records;
        return records;
    }
    static std::string Narrow(const WString& record) { return std::string(ToNarrow(record)); }

private:
    static void AddDebug(const WString& record) { Debug().push_back(record); }
    static void AddConsole(const WString& record) { Console().push_back(record); }
    bool m_bDebug = false;
    bool m_bConsole = true;
};

// Restores the object host's answers every test may replace, and keeps the logs in a folder of its own.
class ObjectTest : public testing::Test
{
protected:
    void SetUp() override
    {
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        m_folder =
            testsupport::MakeTempFolder(std::string("obj_") + info->test_suite_name() + "_" + info->name());
        SetLogFolder(Sys(m_folder) + u"\\");
        m_host = std::make_unique<ObjectHostScope>();
    }
    void TearDown() override { m_host.reset(); }

    static WString Sys(const std::string& fsPath) { return ToWString16(win32::FromFileSystemPath(fsPath)); }
    WString Path(const std::string& name) const { return Sys(m_folder + "/" + name); }

    std::string m_folder;

private:
    std::unique_ptr<ObjectHostScope> m_host;
};

// An object that counts how many of its kind were destroyed.
class CountedObject : public GameObject
{
public:
    explicit CountedObject(const WString& name = u"counted") : GameObject(name, u"test", false) {}
    ~CountedObject() override { ++Destroyed(); }
    static int& Destroyed()
    {
        static int count = 0;
        return count;
    }
};
} // namespace objecttest
