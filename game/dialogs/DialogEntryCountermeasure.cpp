/*
 * Turns countermeasures into choice rows below this entry, sorted by price. Execute gathers the
 * offers either from all countermeasures or from the avatar's booked ones, picks the text by what
 * is booked, and then replaces the children with the generated rows. The player number it stores
 * in the dialog is the one the cost and end entries use.
 */
#include "game/dialogs/DialogEntryCountermeasure.h"

#include <algorithm>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "game/dialogs/GuiDialogText.h"
#include "game/dialogs/GuiMultipleChoiceDialog.h"
#include "game/events/RandomEventController.h"
#include "game/objects/FindVariable.h"
#include "game/users/UserManager.h"

namespace
{
// A countermeasure without a kind matches none, not even an empty one.
bool IsOfKind(const GameObject& countermeasure, const String& kind)
{
    const String* own = FindVariable<String>(countermeasure, KIND);
    return own && *own == kind;
}

DialogEntryGenerating::Offer OfferOf(const String& name, const GameObject& countermeasure)
{
    return {ToWide(name), FindValueOr<int32>(countermeasure, PRICE, 0)};
}
} // namespace

void DialogEntryCountermeasure::Execute()
{
    BeginRun();
    RunOpening(false);
    GuiMultipleChoiceDialog* dialog = GUIMULTIPLECHOICEDIALOG();
    const int32 player = USERMANAGER()->GetCurrentUserPlayernumber();
    // Overwrites a number that an earlier choice may have stored, so booking and cost refer to the
    // current user.
    dialog->m_iPlayerNumber = player;

    OfferList offers;
    String booked;
    // A kind set on the entry wins; otherwise the value chosen last in the dialog is taken as the
    // kind.
    const String kind = m_sKind.empty() ? dialog->m_sChosenValue : m_sKind;
    if (!m_bStop)
    {
        for (const auto& [name, countermeasure] : RandomEventController::GetCountermeasures())
        {
            if (!countermeasure || !IsOfKind(*countermeasure, kind) || !HasRequiredInventory(*countermeasure))
                continue;
            offers.push_back(OfferOf(name, *countermeasure));
            // Should several of the kind be booked, the last one in the iteration is named.
            if (RandomEventController::IsCountermeasureBooked(player, name))
                booked = name;
        }
    }
    else
    {
        GameObjectPtr avatar;
        USERMANAGER()->GetCurrentUserAvatar(avatar);
        const STDvector<String>* list =
            avatar ? FindVariable<STDvector<String>>(*avatar, BOOKEDCOUNTERMEASURES) : nullptr;
        // A missing avatar or list gives an empty loop, so only the row that stops none remains.
        for (const String& name : list ? *list : STDvector<String>())
        {
            const GameObjectPtr countermeasure = RandomEventController::FindCountermeasure(name);
            if (countermeasure && IsOfKind(*countermeasure, "special") && HasRequiredInventory(*countermeasure))
                offers.push_back(OfferOf(name, *countermeasure));
        }
    }
    SortOffers(offers);

    GuiDialogText* text = GUIDIALOGTEXT();
    if (!m_bStop && kind == "special")
        text->ShowText(u"securitymanager_choosespecialcountermeasure", dialog->m_sTextFolder);
    else if (!GetText().empty() && booked.empty())
        text->ShowText(GetText(), dialog->m_sTextFolder);
    else if (!GetText().empty())
    {
        // The folder has to be set before the lookup, as the booked countermeasure's name is among
        // the event texts.
        LANGUAGE()->SetFolder(u"events");
        const WString bookedText = LANGUAGE()->GetEntry(ToWide(booked)).textual;
        text->ShowTextWithValues(GetText(), bookedText, WString(), WString(), dialog->m_sTextFolder);
    }

    // The child is taken before AppendOfferRows, which clears the children; the rows then all lead
    // to this same entry.
    const uint32 child = RowChild(NoteFirstChild());
    // Removed from the offers in both modes, so that with stop it appears once, as the separate
    // row below.
    std::erase_if(offers, [](const Offer& offer) { return offer.name == u"special_none"; });
    AppendOfferRows(offers, child, false, u"events");
    if (m_bStop)
    {
        // The row carries "no", which a choice entry stores as answer 1, where an offered name
        // leaves the answer at 2.
        const uint32 none =
            dialog->AppendChoiceEntry(GetId(), child, false, u"special_none", WString(), "string", "no", "");
        dialog->GetEntry(none)->m_sTextFolder = u"events";
        Generated(none);
    }
    RunEnding(&m_bShown);
}
