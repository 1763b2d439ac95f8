#include "game/objectwindows/GuiPieMenu.h"

#include "base/graphics/GraphicSystemImpl.h"
#include "base/gui/Picture.h"
#include "base/graphics/CFocusSystemImpl.h"

GuiPieMenu* GUIPIEMENU()
{
    return GuiPieMenu::Instance();
}

gui::Picture* FindLineAnchor(gui::Container& window)
{
    auto* anchor = static_cast<gui::Picture*>(window.Find(u"lineanchor", gui::Picture::TYPE, true, true));
    if (anchor)
        anchor->SetVisible(false);
    return anchor;
}

void PieMenuAnchor(const gui::Container& window, const gui::Picture* anchor, int32& x, int32& y)
{
    if (anchor)
    {
        x = anchor->GetPixelX() + anchor->GetPixelWidth() / 2;
        y = anchor->GetPixelY();
        return;
    }
    x = window.GetPixelX();
    y = window.GetPixelY();
}

GuiPieMenu::GuiPieMenu() : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"piemenu") {}

bool GuiPieMenu::BuildControls()
{
    m_pLineAnchor = FindLineAnchor(*this);
    return m_pLineAnchor != nullptr;
}

void GuiPieMenu::SelectTarget()
{
    m_uTargetId = CFocusSystemImpl::Exists() ? FOCUSSYSTEM()->m_uiFocusId : 0;
}

void GuiPieMenu::Show()
{
    SelectTarget();
    GuiAppContainer::Show();
}

void GuiPieMenu::Hide()
{
    m_uTargetId = 0;
    GuiAppContainer::Hide();
}

void GuiPieMenu::DrawConnector(NiCamera* camera)
{
    if (!m_bInitialised || !m_uTargetId || !(IsOpening() || IsOpen()) || !GraphicSystemImpl::Exists())
        return;
    int32 x = 0, y = 0;
    PieMenuAnchor(*this, m_pLineAnchor, x, y);
    GRAPHICSYSTEM()->DrawLineToObject(m_uTargetId, camera, x, y, 255, 255, 255, true);
}
