#pragma once
// Lower-case names of the input codes (virtual keys 1-255, mouse buttons 256-258), as data
// files, options and the developer tools spell keys.
#include "base/utils/Types.h"

// Fills both lookup maps; runs once. The lookups call it themselves.
void InitKeyNameTable();
// The name of a code, or empty for a code without one.
WString GetKeyName(int32 code);
// Lower-cases name in place (A-Z only) and returns its code; 0 for an unknown name.
int32 GetKeyCode(WString& name);
