#include "base/utils/StringConversion.h"

#include "platform/win32/Win32.h"

WString ToWide(std::string_view text)
{
    const std::u16string wide = win32::NarrowToWide(text);
    return WString(wide.begin(), wide.end());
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
