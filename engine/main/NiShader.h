#pragma once
// Root of every shader: a name and an implementation number. Not a streamable engine
// object (its class record has no base). A geometry read from a file holds a plain
// NiShader with the name and implementation until the shader registry puts the real
// shader in its place.
#include <cstdint>

#include "engine/main/NiClassInfo.h"
#include "engine/main/NiRefObject.h"

class NiGeometry;

class NiShader : public NiRefObject
{
public:
    static const NiClassInfo ms_kClassInfo;

    NiShader() = default;
    NiShader(const char* name, std::uint32_t implementation);
    ~NiShader() override;
    NiShader(const NiShader&) = delete;
    NiShader& operator=(const NiShader&) = delete;

    virtual const NiClassInfo* GetTypeRecord() const { return &ms_kClassInfo; }
    // Prepares geometry for this shader; the base has nothing to do.
    virtual bool SetupGeometry(NiGeometry* geometry);

    // Null while unnamed.
    const char* GetName() const { return m_pcName; }
    // A null or empty text leaves the shader unnamed.
    void SetName(const char* name);
    std::uint32_t GetImplementation() const { return m_uiImplementation; }
    void SetImplementation(std::uint32_t implementation) { m_uiImplementation = implementation; }
    std::uint32_t GetTechnique() const { return m_uiImplementation; }

private:
    char* m_pcName = nullptr;
    std::uint32_t m_uiImplementation = 0;
};
