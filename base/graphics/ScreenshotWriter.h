#pragma once
// Writes copies of the back buffer to files on a worker thread. Until it comes it writes
// nothing.
#include "base/utils/Types.h"

class ScreenshotWriter
{
public:
    void OnDeviceLost(bool /*lost*/) {}
};
