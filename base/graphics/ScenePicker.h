#pragma once
// Finds the ground point under a ray. Until it comes it has no ray picker.
#include "base/utils/Types.h"

class ScenePicker
{
public:
    // Destroys its ray picker.
    void ReleasePicker() {}
};
