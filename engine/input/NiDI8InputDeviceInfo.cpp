/*
 * Supplies the class record that FindAvailable() compares before its downcast.
 */
#include "engine/input/NiDI8InputDeviceInfo.h"

NI_IMPLEMENT_CLASS_INFO(NiDI8InputDeviceInfo, NiInputDeviceInfo)
