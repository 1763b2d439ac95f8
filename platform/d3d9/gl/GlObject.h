#pragma once
// What every resource of the OpenGL device shares: its reference count and a reference to
// its device, which it keeps alive.
#include "platform/d3d9/gl/GlDevice.h"

template <class Interface> using GlObject = D3DDeviceChild<Interface, GlDevice>;
