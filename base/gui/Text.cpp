/*
 * Keeps a text, its pixel rectangle and its colours ready for drawing, so that Draw only hands
 * them to the renderer. SetText marks the text for wrapping, and the next OnLayoutChanged wraps it
 * if the fit bit is set, then clears the mark. UpdateColors works out the shadow colour from the
 * parent's. Where there is no renderer, wrapping, measuring, font creation and drawing are
 * skipped.
 */
#include "base/gui/Text.h"

#include "base/gui/Container.h"
#include "base/gui/GuiHost.h"
#include "base/gui/GuiIds.h"
#include "base/gui/IGuiRenderer.h"
#include "base/gui/Manager.h"
#include "base/gui/StdValues.h"
#include "base/gui/TextWrap.h"

namespace gui
{
const int32 Text::TYPE = NextComponentTypeId();

Text::Text() : Component(nullptr, TYPE)
{
    InitLook();
}

Text::Text(Container* parent) : Component(parent, TYPE)
{
    InitLook();
}

Text::~Text() = default;

void Text::InitLook()
{
    // A label never hides what lies behind it from the pointer.
    m_bBlocksHover = false;
    // The defaults are copied, so a text built before StdValues::Load keeps the older ones.
    const StdValues* values = STDVALUES();
    m_uAlignment = values->GetTextAlignmentFlags();
    const GuiColor& colour = values->m_kTextColor;
    SetColor(colour.r, colour.g, colour.b, colour.a, false);
    UpdateColors();
}

// Without relayout the wrap stays pending until something else triggers OnLayoutChanged, which
// lets a caller set the text first and the rectangle afterwards.
void Text::SetText(const WString& text, bool relayout)
{
    m_sText = text;
    m_bWrapPending = true;
    m_iLength = static_cast<int32>(m_sText.size());
    if (relayout)
        OnLayoutChanged();
}

void Text::SetLaidOutText(const WString& text)
{
    m_sText = text;
    m_iLength = static_cast<int32>(m_sText.size());
    // Must be cleared before the layout call, which would otherwise wrap the finished lines again.
    m_bWrapPending = false;
    OnLayoutChanged();
}

void Text::SetFontHandle(int32 font)
{
    m_iFont = font;
    m_bWrapPending = false;
    OnLayoutChanged();
}

void Text::OnLayoutChanged()
{
    Component::OnLayoutChanged();
    m_kTextRect = {m_iPixelX, m_iPixelY, m_iPixelX + m_iPixelWidth, m_iPixelY + m_iPixelHeight};
    // The wrapped text replaces the original, so GetText, MatchesLink and m_iLength work on the
    // wrapped form from here on. The pending mark keeps a later move or resize from wrapping that
    // result a second time.
    if ((m_uAlignment & alignFit) && m_bWrapPending)
        if (IGuiRenderer* renderer = GuiHost::Get()->GetRenderer())
        {
            WString wrapped;
            WrapText(*renderer, m_sText, wrapped, m_iPixelWidth, m_iFont);
            m_sText.swap(wrapped);
            m_iLength = static_cast<int32>(m_sText.size());
            // A text in a scrollable list grows to its wrapped height; that container comes
            // with its own class.
        }
    m_bWrapPending = false;
}

void Text::UpdateColors()
{
    Component::UpdateColors();
    if (!m_bShadow)
        return;
    // The shadow follows the parent's colour channel by channel, so it fades along with its
    // window: a shadow alpha of 0.2 under a parent at 0.5 gives 0.1. While m_bShadow is off the
    // old result stays, so turning it on needs another UpdateColors.
    const GuiColor parent = m_pParent ? m_pParent->GetEffectiveColor() : GuiColor{};
    m_kEffectiveShadowColor = {m_kShadowColor.r * parent.r, m_kShadowColor.g * parent.g, m_kShadowColor.b * parent.b,
                               m_kShadowColor.a * parent.a};
}

void Text::SetTextColors(const GuiColor& colour, const GuiColor& shadow)
{
    SetColor(colour.r, colour.g, colour.b, colour.a, false);
    // Set before UpdateColors, so that one pass computes both the text and the shadow colour.
    m_kShadowColor = shadow;
    UpdateColors();
}

void Text::SetFont(const WString& fontName, int32 size)
{
    if (IGuiRenderer* renderer = GuiHost::Get()->GetRenderer())
        m_iFont = renderer->CreateFont(fontName, static_cast<uint32>(size), false);
    m_bWrapPending = false;
    OnLayoutChanged();
}

void Text::SetTextAlignment(const WString& horizontal, const WString& vertical, const WString& clip)
{
    m_uAlignment = TextAlignmentFlags(horizontal, vertical, clip);
    OnLayoutChanged();
}

bool Text::MatchesLink() const
{
    // True only with a linked object and an exactly equal text. The list entry look uses this to
    // mark the chosen entry.
    return m_pLinkedObject && m_sText == m_pLinkedObject->GetText();
}

void Text::Draw()
{
    if (!m_bVisible)
        return;
    IGuiRenderer* renderer = GuiHost::Get()->GetRenderer();
    if (!renderer)
        return;
    renderer->SelectFont(m_iFont);
    if (m_bDrawsBackground && Manager::Exists())
        GUIMANAGER()->DrawRect(m_iPixelHeight, m_kEffectiveBackground, m_iPixelX, m_iPixelY, m_iPixelWidth);
    if (m_bShadow)
    {
        // Drawn one pixel right and down, after the background and before the text, so the text
        // covers its own shadow.
        const GuiRect shadow{m_kTextRect.left + 1, m_kTextRect.top + 1, m_kTextRect.right + 1, m_kTextRect.bottom + 1};
        renderer->DrawText(shadow, m_kEffectiveShadowColor, m_uAlignment, m_sText.c_str(), m_iLength);
    }
    renderer->DrawText(m_kTextRect, m_kEffectiveTint, m_uAlignment, m_sText.c_str(), m_iLength);
}

Text* Text::Clone() const
{
    // The constructor applies the current defaults, which the assignments below then overwrite.
    // The copy has no parent, so whoever receives it has to place it.
    auto* copy = new Text();
    copy->m_kTint = m_kTint;
    copy->m_kEffectiveTint = m_kEffectiveTint;
    copy->m_kOffset = m_kOffset;
    copy->m_kEffectiveOffset = m_kEffectiveOffset;
    copy->m_sText = m_sText;
    copy->m_bWrapPending = m_bWrapPending;
    copy->m_iLength = m_iLength;
    copy->m_kTextRect = m_kTextRect;
    copy->m_uAlignment = m_uAlignment;
    copy->m_bShadow = m_bShadow;
    copy->m_kShadowColor = m_kShadowColor;
    copy->m_kEffectiveShadowColor = m_kEffectiveShadowColor;
    copy->m_iFont = m_iFont;
    copy->SetPixelRect(m_iPixelX, m_iPixelY, m_iPixelWidth, m_iPixelHeight, true);
    return copy;
}

void Text::FitToText()
{
    GuiRect rect;
    MeasureText(rect);
    m_iPixelX = rect.left;
    m_iPixelY = rect.top;
    m_iPixelWidth = rect.right - rect.left;
    m_iPixelHeight = rect.bottom - rect.top;
    // The pixel rectangle was written directly, so the relative one has to be derived from it
    // again.
    UpdateRelRect(true);
}

void Text::MeasureText(GuiRect& out) const
{
    // The present text rectangle is the starting area for the renderer, and also the answer when
    // there is none.
    out = m_kTextRect;
    if (IGuiRenderer* renderer = GuiHost::Get()->GetRenderer())
    {
        renderer->SelectFont(m_iFont);
        renderer->MeasureText(out, m_sText.c_str(), m_iLength, m_uAlignment);
    }
}
} // namespace gui
