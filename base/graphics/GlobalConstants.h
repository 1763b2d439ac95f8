#pragma once
// Shader constants every program of a frame reads, set by name through the graphics system.
#include "base/utils/Types.h"

class NiColorA;

void SetGlobalConstant(const char* name, uint32 size, const void* data);
void SetGlobalColorConstant(const char* name, const NiColorA& colour);
void SetGlobalFloatConstant(const char* name, float value);
