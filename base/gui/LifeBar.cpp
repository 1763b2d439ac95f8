/*
 * Shows a value between 0 and 1 by cropping two pictures that it keeps as children. SetValue
 * clamps the value, then resizes both bars and rewrites the tooltip. The size and texture
 * rectangle measured in SetSecondBar serve as the full length for both pictures, so both have to
 * be set, the second at its full size, before SetValue can move the bars.
 */
#include "base/gui/LifeBar.h"

#include <cmath>

#include "base/gui/GuiIds.h"
#include "base/gui/Picture.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/ToWString.h"

namespace gui
{
const int32 LifeBar::TYPE = NextComponentTypeId();

LifeBar::LifeBar() : Container(nullptr, TYPE) {}

LifeBar::LifeBar(Container* parent) : Container(parent, TYPE)
{
    if (parent)
        SetOwnerName(parent->GetOwnerName());
}

LifeBar::~LifeBar() = default;

void LifeBar::Adopt(Picture* picture)
{
    if (!HasChild(picture))
        AddChild(picture, true, false);
}

void LifeBar::SetFirstBar(Picture* picture)
{
    if (!picture)
        return;
    Adopt(picture);
    m_pFirstBar = picture;
}

void LifeBar::SetSecondBar(Picture* picture)
{
    if (!picture)
        return;
    Adopt(picture);
    m_pSecondBar = picture;
    // Overrides an earlier ShowSecondBar(false).
    m_bSecondShown = true;
    picture->SetVisible(true);
    m_iFullX = picture->GetPixelX();
    m_iFullY = picture->GetPixelY();
    m_iFullWidth = picture->GetPixelWidth();
    m_iFullHeight = picture->GetPixelHeight();
    if (const GuiRect* rect = picture->GetTextureRect())
    {
        m_kFullTextureRect = *rect;
        m_iFullTextureWidth = rect->right - rect->left;
    }
}

void LifeBar::ShowSecondBar(bool show)
{
    m_bSecondShown = show;
    if (m_pSecondBar)
        m_pSecondBar->SetVisible(show);
}

void LifeBar::SetValue(float value)
{
    m_fValue = value <= 0.0f ? 0.0f : value >= 1.0f ? 1.0f : value;
    UpdateBars();
    UpdateTooltip();
}

void LifeBar::UpdateBars()
{
    if (!m_pFirstBar || !m_pSecondBar)
        return;
    const std::pair<Picture*, float> bars[] = {{m_pFirstBar, m_fValue}, {m_pSecondBar, m_fSecondValue}};
    for (const auto& [bar, value] : bars)
    {
        // Pixel width and texture width shrink by the same fraction, so the picture is cut off
        // instead of squeezed. At 0.25 a full width of 150 gives 37.5, cut to 37, and a texture
        // width of 64 gives 16.
        bar->SetPixelSize(static_cast<int32>(static_cast<float>(m_iFullWidth) * value), m_iFullHeight, true);
        bar->SetTextureRect({0, m_kFullTextureRect.top, static_cast<int32>(static_cast<float>(m_iFullTextureWidth) * value),
                             m_kFullTextureRect.bottom});
    }
}

void LifeBar::UpdateTooltip()
{
    LanguageImpl* language = LANGUAGE();
    // The language object's folder is shared state, so it is put back at the end.
    const WString previous = language->GetFolderName();
    language->SetFolder(u"global");
    const char16_t* key = m_pSecondBar ? u"lifebarred" : m_pFirstBar ? u"lifebargreen" : u"";
    WString text = language->GetEntry(key).textual;
    // Adding 0.5 before floor rounds to the nearest percent: 0.256 gives 25.6, then 26.1, then 26.
    ReplaceFirst(text, WString(LanguageImpl::kValuePlaceholder),
                 ToWString(static_cast<int>(std::floor(m_fValue * 100.0f + 0.5f))));
    SetTooltip(text);
    language->SetFolder(previous);
}

LifeBar* LifeBar::Clone() const
{
    auto* copy = new LifeBar();
    copy->CopyRect(this, true);
    // Going through the setters makes the cloned pictures children of the copy and measures its
    // full size anew.
    if (m_pFirstBar)
        copy->SetFirstBar(Picture::Clone(m_pFirstBar));
    if (m_pSecondBar)
        copy->SetSecondBar(Picture::Clone(m_pSecondBar));
    copy->m_bRelativeSizeRules = m_bRelativeSizeRules;
    return copy;
}
} // namespace gui
