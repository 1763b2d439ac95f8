#pragma once
// Transform records for pictures and tooltips, handed out once and never returned.
#include "base/gui/GuiTypes.h"

namespace gui
{
class IGuiTransformPool
{
public:
    virtual ~IGuiTransformPool() = default;
    virtual GuiTransform* Next() = 0;
};
} // namespace gui
