#include "base/gui/ToolTip.h"

#include <algorithm>

#include "base/gui/GuiHost.h"
#include "base/gui/IGuiRenderer.h"
#include "base/gui/IGuiTexture.h"
#include "base/gui/IGuiTransformPool.h"
#include "base/gui/Manager.h"

gui::ToolTip* TOOLTIP()
{
    return gui::ToolTip::Instance();
}

namespace gui
{
namespace
{
constexpr int32 kTipOffsetX = 17;
constexpr int32 kTipOffsetY = 24;
constexpr int32 kTipMargin = 3;
constexpr int32 kTipTextWidth = 400;
constexpr uint32 kTipTextAlignment = alignLeft | alignTop | alignFit | alignNoClip;

GuiColor TipColour(const uint8 rgba[4], float alpha)
{
    return {rgba[0] / 255.0f, rgba[1] / 255.0f, rgba[2] / 255.0f, rgba[3] / 255.0f * alpha};
}

void MoveTipRect(GuiRect& rect, int32 dx, int32 dy)
{
    rect.left += dx;
    rect.right += dx;
    rect.top += dy;
    rect.bottom += dy;
}
} // namespace

ToolTip::ToolTip()
{
    if (IGuiTransformPool* pool = GuiHost::Get()->GetTransformPool())
        m_pQuad = pool->Next();
}

ToolTip::~ToolTip() = default;

void ToolTip::SetBackgroundTexture(IGuiTexture* texture)
{
    m_pTexture = texture;
    PlaceQuad();
}

void ToolTip::SetTextureRect(const GuiRect& rect)
{
    m_kTextureRect = rect;
    m_bHasTextureRect = true;
    PlaceQuad();
}

void ToolTip::Offer(const WString& text, Component* component, int32 x, int32 y)
{
    if (!m_bEnabled || m_pCurrent || m_bOffersClosed)
        return;
    m_pCurrent = component;
    m_pOwner = component;
    m_sText = text;
    Layout(x, y);
}

void ToolTip::Layout(int32 x, int32 y)
{
    m_kTextRect = {0, 0, kTipTextWidth, 10};
    if (IGuiRenderer* renderer = GuiHost::Get()->GetRenderer())
    {
        renderer->SelectFont(m_iFont);
        renderer->MeasureText(m_kTextRect, m_sText.c_str(), static_cast<int32>(m_sText.size()), alignFit);
    }
    MoveTipRect(m_kTextRect, x + kTipOffsetX, y + kTipOffsetY);
    m_kBoxRect = {m_kTextRect.left - kTipMargin, m_kTextRect.top - kTipMargin, m_kTextRect.right + kTipMargin,
                  m_kTextRect.bottom + kTipMargin};
    // Near the right or bottom edge the box goes to the other side of the mouse.
    const int32 width = m_kBoxRect.right - m_kBoxRect.left;
    const int32 height = m_kBoxRect.bottom - m_kBoxRect.top;
    const int32 screenWidth = Manager::Exists() ? GUIMANAGER()->GetScreenWidth() : 0;
    const int32 screenHeight = Manager::Exists() ? GUIMANAGER()->GetScreenHeight() : 0;
    int32 dx = 0, dy = 0;
    if (height > screenHeight - kTipOffsetY - y)
        dy = -(kTipOffsetY + height);
    if (width > screenWidth - kTipOffsetX - x)
        dx = -(kTipOffsetX + width);
    MoveTipRect(m_kTextRect, dx, dy);
    MoveTipRect(m_kBoxRect, dx, dy);
    PlaceQuad();
}

void ToolTip::PlaceQuad()
{
    if (!m_pTexture)
        return;
    if (!m_pQuad)
        if (IGuiTransformPool* pool = GuiHost::Get()->GetTransformPool())
            m_pQuad = pool->Next();
    if (!m_pQuad)
        return;
    const auto x0 = static_cast<float>(m_kBoxRect.left), y0 = static_cast<float>(m_kBoxRect.top);
    const auto x1 = static_cast<float>(m_kBoxRect.right), y1 = static_cast<float>(m_kBoxRect.bottom);
    if (m_bHasTextureRect)
        m_pTexture->ComputeSubRectTransform(*m_pQuad, x0, y0, x1, y1,
                                            static_cast<float>(m_kTextureRect.right - m_kTextureRect.left),
                                            static_cast<float>(m_kTextureRect.bottom - m_kTextureRect.top));
    else
        m_pTexture->ComputeStretchTransform(*m_pQuad, x0, y0, x1, y1);
}

void ToolTip::BeginMouseMove(int32 x, int32 y)
{
    m_pPrevious = m_pCurrent;
    if (m_bFadingOut)
        Layout(x, y);
    m_pCurrent = nullptr;
    m_bOffersClosed = false;
}

void ToolTip::Hide()
{
    m_bActive = m_bWaiting = m_bFadingIn = m_bFadingOut = false;
    m_iCounter = 0;
}

void ToolTip::OnMouseMoved()
{
    if (!m_bActive && m_pCurrent)
    {
        m_bActive = m_bWaiting = true;
        m_iCounter = 0;
    }
    if (m_bActive && !m_pCurrent && !m_bWaiting && !m_bFadingIn && !m_bFadingOut)
    {
        m_bFadingOut = true;
        m_iCounter = 0;
    }
    if (!m_pCurrent && m_bWaiting)
        Hide();
    if (m_bWaiting && m_pCurrent != m_pPrevious)
        m_iCounter = 0;
}

void ToolTip::Forget(const Component* component)
{
    if (m_pCurrent == component)
        m_pCurrent = nullptr;
    if (m_pPrevious == component)
        m_pPrevious = nullptr;
    if (m_pOwner == component)
        m_pOwner = nullptr;
}

void ToolTip::StepPhases()
{
    if (m_bWaiting && Manager::Exists() && GUIMANAGER()->IsLeftDown())
        m_iCounter = 0;
    if (m_pCurrent)
    {
        if (m_bWaiting && m_iCounter > m_uDelay)
        {
            m_iCounter = 0;
            m_bWaiting = false;
            m_bFadingIn = true;
        }
        else if (m_bFadingIn && m_iCounter > m_uFadeIn)
            m_bFadingIn = false;
        else if (m_bFadingOut)
        {
            // The mouse came back: the counter runs on.
            m_bFadingOut = false;
            m_bFadingIn = true;
        }
    }
    else if (m_bFadingIn)
    {
        m_bFadingIn = false;
        m_bFadingOut = true;
    }
    else if ((m_bFadingOut && m_iCounter > m_uFadeOut) || m_bWaiting)
        Hide();
}

float ToolTip::GetOpacity() const
{
    float share = 1.0f;
    if (m_bFadingIn)
        share = m_uFadeIn ? static_cast<float>(m_iCounter) / m_uFadeIn : 1.0f;
    else if (m_bFadingOut)
        share = m_iCounter > m_uFadeOut || !m_uFadeOut ? 0.0f : 1.0f - static_cast<float>(m_iCounter) / m_uFadeOut;
    return std::clamp(share, 0.0f, 1.0f);
}

void ToolTip::Draw()
{
    StepPhases();
    if (!m_bEnabled || !m_bActive || m_bWaiting)
        return;
    IGuiRenderer* renderer = GuiHost::Get()->GetRenderer();
    if (!renderer)
        return;
    const float opacity = GetOpacity();
    const GuiColor background = TipColour(m_aBackground, opacity);
    if (m_pTexture && m_pQuad)
        renderer->DrawTexturedQuad(*m_pQuad, m_pTexture, background, GuiColor{0.0f, 0.0f, 0.0f, 0.0f},
                                   m_bHasTextureRect ? &m_kTextureRect : nullptr);
    renderer->DrawRectangle(static_cast<float>(m_kBoxRect.left), static_cast<float>(m_kBoxRect.top),
                            static_cast<float>(m_kBoxRect.right), static_cast<float>(m_kBoxRect.bottom),
                            GuiColor{0.0f, 0.0f, 0.0f, background.a}, 1.0f);
    renderer->SelectFont(m_iFont);
    const GuiColor text = TipColour(m_aTextColor, opacity);
    GuiColor shadow = TipColour(m_aShadowColor, 1.0f);
    shadow.a = text.a;
    GuiRect shadowRect = m_kTextRect;
    MoveTipRect(shadowRect, 1, 1);
    const auto length = static_cast<int32>(m_sText.size());
    renderer->DrawText(shadowRect, shadow, kTipTextAlignment, m_sText.c_str(), length);
    renderer->DrawText(m_kTextRect, text, kTipTextAlignment, m_sText.c_str(), length);
}
} // namespace gui
