/*
 * Holds the stencil state as plain values that the renderer side can read through getters. The
 * setters store what they are given without checking it, so callers pass values of the matching
 * enum.
 */
#pragma once
// The stencil test and its actions for the geometry below, and which faces are drawn.
// Note the test order: 0 is TEST_NEVER here, where the alpha and depth tests start with
// TEST_ALWAYS.
#include "engine/main/NiProperty.h"

class NiStencilProperty : public NiProperty
{
    NI_DECLARE_CLASS_INFO

public:
    // These numbers are written to scene files and index the viewer's name table, so existing
    // entries must keep their values.
    enum StencilTest : std::uint32_t
    {
        TEST_NEVER,
        TEST_LESS,
        TEST_EQUAL,
        TEST_LESSEQUAL,
        TEST_GREATER,
        TEST_NOTEQUAL,
        TEST_GREATEREQUAL,
        TEST_ALWAYS,
    };
    // What happens to the stored stencil value; one such action is kept for each of the three
    // outcomes of the tests. The numbers are saved in files too.
    enum StencilAction : std::uint32_t
    {
        ACTION_KEEP,
        ACTION_ZERO,
        ACTION_REPLACE,
        ACTION_INCREMENT,
        ACTION_DECREMENT,
        ACTION_INVERT,
    };
    // Chooses faces by winding order, counterclockwise or clockwise. It is separate from the
    // enable flag, so it can be set while the stencil test is off.
    enum FaceDrawMode : std::uint32_t
    {
        DRAW_CCW_OR_BOTH,
        DRAW_CCW,
        DRAW_CW,
        DRAW_BOTH,
    };

    NiStencilProperty() = default;

    int Type() const override { return STENCIL; }

    bool GetStencilOn() const { return m_bEnable; }
    void SetStencilOn(bool on) { m_bEnable = on; }
    std::uint32_t GetStencilFunction() const { return m_eTest; }
    void SetStencilFunction(std::uint32_t test) { m_eTest = test; }
    std::uint32_t GetStencilReference() const { return m_uiRef; }
    void SetStencilReference(std::uint32_t reference) { m_uiRef = reference; }
    std::uint32_t GetStencilMask() const { return m_uiMask; }
    void SetStencilMask(std::uint32_t mask) { m_uiMask = mask; }
    std::uint32_t GetStencilFailAction() const { return m_eFailAct; }
    void SetStencilFailAction(std::uint32_t action) { m_eFailAct = action; }
    // The action for a pixel that passes the stencil test but then fails the depth test.
    std::uint32_t GetStencilPassZFailAction() const { return m_eZFailAct; }
    void SetStencilPassZFailAction(std::uint32_t action) { m_eZFailAct = action; }
    std::uint32_t GetStencilPassAction() const { return m_ePassAct; }
    void SetStencilPassAction(std::uint32_t action) { m_ePassAct = action; }
    std::uint32_t GetDrawMode() const { return m_eDrawMode; }
    void SetDrawMode(std::uint32_t mode) { m_eDrawMode = mode; }

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    bool m_bEnable = false;
    // Kept as a plain 32-bit number, not as the enum type, so that the stream can read straight
    // into it.
    std::uint32_t m_eTest = TEST_GREATER;
    std::uint32_t m_uiRef = 0;
    // All 32 bits set, so by default the mask hides no bit of the values compared.
    std::uint32_t m_uiMask = 0xFFFFFFFFu;
    std::uint32_t m_eFailAct = ACTION_KEEP;
    std::uint32_t m_eZFailAct = ACTION_KEEP;
    std::uint32_t m_ePassAct = ACTION_INCREMENT;
    std::uint32_t m_eDrawMode = DRAW_CCW_OR_BOTH;
};
