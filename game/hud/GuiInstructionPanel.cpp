#include "game/hud/GuiInstructionPanel.h"

#include "base/QuestSystem/Quest.h"
#include "game/users/UserManager.h"

GuiInstructionPanel* GUIINSTRUCTIONPANEL()
{
    return GuiInstructionPanel::Instance();
}

void GuiInstructionPanel::ShowText(const WString& key, bool hideContinue, bool hideClose)
{
    m_sKey = key;
    m_sSection = u"quest";
    m_bHideContinue = hideContinue;
    m_bHideClose = hideClose;
    m_bShown = !key.empty();
}

void GuiInstructionPanel::ShowKey(const WString& key, const WString& section)
{
    m_sKey = key;
    m_sSection = section;
    m_bShown = !key.empty();
}

void GuiInstructionPanel::SetRelPos(float x, float y)
{
    m_fRelPosX = x;
    m_fRelPosY = y;
}

void GuiInstructionPanel::HideWhenIdle()
{
    if (!m_bShown || !m_sKey.empty())
        return;
    STDvector<QuestPtr> quests;
    USERMANAGER()->GetCurrentUserQuests(quests);
    if (quests.empty())
        m_bShown = false;
}
