#include "game/airline/AirplaneVariantCache.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/utils/FileFunctions.h"
#include "platform/win32/ReplacementFile.h"

namespace
{
constexpr std::size_t kMaxCacheBytes = 256u << 20;

void AppendAscii(WString& out, const char* text)
{
    for (; *text; ++text)
        out.push_back(static_cast<char16_t>(static_cast<unsigned char>(*text)));
}

// As a wide text stream writes a float by default: six significant digits.
void AppendFloat(WString& out, float value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    AppendAscii(out, buffer);
}

void AppendInteger(WString& out, int64 value)
{
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(value));
    AppendAscii(out, buffer);
}

bool IsCut(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

std::u16string_view Trimmed(std::u16string_view field)
{
    while (!field.empty() && IsCut(field.front()))
        field.remove_prefix(1);
    while (!field.empty() && IsCut(field.back()))
        field.remove_suffix(1);
    return field;
}

// The field as ASCII for the number parsers; false for anything else or an overlong field.
bool AsciiField(std::u16string_view field, char (&buffer)[64], std::size_t& size)
{
    field = Trimmed(field);
    if (field.empty() || field.size() >= sizeof buffer)
        return false;
    for (std::size_t i = 0; i < field.size(); ++i)
    {
        if (field[i] > 0x7F)
            return false;
        buffer[i] = static_cast<char>(field[i]);
    }
    size = field.size();
    return true;
}

template <class T> bool ParseNumber(std::u16string_view field, T& value)
{
    char buffer[64];
    std::size_t size = 0;
    if (!AsciiField(field, buffer, size))
        return false;
    T parsed{};
    const auto [end, error] = std::from_chars(buffer, buffer + size, parsed);
    if (error != std::errc() || end != buffer + size)
        return false;
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(parsed))
            return false;
    value = parsed;
    return true;
}

// "<stamp> c": the stamp as a decimal integer, then the marker as the next non-blank.
bool HeaderMatches(std::u16string_view header, int64 stamp)
{
    std::size_t i = 0;
    while (i < header.size() && IsCut(header[i]))
        ++i;
    std::size_t end = i;
    if (end < header.size() && header[end] == u'-')
        ++end;
    while (end < header.size() && header[end] >= u'0' && header[end] <= u'9')
        ++end;
    int64 read = 0;
    if (!ParseNumber<int64>(header.substr(i, end - i), read) || read != stamp)
        return false;
    while (end < header.size() && IsCut(header[end]))
        ++end;
    return end < header.size() && header[end] == u'c';
}

bool ParseLine(std::u16string_view line, const AirplaneVariantCache::TypeNames& types,
               AirplaneCtrl::AirplaneVariant& variant)
{
    uint32 field = 0;
    for (std::size_t start = 0;; ++field)
    {
        const std::size_t comma = line.find(u',', start);
        const std::u16string_view text =
            line.substr(start, comma == std::u16string_view::npos ? std::u16string_view::npos : comma - start);
        bool parsed = true;
        switch (field)
        {
        case 0:
            variant.name = WString(Trimmed(text));
            parsed = types.count(variant.name) != 0;
            break;
        case 1:
            parsed = ParseNumber(text, variant.seats) && variant.seats > 0;
            break;
        case 2:
            parsed = ParseNumber(text, variant.range) && variant.range >= 0.0f;
            variant.range = AirplaneVariantCache::RoundRange(variant.range);
            break;
        case 3:
            parsed = ParseNumber(text, variant.speed) && variant.speed > 0.0f;
            break;
        case 4:
            parsed = ParseNumber(text, variant.costIndex);
            break;
        case 5:
            parsed = ParseNumber(text, variant.worth);
            break;
        default:
            if (variant.parts.empty())
                variant.parts.reserve(6);
            variant.parts.emplace_back(Trimmed(text));
            parsed = !variant.parts.back().empty();
            break;
        }
        if (!parsed)
            return false;
        if (comma == std::u16string_view::npos)
            return field >= 5;
        start = comma + 1;
    }
}
} // namespace

float AirplaneVariantCache::RoundRange(float range)
{
    // Truncated to a whole number of km first. Beyond 2^24 km a float no longer holds every
    // multiple of 500, so larger ranges (no airplane's) clamp there.
    constexpr float kLargest = 16777216.0f;
    if (!(range > 0.0f))
        return 0.0f;
    const uint32 whole = static_cast<uint32>(std::min(range, kLargest));
    return static_cast<float>(whole / 500u * 500u);
}

WString AirplaneVariantCache::Format(int64 stamp, const AirplaneCtrl::AirplaneVariantList& variants)
{
    WString text;
    text.reserve(64 + variants.size() * 96);
    AppendInteger(text, stamp);
    text += u" c \n";
    for (const AirplaneCtrl::AirplaneVariant& variant : variants)
    {
        text += variant.name;
        text += u", ";
        AppendInteger(text, variant.seats);
        text += u", ";
        AppendFloat(text, variant.range);
        text += u", ";
        AppendFloat(text, variant.speed);
        text += u", ";
        AppendFloat(text, variant.costIndex);
        text += u", ";
        AppendInteger(text, variant.worth);
        for (const WString& part : variant.parts)
        {
            text += u", ";
            text += part;
        }
        text += u'\n';
    }
    return text;
}

bool AirplaneVariantCache::Write(const WString& path, int64 stamp, const AirplaneCtrl::AirplaneVariantList& variants)
{
    const WString text = Format(stamp, variants);
    STDvector<uint8> bytes(text.size() * 2);
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        bytes[2 * i] = static_cast<uint8>(text[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<uint8>(text[i] >> 8);
    }
    win32::ReplacementFile file;
    return file.Open(path) && file.Write(bytes.data(), bytes.size()) && file.Commit();
}

bool AirplaneVariantCache::Parse(std::u16string_view text, int64 stamp, const TypeNames& types,
                                 AirplaneCtrl::AirplaneVariantList& out)
{
    out.clear();
    const std::size_t headerEnd = text.find(u'\n');
    if (!HeaderMatches(text.substr(0, std::min<std::size_t>(headerEnd, 512)), stamp))
        return false;
    if (headerEnd == std::u16string_view::npos)
        return true;
    std::size_t start = headerEnd + 1;
    out.reserve(static_cast<std::size_t>(std::count(text.begin() + start, text.end(), u'\n')));
    for (std::size_t end; (end = text.find(u'\n', start)) != std::u16string_view::npos; start = end + 1)
    {
        AirplaneCtrl::AirplaneVariant variant;
        if (!ParseLine(text.substr(start, end - start), types, variant))
        {
            out.clear();
            return false;
        }
        out.push_back(std::move(variant));
    }
    // A file cut inside a line has lost that variant.
    if (start != text.size())
        out.clear();
    return start == text.size();
}

bool AirplaneVariantCache::Read(const WString& path, int64 stamp, const TypeNames& types,
                                AirplaneCtrl::AirplaneVariantList& out)
{
    out.clear();
    STDvector<uint8> bytes;
    if (!FileExists(path) || !ReadWholeFile(path, bytes) || bytes.size() > kMaxCacheBytes)
        return false;
    WString text(bytes.size() / 2, u'\0');
    if constexpr (std::endian::native == std::endian::little)
        std::memcpy(text.data(), bytes.data(), text.size() * 2);
    else
        for (std::size_t i = 0; i < text.size(); ++i)
            text[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    // An odd byte count is a file cut inside a character.
    return bytes.size() % 2 == 0 && Parse(text, stamp, types, out);
}
