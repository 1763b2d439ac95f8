#pragma once
// A set of terrain vertex indices, as the change notifications and selections pass them.
#include <set>

#include "base/utils/Types.h"

using CellSet = std::set<int32>;
