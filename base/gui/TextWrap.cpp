#include "base/gui/TextWrap.h"

#include "base/gui/IGuiRenderer.h"

namespace gui
{
namespace
{
constexpr size_t kMaxWordPiece = 511;

bool IsBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f';
}

// The next word of text from pos on, at most kMaxWordPiece characters; false at the end.
bool NextWord(const WString& text, size_t& pos, WString& word)
{
    while (pos < text.size() && IsBlank(text[pos]))
        ++pos;
    if (pos >= text.size())
        return false;
    const size_t start = pos;
    while (pos < text.size() && !IsBlank(text[pos]) && pos - start < kMaxWordPiece)
        ++pos;
    word.assign(text, start, pos - start);
    return true;
}
} // namespace

void WrapText(IGuiRenderer& renderer, const WString& text, WString& out, int32 maxWidth, int32 font)
{
    if (text.empty())
        return;
    const int32 previousFont = renderer.GetCurrentFont();
    renderer.SelectFont(font);
    WString line;
    WString word;
    size_t pos = 0;
    while (NextWord(text, pos, word))
    {
        const WString candidate = line + word;
        GuiRect rect;
        renderer.MeasureText(rect, candidate.c_str(), static_cast<int32>(candidate.size()), 0);
        // A word too wide for any line starts one of its own rather than leave an empty
        // line before it.
        if (rect.right < maxWidth || line.empty())
        {
            line = candidate;
            line += u' ';
        }
        else
        {
            out += line;
            out += u'\n';
            line = word;
            line += u' ';
        }
    }
    if (line.size() > 1 && line.back() == u' ')
        line.pop_back();
    out += line;
    renderer.SelectFont(previousFont);
}
} // namespace gui
