/*
 * Converts numbers, strings and vectors to the text of XML values and back. The Format functions
 * write into room the caller provides and return the end, without a terminating zero; the Append
 * functions first enlarge a String by the most that can be needed. The Parse functions report no
 * failure: bad or short text yields a zero, a saturated number or fewer elements. Writer and
 * reader share IsEscaped and the lower-case hex digits, so a change to either has to keep both
 * directions in step.
 */
#include "base/utils/XMLValueText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <type_traits>

namespace xmltext
{
namespace
{
constexpr char kHexDigits[] = "0123456789abcdef";

// Digit value of a hex character after the loader's lower-casing: letters from "W" on
// count from 10 at "a", everything else from "0". Nothing is validated, so bad digits
// give wrong bytes but never a read outside the text.
constexpr std::array<uint8, 256> MakeHexTable()
{
    std::array<uint8, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[c] = static_cast<uint8>(c >= 87 ? c - 87 : c - 48);
    return table;
}
constexpr std::array<uint8, 256> kHexValue = MakeHexTable();

inline uint8 HexByte(const char* at)
{
    // The high digit comes first: "2f" gives 2 * 16 + 15 = 47. The casts keep a negative char from
    // becoming a negative index, and callers make sure that two characters are there.
    return static_cast<uint8>(kHexValue[static_cast<uint8>(at[0])] * 16 +
                              kHexValue[static_cast<uint8>(at[1])]);
}

inline bool IsSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

inline bool IsEscaped(uint8 c)
{
    // Takes an unsigned byte because bytes from 0x80 up, negative as a signed char, would
    // otherwise pass for control bytes and be escaped.
    return c <= 0x20 || c == '%' || c == '<';
}

std::string_view FirstWord(std::string_view text)
{
    std::size_t begin = 0;
    while (begin < text.size() && IsSpace(text[begin]))
        ++begin;
    std::size_t end = begin;
    while (end < text.size() && !IsSpace(text[end]))
        ++end;
    return text.substr(begin, end - begin);
}

// Sign and magnitude of a decimal integer; false when there are no digits.
bool ReadInteger(std::string_view text, bool& negative, uint64& magnitude, bool& overflow)
{
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    magnitude = 0;
    overflow = false;
    const std::size_t first = i;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    {
        const uint64 digit = static_cast<uint64>(text[i] - '0');
        // Tested before multiplying, as the product itself could wrap: after 1844674407370955161 a
        // digit 5 still fits and gives the maximum, a digit 6 does not. Later digits may still
        // change magnitude, so callers have to look at overflow first.
        if (magnitude > (std::numeric_limits<uint64>::max() - digit) / 10)
            overflow = true;
        else
            magnitude = magnitude * 10 + digit;
    }
    return i > first;
}

template <class T> void ParseFloat(std::string_view text, T& out)
{
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    if (i < text.size() && text[i] == '+')
        ++i;
    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    T value{};
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (error == std::errc())
        out = value;
    else if (error == std::errc::result_out_of_range)
    {
        // Beyond the type's range: what strtod gives (infinity, or zero and denormals).
        String copy(first, static_cast<std::size_t>(end - first));
        // strtod needs a terminated string, which the view does not promise; the copy ends where
        // from_chars stopped, so text after the number stays out.
        const double wide = std::strtod(copy.c_str(), nullptr);
        out = static_cast<T>(wide);
    }
    else
        out = T{};
}
} // namespace

template <class T> char* FormatNumber(char* out, T value)
{
    if constexpr (std::is_same_v<T, bool>)
    {
        *out = value ? '1' : '0';
        return out + 1;
    }
    else if constexpr (std::is_floating_point_v<T>)
    {
        // A whole number below 100000 is its digits in the shortest text (the exponent form
        // is never shorter), and most saved coordinates and matrix entries are such numbers:
        // they skip the shortest-digits search. Minus zero keeps its sign the long way.
        if (value > -T(100000) && value < T(100000))
        {
            // The range test comes first because converting a float outside int32 is undefined;
            // NaN fails it too. 250.0 becomes 250 and is written as "250", while 2.5 becomes 2,
            // differs and goes on to the general form.
            const int32 whole = static_cast<int32>(value);
            if (static_cast<T>(whole) == value && (whole != 0 || !std::signbit(value)))
                return std::to_chars(out, out + kNumberChars, whole).ptr;
        }
        // The shortest general-notation text that reads back to the very same value.
        return std::to_chars(out, out + kNumberChars, value, std::chars_format::general).ptr;
    }
    else
    {
        return std::to_chars(out, out + kNumberChars, value).ptr;
    }
}

template <class T> void ParseNumber(std::string_view text, T& out)
{
    if constexpr (std::is_floating_point_v<T>)
    {
        ParseFloat(text, out);
    }
    else
    {
        bool negative = false, overflow = false;
        uint64 magnitude = 0;
        if (!ReadInteger(text, negative, magnitude, overflow))
        {
            out = T{};
            return;
        }
        if constexpr (std::is_same_v<T, bool>)
        {
            out = overflow || magnitude != 0;
        }
        else if constexpr (std::is_signed_v<T>)
        {
            constexpr uint64 maxPositive = static_cast<uint64>(std::numeric_limits<T>::max());
            // The negative side reaches one further: for int8 the limit is 127 + 1, so "-128" is
            // kept and "-129" gives -128. Negating in uint64 avoids a signed overflow.
            if (negative)
                out = (overflow || magnitude > maxPositive + 1) ? std::numeric_limits<T>::min()
                                                                : static_cast<T>(0 - magnitude);
            else
                out = (overflow || magnitude > maxPositive) ? std::numeric_limits<T>::max()
                                                            : static_cast<T>(magnitude);
        }
        else
        {
            // As the stream does: a negative number wraps around, one out of range saturates.
            constexpr uint64 maxValue = std::numeric_limits<T>::max();
            // The magnitude is compared without its sign: for uint8 "-1" wraps to 255, but "-300"
            // saturates to 255 just as "300" does.
            if (overflow || magnitude > maxValue)
                out = std::numeric_limits<T>::max();
            else
                out = negative ? static_cast<T>(0 - magnitude) : static_cast<T>(magnitude);
        }
    }
}

void AppendString(String& out, std::string_view text)
{
    // An index rather than a pointer, since resize may move the storage. For the same reason text
    // must not be a view of out.
    const std::size_t at = out.size();
    out.resize(at + text.size() * 3);
    // Cuts off the unused room: "a b" is given 9 characters, is written as "a%20b" and keeps 5.
    out.resize(static_cast<std::size_t>(FormatString(out.data() + at, text) - out.data()));
}

char* FormatString(char* out, std::string_view text)
{
    for (const char c : text)
    {
        const uint8 byte = static_cast<uint8>(c);
        if (!IsEscaped(byte))
        {
            *out++ = c;
            continue;
        }
        *out++ = '%';
        *out++ = kHexDigits[byte >> 4];
        *out++ = kHexDigits[byte & 15];
    }
    return out;
}

void ParseString(std::string_view text, String& out)
{
    const std::string_view word = FirstWord(text);
    out.clear();
    out.reserve(word.size());
    for (std::size_t i = 0; i < word.size(); ++i)
    {
        // Only the escapes the writers produce are undone; any other "%" stays as it is.
        if (word[i] == '%' && word.size() - i >= 3)
        {
            const char hi = word[i + 1], lo = word[i + 2];
            const bool hexPair = ((hi >= '0' && hi <= '9') || (hi >= 'a' && hi <= 'f')) &&
                                 ((lo >= '0' && lo <= '9') || (lo >= 'a' && lo <= 'f'));
            if (hexPair)
            {
                const uint8 c = HexByte(word.data() + i + 1);
                // "%41" stays as it is, since the writer does not escape "A". One pass is enough:
                // "%2520" gives "%20", which is not decoded again.
                if (IsEscaped(c))
                {
                    out.push_back(static_cast<char>(c));
                    i += 2;
                    continue;
                }
            }
        }
        out.push_back(word[i]);
    }
}

void AppendWide(String& out, std::u16string_view text)
{
    const std::size_t at = out.size();
    out.resize(at + text.size() * 4);
    FormatWide(out.data() + at, text);
}

char* FormatWide(char* out, std::u16string_view text)
{
    for (const char16_t unit : text)
    {
        // Split by value, not by memory, so the text does not depend on the machine's byte order:
        // 0x20ac is written as "ac20".
        const uint8 low = static_cast<uint8>(unit & 0xff), high = static_cast<uint8>(unit >> 8);
        *out++ = kHexDigits[low >> 4];
        *out++ = kHexDigits[low & 15];
        *out++ = kHexDigits[high >> 4];
        *out++ = kHexDigits[high & 15];
    }
    return out;
}

void ParseWide(std::string_view text, WString& out)
{
    const std::string_view word = FirstWord(text);
    // Rounds down, so one to three digits left at the end are dropped and no read passes the end
    // of the word.
    const std::size_t count = word.size() / 4;
    out.resize(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        const char* at = word.data() + i * 4;
        out[i] = static_cast<char16_t>(HexByte(at) | (HexByte(at + 2) << 8));
    }
}

char* FormatHex(char* out, const void* bytes, std::size_t size)
{
    // Numbers come out in the machine's own byte order: an int32 of 1 on a little-endian machine
    // is "01000000".
    const auto* b = static_cast<const uint8*>(bytes);
    for (std::size_t i = 0; i < size; ++i)
    {
        *out++ = kHexDigits[b[i] >> 4];
        *out++ = kHexDigits[b[i] & 15];
    }
    return out;
}

void AppendHex(String& out, const void* bytes, std::size_t size)
{
    const std::size_t at = out.size();
    out.resize(at + size * 2);
    FormatHex(out.data() + at, bytes, size);
}

template <class T> void AppendVector(String& out, const STDvector<T>& values)
{
    // A std::vector of bool packs its elements into bits and has no array of bytes for AppendHex,
    // so each element is written as a byte of its own: true, false gives "0100".
    if constexpr (std::is_same_v<T, bool>)
    {
        const std::size_t at = out.size();
        out.resize(at + values.size() * 2);
        char* p = out.data() + at;
        for (const bool value : values)
        {
            *p++ = '0';
            *p++ = value ? '1' : '0';
        }
    }
    else
    {
        AppendHex(out, values.data(), values.size() * sizeof(T));
    }
}

template <class T> void ParseVector(std::string_view text, STDvector<T>& out)
{
    // No count is stored, the length tells it: for int16 the width is 4, and 10 characters give 2
    // elements with 2 characters left unread. Nothing skips blanks here, so text has to begin with
    // the first digit.
    constexpr std::size_t width = sizeof(T) * 2;
    const std::size_t count = text.size() / width;
    out.resize(count);
    const char* at = text.data();
    for (std::size_t i = 0; i < count; ++i, at += width)
    {
        if constexpr (std::is_same_v<T, bool>)
        {
            out[i] = HexByte(at) != 0;
        }
        else
        {
            uint8 bytes[sizeof(T)];
            for (std::size_t b = 0; b < sizeof(T); ++b)
                bytes[b] = HexByte(at + b * 2);
            std::memcpy(&out[i], bytes, sizeof(T));
        }
    }
}

// The templates are defined in this source file, so code elsewhere can link only to the types
// instantiated below; a new value type needs its own line.
#define XMLTEXT_NUMBER(T)                                                                                    \
    template char* FormatNumber<T>(char*, T);                                                                \
    template void ParseNumber<T>(std::string_view, T&);                                                      \
    template void AppendVector<T>(String&, const STDvector<T>&);                                             \
    template void ParseVector<T>(std::string_view, STDvector<T>&);
XMLTEXT_NUMBER(int8)
XMLTEXT_NUMBER(int16)
XMLTEXT_NUMBER(int32)
XMLTEXT_NUMBER(int64)
XMLTEXT_NUMBER(uint8)
XMLTEXT_NUMBER(uint16)
XMLTEXT_NUMBER(uint32)
XMLTEXT_NUMBER(uint64)
XMLTEXT_NUMBER(float)
XMLTEXT_NUMBER(double)
XMLTEXT_NUMBER(bool)
#undef XMLTEXT_NUMBER
} // namespace xmltext
