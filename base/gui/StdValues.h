#pragma once
// The GUI's look-and-feel defaults: text font and colours, alignment, the colour of
// disabled controls, button enlargement, the blink of highlighted controls and the window
// effect timings. Built-in values first; Load replaces those the data object
// "stdvalues" of the resolution's (else the general) "menucontrollers" folder gives.
// Components copy what they need when they are built.
#include "base/gui/GuiTypes.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class Config;

namespace gui
{
class StdValues : public Singleton<StdValues>
{
public:
    StdValues();
    // False, every value kept, when neither folder has the object.
    virtual bool Load();

    WString GetFont() const { return m_sFont; }
    WString GetTextAlignmentHor() const { return m_sTextAlignmentHor; }
    WString GetTextAlignmentVer() const { return m_sTextAlignmentVer; }
    // The renderer's alignment bits of the three alignment texts.
    uint32 GetTextAlignmentFlags() const;
    // Seconds as GUI update ticks, cut to 16 bits.
    static uint16 SecondsToTicks(float seconds);
    // A dialog's style record's "guitimemovingin" and "guitimemovingout" (milliseconds) as
    // ticks; false, nothing changed, unless the record holds both.
    static bool ReadMovingTicks(Config& config, uint16& movingIn, uint16& movingOut);

    // The pulse of a highlighted control; containers copy both when built.
    GuiColor m_kBlinkColor{0.0f, 0.0f, 0.0f, 1.0f};
    uint32 m_uBlinkInterval = 50;
    GuiColor m_kDisabledColor{1.0f, 1.0f, 1.0f, 0.2f};
    float m_fComponentResizeOver = 1.1f;
    float m_fComponentResizePressed = 1.0f;
    // Durations in ticks.
    uint16 m_uComponentResizeTime = 0;
    WString m_sFont = u"Arial";
    uint16 m_uFontSize = 10;
    GuiColor m_kTextColor{0.0f, 0.0f, 0.0f, 1.0f};
    GuiColor m_kTextShadowColor{0.0f, 0.0f, 0.0f, 0.2f};
    float m_fShadowStrength = 0.6f;
    uint16 m_uTimeMovingIn = 0;
    uint16 m_uTimeMovingOut = 0;
    uint16 m_uTimeTurningOnLight = 0;
    uint16 m_uTimeTurningOffLight = 0;
    float m_afStartPosMovingIn[3] = {0.0f, 0.0f, 0.0f};
    WString m_sTextAlignmentHor = u"left";
    WString m_sTextAlignmentVer = u"center";
    WString m_sTextAlignment = u"fit";
};

// The renderer's alignment bits of three alignment words, compared exactly.
uint32 TextAlignmentFlags(const WString& horizontal, const WString& vertical, const WString& clip);
} // namespace gui

gui::StdValues* STDVALUES();
