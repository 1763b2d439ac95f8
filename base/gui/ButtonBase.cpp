#include "base/gui/ButtonBase.h"

#include <algorithm>

#include "base/gui/GuiHost.h"
#include "base/gui/IGuiRenderer.h"
#include "base/gui/Manager.h"
#include "base/gui/Text.h"

namespace gui
{
namespace
{
bool ListHolds(const KeyList& keys, int32 key)
{
    return std::find(keys.begin(), keys.end(), static_cast<uint16>(key)) != keys.end();
}
} // namespace

ButtonBase::ButtonBase(Container* parent, int32 stateCount, int32 typeId)
    : Container(parent, typeId), m_statePictures(static_cast<size_t>(std::max(stateCount, 0)), nullptr),
      m_stateTexts(static_cast<size_t>(std::max(stateCount, 0)), nullptr), m_iStateCount(std::max(stateCount, 0))
{
}

ButtonBase::~ButtonBase()
{
    if (Manager::Exists())
        GUIMANAGER()->UnregisterButton(this);
}

void ButtonBase::Adopt(Component* child)
{
    child->SetParent(this, true, false, true, true);
    if (!HasChild(child))
        AddChild(child, false, true);
}

void ButtonBase::SetStatePictures(Component* picture)
{
    if (picture)
        Adopt(picture);
    std::fill(m_statePictures.begin(), m_statePictures.end(), picture);
}

void ButtonBase::SetOverlay(Component* overlay)
{
    if (overlay)
        Adopt(overlay);
    m_pOverlay = overlay;
}

void ButtonBase::SetTextComponent(Text* text)
{
    if (!text)
        return;
    Adopt(text);
    text->SetAlignment(text->GetAlignment() | alignCenterHor | alignCenterVer);
    std::fill(m_stateTexts.begin(), m_stateTexts.end(), text);
    if (!m_sAltText.empty())
        text->SetText(m_sAltText, true);
}

void ButtonBase::SetStatePicture(int32 state, Component* picture)
{
    if (state >= 0 && state < m_iStateCount)
        m_statePictures[static_cast<size_t>(state)] = picture;
}

void ButtonBase::SetStateText(int32 state, Text* text)
{
    if (state >= 0 && state < m_iStateCount)
        m_stateTexts[static_cast<size_t>(state)] = text;
}

Component* ButtonBase::GetStatePicture(int32 state) const
{
    return state >= 0 && state < m_iStateCount ? m_statePictures[static_cast<size_t>(state)] : nullptr;
}

Text* ButtonBase::GetStateText(int32 state) const
{
    return state >= 0 && state < m_iStateCount ? m_stateTexts[static_cast<size_t>(state)] : nullptr;
}

void ButtonBase::AddEnterHotKey()
{
    AddHotKey(kKeyReturn, this);
    if (!IsFocusKey(kKeyReturn))
        m_focusKeys.push_back(static_cast<uint16>(kKeyReturn));
}

bool ButtonBase::IsFocusKey(int32 key) const
{
    return ListHolds(m_focusKeys, key);
}

bool ButtonBase::IsLeftKey(int32 key) const
{
    return ListHolds(m_leftKeys, key);
}

bool ButtonBase::IsRightUpOrDownKey(int32 key) const
{
    return ListHolds(m_rightKeys, key) || ListHolds(m_upKeys, key) || ListHolds(m_downKeys, key);
}

void ButtonBase::FitToText()
{
    Text* text = GetStateText(m_iState);
    if (!text)
        return;
    GuiRect rect;
    text->MeasureText(rect);
    SetPixelRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, true);
}

void ButtonBase::ShowCursor(int32 cursor)
{
    GuiHost::Get()->SetCursor(cursor);
}

void ButtonBase::MouseOver()
{
    ShowCursor(m_iHoverCursor);
    Component::MouseOver();
}

void ButtonBase::PressedMove()
{
    if (m_bInside)
        ShowCursor(m_iPressedCursor);
    Component::PressedMove();
}

Component* ButtonBase::HitTest(int32 x, int32 y)
{
    if (!m_bVisible || !HasStateIndex())
        return nullptr;
    Component* picture = m_statePictures[static_cast<size_t>(m_iState)];
    Text* text = m_stateTexts[static_cast<size_t>(m_iState)];
    if (picture && picture->HitTest(x, y))
        return this;
    if (text && text->HitTest(x, y))
        return text;
    if (!picture && !text)
        return Component::HitTest(x, y);
    return nullptr;
}

bool ButtonBase::IsStatePart(const Component* child) const
{
    return child == m_pOverlay || std::find(m_statePictures.begin(), m_statePictures.end(), child) != m_statePictures.end() ||
        std::find(m_stateTexts.begin(), m_stateTexts.end(), child) != m_stateTexts.end();
}

void ButtonBase::Draw()
{
    if (!m_bVisible || !HasStateIndex())
        return;
    if (m_bDrawsBackground)
        GUIMANAGER()->DrawRect(m_iPixelHeight, m_kEffectiveBackground, m_iPixelX, m_iPixelY, m_iPixelWidth);
    if (m_pOverlay)
        m_pOverlay->Draw();
    if (Component* picture = m_statePictures[static_cast<size_t>(m_iState)])
        picture->Draw();
    if (Text* text = m_stateTexts[static_cast<size_t>(m_iState)])
        text->Draw();
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it)
        if (!IsStatePart(*it))
            (*it)->Draw();
}
} // namespace gui
