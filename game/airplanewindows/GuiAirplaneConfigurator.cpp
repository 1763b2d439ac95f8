#include "game/airplanewindows/GuiAirplaneConfigurator.h"

GuiAirplaneConfigurator* GUIAIRPLANECONFIGURATOR()
{
    return GuiAirplaneConfigurator::Instance();
}

void GuiAirplaneConfigurator::Hide()
{
    m_bOpen = false;
}
