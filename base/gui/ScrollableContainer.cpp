#include "base/gui/ScrollableContainer.h"

#include <algorithm>

#include "base/gui/GuiIds.h"
#include "base/gui/ScrollBar.h"

namespace gui
{
const int32 ScrollableContainer::TYPE = NextComponentTypeId();

ScrollableContainer::ScrollableContainer() : Container(nullptr, TYPE) {}

ScrollableContainer::ScrollableContainer(Container* parent, int32 typeId) : Container(parent, typeId) {}

ScrollableContainer::~ScrollableContainer() = default;

Component* ScrollableContainer::HitTest(int32 x, int32 y)
{
    Component* hit = Container::HitTest(x, y);
    if (hit || !m_bCatchAll)
        return hit;
    return Component::HitTest(x, y);
}

void ScrollableContainer::SetVerticalScrollBar(ScrollBar* bar)
{
    if (!bar)
        return;
    AddChild(bar, true, true);
    m_pVBar = bar;
}

void ScrollableContainer::SetScrollPosition(float position)
{
    m_fPosition = std::min(std::max(position, 0.0f), 1.0f);
}
} // namespace gui
