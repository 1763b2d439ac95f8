/*
 * Packs the depth test and depth write switches into one flags word that can be read whole or bit
 * by bit, and keeps the comparison function beside it.
 */
#pragma once
// Depth test and depth write of the geometry below, and the depth test's function (in the
// order of the alpha test's modes).
#include "engine/main/NiProperty.h"

class NiZBufferProperty : public NiProperty
{
    NI_DECLARE_CLASS_INFO

public:
    // Each mask is a single bit, so the two switches can be combined and changed independently.
    enum : std::uint16_t
    {
        ZBUFFER_TEST_MASK = 0x0001,
        ZBUFFER_WRITE_MASK = 0x0002,
    };

    NiZBufferProperty() = default;

    int Type() const override { return ZBUFFER; }

    std::uint16_t GetFlags() const { return m_usFlags; }
    // Replaces the whole word, both switches included: 0x0002 leaves depth write on and turns the
    // test off.
    void SetFlags(std::uint16_t flags) { m_usFlags = flags; }
    bool GetZBufferTest() const { return (m_usFlags & ZBUFFER_TEST_MASK) != 0; }
    void SetZBufferTest(bool on);
    bool GetZBufferWrite() const { return (m_usFlags & ZBUFFER_WRITE_MASK) != 0; }
    void SetZBufferWrite(bool on);
    std::uint32_t GetTestFunction() const { return m_eTest; }
    // Stored without a range check; the debug text shows a number it can't name as UNKNOWN.
    void SetTestFunction(std::uint32_t test) { m_eTest = test; }

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    // Both switches start on, giving 0x0003.
    std::uint16_t m_usFlags = ZBUFFER_TEST_MASK | ZBUFFER_WRITE_MASK;
    // TEST_LESSEQUAL.
    std::uint32_t m_eTest = 3;
};
