#pragma once
// Which device Direct3DCreate9 makes: the recording device (the start) or the OpenGL device.
#include <string>

class IDirect3D9;

namespace d3d9
{
// The OpenGL device from now on, on the given SDL window or, for null, headless. False with
// the reason in why when no OpenGL 2.1 context can be made; the choice then stays as it was.
bool UseOpenGL(void* sdlWindow, std::string* why = nullptr);
// The recording device from now on; the OpenGL context goes once its devices are gone.
void UseRecordingDevice();
bool UsesOpenGL();
// The adapter object of the OpenGL device when it is chosen, else null.
IDirect3D9* MakeOpenGLDirect3D9();
} // namespace d3d9
