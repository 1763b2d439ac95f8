#pragma once
// Values as wide text, for the "#" placeholders of log messages: numbers in decimal,
// booleans as 0 and 1, floats with 6 significant digits. Narrow text is Windows-1252.
#include <string_view>

#include "base/utils/Types.h"

WString ToWString(bool value);
WString ToWString(int value);
WString ToWString(unsigned int value);
WString ToWString(long value);           // a native long: 64 bits here
WString ToWString(unsigned long value);
WString ToWString(long long value);
WString ToWString(unsigned long long value);
WString ToWString(float value);
WString ToWString(double value);
WString ToWString(const char* value);
WString ToWString(const String& value);
WString ToWString(std::string_view value);
WString ToWString(const char16_t* value);
WString ToWString(const WString& value);
WString ToWString(std::u16string_view value);
