#pragma once
// What the game's states share when they enter and leave: the load bar (without one the
// program quits, and the sequence goes on without bar steps) and the direct actor control
// that the front-end scenes switch off.
#include "base/utils/Types.h"

namespace gui
{
class LoadBar;
}

// Null after "Could not get Loadbar, App will quit" and the quit request.
gui::LoadBar* GetStateLoadBar(const char16_t* source);
// One step with text; nothing without a bar.
void StepStateLoadBar(gui::LoadBar* bar, const char16_t* text);
// The AI controller "directactor", when registered.
void SetDirectActorEnabled(bool enabled);
// The location file of the test states: the name with ".loc" unless its lower-case
// extension already holds "loc".
WString WithLocationExtension(const WString& location);
