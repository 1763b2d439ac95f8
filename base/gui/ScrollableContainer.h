#pragma once
// A container whose children may reach beyond its rectangle: it measures their extent,
// scrolls them by a vertical (and optionally a horizontal) scroll bar, the wheel and page
// steps, and clips their drawing to its rectangle. Children scroll when draggable; the
// bars never do.
#include "base/gui/Container.h"

namespace gui
{
class ScrollBar;

class ScrollableContainer : public Container
{
public:
    static const int32 TYPE;

    // Parentless, for the factory.
    ScrollableContainer();
    ScrollableContainer(Container* parent, int32 typeId);
    ~ScrollableContainer() override;

    Component* HitTest(int32 x, int32 y) override;
    bool OnMouseWheel(int32 delta, bool handled) override;
    void GetContentExtent(int32 base, int32& width, int32& height) const override;
    void OnContentChanged() override;
    void OnLayoutChanged() override;
    void Draw() override;
    void CollectScreenCorrection(int32& dx, int32& dy) override;

    void SetVerticalScrollBar(ScrollBar* bar);
    // Clamped into [0, 1].
    void SetScrollPosition(float position);
    float GetScrollPosition() const;
    void ResetScroll() { SetScrollPosition(0.0f); }
    // Nothing when the content fits.
    void ScrollBy(int32 pixels);
    void PageUp();
    void PageDown();
    // As the container's, but the bars stay; scrolled back to the start.
    void DeleteChildren();

    ScrollBar* GetVerticalScrollBar() const { return m_pVBar; }
    ScrollBar* GetHorizontalScrollBar() const { return m_pHBar; }
    int32 GetContentWidth() const { return m_iContentWidth; }
    int32 GetContentHeight() const { return m_iContentHeight; }
    int32 GetOffsetX() const { return m_iOffsetX; }
    int32 GetOffsetY() const { return m_iOffsetY; }

    int32 m_iScrollStep = 10;
    bool m_bClip = true;
    bool m_bCatchAll = false;

protected:
    // Moves the scrolling children by the offsets the bar positions give.
    void ApplyScroll();
    bool IsScrolling(const Component* child) const;

private:
    ScrollBar* m_pHBar = nullptr;
    ScrollBar* m_pVBar = nullptr;
    int32 m_iContentWidth = 200;
    int32 m_iContentHeight = 200;
    int32 m_iOffsetX = 0;
    int32 m_iOffsetY = 0;
};
} // namespace gui
