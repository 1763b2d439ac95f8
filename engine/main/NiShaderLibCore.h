#pragma once
// Root of the shader libraries: a name, and the shaders it can make on request.
#include <cstdint>

#include "engine/main/NiRefObject.h"

class NiRenderer;
class NiShader;
class NiShaderLibraryInfo;

class NiShaderLibCore : public NiRefObject
{
public:
    explicit NiShaderLibCore(const char* name);
    ~NiShaderLibCore() override;
    NiShaderLibCore(const NiShaderLibCore&) = delete;
    NiShaderLibCore& operator=(const NiShaderLibCore&) = delete;

    // The shader of that name and implementation made for renderer; none in the base.
    virtual NiShader* GetShader(NiRenderer* renderer, const char* name, std::uint32_t implementation);
    // What the library offers, as the libraries describe it.
    virtual NiShaderLibraryInfo* GetLibraryInfo() = 0;
    virtual void SetLibraryInfo(NiShaderLibraryInfo* info) = 0;

    // Null while unnamed.
    const char* GetName() const { return m_pcName; }
    // A null or empty text leaves the library unnamed.
    void SetName(const char* name);

private:
    char* m_pcName = nullptr;
};
