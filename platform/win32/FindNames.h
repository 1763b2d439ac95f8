#pragma once
// The folder listing for callers that only walk names and folders (the shader folders):
// apart from Win32.h so that its many includers are not rebuilt for it.
#include <string_view>
#include <vector>

#include "platform/win32/Win32.h"

namespace win32
{
// As FindFiles (same entries, order and case-blind match), but size and writeTime stay
// 0: an entry is asked about only when the listing does not say whether it is a folder.
bool FindNames(std::u16string_view pattern, std::vector<FindData>& out);
} // namespace win32
