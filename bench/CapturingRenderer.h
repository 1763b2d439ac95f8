/*
 * Records the drawing calls of a frame while the real renderer still carries them out, then issues
 * the same calls again without the GUI code that made them. A recorded override appends an entry
 * through Keep, fills in its arguments and forwards the call, so list order is call order. Replay
 * walks that list and turns each entry back into the matching renderer call. The renderer is
 * borrowed and textures are held as bare pointers, so both must still exist at the last Replay.
 * Nothing empties the list: a second frame captured by the same object is appended to the first.
 */
#pragma once
// The GUI renderer's calls of a frame captured in front of the renderer, for benchmarks that
// replay them as the floor of a window's drawing.
#include <array>
#include <cstddef>
#include <vector>

#include "base/gui/IGuiRenderer.h"
#include "base/utils/Types.h"
#include "platform/d3d9/D3D9.h"

namespace bench
{
// The GUI renderer's calls of one frame, kept in order and passed on to the renderer it
// stands in front of. Fonts made and texts measured are the GUI's own layout work and are
// not kept; everything a frame must submit is.
class CapturingRenderer final : public gui::IGuiRenderer
{
public:
    enum class Kind
    {
        BeginPass,
        EndPass,
        ClipViewport,
        RestoreViewport,
        SelectFont,
        Text,
        Quad,
        LineStrip,
        Rectangle,
    };
    // One record serves every kind of call: kind decides which fields carry meaning, and the
    // others keep their empty values. Text, points and rectangles are copied in, because the
    // caller's buffers need only last for the call itself.
    struct Call
    {
        Kind kind;
        // Whole-number arguments: x, y, width and height of a clip viewport, or in value[0] alone
        // a font index, a text length or a point count.
        std::array<int32, 4> value;
        // A rectangle's x0, y0, x1 and y1, then the line width in edges[4]. A line strip uses
        // edges[4] alone, so the width has the same place for both.
        std::array<float, 5> edges;
        uint32 alignment;
        gui::GuiRect rect;
        // Tells a quad drawn with a source rectangle from one drawn with a null source; rect alone
        // could not show the difference.
        bool hasRect;
        gui::GuiColor colour;
        gui::GuiColor added;
        gui::GuiTransform transform;
        gui::IGuiTexture* texture;
        WString text;
        std::vector<gui::GuiPoint> points;
    };

    // The pointer is used unchecked by every forwarded call, so it must not be null.
    explicit CapturingRenderer(gui::IGuiRenderer* renderer) : m_pRenderer(renderer) {}

    void BeginPass() override
    {
        Keep(Kind::BeginPass);
        m_pRenderer->BeginPass();
    }
    void EndPass() override
    {
        Keep(Kind::EndPass);
        m_pRenderer->EndPass();
    }
    void SetClipViewport(int32 x, int32 y, int32 width, int32 height) override
    {
        Keep(Kind::ClipViewport).value = {x, y, width, height};
        m_pRenderer->SetClipViewport(x, y, width, height);
    }
    void RestoreViewport() override
    {
        Keep(Kind::RestoreViewport);
        m_pRenderer->RestoreViewport();
    }
    bool GetClipViewport(gui::GuiRect& rect) const override { return m_pRenderer->GetClipViewport(rect); }
    int32 CreateFont(const WString& faceName, uint32 size, bool italic) override
    {
        return m_pRenderer->CreateFont(faceName, size, italic);
    }
    bool SelectFont(int32 index) override
    {
        // Kept before the renderer answers, so a selection it refuses is replayed as well. The
        // index is the renderer's own number, so the fonts selected during capture must still be
        // there at replay.
        Keep(Kind::SelectFont).value[0] = index;
        return m_pRenderer->SelectFont(index);
    }
    int32 GetCurrentFont() const override { return m_pRenderer->GetCurrentFont(); }
    void DrawText(const gui::GuiRect& rect, const gui::GuiColor& colour, uint32 alignment, const char16_t* text,
                  int32 length) override
    {
        Call& call = Keep(Kind::Text);
        call.rect = rect;
        call.colour = colour;
        call.alignment = alignment;
        call.value[0] = length;
        // Exactly length characters are copied, so the source needs no terminator: "Score" with
        // length 3 is kept as "Sco". A null text or a length of 0 or less leaves the kept string
        // empty.
        if (text && length > 0)
            call.text.assign(text, static_cast<std::size_t>(length));
        m_pRenderer->DrawText(rect, colour, alignment, text, length);
    }
    void MeasureText(gui::GuiRect& rect, const char16_t* text, int32 length, uint32 alignment) override
    {
        m_pRenderer->MeasureText(rect, text, length, alignment);
    }
    bool DrawTexturedQuad(const gui::GuiTransform& record, gui::IGuiTexture* texture, const gui::GuiColor& colour,
                          const gui::GuiColor& added, const gui::GuiRect* source) override
    {
        Call& call = Keep(Kind::Quad);
        call.transform = record;
        call.texture = texture;
        call.colour = colour;
        call.added = added;
        call.hasRect = source != nullptr;
        if (source)
            call.rect = *source;
        return m_pRenderer->DrawTexturedQuad(record, texture, colour, added, source);
    }
    void DrawLineStrip(const gui::GuiPoint* points, int32 count, const gui::GuiColor& colour, float width) override
    {
        Call& call = Keep(Kind::LineStrip);
        if (points && count > 0)
            call.points.assign(points, points + count);
        call.value[0] = count;
        call.colour = colour;
        call.edges[4] = width;
        m_pRenderer->DrawLineStrip(points, count, colour, width);
    }
    void DrawRectangle(float x0, float y0, float x1, float y1, const gui::GuiColor& colour, float width) override
    {
        Call& call = Keep(Kind::Rectangle);
        call.edges = {x0, y0, x1, y1, width};
        call.colour = colour;
        m_pRenderer->DrawRectangle(x0, y0, x1, y1, colour, width);
    }

    const std::vector<Call>& GetCalls() const { return m_calls; }
    std::size_t Count(Kind kind) const
    {
        std::size_t count = 0;
        // The comparison counts as 1 or 0, so the sum is the number of matching entries.
        for (const Call& call : m_calls)
            count += call.kind == kind;
        return count;
    }

    // The kept calls straight into the renderer, in one scene on the device.
    void Replay(IDirect3DDevice9* device) const
    {
        // The calls go to m_pRenderer and not through the overrides above, so the list does not
        // grow while it is walked and replaying again submits the same calls.
        device->BeginScene();
        for (const Call& call : m_calls)
            switch (call.kind)
            {
            case Kind::BeginPass:
                m_pRenderer->BeginPass();
                break;
            case Kind::EndPass:
                m_pRenderer->EndPass();
                break;
            case Kind::ClipViewport:
                m_pRenderer->SetClipViewport(call.value[0], call.value[1], call.value[2], call.value[3]);
                break;
            case Kind::RestoreViewport:
                m_pRenderer->RestoreViewport();
                break;
            case Kind::SelectFont:
                m_pRenderer->SelectFont(call.value[0]);
                break;
            case Kind::Text:
                m_pRenderer->DrawText(call.rect, call.colour, call.alignment, call.text.c_str(), call.value[0]);
                break;
            case Kind::Quad:
                // The address of the kept copy stands in for the caller's pointer, and null is
                // passed again where the caller gave null.
                m_pRenderer->DrawTexturedQuad(call.transform, call.texture, call.colour, call.added,
                                              call.hasRect ? &call.rect : nullptr);
                break;
            case Kind::LineStrip:
                m_pRenderer->DrawLineStrip(call.points.data(), call.value[0], call.colour, call.edges[4]);
                break;
            case Kind::Rectangle:
                m_pRenderer->DrawRectangle(call.edges[0], call.edges[1], call.edges[2], call.edges[3], call.colour,
                                           call.edges[4]);
                break;
            }
        device->EndScene();
    }

private:
    Call& Keep(Kind kind)
    {
        // The braces set unused numbers to 0, hasRect to false and the texture to null. The
        // returned reference holds only until the next push_back, which may move the entries, so
        // callers fill it in before anything else is kept.
        m_calls.push_back(Call{});
        m_calls.back().kind = kind;
        return m_calls.back();
    }

    gui::IGuiRenderer* m_pRenderer;
    std::vector<Call> m_calls;
};
} // namespace bench
