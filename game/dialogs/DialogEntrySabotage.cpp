/*
 * Builds the choice of sabotage acts at run time and, where an act strikes flights, a detour for
 * picking the airplane. The kind chosen earlier, in m_sChosenValue, selects the events. The
 * dialog's m_bAirplaneTargetOffered records whether the detour was built, and
 * DialogEntrySabotageEnd reads it to decide on the target.
 */
#include "game/dialogs/DialogEntrySabotage.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/dialogs/GuiMultipleChoiceDialog.h"
#include "game/events/RandomEventController.h"
#include "game/objects/FindVariable.h"

void DialogEntrySabotage::Execute()
{
    BeginRun();
    RunOpening();
    GuiMultipleChoiceDialog* dialog = GUIMULTIPLECHOICEDIALOG();
    // Shared through the dialog, so it may still be set from an earlier run; the loop below can
    // just set it, not clear it.
    dialog->m_bAirplaneTargetOffered = false;

    OfferList offers;
    for (const GameObjectPtr& event : RandomEventController::GetPlayerEvents())
    {
        const String* kind = FindVariable<String>(*event, KIND);
        if (!kind || *kind != dialog->m_sChosenValue || !HasRequiredInventory(*event))
            continue;
        offers.push_back({event->GetName(), FindValueOr<int32>(*event, PRICE, 0)});
        // One such act is enough: the detour is then put in front for the whole list, so acts that
        // strike no flights lead through it too.
        if (!dialog->m_bAirplaneTargetOffered && RandomEventController::HasFlightAction(event))
            dialog->m_bAirplaneTargetOffered = true;
    }
    SortOffers(offers);
    // Taken while the first child is still the defined one, because the confirming row of the
    // detour has to lead on to it.
    const std::size_t noted = NoteFirstChild();

    if (dialog->m_bAirplaneTargetOffered)
    {
        // The rival's airplane: a check that the rival has one, the airplane list, and the
        // player's confirmation or refusal (which restarts through an empty text).
        const uint32 check = dialog->InsertCheckEntry(GetId(), true, true, WString(), WString(), WString(), WString(),
                                                      "captionnoenemyplanes", "textnoenemyplanes", "airplane");
        Generated(check);
        const uint32 choose = dialog->InsertTextEntry(check, 0, false, u"saboteur_chooseairplane",
                                                      u"securitymanagernormal", u"openairplanelist", WString());
        Generated(choose);
        dialog->GetEntry(choose)->GetChildren().clear();
        Generated(dialog->AppendChoiceEntry(choose, GetFirstChild(), false, u"avatar_thisairplane", WString(), "string",
                                            "avatar_thisone", "plane"));
        const uint32 no = dialog->AppendChoiceEntry(choose, GetFirstChild(), false, u"avatar_no", u"onclose_saboteur",
                                                    "string", "avatar_no", "");
        Generated(no);
        const uint32 empty = dialog->InsertTextEntry(no, 0, false, WString(), WString(), WString(), WString());
        Generated(empty);
        // Replaces the first child handed to the refusal above; otherwise a no would carry on like
        // a yes. It now leads just to the empty entry that restarts.
        dialog->GetEntry(no)->SetChildren({empty});
        const std::shared_ptr<DialogEntry> restart = dialog->GetEntry(empty);
        restart->GetChildren().clear();
        restart->SetRestart(true);
    }

    // RowChild is worked out before AppendOfferRows empties the children. With the detour built,
    // the rows lead to its check, without it to the first child as defined.
    AppendOfferRows(offers, RowChild(noted), false, u"events");
    RunEnding(&m_bShown);
}
