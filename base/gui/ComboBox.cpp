#include "base/gui/ComboBox.h"

#include "base/gui/GuiHost.h"
#include "base/gui/GuiIds.h"
#include "base/gui/ScrollBar.h"
#include "base/gui/ScrollableContainer.h"

namespace gui
{
const int32 ComboBox::TYPE = NextComponentTypeId();

ComboBox::ComboBox() : Container(nullptr, TYPE) {}

ComboBox::~ComboBox() = default;

void ComboBox::CloseList()
{
    if (!m_pList)
        return;
    m_pList->SetVisible(false);
    if (m_pExtra)
        m_pExtra->SetVisible(false);
    if (ScrollBar* bar = m_pList->GetVerticalScrollBar())
        bar->SetPosition(0.0f);
}

namespace
{
// Over the part's rectangle, whatever of it takes hits.
bool IsPointerOver(const Component* part, int32 x, int32 y)
{
    return part && part->GetPixelX() <= x && x <= part->GetPixelX() + part->GetPixelWidth() &&
        part->GetPixelY() <= y && y <= part->GetPixelY() + part->GetPixelHeight();
}
} // namespace

void ComboBox::PressOutside()
{
    int32 x = 0;
    int32 y = 0;
    GuiHost::Get()->GetMousePosition(x, y);
    if (!IsPointerOver(m_pScrollBar, x, y) && !IsPointerOver(m_pListArea, x, y))
        CloseList();
}
} // namespace gui
