#include "game/frontend/GuiAvatarIntro.h"

#include "game/frontend/GuiFreeplaySelection.h"

GuiAvatarIntro* GUIAVATARINTRO()
{
    return GuiAvatarIntro::Instance();
}

GuiAvatarIntro::GuiAvatarIntro() : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"avatarintro") {}

void GuiAvatarIntro::Open()
{
    m_uPage = 0;
    if (m_uPageCount == 0)
        return GUIFREEPLAYSELECTION()->Open();
    m_bShown = true;
    GuiAppContainer::Open();
}

void GuiAvatarIntro::Close()
{
    m_bShown = false;
    GuiAppContainer::Close();
}

void GuiAvatarIntro::NextPage()
{
    if (!m_bShown)
        return;
    if (++m_uPage < m_uPageCount)
        return;
    Close();
    GUIFREEPLAYSELECTION()->Open();
}
