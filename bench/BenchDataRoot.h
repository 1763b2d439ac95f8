#pragma once
// The data service opened on a benchmark's own folder of sample files: the game objects'
// fill installed, the root set and its "data" folder scanned for entries and types.
#include <filesystem>

#include "base/gameobject/DataObjectFill.h"
#include "base/utils/DataImpl.h"
#include "base/utils/StringConversion.h"
#include "platform/win32/Win32.h"

namespace bench
{
// Whether the data service found the folder.
inline bool OpenDataRoot(const std::filesystem::path& root)
{
    UtilsHost::Install(DataObjectFillHost());
    DataImpl* data = DATA();
    data->SetRootFolder(ToWString16(win32::FromFileSystemPath(root.string())));
    data->m_scanPaths = {u"data"};
    data->m_typePaths = {u"data"};
    return data->Init();
}
} // namespace bench
