#include "game/airplanewindows/GuiAirplaneConfigurator.h"

#include "base/utils/CallRecord.h"

GuiAirplaneConfigurator* GUIAIRPLANECONFIGURATOR()
{
    return GuiAirplaneConfigurator::Instance();
}

void GuiAirplaneConfigurator::Hide()
{
    m_bOpen = false;
    CallRecord::Add("GuiAirplaneConfigurator::Hide", 0);
}
