#pragma once
// The text of one parameter file: parameter names to their items, in name order.
// Names and items read from files are lower-case; a parameter read from a file has
// at least one item (possibly empty).
#include <functional>
#include <map>

#include "base/utils/Types.h"

using ParameterItems = STDvector<String>;
using ParameterSet = std::map<String, ParameterItems, std::less<String>,
                              StrAllocator<std::pair<const String, ParameterItems>>>;
