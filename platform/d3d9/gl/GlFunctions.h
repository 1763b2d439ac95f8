#pragma once
// The OpenGL entry points, called directly through the vendor-neutral dispatch library
// (libOpenGL), which serves contexts made by EGL and by GLX alike.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
