#pragma once
// The start-up look at the machine, before the renderer exists: the device limits and
// shader versions go into the configuration, a hardware report into the console log,
// each listed resolution learns which multisample types the device offers there (and is
// dropped when it offers none), and a configured resolution the device cannot show is
// replaced by a fallback that is saved as the option "ScreenResolution".
#include "base/utils/Types.h"

class AppConfig;

void SystemCheck(AppConfig& config);
// The configuration's width and height become the option "ScreenResolution", committed
// and saved to the user's settings.
void StoreChosenResolution(const AppConfig& config);
// The name of a processor architecture number of the system information; empty for a
// number without one.
String ProcessorArchitectureName(uint32 architecture);
