#pragma once
// Prepares the shader sources for the machine and, with binary shaders, compiles them
// into the cache folder.
struct GraphicSettings;

// False when the shader sources could not be prepared.
bool BuildShaderCache(GraphicSettings& settings, bool binaryShaders, bool force);
