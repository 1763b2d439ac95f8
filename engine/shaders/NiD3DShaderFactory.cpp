#include "engine/shaders/NiD3DShaderFactory.h"

NiD3DShaderFactory* NiD3DShaderFactory::ms_pkFactory = nullptr;

NiD3DShaderFactory::NiD3DShaderFactory() : m_pkPrevious(ms_pkFactory)
{
    ms_pkFactory = this;
}

NiD3DShaderFactory::~NiD3DShaderFactory()
{
    if (ms_pkFactory == this)
        ms_pkFactory = m_pkPrevious;
}

bool NiD3DShaderFactory::AddGlobalShaderConstant(const char* name, std::uint32_t type, std::uint32_t size,
                                                 const void* data)
{
    if (!ms_pkFactory || !name)
        return false;
    if (NiGlobalShaderConstant* existing = FindGlobalShaderConstant(name))
    {
        if (existing->GetType() != type)
            return false;
        existing->AddRegistration();
        return true;
    }
    ms_pkFactory->m_kGlobals[name] = new NiGlobalShaderConstant(name, type, size, data);
    return true;
}

bool NiD3DShaderFactory::DropGlobalShaderConstant(const char* name)
{
    if (!ms_pkFactory || !name)
        return false;
    auto found = ms_pkFactory->m_kGlobals.find(name);
    if (found == ms_pkFactory->m_kGlobals.end())
        return false;
    if (found->second->DropRegistration() == 0)
        ms_pkFactory->m_kGlobals.erase(found);
    return true;
}

NiGlobalShaderConstant* NiD3DShaderFactory::FindGlobalShaderConstant(const char* name)
{
    if (!ms_pkFactory || !name)
        return nullptr;
    auto found = ms_pkFactory->m_kGlobals.find(name);
    if (found == ms_pkFactory->m_kGlobals.end())
        return nullptr;
    return found->second;
}

bool NiD3DShaderFactory::QueryGlobalShaderConstant(const char* name, std::uint32_t& size, const void*& data)
{
    const NiGlobalShaderConstant* constant = FindGlobalShaderConstant(name);
    if (!constant)
        return false;
    size = constant->GetDataSize();
    data = constant->GetData();
    return true;
}

bool NiD3DShaderFactory::SetGlobalShaderConstant(const char* name, std::uint32_t size, const void* data)
{
    NiGlobalShaderConstant* constant = FindGlobalShaderConstant(name);
    if (!constant)
        return false;
    constant->SetData(size, data);
    return true;
}
