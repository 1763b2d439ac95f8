/*
 * Tracks a software cursor's position and image corner: moves are tested per axis against the
 * bounds, and an accepted move or a new hot spot recomputes the corner through UpdatePosition.
 * Loading an image replaces pixels, size and hot spot together, and drawing needs both a positive
 * show count and pixels.
 */
#include "engine/dx9renderer/NiCursor.h"

#include "platform/win32/Cursor32.h"

NiCursor::NiCursor(NiRenderer* renderer, const Rect& bounds) : m_spRenderer(renderer), m_bounds(bounds) {}

std::int32_t NiCursor::Show(bool show)
{
    m_iShowCount += show ? 1 : -1;
    return m_iShowCount;
}

bool NiCursor::SetPosition(std::uint32_t, std::int32_t x, std::int32_t y)
{
    bool changed = false;
    if (x != m_iX && x >= m_bounds.left && x < m_bounds.right)
    {
        m_iX = x;
        changed = true;
    }
    if (y != m_iY && y >= m_bounds.top && y < m_bounds.bottom)
    {
        m_iY = y;
        changed = true;
    }
    if (changed)
        UpdatePosition();
    return changed;
}

bool NiCursor::Move(std::uint32_t, std::int32_t dx, std::int32_t dy)
{
    // In 64 bits: a far move must not wrap into the bounds.
    auto fits = [](std::int32_t at, std::int32_t delta, std::int32_t low, std::int32_t high)
    {
        // Only the bound in the direction of travel is tested, and a refused move is dropped, not
        // clamped: with right at 100, x 99 and dx 1 give 100, so x stays 99.
        const std::int64_t to = std::int64_t(at) + delta;
        return delta < 0 ? to >= low : delta > 0 && to < high;
    };
    bool changed = false;
    if (fits(m_iX, dx, m_bounds.left, m_bounds.right))
    {
        m_iX += dx;
        changed = true;
    }
    if (fits(m_iY, dy, m_bounds.top, m_bounds.bottom))
    {
        m_iY += dy;
        changed = true;
    }
    if (changed)
        UpdatePosition();
    return changed;
}

void NiCursor::UpdatePosition()
{
    // Signed before subtracting, since the corner may be negative: x 2 with hot spot 5 gives -3.
    m_iImageLeft = m_iX - std::int32_t(m_uiHotSpotX);
    m_iImageTop = m_iY - std::int32_t(m_uiHotSpotY);
}

void NiCursor::SetHotSpot(std::uint32_t x, std::uint32_t y)
{
    m_uiHotSpotX = x;
    m_uiHotSpotY = y;
    UpdatePosition();
}

bool NiCursor::SetImage(std::u16string_view fileName)
{
    win32::HCURSOR cursor = win32::LoadCursorFromFile(fileName);
    if (!cursor)
        return false;
    // A reference into the loaded cursor, so DestroyCursor must wait until pixels and hot spot are
    // copied.
    const win32::CursorFrame& frame = cursor->frames[cursor->steps.front().frame];
    m_uiImageWidth = std::uint32_t(frame.image.width);
    m_uiImageHeight = std::uint32_t(frame.image.height);
    m_image = frame.image.pixels;
    SetHotSpot(std::uint32_t(frame.hotSpotX), std::uint32_t(frame.hotSpotY));
    win32::DestroyCursor(cursor);
    return true;
}

void NiCursor::Draw()
{
    // The renderer has no screen-space pass yet; the frame is counted so that callers'
    // drawing can be followed.
    if (IsVisible() && !m_image.empty())
        ++m_uiDrawCount;
}
