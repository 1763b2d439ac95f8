#pragma once
// A data set of a test's own: files written below a temporary folder, whose "data" folder the
// data service scans and reads its types from; objects made from data are filled from it.
#include <filesystem>
#include <string>

#include "base/gameobject/DataObjectFill.h"
#include "base/utils/DataImpl.h"
#include "base/utils/StringConversion.h"
#include "platform/win32/Win32.h"
#include "support/TestSupport.h"

namespace airlinetest
{
inline void WriteTestFile(const std::string& folder, const std::string& relative, const std::string& text)
{
    const std::filesystem::path path = std::filesystem::path(folder) / relative;
    std::filesystem::create_directories(path.parent_path());
    testsupport::WriteFile(path.string(), text);
}

// False when the datatypes.ini of the folder's data folder (by default "data") cannot be read.
inline bool StartTestData(const std::string& folder, const char16_t* dataFolder = u"data")
{
    UtilsHost::Install(DataObjectFillHost());
    DataImpl* data = DATA();
    data->SetRootFolder(ToWString16(win32::FromFileSystemPath(folder)));
    data->m_scanPaths.push_back(dataFolder);
    data->m_typePaths.push_back(dataFolder);
    return data->Init();
}

// A new data service on the folder as it stands now; a running one goes first.
inline bool RestartTestData(const std::string& folder, const char16_t* dataFolder = u"data")
{
    if (DataImpl::Exists())
        DATA()->Destroy();
    return StartTestData(folder, dataFolder);
}
} // namespace airlinetest
