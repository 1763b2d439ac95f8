/*
 * Finds the one text control of the deposit layout and writes the localised amount into it, first
 * at the build and again before each showing.
 */
#include "game/hud/GuiDeposit.h"

#include "base/gui/Text.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/ToWString.h"
#include "game/economy/Balance.h"
#include "game/frontend/GuiGlobals.h"
#include "game/hud/HudWindows.h"

GuiDeposit* GUIDEPOSIT()
{
    return GuiDeposit::Instance();
}

GuiDeposit::GuiDeposit() : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"deposit")
{
    // Slides in from above.
    m_afStartPos[0] = 0.0f;
    m_afStartPos[1] = -0.5f;
}

bool GuiDeposit::BuildControls()
{
    if (m_bInitialised)
        return true;
    m_pText = FindHudControl<gui::Text>(this, u"deposit");
    if (!m_pText)
        return false;
    m_bInitialised = true;
    // Must follow the flag above, since UpdateText returns early while it is false and the text
    // would stay unfilled until the first Show.
    UpdateText();
    return true;
}

void GuiDeposit::UpdateText()
{
    if (!m_bInitialised || !m_pText)
        return;
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(u"deposit");
    WString text = language->GetEntry(u"money").textual;
    // Only the first "#" is replaced, so a deposit of 1500 puts "1500" there.
    ReplaceFirst(text, u"#", ToWString(static_cast<long long>(BALANCE()->GetDeposit(0))));
    m_pText->SetText(text, true);
}

void GuiDeposit::Show()
{
    if (!m_bInitialised)
        return;
    UpdateText();
    GuiAppContainer::Show();
}
