#pragma once
// Makes a GUI component from its type id alone, for a container that puts a blank
// component in place of a missing one. Only classes that can stand alone are made.
#include "base/utils/Types.h"

namespace gui
{
class Component;

class GuiFactory
{
public:
    // A parentless, unnamed component, or null for a type it cannot make.
    static Component* Create(int32 typeId);
};
} // namespace gui
