#pragma once
// An owned array of owned texts (entries may be null) as extra data hold them: a u32
// count and that many NIF strings in files, "m_uiSize" and one line per text in
// descriptions.
#include <cstdint>

class NiSceneStream;
class NiViewerStringArray;

class NiTextArray
{
public:
    NiTextArray() = default;
    ~NiTextArray();
    NiTextArray(const NiTextArray&) = delete;
    NiTextArray& operator=(const NiTextArray&) = delete;

    // Copies count texts; a null array or a count of 0 empties it.
    void Set(std::uint32_t count, const char* const* texts);
    std::uint32_t GetSize() const { return m_uiSize; }
    const char* const* Get() const { return m_ppcTexts; }
    // Null beyond the count.
    const char* GetAt(std::uint32_t index) const { return index < m_uiSize ? m_ppcTexts[index] : nullptr; }
    bool operator==(const NiTextArray& o) const;

    // A count the file cannot hold reads as none (and marks the stream damaged).
    void Load(NiSceneStream& stream);
    void Save(NiSceneStream& stream) const;
    void Describe(NiViewerStringArray& strings, const char* label) const;

private:
    void Clear();

    std::uint32_t m_uiSize = 0;
    char** m_ppcTexts = nullptr;
};
