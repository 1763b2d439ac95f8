#include "base/gui/ComboBox.h"

#include "base/gui/GuiIds.h"
#include "base/gui/GuiInterfaces.h"
#include "base/gui/IGuiHost.h"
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

void ComboBox::PressOutside()
{
    int32 x = 0;
    int32 y = 0;
    GuiHost().GetMousePosition(x, y);
    const bool overBar = m_pScrollBar && m_pScrollBar->HitTest(x, y);
    const bool overList = m_pListArea && m_pListArea->HitTest(x, y);
    if (!overBar && !overList)
        CloseList();
}
} // namespace gui
