#pragma once
// Base of the shader libraries' time controllers: its key range spans every time, so
// the base cycle arithmetic never clamps it.
#include "engine/main/NiTimeController.h"

class NiD3DController : public NiTimeController
{
    NI_DECLARE_CLASS_INFO

public:
    NiD3DController();
    void Update(float time) override = 0;
};
