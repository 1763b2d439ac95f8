#pragma once
// Common base of the Direct3D shader libraries: the renderer they make shaders for and
// the description of what they offer.
#include <cstdint>

#include "engine/main/NiRefPtr.h"
#include "engine/main/NiShaderLibCore.h"
#include "engine/shaders/NiShaderLibraryInfo.h"

class NiD3DShaderLibraryBase : public NiShaderLibCore
{
public:
    explicit NiD3DShaderLibraryBase(const char* name) : NiShaderLibCore(name) {}

    NiShaderLibraryInfo* GetLibraryInfo() override { return m_spInfo; }
    void SetLibraryInfo(NiShaderLibraryInfo* info) override;
    virtual void SetRenderer(NiRenderer* renderer) { m_pkRenderer = renderer; }
    NiRenderer* GetRenderer() const { return m_pkRenderer; }
    // A query neither library answers; the slot stays so that derived libraries keep
    // their order.
    virtual bool Query(std::uint32_t what, void* data, std::uint32_t size)
    {
        (void)what;
        (void)data;
        (void)size;
        return false;
    }

    // One process-wide copied text the libraries clear at shutdown; null or empty
    // leaves none.
    static void SetSharedText(const char* text);
    static const char* GetSharedText();

private:
    NiRenderer* m_pkRenderer = nullptr;
    NiRefPtr<NiShaderLibraryInfo> m_spInfo;
};
