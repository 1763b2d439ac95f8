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
    m_bHideContinue = hideContinue;
    m_bHideClose = hideClose;
    m_bShown = !key.empty();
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
