#pragma once
// Programs whose files already hold the code ("vso", "pso"): the bytes go to the device
// as they are.
#include "engine/shaders/NiD3DAssemblyProgramCreator.h"

class NiD3DCompiledProgramCreator : public NiD3DAssemblyProgramCreator
{
public:
    bool LoadCode(const char* fileName, void*& code, std::uint32_t& size, std::uint32_t& extra1,
                  std::uint32_t& extra2) override;
    bool LoadCodeFromBuffer(const void* buffer, std::uint32_t bufferSize, void*& code, std::uint32_t& size,
                            std::uint32_t& extra1, std::uint32_t& extra2) override;
};
