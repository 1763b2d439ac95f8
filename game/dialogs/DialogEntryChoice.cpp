/*
 * Writes the player's choice into the one shared dialog object, where later entries read it, and
 * then moves the conversation on. Execute stores the parameter first; for a plane or route it then
 * asks the list window for its selection, and only when that succeeds does it release the list and
 * go on. A failed selection returns early with the list untouched, so the same entry can run again
 * through OnContinue.
 */
#include "game/dialogs/DialogEntryChoice.h"

#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/ValueConversion.h"
#include "base/utils/StringConversion.h"
#include "game/dialogs/DialogEntryTargets.h"
#include "game/dialogs/DialogsHost.h"
#include "game/dialogs/GuiMultipleChoiceDialog.h"
#include "game/users/UserManager.h"

namespace
{
// The chosen object of "avatar_all": every airplane.
constexpr uint32 kAllObjects = static_cast<uint32>(-1);

// The box that the list holds nothing of the chosen player's, by the labels of the own or
// the enemy's case.
void ShowNothingToChoose(const char16_t* own, const char16_t* enemy)
{
    // The shared player number decides whose labels are used: when it is the current user's,
    // u"noownplanes" gives the keys "captionnoownplanes" and "textnoownplanes"; for another player
    // the enemy label is joined in the same way.
    const bool isOwn = GUIMULTIPLECHOICEDIALOG()->m_iPlayerNumber == USERMANAGER()->GetCurrentUserPlayernumber();
    const WString what = isOwn ? own : enemy;
    DialogEntryTargets::ShowBox(u"caption" + what, u"text" + what, true);
}
} // namespace

void DialogEntryChoice::StoreValue()
{
    GuiMultipleChoiceDialog* dialog = GUIMULTIPLECHOICEDIALOG();
    if (m_sParameterDatatype == "long")
        dialog->m_iPlayerNumber = FromString<int32>(m_sParameterValue);
    else if (m_sParameterDatatype == "float")
        dialog->m_fChosenFactor = FromString<float>(m_sParameterValue);
    else if (m_sParameterDatatype == "string")
    {
        // 2 means neither yes nor no, and each string choice starts from it, so a yes given
        // earlier does not carry over. "yes" ends at 0 and "no" at 1, while "avatar_all" stays at
        // 2 and sets the scope instead.
        dialog->m_iAnswer = 2;
        if (m_sParameterValue == "yes")
            dialog->m_iAnswer = 0;
        else if (m_sParameterValue == "no")
            dialog->m_iAnswer = 1;
        else if (m_sParameterValue == "avatar_thisone" || m_sParameterValue == "avatar_all")
            dialog->m_sChosenScope = m_sParameterValue;
        else if (m_bSave)
            dialog->m_sChosenOffer = m_sParameterValue;
        else
            dialog->m_sChosenValue = m_sParameterValue;
    }
}

bool DialogEntryChoice::ChoosePlane()
{
    GuiMultipleChoiceDialog* dialog = GUIMULTIPLECHOICEDIALOG();
    DialogsHost* host = DialogsHost::Get();
    // Showing the box does not end the method: the parameter below still decides the result.
    if (!host->IsAirplaneListBuilt() || host->GetAirplaneListRowCount() == 0)
        ShowNothingToChoose(u"noownplanes", u"noenemyplanes");
    if (m_sParameterValue == "avatar_thisone")
    {
        // An id of 0 stands for no selection. The object is looked up as well, because an id alone
        // does not prove that the airplane still exists.
        dialog->m_uShownObjectId = host->IsAirplaneListBuilt() ? host->GetAirplaneListSelection() : 0;
        dialog->m_bChosenAll = false;
        GameObjectPtr airplane;
        return dialog->m_uShownObjectId != 0 &&
               GameObjectManager::GetInstance()->GetObject(dialog->m_uShownObjectId, &airplane) && airplane;
    }
    if (m_sParameterValue == "avatar_all")
    {
        // No list selection is needed for every airplane, so this choice always succeeds.
        dialog->m_uShownObjectId = kAllObjects;
        dialog->m_bChosenAll = true;
        return true;
    }
    return false;
}

bool DialogEntryChoice::ChooseRoute()
{
    GuiMultipleChoiceDialog* dialog = GUIMULTIPLECHOICEDIALOG();
    DialogsHost* host = DialogsHost::Get();
    if (!host->IsRouteListBuilt() || host->GetRouteListRowCount() == 0)
        ShowNothingToChoose(u"noownroutes", u"noenemyroutes");
    if (m_sParameterValue == "avatar_thisone")
    {
        // Cleared first, so that a route left from an earlier choice cannot pass the check below
        // when the list is not built. Both ends must be filled for the choice to count.
        dialog->m_sChosenRouteStart.clear();
        dialog->m_sChosenRouteTarget.clear();
        if (host->IsRouteListBuilt())
            host->GetRouteListSelection(dialog->m_sChosenRouteStart, dialog->m_sChosenRouteTarget);
        dialog->m_bChosenAll = false;
        return !dialog->m_sChosenRouteStart.empty() && !dialog->m_sChosenRouteTarget.empty();
    }
    if (m_sParameterValue == "avatar_all")
    {
        dialog->m_bChosenAll = true;
        return true;
    }
    return false;
}

void DialogEntryChoice::Execute()
{
    RunOpening();
    StoreValue();
    const bool plane = m_sChoiceType == "plane";
    const bool route = m_sChoiceType == "route";
    // Choice types other than "plane" and "route" need no list and pass at once.
    const bool ok = plane ? ChoosePlane() : route ? ChooseRoute() : true;
    // Without what the list should give, the choice stays current for the next tick.
    if (!ok)
        return;
    DialogsHost* host = DialogsHost::Get();
    // The airplane list may stay open after its release when m_bCloseList is false; the route list
    // below is closed in every case.
    if (plane && host->IsAirplaneListBuilt())
    {
        host->ReleaseAirplaneList();
        if (m_bCloseList)
            host->CloseAirplaneList();
    }
    if (route)
    {
        host->ReleaseRouteList();
        host->CloseRouteList();
    }
    GuiMultipleChoiceDialog* dialog = GUIMULTIPLECHOICEDIALOG();
    // A restart takes precedence over the children: it is only marked as pending here, with the
    // rows hidden meanwhile. Otherwise an entry without children ends the dialog, and one with
    // children shows them.
    if (GetRestart())
    {
        dialog->m_bRestartPending = true;
        dialog->HideAllRows();
    }
    else if (GetChildren().empty())
        dialog->Close();
    else
    {
        dialog->HideAllRows();
        // Cleared before the entry is shown, so that the new rows are not held back for a text.
        dialog->m_bRowsWaitForText = false;
        dialog->ShowCurrentEntry();
        dialog->m_bAutoExecuted = false;
    }
}
