#include "base/gui/LifeBar.h"

#include "base/gui/GuiIds.h"
#include "base/gui/Picture.h"

namespace gui
{
const int32 LifeBar::TYPE = NextComponentTypeId();

LifeBar::LifeBar() : Container(nullptr, TYPE) {}

LifeBar::LifeBar(Container* parent) : Container(parent, TYPE)
{
    if (parent)
        SetOwnerName(parent->GetOwnerName());
}

LifeBar::~LifeBar() = default;

void LifeBar::Adopt(Picture* picture)
{
    if (!HasChild(picture))
        AddChild(picture, true, false);
}

void LifeBar::SetFirstBar(Picture* picture)
{
    if (!picture)
        return;
    Adopt(picture);
    m_pFirstBar = picture;
}

void LifeBar::SetSecondBar(Picture* picture)
{
    if (!picture)
        return;
    Adopt(picture);
    m_pSecondBar = picture;
}
} // namespace gui
