/*
 * Converts between narrow and wide strings, splits wide text at delimiter characters and
 * lower-cases ASCII letters. The functions share no state, and both lower-casing overloads run the
 * same template.
 */
#include "base/utils/StringConversion.h"

#include <algorithm>

#include "platform/win32/Win32.h"

WString ToWide(std::string_view text)
{
    // Plain ASCII (names, keys, paths) goes straight into the result: names are converted
    // for every object a file makes. The code page's upper half takes the platform's table.
    WString wide(text.size(), u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80)
        {
            // The copy needs at most one UTF-16 unit per remaining byte, because wide was sized to
            // text.size() up front.
            const std::u16string rest = win32::NarrowToWide(text.substr(i));
            std::copy(rest.begin(), rest.end(), wide.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
        wide[i] = static_cast<char16_t>(c);
    }
    return wide;
}

String ToNarrow(std::u16string_view text)
{
    const std::string narrow = win32::WideToNarrow(text);
    return String(narrow.begin(), narrow.end());
}

void Tokenize(std::u16string_view text, std::u16string_view delimiters, WStringList& out)
{
    for (;;)
    {
        const std::size_t p = text.find_first_of(delimiters);
        if (p == std::u16string_view::npos)
            break;
        // With ";" as delimiter, "a;;b" adds "a", then finds p == 0 and adds nothing; "b" is left
        // for the test after the loop. Empty delimiters match nowhere, so the whole text becomes
        // one piece.
        if (p > 0)
            out.emplace_back(text.substr(0, p));
        text.remove_prefix(p + 1);
    }
    if (!text.empty())
        out.emplace_back(text);
}

template <class S, class V>
static S LowerAZ(V text)
{
    S out(text.begin(), text.end());
    for (auto& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<typename S::value_type>(c - 'A' + 'a');
    return out;
}

WString ToLowerAZ(std::u16string_view text)
{
    return LowerAZ<WString>(text);
}

String ToLowerAZ(std::string_view text)
{
    return LowerAZ<String>(text);
}
