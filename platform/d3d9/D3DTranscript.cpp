/*
 * Builds the text lines of a call transcript and keeps them in order. A Line starts with the
 * call's name, optionally after an object's name, and its methods append words and return the line
 * so that calls can be chained. Nearly all values reach the text through Word, which puts one
 * space before each. Add then moves the finished text into the transcript, where notes are stored
 * among the calls.
 */
#include "platform/d3d9/D3DTranscript.h"

#include <cinttypes>
#include <cstdio>

#include "platform/d3d9/D3DNames.h"

namespace
{
D3DTranscript::Mode g_defaultMode = D3DTranscript::Mode::Counting;

std::string HexText(std::uint32_t value)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%" PRIx32, value);
    return buffer;
}
} // namespace

const char* D3DTranscript::CallName(Call call)
{
#define SKYROUTE_D3D9_CALL_NAME(name) #name,
    // The list macro expands to one string per call. Names are found by position, so the values of
    // Call must run from 0 in the order of that list.
    static const char* const names[] = {SKYROUTE_D3D9_CALLS(SKYROUTE_D3D9_CALL_NAME)};
#undef SKYROUTE_D3D9_CALL_NAME
    const auto index = static_cast<std::size_t>(call);
    return index < kCallCount ? names[index] : "?";
}

D3DTranscript::Line::Line(Call call) : m_text(CallName(call)) {}

D3DTranscript::Line::Line(std::string_view object, Call call) : m_text(object)
{
    m_text += ' ';
    m_text += CallName(call);
}

D3DTranscript::Line& D3DTranscript::Line::Word(std::string_view word)
{
    m_text += ' ';
    m_text += word;
    return *this;
}

D3DTranscript::Line& D3DTranscript::Line::Number(std::uint64_t value)
{
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%" PRIu64, value);
    return Word(buffer);
}

D3DTranscript::Line& D3DTranscript::Line::Signed(std::int64_t value)
{
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%" PRId64, value);
    return Word(buffer);
}

D3DTranscript::Line& D3DTranscript::Line::Hex(std::uint32_t value)
{
    return Word(HexText(value));
}

D3DTranscript::Line& D3DTranscript::Line::Float(float value)
{
    char buffer[32];
    // Nine significant digits are enough to read the same float back: 0.1f is written as
    // 0.100000001.
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    return Word(buffer);
}

D3DTranscript::Line& D3DTranscript::Line::Floats(const float* values, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        Float(values[i]);
    return *this;
}

D3DTranscript::Line& D3DTranscript::Line::Bool(bool value)
{
    return Word(value ? "1" : "0");
}

D3DTranscript::Line& D3DTranscript::Line::Format(D3DFORMAT format)
{
    return Word(d3d9::FormatWord(format));
}

D3DTranscript::Line& D3DTranscript::Line::Rect(const win32::RECT* rect)
{
    if (!rect)
        return Word("all");
    // Joined by commas without spaces, so the rectangle stays one word, such as "0,0,640,480".
    return Word(std::to_string(rect->left) + "," + std::to_string(rect->top) + "," +
                std::to_string(rect->right) + "," + std::to_string(rect->bottom));
}

D3DTranscript::Line& D3DTranscript::Line::Parameters(const D3DPRESENT_PARAMETERS& p)
{
    Number(p.BackBufferWidth).Number(p.BackBufferHeight).Format(p.BackBufferFormat);
    Word("count=" + std::to_string(p.BackBufferCount));
    Word("ms=" + std::to_string(p.MultiSampleType) + ":" + std::to_string(p.MultiSampleQuality));
    Word("swap=" + std::to_string(p.SwapEffect));
    Word(p.Windowed ? "windowed=1" : "windowed=0");
    // The depth format is shown only when the automatic depth buffer is enabled; otherwise the
    // word is "depth=none", whatever the field holds.
    Word("depth=" +
         (p.EnableAutoDepthStencil ? d3d9::FormatWord(p.AutoDepthStencilFormat) : std::string("none")));
    Word("flags=" + HexText(p.Flags));
    Word("rate=" + std::to_string(p.FullScreen_RefreshRateInHz));
    Word("interval=" + HexText(p.PresentationInterval));
    return *this;
}

D3DTranscript::Line& D3DTranscript::Line::Result(HRESULT result)
{
    // Plain success adds nothing, so an arrow marks an unusual result: "-> D3DERR_INVALIDCALL", or
    // the code in hex if it has no name.
    if (result == D3D_OK)
        return *this;
    if (const char* name = d3d9::ResultName(result))
        return Word("->").Word(name);
    return Word("->").Hex(static_cast<std::uint32_t>(result));
}

D3DTranscript::Line& D3DTranscript::Line::Made(HRESULT result, std::string_view name)
{
    // Any success code, not just D3D_OK, leads to the object's name.
    if (FAILED(result))
        return Result(result);
    return Word("->").Word(name);
}

void D3DTranscript::Add(Line& line)
{
    m_lines.push_back(line.Take());
}

void D3DTranscript::AddNote(std::string_view text)
{
    // The "# " in front sets notes apart from call lines.
    m_lines.push_back("# " + std::string(text));
}

std::uint64_t D3DTranscript::GetCallCount() const
{
    std::uint64_t total = 0;
    for (std::uint64_t count : m_counts)
        total += count;
    return total;
}

void D3DTranscript::Clear()
{
    // Lines and counts are reset together; the mode is left alone.
    m_lines.clear();
    for (std::uint64_t& count : m_counts)
        count = 0;
}

namespace d3d9
{
void SetDefaultTranscriptMode(D3DTranscript::Mode mode)
{
    g_defaultMode = mode;
}

D3DTranscript::Mode GetDefaultTranscriptMode()
{
    return g_defaultMode;
}
} // namespace d3d9
