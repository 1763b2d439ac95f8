#pragma once
// One character buffer holding many NUL-terminated texts that other records refer to by
// byte offset; 0xFFFFFFFF stands for none.
#include <cstdint>

#include "engine/main/NiObject.h"

class NiStringPalette : public NiObject
{
    NI_DECLARE_CLASS_INFO

public:
    static constexpr std::uint32_t kNoOffset = 0xFFFFFFFFu;

    NiStringPalette() = default;
    // A zero-filled buffer of size bytes.
    explicit NiStringPalette(std::uint32_t size);
    ~NiStringPalette() override;
    NiStringPalette(const NiStringPalette&) = delete;
    NiStringPalette& operator=(const NiStringPalette&) = delete;

    // The offset of a stored text equal to text (case-sensitive).
    bool FindString(const char* text, std::uint32_t& offset) const;
    // The offset of an equal stored text, else of the text appended (the buffer doubles
    // until it fits); kNoOffset for null.
    std::uint32_t AddString(const char* text);
    // The text at offset; null for an offset at or past the texts in use.
    const char* GetString(std::uint32_t offset) const;

    std::uint32_t GetAllocatedSize() const { return m_uiAllocated; }
    std::uint32_t GetLength() const { return m_uiLength; }

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    // A zero-filled buffer of size bytes and one NUL behind it, so that no text read
    // from it runs past its end.
    void Allocate(std::uint32_t size);

    char* m_pcBuffer = nullptr;
    std::uint32_t m_uiAllocated = 0;
    std::uint32_t m_uiLength = 0;
};
