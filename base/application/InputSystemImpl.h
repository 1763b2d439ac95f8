#pragma once
// Whether input reaches the program at all.
#include "base/utils/Singleton.h"

class InputSystemImpl : public Singleton<InputSystemImpl>
{
public:
    bool m_bEnabled = false;
};

InputSystemImpl* INPUTSYSTEM();
