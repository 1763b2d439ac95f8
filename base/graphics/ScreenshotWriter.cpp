#include "base/graphics/ScreenshotWriter.h"
