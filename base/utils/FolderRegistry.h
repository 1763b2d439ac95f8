#pragma once
// Maps the short folder aliases that code uses ("deco", "sound", ...) to the data
// folders really used, and GUI names to their replacements, so the data layout can
// change through "init/folder.ini" without changing code.
#include <string_view>

#include "base/utils/Types.h"

class FolderRegistry
{
public:
    // Built-in aliases first, then "init/folder.ini" over them; false without the file.
    static bool Initialize();
    static bool ReadFolderIni();

    // The folder of an alias (looked up lower-cased), or the alias unchanged.
    static WString GetFolder(const WString& alias);
    static WString GetFolderNarrow(std::string_view alias);
    // The replacement of a GUI name, or the name unchanged.
    static WString GetGuiRelation(const WString& name);
};
