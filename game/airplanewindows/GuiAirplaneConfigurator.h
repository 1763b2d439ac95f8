#pragma once
// The airplane configurator window, where airplanes are bought and equipped. So far its open
// state and hiding it.
#include "base/utils/Singleton.h"

class GuiAirplaneConfigurator : public Singleton<GuiAirplaneConfigurator>
{
public:
    void Hide();

    bool m_bOpen = false;
};

GuiAirplaneConfigurator* GUIAIRPLANECONFIGURATOR();
