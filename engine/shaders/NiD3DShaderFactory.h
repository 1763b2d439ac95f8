#pragma once
// The process-wide shader factory. For now it holds the table of global shader
// constants that the game sets and the constant maps read; shaders, libraries and
// program folders join it with the shader framework.
#include <cstdint>
#include <map>
#include <string>

#include "engine/main/NiRefPtr.h"
#include "engine/shaders/NiGlobalShaderConstant.h"

class NiD3DShaderFactory
{
public:
    // The newest factory becomes the process-wide one until it is destroyed.
    NiD3DShaderFactory();
    ~NiD3DShaderFactory();
    NiD3DShaderFactory(const NiD3DShaderFactory&) = delete;
    NiD3DShaderFactory& operator=(const NiD3DShaderFactory&) = delete;

    static NiD3DShaderFactory* GetFactory() { return ms_pkFactory; }

    // Each answers false when there is no factory. A second registration of a name
    // counts when the type matches and fails otherwise.
    static bool AddGlobalShaderConstant(const char* name, std::uint32_t type, std::uint32_t size,
                                        const void* data);
    static bool DropGlobalShaderConstant(const char* name);
    static NiGlobalShaderConstant* FindGlobalShaderConstant(const char* name);
    static bool QueryGlobalShaderConstant(const char* name, std::uint32_t& size, const void*& data);
    static bool SetGlobalShaderConstant(const char* name, std::uint32_t size, const void* data);

private:
    static NiD3DShaderFactory* ms_pkFactory;
    NiD3DShaderFactory* m_pkPrevious;
    std::map<std::string, NiRefPtr<NiGlobalShaderConstant>> m_kGlobals;
};
