#pragma once
// The shared part of the properties that are one switch in a flags word (dither, shade,
// specular, wireframe): the word, its stream form and its comparison. Their class records
// name NiProperty as the base.
#include "engine/main/NiProperty.h"

class NiOneBitProperty : public NiProperty
{
public:
    std::uint16_t GetFlags() const { return m_usFlags; }
    void SetFlags(std::uint16_t flags) { m_usFlags = flags; }

    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;

protected:
    explicit NiOneBitProperty(std::uint16_t flags) : m_usFlags(flags) {}

    bool GetBit() const { return (m_usFlags & 1) != 0; }
    void SetBit(bool on) { m_usFlags = static_cast<std::uint16_t>(on ? (m_usFlags | 1) : (m_usFlags & ~1)); }
    void CopyMembers(NiOneBitProperty* clone, NiCloneContext& context);
    // The property lines, the class title and the switch.
    void DescribeBit(NiViewerStringArray& strings, const char* className, const char* label) const;

private:
    std::uint16_t m_usFlags;
};
