#pragma once
// A named set of values that an application attaches to a shader, an implementation or
// a pass. It is stored like a constant map but never becomes one on the device.
#include "engine/shaders/NSBConstantMap.h"

class NSBUserDefinedDataBlock : public NSBConstantMap
{
public:
    explicit NSBUserDefinedDataBlock(const char* name = nullptr);
    ~NSBUserDefinedDataBlock() override;

    using NSBConstantMap::AddEntry;
    // No register and no variable name; a key already there is refused (reported).
    virtual bool AddEntry(const char* key, std::uint32_t flags, std::uint32_t dataSize, std::uint32_t dataStride,
                          const void* data, bool copy);
    // Never device constants.
    NiD3DShaderConstantMap* GetD3DSCM_Pixel(NiDX9Renderer*, NiShaderInfo*) override { return nullptr; }
    NiD3DShaderConstantMap* GetD3DSCM_Vertex(NiDX9Renderer*, NiShaderInfo*) override { return nullptr; }
    bool SaveBinary(NiBinaryStream& stream) const override;
    bool LoadBinary(NiBinaryStream& stream) override;

    const char* GetName() const { return m_pcName; }
    void SetName(const char* name);

private:
    char* m_pcName = nullptr;
};
