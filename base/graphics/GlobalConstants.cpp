/*
 * Passes shader constants to the graphics system as a name, a byte count and an address; the
 * colour and float helpers hand over the address of a temporary value.
 */
#include "base/graphics/GlobalConstants.h"

#include "base/graphics/GraphicSystemImpl.h"
#include "engine/main/NiColorA.h"

void SetGlobalConstant(const char* name, uint32 size, const void* data)
{
    GraphicSystemImpl::SetGlobalConstant(name, size, data);
}

void SetGlobalColorConstant(const char* name, const NiColorA& colour)
{
    const float value[4] = {colour.r, colour.g, colour.b, colour.a};
    SetGlobalConstant(name, sizeof value, value);
}

void SetGlobalFloatConstant(const char* name, float value)
{
    SetGlobalConstant(name, sizeof value, &value);
}
