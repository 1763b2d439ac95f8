#include "base/graphics/ScenePicker.h"
