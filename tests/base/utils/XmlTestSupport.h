#pragma once
// A fresh folder per test for XML files and the logs, so each test sees only its own
// records.
#include <gtest/gtest.h>

#include <string>

#include "base/utils/ErrorImpl.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "platform/win32/Win32.h"
#include "support/TestSupport.h"

class XmlTest : public testing::Test
{
protected:
    void SetUp() override
    {
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        m_folder =
            testsupport::MakeTempFolder(std::string("xml_") + info->test_suite_name() + "_" + info->name());
        SetLogFolder(ToWString16(win32::FromFileSystemPath(m_folder)) + u"\\");
        ERROR()->SetConsoleLog(true);
    }

    // System path of a file in the test's folder.
    WString Path(const std::string& name) const
    {
        return ToWString16(win32::FromFileSystemPath(m_folder + "/" + name));
    }
    std::string Text(const std::string& name) const { return testsupport::ReadFile(m_folder + "/" + name); }
    void Put(const std::string& name, const std::string& bytes) const
    {
        testsupport::WriteFile(m_folder + "/" + name, bytes);
    }
    bool Exists(const std::string& name) const { return testsupport::Exists(m_folder + "/" + name); }
    std::string Log(const char* name) const
    {
        return Exists(name) ? testsupport::ReadFile(m_folder + "/" + name) : std::string();
    }

    std::string m_folder;
};
