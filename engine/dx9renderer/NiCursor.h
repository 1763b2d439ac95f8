#pragma once
// A mouse cursor the renderer draws itself, for when the platform's cursor does not follow
// the events (an event replay). It keeps its position within bounds and a show count; its
// image is a cursor file's first picture.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/main/NiRenderer.h"
#include "engine/main/NiRefObject.h"
#include "engine/main/NiRefPtr.h"

class NiCursor : public NiRefObject
{
public:
    struct Rect
    {
        std::int32_t left = 0; // x from left (inclusive) to right (exclusive)
        std::int32_t right = 0;
        std::int32_t top = 0; // y likewise
        std::int32_t bottom = 0;
    };

    NiCursor(NiRenderer* renderer, const Rect& bounds);

    // Count up (true) or down; visible while the count is above 0. Returns the count.
    virtual std::int32_t Show(bool show);
    // Takes each coordinate that changed and lies within the bounds; true when one did.
    virtual bool SetPosition(std::uint32_t flags, std::int32_t x, std::int32_t y);
    // Moves by (dx, dy) where the result stays within the bounds; true when it moved.
    virtual bool Move(std::uint32_t flags, std::int32_t dx, std::int32_t dy);
    // Draws the cursor when it is visible and has an image.
    virtual void Draw();
    virtual void SetFlags(std::uint32_t flags) { m_uiFlags = flags; }
    // Loads the image and its hot spot from a cursor file (system path); false when it
    // cannot be read.
    virtual bool SetImage(std::u16string_view fileName);
    virtual void UpdatePosition();

    void SetHotSpot(std::uint32_t x, std::uint32_t y);
    std::uint32_t GetFlags() const { return m_uiFlags; }
    std::int32_t GetX() const { return m_iX; }
    std::int32_t GetY() const { return m_iY; }
    std::int32_t GetShowCount() const { return m_iShowCount; }
    bool IsVisible() const { return m_iShowCount > 0; }
    std::uint32_t GetImageWidth() const { return m_uiImageWidth; }
    std::uint32_t GetImageHeight() const { return m_uiImageHeight; }
    // Where the image's top-left corner goes: the position less the hot spot.
    std::int32_t GetImageLeft() const { return m_iImageLeft; }
    std::int32_t GetImageTop() const { return m_iImageTop; }
    // Frames drawn so far.
    std::uint32_t GetDrawCount() const { return m_uiDrawCount; }

protected:
    NiRefPtr<NiRenderer> m_spRenderer;
    std::uint32_t m_uiFlags = 0;
    std::uint32_t m_uiHotSpotX = 0;
    std::uint32_t m_uiHotSpotY = 0;
    std::uint32_t m_uiImageWidth = 0;
    std::uint32_t m_uiImageHeight = 0;
    std::vector<std::uint32_t> m_image; // ARGB, top row first
    std::int32_t m_iX = 0;
    std::int32_t m_iY = 0;
    std::int32_t m_iShowCount = 0;
    Rect m_bounds;
    std::int32_t m_iImageLeft = 0;
    std::int32_t m_iImageTop = 0;
    std::uint32_t m_uiDrawCount = 0;
};
