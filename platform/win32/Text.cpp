#include "platform/win32/Win32.h"

#include <type_traits>

namespace win32
{
namespace
{
// Windows-1252 bytes 0x80..0x9F. The five bytes the code page leaves undefined map to
// the code points of the same number, so every byte survives a round trip.
constexpr char16_t kHigh1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80)
        out += static_cast<char>(c);
    else if (c < 0x800)
    {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else if (c < 0x10000)
    {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void AppendUtf16(std::u16string& out, char32_t c)
{
    if (c < 0x10000)
        out += static_cast<char16_t>(c);
    else
    {
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 | (c >> 10));
        out += static_cast<char16_t>(0xDC00 | (c & 0x3FF));
    }
}

// How many leading characters are plain ASCII. Paths and keys nearly always are whole, and
// then each conversion is a straight copy of that many characters.
template <class Char> std::size_t AsciiPrefix(std::basic_string_view<Char> text)
{
    std::size_t i = 0;
    while (i < text.size() && static_cast<std::make_unsigned_t<Char>>(text[i]) < 0x80)
        ++i;
    return i;
}

// Out holds the first count characters of text, each copied as it stands.
template <class Out, class Char>
void CopyAscii(Out& out, std::basic_string_view<Char> text, std::size_t count)
{
    out.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        out[i] = static_cast<typename Out::value_type>(text[i]);
}
} // namespace

std::u16string NarrowToWide(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    CopyAscii(out, text, AsciiPrefix(text));
    for (const char ch : text.substr(out.size()))
    {
        const unsigned char c = static_cast<unsigned char>(ch);
        out += (c >= 0x80 && c <= 0x9F) ? kHigh1252[c - 0x80] : static_cast<char16_t>(c);
    }
    return out;
}

std::string WideToNarrow(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    CopyAscii(out, text, AsciiPrefix(text));
    for (const char16_t c : text.substr(out.size()))
    {
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        {
            out += static_cast<char>(c);
            continue;
        }
        char narrow = '?';
        for (int i = 0; i < 32; ++i)
            if (kHigh1252[i] == c)
            {
                narrow = static_cast<char>(0x80 + i);
                break;
            }
        out += narrow;
    }
    return out;
}

std::string WideToUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    CopyAscii(out, text, AsciiPrefix(text));
    for (std::size_t i = out.size(); i < text.size(); ++i)
    {
        const char16_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF)
        {
            AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        }
        else if (c >= 0xD800 && c <= 0xDFFF)
            AppendUtf8(out, kReplacement); // a lone half of a pair
        else
            AppendUtf8(out, c);
    }
    return out;
}

std::u16string Utf8ToWide(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    CopyAscii(out, text, AsciiPrefix(text));
    std::size_t i = out.size();
    while (i < text.size())
    {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80)
        {
            out += lead;
            ++i;
            continue;
        }
        int length = 0;
        char32_t c = 0;
        char32_t minimum = 0;
        if (lead >= 0xC2 && lead <= 0xDF)
        {
            length = 2;
            c = lead & 0x1F;
            minimum = 0x80;
        }
        else if (lead >= 0xE0 && lead <= 0xEF)
        {
            length = 3;
            c = lead & 0x0F;
            minimum = 0x800;
        }
        else if (lead >= 0xF0 && lead <= 0xF4)
        {
            length = 4;
            c = lead & 0x07;
            minimum = 0x10000;
        }
        // Take continuation bytes while they come; a broken sequence becomes one
        // replacement character and decoding goes on at the first byte that did not fit.
        int taken = 1;
        while (length > 0 && taken < length && i + taken < text.size())
        {
            const unsigned char next = static_cast<unsigned char>(text[i + taken]);
            if ((next & 0xC0) != 0x80)
                break;
            c = (c << 6) | (next & 0x3F);
            ++taken;
        }
        if (length == 0 || taken < length || c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            AppendUtf16(out, kReplacement);
        else
            AppendUtf16(out, c);
        i += static_cast<std::size_t>(taken);
    }
    return out;
}
} // namespace win32
