/*
 * Turns values into wide text through one overload set. Numbers are printed into a small local
 * buffer and widened character by character, while strings are converted with ToWide or copied.
 */
#include "base/utils/ToWString.h"

#include <cstdio>

#include "base/utils/StringConversion.h"

namespace
{
WString FromAscii(const char* text)
{
    WString out;
    for (; *text; ++text)
        out.push_back(static_cast<char16_t>(static_cast<unsigned char>(*text)));
    return out;
}

// The format must match T exactly, since snprintf cannot check or convert its variadic arguments.
template <class T>
WString Print(const char* format, T value)
{
    // The longest output here is a 64-bit integer of 20 characters, such as -9223372036854775808,
    // plus the terminator.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return FromAscii(buffer);
}
} // namespace

WString ToWString(bool value)
{
    return value ? WString(u"1") : WString(u"0");
}
WString ToWString(int value)
{
    return Print("%d", value);
}
WString ToWString(unsigned int value)
{
    return Print("%u", value);
}
WString ToWString(long value)
{
    return Print("%ld", value);
}
WString ToWString(unsigned long value)
{
    return Print("%lu", value);
}
WString ToWString(long long value)
{
    return Print("%lld", value);
}
WString ToWString(unsigned long long value)
{
    return Print("%llu", value);
}
WString ToWString(float value)
{
    // 1234567.0f prints as 1.23457e+06.
    return Print("%g", static_cast<double>(value));
}
WString ToWString(double value)
{
    return Print("%g", value);
}
WString ToWString(const char* value)
{
    // Null gives empty text; a string_view must not be built from a null pointer.
    return value ? ToWide(value) : WString();
}
WString ToWString(const String& value)
{
    return ToWide(value);
}
WString ToWString(std::string_view value)
{
    return ToWide(value);
}
WString ToWString(const char16_t* value)
{
    return value ? WString(value) : WString();
}
WString ToWString(const WString& value)
{
    return value;
}
WString ToWString(std::u16string_view value)
{
    return WString(value);
}
