#pragma once
// One wide text in a rectangle, in one font of the renderer, with alignment bits, an
// optional drop shadow and an optional background. With the fit bit it wraps itself to
// its width when its text was replaced.
#include "base/gui/Component.h"

namespace gui
{
class Text : public Component
{
public:
    static const int32 TYPE;

    // Parentless, for the factory.
    Text();
    explicit Text(Container* parent);
    ~Text() override;

    const WString& GetText() const override { return m_sText; }
    void OnLayoutChanged() override;
    void UpdateColors() override;
    void SetTextColors(const GuiColor& colour, const GuiColor& shadow) override;
    void SetFont(const WString& fontName, int32 size) override;
    // "right" / "center" / else left; "top" / "bottom" / else centre; "noclip" / else fit.
    void SetTextAlignment(const WString& horizontal, const WString& vertical, const WString& clip) override;
    bool MatchesLink() const override;
    void Draw() override;
    // A parentless copy of text, colours, font and alignment; name and tooltip stay behind.
    virtual Text* Clone() const;

    void SetText(const WString& text, bool relayout);
    // A text whose owner broke its lines already, as the fit bit would have them: taken as it
    // is, never wrapped again, so that a long text can grow by its last lines alone.
    void SetLaidOutText(const WString& text);
    void SetFontHandle(int32 font);
    // The pixel rectangle becomes the measured text's.
    void FitToText();
    void MeasureText(GuiRect& out) const;

    int32 GetLength() const { return m_iLength; }
    int32 GetFontHandle() const { return m_iFont; }
    uint32 GetAlignment() const { return m_uAlignment; }
    void SetAlignment(uint32 bits) { m_uAlignment = bits; }
    const GuiRect& GetTextRect() const { return m_kTextRect; }
    bool IsWrapPending() const { return m_bWrapPending; }
    const GuiColor& GetShadowColor() const { return m_kShadowColor; }
    const GuiColor& GetEffectiveShadowColor() const { return m_kEffectiveShadowColor; }

    bool m_bShadow = true;

private:
    void InitLook();

    WString m_sText;
    bool m_bWrapPending = false;
    int32 m_iLength = 0;
    int32 m_iFont = 0;
    GuiRect m_kTextRect;
    uint32 m_uAlignment = 0;
    GuiColor m_kShadowColor{0.2f, 0.2f, 0.2f, 1.0f};
    GuiColor m_kEffectiveShadowColor{0.0f, 0.0f, 0.0f, 0.0f};
};
} // namespace gui
