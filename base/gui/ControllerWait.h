#pragma once
// Changes nothing: runs its duration while its condition holds, then calls its finish
// callbacks. Windows delay a step with it.
#include "base/gui/ControllerSet.h"

namespace gui
{
class ControllerWait : public ControllerSet
{
public:
    static const int32 TYPE;

    explicit ControllerWait(Component* target);
};
} // namespace gui
