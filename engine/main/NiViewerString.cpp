/*
 * Builds the text lines of debug descriptions. The typed helpers choose a format and pass it to
 * NiFormatViewerString, which measures the text, allocates it with new[] and hands it to the
 * caller.
 */
#include "engine/main/NiViewerString.h"

#include <cstdarg>
#include <cstdio>

char* NiFormatViewerString(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    std::va_list copy;
    // The measuring pass uses up its argument list, so it works on a copy and leaves args intact
    // for the second pass.
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // For "x = 3" the length is 5 and the buffer 6, with room for the terminator. An empty result
    // or a formatting error (negative length) still gives a one-character buffer holding an empty
    // string, so the result is never null.
    char* text = new char[length > 0 ? length + 1 : 1];
    if (length > 0)
        std::vsnprintf(text, static_cast<std::size_t>(length) + 1, format, args);
    else
        text[0] = '\0';
    va_end(args);
    return text;
}

char* NewViewerTitleString(const char* className)
{
    return NiFormatViewerString("--- %s ---", className);
}

char* NewViewerBoolString(const char* label, bool value)
{
    return NiFormatViewerString(value ? "%s = true" : "%s = false", label);
}

char* NewViewerByteString(const char* label, std::uint8_t value)
{
    return NiFormatViewerString("%s = %u", label, static_cast<unsigned>(value));
}

char* NewViewerShortString(const char* label, std::int16_t value)
{
    return NiFormatViewerString("%s = %hd", label, value);
}

char* NewViewerUShortString(const char* label, std::uint16_t value)
{
    return NiFormatViewerString("%s = %hu", label, value);
}

char* NewViewerIntString(const char* label, std::int32_t value)
{
    return NiFormatViewerString("%s = %d", label, value);
}

char* NewViewerUIntString(const char* label, std::uint32_t value)
{
    return NiFormatViewerString("%s = %u", label, value);
}

char* NewViewerFloatString(const char* label, float value)
{
    // %g keeps six significant digits: 0.1f prints as 0.1, and 1234567 as 1.23457e+06.
    return NiFormatViewerString("%s = %g", label, static_cast<double>(value));
}

char* NewViewerPointerString(const char* label, const void* value)
{
    return NiFormatViewerString("%s = %p", label, value);
}

char* NewViewerTextString(const char* label, const char* text)
{
    return NiFormatViewerString("%s = %s", label, text ? text : "NULL");
}
