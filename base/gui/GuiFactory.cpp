#include "base/gui/GuiFactory.h"

namespace gui
{
Component* GuiFactory::Create(int32)
{
    // No class that the factory makes exists in the library yet.
    return nullptr;
}
} // namespace gui
