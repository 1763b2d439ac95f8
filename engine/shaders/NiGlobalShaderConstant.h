#pragma once
// A named value the game shares with every shader (a pick colour, a blur setting). The
// factory's table and every constant-map entry that reads it hold counted references;
// registrations are counted apart, so dropping the last one takes it out of the table.
#include <cstdint>

#include "engine/main/NiRefObject.h"

class NiGlobalShaderConstant : public NiRefObject
{
public:
    NiGlobalShaderConstant(const char* name, std::uint32_t type, std::uint32_t size, const void* data);
    ~NiGlobalShaderConstant() override;
    NiGlobalShaderConstant(const NiGlobalShaderConstant&) = delete;
    NiGlobalShaderConstant& operator=(const NiGlobalShaderConstant&) = delete;

    const char* GetName() const { return m_pcName; }
    std::uint32_t GetType() const { return m_uiType; }
    // The largest size ever set; the buffer holds that many bytes.
    std::uint32_t GetDataSize() const { return m_uiDataSize; }
    const void* GetData() const { return m_pcData; }
    // A larger value replaces the buffer; a smaller one keeps the size.
    void SetData(std::uint32_t size, const void* data);

    std::uint32_t GetRegistrations() const { return m_uiRegistrations; }
    void AddRegistration() { ++m_uiRegistrations; }
    // The registrations left.
    std::uint32_t DropRegistration() { return m_uiRegistrations ? --m_uiRegistrations : 0; }

private:
    char* m_pcName = nullptr;
    std::uint32_t m_uiType;
    std::uint32_t m_uiDataSize = 0;
    char* m_pcData = nullptr;
    std::uint32_t m_uiRegistrations = 1;
};
