#pragma once
// Hash of wide text for the tables keyed by folder or kind names.
#include <cstddef>
#include <functional>
#include <string_view>

#include "base/utils/Types.h"

struct WStringHash
{
    std::size_t operator()(const WString& text) const noexcept
    {
        return std::hash<std::u16string_view>()(std::u16string_view(text));
    }
};
