#pragma once
// The economy tests' data: a folder of data entries (its "data" sub-folder, with the sample's
// types) made the data registry's.
#include <initializer_list>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "base/gameobject/DataObjectFill.h"
#include "base/utils/DataImpl.h"
#include "base/utils/StringConversion.h"
#include "platform/win32/Win32.h"
#include "tests/support/TestSupport.h"

// Writes each (path below "data", text) pair beside the sample's datatypes.ini and starts the
// registry on them.
inline void StartEconomyTestData(const std::string& folder,
                                 std::initializer_list<std::pair<const char*, std::string>> entries)
{
    const std::string source = std::string(SKYROUTE_SOURCE_DIR) + "/data/init/";
    testsupport::WriteFile(folder + "/data/datatypes.ini", testsupport::ReadFile(source + "datatypes.ini"));
    for (const auto& [path, text] : entries)
        testsupport::WriteFile(folder + "/data/" + path, text);
    InstallDataObjectFill();
    DataImpl* data = DATA();
    data->SetRootFolder(ToWString16(win32::FromFileSystemPath(folder)));
    data->m_scanPaths.push_back(u"data");
    data->m_typePaths.push_back(u"data");
    ASSERT_TRUE(data->Init());
}
