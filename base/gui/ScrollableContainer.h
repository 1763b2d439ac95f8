#pragma once
// A container whose children may reach beyond its rectangle, scrolled by a scroll bar.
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

    // With catch-all, a point inside the rectangle that no child takes is the container's.
    Component* HitTest(int32 x, int32 y) override;

    void SetVerticalScrollBar(ScrollBar* bar);
    // Clamped into [0, 1].
    void SetScrollPosition(float position);
    float GetScrollPosition() const { return m_fPosition; }
    void ResetScroll() { SetScrollPosition(0.0f); }

    ScrollBar* GetVerticalScrollBar() const { return m_pVBar; }

    bool m_bCatchAll = false;

private:
    ScrollBar* m_pVBar = nullptr;
    float m_fPosition = 0.0f;
};
} // namespace gui
