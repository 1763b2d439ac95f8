#include "game/airline/AirplaneVariantCache.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <type_traits>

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

// A decimal integer as from_chars reads one (a sign only where T has one, no plus), read
// straight from the wide field.
template <class T> bool ParseInteger(std::u16string_view field, T& value)
{
    field = Trimmed(field);
    std::size_t i = 0;
    bool negative = false;
    if constexpr (std::is_signed_v<T>)
        if (!field.empty() && field.front() == u'-')
        {
            negative = true;
            i = 1;
        }
    if (i == field.size() || field.size() >= 64)
        return false;
    const uint64 limit = negative ? uint64(std::numeric_limits<T>::max()) + 1 : uint64(std::numeric_limits<T>::max());
    uint64 magnitude = 0;
    for (; i < field.size(); ++i)
    {
        const char16_t c = field[i];
        if (c < u'0' || c > u'9')
            return false;
        magnitude = magnitude * 10 + uint64(c - u'0');
        if (magnitude > limit)
            return false;
    }
    value = negative ? T(-int64(magnitude)) : T(magnitude);
    return true;
}

// One field of a variant's line; false when it is not what the field must hold.
bool ParseField(uint32 field, std::u16string_view text, const AirplaneVariantCache::TypeNames& types,
                AirplaneCtrl::AirplaneVariant& variant, const WString*& lastName)
{
    switch (field)
    {
    case 0:
        variant.name.assign(Trimmed(text));
        // Lines of one type follow each other: its name is looked up once.
        if (lastName && *lastName == variant.name)
            return true;
        lastName = nullptr;
        if (const auto found = types.find(variant.name); found != types.end())
            lastName = &*found;
        return lastName != nullptr;
    case 1:
        return ParseInteger(text, variant.seats) && variant.seats > 0;
    case 2:
        if (!ParseNumber(text, variant.range) || !(variant.range >= 0.0f))
            return false;
        variant.range = AirplaneVariantCache::RoundRange(variant.range);
        return true;
    case 3:
        return ParseNumber(text, variant.speed) && variant.speed > 0.0f;
    case 4:
        return ParseNumber(text, variant.costIndex);
    case 5:
        return ParseInteger(text, variant.worth);
    default:
        variant.parts.emplace_back(Trimmed(text));
        return !variant.parts.back().empty();
    }
}

// The fields left on the line from here: the parts' list is sized once.
std::size_t FieldsLeft(const char16_t* at, const char16_t* end)
{
    std::size_t fields = 1;
    for (; at != end && *at != u'\n'; ++at)
        fields += *at == u',' ? 1 : 0;
    return fields;
}

// Lines ended by a line feed can be no more than the text's 0x0A bytes, nor than a twelfth
// of its characters (the shortest line that reads): room for the list up front, counted by
// the library's byte search.
std::size_t MostLines(std::u16string_view text)
{
    const char* bytes = reinterpret_cast<const char*>(text.data());
    const char* end = bytes + text.size() * sizeof(char16_t);
    std::size_t count = 0;
    for (const char* at = bytes; (at = static_cast<const char*>(std::memchr(at, '\n', std::size_t(end - at))));
         ++at)
        ++count;
    return std::min(count, text.size() / 12 + 1);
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
    // Opened first: a folder that cannot take the file is not worth the text.
    win32::ReplacementFile file;
    if (!file.Open(path))
        return false;
    const WString text = Format(stamp, variants);
    STDvector<uint8> bytes(text.size() * 2);
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        bytes[2 * i] = static_cast<uint8>(text[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<uint8>(text[i] >> 8);
    }
    return file.Write(bytes.data(), bytes.size()) && file.Commit();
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
    out.reserve(MostLines(text.substr(headerEnd + 1)));
    // One pass over the text: each field ends at a comma or at its line's end.
    const char16_t* at = text.data() + headerEnd + 1;
    const char16_t* const end = text.data() + text.size();
    const WString* lastName = nullptr;
    while (at != end)
    {
        AirplaneCtrl::AirplaneVariant& variant = out.emplace_back();
        for (uint32 field = 0;; ++field)
        {
            const char16_t* const from = at;
            if (field == 6)
                variant.parts.reserve(FieldsLeft(at, end));
            while (at != end && *at != u',' && *at != u'\n')
                ++at;
            // A file cut inside a line has lost that variant.
            if (at == end || !ParseField(field, std::u16string_view(from, std::size_t(at - from)), types, variant,
                                         lastName))
            {
                out.clear();
                return false;
            }
            if (*at++ == u'\n')
            {
                if (field < 5)
                {
                    out.clear();
                    return false;
                }
                break;
            }
        }
    }
    return true;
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
