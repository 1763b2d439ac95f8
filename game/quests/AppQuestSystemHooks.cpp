// What the game does when the quest system adds, advances, completes or aborts a quest; the
// game's quest system host (Game::SetupGameCallbacks) calls it.
#include <algorithm>

#include "base/QuestSystem/Command.h"
#include "base/QuestSystem/Quest.h"
#include "base/QuestSystem/QuestCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Manager.h"
#include "base/utils/StringConversion.h"
#include "game/dialogs/GuiQuestInfo.h"
#include "game/events/MessageSystem.h"
#include "game/hud/GuiAvatarStatusQuestlist.h"
#include "game/hud/GuiInstructionPanel.h"
#include "game/quests/AppQuestSystem.h"
#include "game/quests/QuestsHost.h"
#include "game/users/UserManager.h"

namespace
{
// A quest ends only a blink one of its own commands may have started: the free game's quest,
// done at its first update, leaves the blink of the location quest that runs on.
void StopButtonHighlight(const Quest& quest)
{
    const auto highlights = [](const STDvector<std::unique_ptr<Command>>& commands) {
        return std::any_of(commands.begin(), commands.end(), [](const std::unique_ptr<Command>& command) {
            return command && command->GetType() == kCmdGuiHighlightButton;
        });
    };
    if (gui::Manager::Exists() &&
        (highlights(quest.m_PreCommands) || highlights(quest.m_PostCommands) || highlights(quest.m_AbortCommands)))
        GUIMANAGER()->StopHighlight();
}

} // namespace

bool AppQuestSystem::OnQuestFulfilled(const QuestPtr& quest)
{
    if (!quest)
        return false;
    StopButtonHighlight(*quest);
    USERMANAGER()->RemoveQuestFromUser(quest->m_uId, false);
    GameObjectPtr avatar;
    USERMANAGER()->GetCurrentUserAvatar(avatar);
    if (avatar && !quest->m_sFulfilledIndication.empty())
        avatar->GetVariable<WString>(INDICATIONOBJECTVISUALISATION) = quest->m_sFulfilledIndication;
    return true;
}

void AppQuestSystem::OnQuestProgress(const QuestPtr& /*quest*/)
{
    GUIAVATARSTATUSQUESTLIST()->RefreshQuestList();
}

void AppQuestSystem::OnQuestAdded(const QuestPtr& quest)
{
    if (!quest || !quest->m_bVisible || QuestsHost::Get()->GetCurrentStateName() == "mainmenu")
        return;
    const WString text = quest->GetText();
    if (!text.empty() && quest->m_iType != Quest::kOptional)
        GUIINSTRUCTIONPANEL()->ShowText(text, quest->m_bHideContinueButton, quest->m_bHideCloseButton);
    else if (!quest->GetNewsText().empty())
        MESSAGESYSTEM()->AddMessage(u"reporter", quest->GetNewsText());
}

bool AppQuestSystem::OnQuestAbort(const QuestPtr& quest)
{
    if (!quest)
        return false;
    StopButtonHighlight(*quest);
    GUIINSTRUCTIONPANEL()->ShowText(WString(), false, false);
    GUIQUESTINFO()->ShowQuestInfo(WString());
    USERMANAGER()->RemoveQuestFromUser(quest->m_uId, false);
    return true;
}
