#pragma once
// Names of the layer's numbers, for transcripts and log texts: result codes by their
// published names, states without their prefix ("ZENABLE", "COLOROP"). Every lookup answers
// null for a number that has no name, which for states also means that the state does not
// exist.
#include <string>

#include "platform/d3d9/D3D9Types.h"

namespace d3d9
{
// "D3DERR_INVALIDCALL", "E_FAIL", ...; null for D3D_OK and codes without a name.
const char* ResultName(HRESULT result);
const char* RenderStateName(std::uint32_t state);
// The render states whose values are the bits of a float.
bool IsFloatRenderState(std::uint32_t state);
const char* TextureStageStateName(std::uint32_t type);
bool IsFloatTextureStageState(std::uint32_t type);
const char* SamplerStateName(std::uint32_t type);
bool IsFloatSamplerState(std::uint32_t type);
// "VIEW", "PROJECTION", "TEXTURE0" to "TEXTURE7", "WORLD", "WORLD1" to "WORLD255"; the
// number for any other state.
std::string TransformName(std::uint32_t state);
const char* PrimitiveTypeName(std::uint32_t type);
const char* PoolName(std::uint32_t pool);
const char* DeviceTypeName(std::uint32_t type);
const char* ResourceTypeName(std::uint32_t type);
// A format's name without its prefix ("X8R8G8B8"), or its number.
std::string FormatWord(D3DFORMAT format);
} // namespace d3d9
