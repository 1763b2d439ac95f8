#include "base/gui/Box.h"

#include "base/gui/GuiIds.h"

namespace gui
{
const int32 Box::TYPE = NextComponentTypeId();

Box::Box() : Container(nullptr, TYPE) {}

Box::Box(Container* parent) : Container(parent, TYPE) {}

Box::~Box() = default;

void Box::SetPicture(Component* picture)
{
    if (!picture)
        return;
    AddChild(picture, true, true);
    picture->m_bDraggable = false;
    m_pPicture = picture;
}

void Box::Draw()
{
    if (!m_bVisible)
        return;
    // A child that is gone leaves a dangling picture pointer behind: draw it only while held.
    const bool hasPicture = m_pPicture && HasChild(m_pPicture);
    if (hasPicture)
        m_pPicture->Draw();
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it)
        if (*it != m_pPicture || !hasPicture)
            (*it)->Draw();
}
} // namespace gui
