#pragma once
// The input switch: the application sets it once the game is up and clears it first thing at
// shutdown.
#include "base/utils/Singleton.h"

class InputSystemImpl : public Singleton<InputSystemImpl>
{
public:
    void SetEnabled(bool on) { m_bEnabled = on; }

    bool m_bEnabled = false;
};

InputSystemImpl* INPUTSYSTEM();
