#include "game/management/GuiStatistics.h"

GuiStatistics* GUISTATISTICS()
{
    return GuiStatistics::Instance();
}

GuiStatistics::GuiStatistics() : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"statistic") {}

bool GuiStatistics::BuildControls()
{
    return false;
}

// Never loaded, so never shown: opening and closing leave the screen as it is.
void GuiStatistics::Show()
{
    if (m_bInitialised)
        GuiAppContainer::Show();
}

void GuiStatistics::Hide()
{
    if (m_bInitialised)
        GuiAppContainer::Hide();
}
