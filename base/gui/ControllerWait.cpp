/*
 * Inherits the whole run from ControllerSet and supplies only its type id.
 */
#include "base/gui/ControllerWait.h"

#include "base/gui/GuiIds.h"

namespace gui
{
const int32 ControllerWait::TYPE = NextControllerTypeId();

ControllerWait::ControllerWait(Component* target) : ControllerSet(target, TYPE) {}
} // namespace gui
