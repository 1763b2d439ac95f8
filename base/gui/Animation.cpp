#include "base/gui/Animation.h"

#include "base/gui/GuiIds.h"

namespace gui
{
const int32 Animation::TYPE = NextComponentTypeId();

Animation::Animation() : Picture(nullptr, TYPE) {}

Animation::Animation(Container* parent) : Picture(parent, TYPE) {}

Animation::~Animation() = default;
} // namespace gui
