/*
 * Packs the on/off switches, both blend factors and the test function into one 16-bit word, with
 * the alpha test's reference value in a byte beside it. Switches of one bit are read by masking
 * alone, while the factors and the test function are small numbers in bit fields, each given by a
 * mask and a shift. The enumerators' order therefore fixes what a flags word means, and reordering
 * them would change the meaning of existing words.
 */
#pragma once
// Alpha blending and alpha testing of the geometry below, and whether the render sorter
// may take it. All switches live in one flags word.
#include "engine/main/NiProperty.h"

class NiAlphaProperty : public NiProperty
{
    NI_DECLARE_CLASS_INFO

public:
    enum BlendFactor : int
    {
        ALPHA_ONE,
        ALPHA_ZERO,
        ALPHA_SRCCOLOR,
        ALPHA_INVSRCCOLOR,
        ALPHA_DESTCOLOR,
        ALPHA_INVDESTCOLOR,
        ALPHA_SRCALPHA,
        ALPHA_INVSRCALPHA,
        ALPHA_DESTALPHA,
        ALPHA_INVDESTALPHA,
        ALPHA_SRCALPHASAT,
    };
    // Also the depth test's order.
    enum TestMode : int
    {
        TEST_ALWAYS,
        TEST_LESS,
        TEST_EQUAL,
        TEST_LESSEQUAL,
        TEST_GREATER,
        TEST_NOTEQUAL,
        TEST_GREATEREQUAL,
        TEST_NEVER,
    };
    enum : std::uint16_t
    {
        ALPHA_BLEND_MASK = 0x0001,
        SRC_BLEND_MASK = 0x001E,
        SRC_BLEND_POS = 1,
        // Bits 5 to 8: the word 0x00E0 gives 0xE0 >> 5 = 7, ALPHA_INVSRCALPHA. Four bits can hold
        // 0 to 15, of which 0 to 10 have names.
        DEST_BLEND_MASK = 0x01E0,
        DEST_BLEND_POS = 5,
        TEST_ENABLE_MASK = 0x0200,
        TEST_FUNC_MASK = 0x1C00,
        TEST_FUNC_POS = 10,
        NO_SORTER_MASK = 0x2000,
    };

    NiAlphaProperty() = default;

    int Type() const override { return ALPHA; }

    std::uint16_t GetFlags() const { return m_usFlags; }
    void SetFlags(std::uint16_t flags) { m_usFlags = flags; }
    bool GetAlphaBlending() const { return (m_usFlags & ALPHA_BLEND_MASK) != 0; }
    void SetAlphaBlending(bool on);
    BlendFactor GetSrcBlendMode() const;
    void SetSrcBlendMode(BlendFactor factor);
    BlendFactor GetDestBlendMode() const;
    void SetDestBlendMode(BlendFactor factor);
    bool GetAlphaTesting() const { return (m_usFlags & TEST_ENABLE_MASK) != 0; }
    void SetAlphaTesting(bool on);
    TestMode GetTestMode() const;
    void SetTestMode(TestMode mode);
    bool GetNoSorter() const { return (m_usFlags & NO_SORTER_MASK) != 0; }
    void SetNoSorter(bool on);
    std::uint8_t GetTestRef() const { return m_ucTestRef; }
    void SetTestRef(std::uint8_t reference) { m_ucTestRef = reference; }

    // "TEST_ALWAYS" ... "TEST_NEVER", or null past the table.
    static const char* TestModeName(std::uint32_t mode);

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    void SetField(std::uint16_t mask, int pos, int value);

    // The default holds source factor 0x0C >> 1 = 6 (ALPHA_SRCALPHA) and destination factor 7,
    // with the blend, test and no-sorter bits clear. Setting the blend bit alone thus gives
    // ordinary transparency.
    std::uint16_t m_usFlags = 0x00EC;
    std::uint8_t m_ucTestRef = 0;
};
