/*
 * Builds the campaign part of the conversation at run time from the marketing events. The events
 * are filtered by the sign of their MAGNITUDE, sorted and turned into rows, and a generated step
 * asking for the route goes between those rows and the first child as defined. Inserted ids are
 * recorded so that the next run can remove them.
 */
#include "game/dialogs/DialogEntryMarketing.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/dialogs/GuiMultipleChoiceDialog.h"
#include "game/events/RandomEventController.h"
#include "game/objects/FindVariable.h"

void DialogEntryMarketing::Execute()
{
    BeginRun();
    RunOpening();
    GuiMultipleChoiceDialog* dialog = GUIMULTIPLECHOICEDIALOG();
    if (m_bMarketing)
        dialog->m_iPlayerNumber = 0;

    OfferList offers;
    bool antiOffered = false;
    for (const GameObjectPtr& event : RandomEventController::GetMarketingEvents())
    {
        // Kept as a pointer so that an event without a MAGNITUDE is dropped; read as 0 it would
        // pass for a campaign for the own airline.
        const float* magnitude = FindVariable<float>(*event, MAGNITUDE);
        if (!FindValueOr<bool>(*event, MARKETING_KEY, false) || !magnitude || !HasRequiredInventory(*event))
            continue;
        // A NaN magnitude is neither.
        const bool offered = m_bMarketing ? *magnitude >= 0.0f : *magnitude < 0.0f;
        if (!offered)
            continue;
        antiOffered = antiOffered || !m_bMarketing;
        offers.push_back({event->GetName(), FindValueOr<int32>(*event, PRICE, 0)});
    }
    SortOffers(offers);
    // Has to come before the insertion below: afterwards the first child would be the generated
    // step, and its two route rows would lead back to it.
    const std::size_t noted = NoteFirstChild();

    // The route: the one picked in the route list, or all rented routes.
    const uint32 step = dialog->InsertTextEntry(
        GetId(), 0, false, antiOffered ? u"morvane_chooserouteantimarketing" : u"morvane_chooseroutemarketing",
        WString(), u"openroutelist", WString());
    Generated(step);
    // Whatever children the insertion gave the step are dropped, which leaves it just the two
    // route rows.
    dialog->GetEntry(step)->GetChildren().clear();
    Generated(dialog->AppendChoiceEntry(step, GetFirstChild(), false, u"avatar_thisroute", WString(), "string",
                                        "avatar_thisone", "route"));
    Generated(dialog->AppendChoiceEntry(step, GetFirstChild(), false, u"avatar_all", WString(), "string", "avatar_all",
                                        "route"));

    AppendOfferRows(offers, RowChild(noted), true, u"events");
    RunEnding(&m_bShown);
}
