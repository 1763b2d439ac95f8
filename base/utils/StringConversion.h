#pragma once
// Narrow (Windows-1252) and wide (UTF-16) text, and splitting text into pieces.
#include <string_view>

#include "base/utils/Types.h"

WString ToWide(std::string_view text);
String ToNarrow(std::u16string_view text);
// Appends the non-empty pieces of text between delimiter characters to out.
void Tokenize(std::u16string_view text, std::u16string_view delimiters, WStringList& out);
// Lower-cases the letters A to Z only, as the C run time does in its default locale.
WString ToLowerAZ(std::u16string_view text);
String ToLowerAZ(std::string_view text);
// The platform's forms at the library boundary.
inline WString ToWString16(const std::u16string& s)
{
    return WString(s.begin(), s.end());
}
