#pragma once
// The system's fixed-size types and its string and vector types. The system's
// "long" is 32 bits wide in every file and message it stores, so it is int32 here.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "base/utils/StrAllocator.h"

using int8 = std::int8_t;
using uint8 = std::uint8_t;
using int16 = std::int16_t;
using uint16 = std::uint16_t;
using int32 = std::int32_t;
using uint32 = std::uint32_t;
using int64 = std::int64_t;
using uint64 = std::uint64_t;

// Wide text is UTF-16; narrow text is Windows-1252.
using WString = std::basic_string<char16_t, std::char_traits<char16_t>, StrAllocator<char16_t>>;
using String = std::basic_string<char, std::char_traits<char>, StrAllocator<char>>;
// The string streams are only declared here; code that makes one includes <sstream>.
using WStringStream = std::basic_stringstream<char16_t, std::char_traits<char16_t>, StrAllocator<char16_t>>;
using StringStream = std::basic_stringstream<char, std::char_traits<char>, StrAllocator<char>>;

template <class T>
using STDvector = std::vector<T, StrAllocator<T>>;

using WStringList = STDvector<WString>;
