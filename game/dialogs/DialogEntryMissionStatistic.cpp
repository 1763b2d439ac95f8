/*
 * Puts the leading airline, or the lack of one, into a single line and then says the entry's own
 * text. It takes BeginLines and AddLine from the report base but ends the report itself, without
 * EndReport.
 */
#include "game/dialogs/DialogEntryMissionStatistic.h"

#include "base/gameobject/GameObject.h"
#include "game/dialogs/GuiDialogText.h"
#include "game/dialogs/GuiMultipleChoiceDialog.h"
#include "game/users/UserManager.h"

void DialogEntryMissionStatistic::OnShow()
{
    StartQuest(m_sQuestOnSetEntries);
}

void DialogEntryMissionStatistic::Execute()
{
    RunOpening(false);
    BeginLines();
    UserManager* users = USERMANAGER();
    const int32 leader = users->GetLeadingPlayer();
    if (leader >= 0)
    {
        GameObjectPtr avatar;
        users->GetAvatarByPlayernumber(avatar, leader);
        // A leader whose avatar is gone is named by no line.
        if (avatar)
            AddLine(u"airportmanager_missionleader_" + avatar->GetName(), u"airportmanager_missionleader");
    }
    else
        AddLine(u"airportmanager_missionleader_none", u"airportmanager_missionleader");
    GuiMultipleChoiceDialog* dialog = GUIMULTIPLECHOICEDIALOG();
    dialog->HideAllRows();
    // Read before m_bShown is set below: the rows wait for the text on the first run after a
    // reset, not on later ones.
    dialog->m_bRowsWaitForText = !m_bShown;
    GUIDIALOGTEXT()->ShowText(GetText(), dialog->m_sTextFolder);
    m_bShown = true;
}
