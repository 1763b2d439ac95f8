/*
 * Converts between edit field text and numbers by narrowing the text for standard stream parsing
 * and widening what formatting yields. A text without a number reads as 0, except in the 16-bit
 * reader, which returns nullopt.
 */
#include "game/editor/EditorText.h"

#include <cstdio>
#include <sstream>

#include "base/utils/StringConversion.h"

float ParseEditorFloat(const WString& text)
{
    std::istringstream stream(ToNarrow(text));
    float value = 0.0f;
    stream >> value;
    return stream.fail() ? 0.0f : value;
}

int64 ParseEditorInteger(const WString& text)
{
    std::istringstream stream(ToNarrow(text));
    long long value = 0;
    stream >> value;
    return stream.fail() ? 0 : value;
}

std::optional<uint16> ParseEditorUInt16(const WString& text)
{
    // Parsed into a wider signed type, so that input out of range is refused rather than wrapped:
    // "70000" gives none, "12ab" gives 12.
    std::istringstream stream(ToNarrow(text));
    long long value = -1;
    stream >> value;
    if (stream.fail() || value < 0 || value > 65535)
        return std::nullopt;
    return static_cast<uint16>(value);
}

WString FixedText(float value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
    return ToWide(text);
}

WString DefaultText(double value)
{
    std::ostringstream stream;
    stream << value;
    return ToWide(stream.str());
}

WString DefaultText(int64 value)
{
    return ToWide(std::to_string(value));
}
