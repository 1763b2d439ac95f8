#pragma once
// The data tree the terrain needs for TerrainImpl::Init: its settings in a folder of the
// temporary directory named for the benchmark, scanned as the game's init folder.
#include <filesystem>
#include <fstream>
#include <string>

#include "base/gameobject/DataObjectFill.h"
#include "base/utils/DataImpl.h"
#include "platform/win32/Win32.h"

namespace bench
{
// extra, when given, writes more of the tree into the init folder before the scan.
inline void StartTerrainBenchData(const char* folderName, void (*extra)(const std::filesystem::path& init) = nullptr)
{
    const std::filesystem::path root = std::filesystem::temp_directory_path() / folderName;
    std::filesystem::create_directories(root / "init");
    std::ofstream(root / "init" / "datatypes.ini") << "autorockcosangle = float\ndefaultterrainheight = float\n"
                                                      "minterrainheight = float\nmaxterrainheight = float\n"
                                                      "plateaustepheight = float\n";
    std::ofstream(root / "init" / "terrain.ini") << "autorockcosangle = 0.7\ndefaultterrainheight = 10\n"
                                                    "minterrainheight = -5000\nmaxterrainheight = 10000\n"
                                                    "plateaustepheight = 200\n";
    if (extra)
        extra(root / "init");
    UtilsHost::Install(DataObjectFillHost());
    DataImpl* data = DATA();
    const std::u16string folder = win32::FromFileSystemPath(root.string());
    data->SetRootFolder(WString(folder.data(), folder.size()));
    data->m_scanPaths.push_back(u"init");
    data->m_typePaths.push_back(u"init");
    data->Init();
}
} // namespace bench
