/*
 * Tallies Direct3D calls by kind and, when text is wanted, turns each one into a line. One macro
 * list yields both the enum of calls and the size of the counter array, so the two stay in step. A
 * recorded call enters through Write, where Begin counts it and reports the mode; only in text
 * mode is a Line built, filled by the caller's function object and passed to Add. Mode, lines and
 * counters are members without a lock, so threads that share a transcript must take turns.
 */
#pragma once
// The record a recording adapter object or device keeps of the calls made on it: one line
// per call in text mode, only the number of calls per kind in counting mode (for
// benchmarks). A line is the call's name and its arguments; objects appear by kind and
// number ("VB3"), calls on an object start with its name ("VB3 Lock 0 100 0x2000"), floats
// are printed with %.9g, and a failed call ends with " -> " and the result's name. A call
// that creates or hands out an object ends with " -> " and that object's name.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/d3d9/D3D9Types.h"

// The order here fixes each call's number: GetAdapterCount is 0 and Release, the last of the 76
// entries, is 75. A new call goes before Release, because the counter array is sized from that
// entry. The list takes the macro X as a parameter, so it can be expanded again wherever one item
// per call is needed.
#define SKYROUTE_D3D9_CALLS(X)                                                                               \
    X(GetAdapterCount)                                                                                       \
    X(GetAdapterIdentifier)                                                                                  \
    X(GetAdapterModeCount)                                                                                   \
    X(EnumAdapterModes)                                                                                      \
    X(GetAdapterDisplayMode)                                                                                 \
    X(CheckDeviceType)                                                                                       \
    X(CheckDeviceFormat)                                                                                     \
    X(CheckDeviceMultiSampleType)                                                                            \
    X(CheckDepthStencilMatch)                                                                                \
    X(CreateDevice)                                                                                          \
    X(TestCooperativeLevel)                                                                                  \
    X(Reset)                                                                                                 \
    X(Present)                                                                                               \
    X(GetDeviceCaps)                                                                                         \
    X(CreateTexture)                                                                                         \
    X(CreateCubeTexture)                                                                                     \
    X(CreateVertexBuffer)                                                                                    \
    X(CreateIndexBuffer)                                                                                     \
    X(CreateDepthStencilSurface)                                                                             \
    X(CreateOffscreenPlainSurface)                                                                           \
    X(UpdateSurface)                                                                                         \
    X(CreateVertexDeclaration)                                                                               \
    X(CreateVertexShader)                                                                                    \
    X(CreatePixelShader)                                                                                     \
    X(SetRenderTarget)                                                                                       \
    X(GetRenderTarget)                                                                                       \
    X(GetBackBuffer)                                                                                         \
    X(GetRenderTargetData)                                                                                   \
    X(StretchRect)                                                                                           \
    X(SetDepthStencilSurface)                                                                                \
    X(GetDepthStencilSurface)                                                                                \
    X(BeginScene)                                                                                            \
    X(EndScene)                                                                                              \
    X(Clear)                                                                                                 \
    X(SetTransform)                                                                                          \
    X(SetViewport)                                                                                           \
    X(GetViewport)                                                                                           \
    X(SetScissorRect)                                                                                        \
    X(SetMaterial)                                                                                           \
    X(SetLight)                                                                                              \
    X(LightEnable)                                                                                           \
    X(SetRenderState)                                                                                        \
    X(SetTexture)                                                                                            \
    X(SetTextureStageState)                                                                                  \
    X(SetSamplerState)                                                                                       \
    X(SetSoftwareVertexProcessing)                                                                           \
    X(GetSoftwareVertexProcessing)                                                                           \
    X(SetNPatchMode)                                                                                         \
    X(DrawPrimitive)                                                                                         \
    X(DrawIndexedPrimitive)                                                                                  \
    X(DrawPrimitiveUP)                                                                                       \
    X(SetVertexDeclaration)                                                                                  \
    X(SetFVF)                                                                                                \
    X(SetVertexShader)                                                                                       \
    X(SetVertexShaderConstantF)                                                                              \
    X(SetVertexShaderConstantI)                                                                              \
    X(SetVertexShaderConstantB)                                                                              \
    X(SetStreamSource)                                                                                       \
    X(SetIndices)                                                                                            \
    X(SetPixelShader)                                                                                        \
    X(SetPixelShaderConstantF)                                                                               \
    X(SetPixelShaderConstantI)                                                                               \
    X(SetPixelShaderConstantB)                                                                               \
    X(GetDesc)                                                                                               \
    X(GetLevelDesc)                                                                                          \
    X(GetLevelCount)                                                                                         \
    X(GetSurfaceLevel)                                                                                       \
    X(GetCubeMapSurface)                                                                                     \
    X(LockRect)                                                                                              \
    X(UnlockRect)                                                                                            \
    X(Lock)                                                                                                  \
    X(Unlock)                                                                                                \
    X(GetDeclaration)                                                                                        \
    X(GetFunction)                                                                                           \
    X(SetMarker)                                                                                             \
    X(Release)

class D3DTranscript
{
public:
    // The mode decides only whether lines are built; calls are counted in both.
    enum class Mode
    {
        // Lines pile up until Clear, so the memory of a long run grows with its calls.
        Text,
        // The counters are a fixed array and Write builds no line, so recorded calls add no
        // memory.
        Counting,
    };

// Adds the comma each enumerator needs. It is undefined again after kCallCount so that it does not
// reach the including files, while the list itself stays defined.
#define SKYROUTE_D3D9_CALL_ENUM(name) name,
    // One byte has room for 256 kinds. The enumerators have no explicit values, so they run from 0
    // without gaps and can index m_counts directly.
    enum class Call : std::uint8_t
    {
        SKYROUTE_D3D9_CALLS(SKYROUTE_D3D9_CALL_ENUM)
    };
    // With Release at 75 this gives 76. An entry placed after Release would get the index 76 and
    // fall outside m_counts.
    static constexpr std::size_t kCallCount = static_cast<std::size_t>(Call::Release) + 1;
#undef SKYROUTE_D3D9_CALL_ENUM

    static const char* CallName(Call call);

    // One line under construction.
    class Line
    {
    public:
        explicit Line(Call call);
        // A call on an object: "VB3 Lock".
        Line(std::string_view object, Call call);

        // The appending methods return Line&, so a fill function can chain them, as in
        // line.Number(0).Number(100).Hex(0x2000) for the arguments of "VB3 Lock 0 100 0x2000". The
        // text follows the order of the calls.
        Line& Word(std::string_view word);
        // Takes the value as unsigned: a negative int passed here converts to a huge number, -1 to
        // 18446744073709551615. Signed is the one for arguments that can be below zero.
        Line& Number(std::uint64_t value);
        Line& Signed(std::int64_t value);
        // The parameter is 32 bits wide, so a 64-bit argument would lose its upper half in the
        // conversion.
        Line& Hex(std::uint32_t value);
        // Nine significant digits tell any two different finite floats apart, so a changed value
        // shows as changed text; 0.1f appears as 0.100000001.
        Line& Float(float value);
        Line& Floats(const float* values, std::size_t count);
        Line& Bool(bool value);
        Line& Format(D3DFORMAT format);
        // "left,top,right,bottom", or "all" for null.
        Line& Rect(const win32::RECT* rect);
        // "800 600 X8R8G8B8 count=1 ms=0:0 swap=1 windowed=1 depth=D24S8 flags=0x0 rate=0
        // interval=0x80000000".
        Line& Parameters(const D3DPRESENT_PARAMETERS& p);
        // " -> NAME" when the call failed; nothing otherwise.
        Line& Result(HRESULT result);
        // " -> name" for what the call made or handed out, or the result when it failed.
        Line& Made(HRESULT result, std::string_view name);
        // Moves the text out instead of copying it. What remains in the Line is unspecified, so
        // Take is the last use of a Line.
        std::string Take() { return std::move(m_text); }

    private:
        std::string m_text;
    };

    // Counts the call; true when its line is to be written.
    bool Begin(Call call)
    {
        // The count comes before the mode test, so both modes give the same numbers. In counting
        // mode Begin(Call::Release) raises m_counts[75] by one and answers false.
        ++m_counts[static_cast<std::size_t>(call)];
        return m_mode == Mode::Text;
    }
    // The reference is not const, which lets Add empty the line through Take; callers should treat
    // the line as spent afterwards.
    void Add(Line& line);
    // Counts the call and, in text mode, adds the line that fill completes.
    template <class Fill> void Write(Call call, Fill fill)
    {
        // In counting mode fill does not run. It must therefore only append text: the real
        // Direct3D call, or anything else the caller depends on, has to happen outside it.
        if (!Begin(call))
            return;
        Line line(call);
        // fill has to take the line by reference; a function object taking a Line by value would
        // append to a copy, and the arguments would be lost.
        fill(line);
        Add(line);
    }
    template <class Fill> void Write(std::string_view object, Call call, Fill fill)
    {
        // The object's name does not matter to the count: "VB3 Lock" and "VB4 Lock" both raise the
        // counter of Lock.
        if (!Begin(call))
            return;
        Line line(object, call);
        fill(line);
        Add(line);
    }
    // A comment line ("# text"), to mark places in a transcript; not counted.
    void AddNote(std::string_view text);

    void SetMode(Mode mode)
    {
        // Takes effect with the next Begin. Lines and counts gathered so far stay, so after a
        // switch in mid-run the lines no longer match the counts; Clear gives a fresh start.
        m_mode = mode;
    }
    Mode GetMode() const
    {
        return m_mode;
    }
    // A reference to the live vector, not a snapshot: a later Write or Clear changes it and can
    // invalidate iterators into it. Notes stand among the lines too, so its size need not equal
    // the call count.
    const std::vector<std::string>& GetLines() const
    {
        return m_lines;
    }
    std::uint64_t GetCallCount() const;
    std::uint64_t GetCallCount(Call call) const
    {
        // The argument must be one of the enumerators; a number of 76 or more cast to Call would
        // read past the array.
        return m_counts[static_cast<std::size_t>(call)];
    }
    // Forgets the lines and the counts.
    void Clear();

private:
    // A transcript starts in text mode on its own; the default declared below reaches it only if
    // its maker hands that value to SetMode.
    Mode m_mode = Mode::Text;
    std::vector<std::string> m_lines;
    // The braces zero every counter, so counting can begin without a call to Clear.
    std::uint64_t m_counts[kCallCount] = {};
};

namespace d3d9
{
// The mode of the adapter objects Direct3DCreate9 makes from now on, and so of their
// devices: counting until a test asks for text, so that a long run keeps no lines.
void SetDefaultTranscriptMode(D3DTranscript::Mode mode);
// Separate from the mode of a single transcript: SetMode on one object does not alter this
// default.
D3DTranscript::Mode GetDefaultTranscriptMode();
} // namespace d3d9
