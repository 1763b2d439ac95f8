/*
 * Fills one row of the event list from a FlightEvent and starts that event's quest when the review
 * button is clicked. GuiFlightInfo::RebuildEventList hands each row its event, sorts the rows with
 * the compare function here and calls SetStripe last, once the row's place is known. SetEvent and
 * SetStripe both finish with the same button update, so the button follows the stored event.
 */
#include "game/management/GuiFlightInfoListEntry.h"

#include "base/gui/Button.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Picture.h"
#include "base/gui/Text.h"
#include "base/utils/Callback.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "game/airline/AirlineObjects.h"
#include "game/airline/AirplaneCtrl.h"
#include "game/frontend/GuiGlobals.h"
#include "game/hud/HudWindows.h"

// Plain substring tests: "a..b" is refused too, and an empty name passes, so OnReviewClicked tests
// for that itself.
bool IsSafeFlightEventName(const String& name)
{
    return name.find('\\') == String::npos && name.find('/') == String::npos && name.find("..") == String::npos;
}

// Equal rows give false both ways, the strict order std::stable_sort requires.
bool CompareFlightEventRows(const GuiFlightInfoListEntry* a, const GuiFlightInfoListEntry* b)
{
    const FlightEvent& left = a->GetEvent();
    const FlightEvent& right = b->GetEvent();
    if (left.stage != right.stage)
        return left.stage < right.stage;
    return left.name < right.name;
}

GuiFlightInfoListEntry::GuiFlightInfoListEntry(GuiFlightInfo* owner)
    : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"flightinfoentry"), m_pOwner(owner)
{
}

bool GuiFlightInfoListEntry::BuildControls()
{
    if (m_bInitialised)
        return true;
    if (!(m_pListBack1 = FindHudControl<gui::Picture>(this, u"listback1")))
        return false;
    BringToFront(m_pListBack1);
    if (!(m_pListBack2 = FindHudControl<gui::Picture>(this, u"listback2")))
        return false;
    if (!InitButton(this, u"review", m_pReviewButton,
                    NewCallback<MethodCallback<GuiFlightInfoListEntry>>(this, &GuiFlightInfoListEntry::OnReviewClicked),
                    gui::evtClicked, true))
        return false;
    m_pReviewButton->SetVisible(false);
    if (!(m_pText = FindHudControl<gui::Text>(this, u"text")))
        return false;
    // Brought forward after the first background, so that it cannot cover the button or the text.
    BringToFront(m_pReviewButton);
    BringToFront(m_pText);
    SetStripe(0);
    return true;
}

void GuiFlightInfoListEntry::SetEvent(const FlightEvent& event)
{
    // Stored before the text check, because matching and sorting read the event from the row and
    // not from its controls.
    m_Event = event;
    if (!m_pText)
        return;
    if (!m_Event.name.empty() && LanguageImpl::Exists())
    {
        WString stage;
        AirplaneCtrl::GetScheduleStateName(stage, m_Event.stage);
        LANGUAGE()->SetFolder(u"flightmessage");
        m_pText->SetText(LANGUAGE()->GetEntry(stage + u"_" + ToWide(m_Event.name)).textual, true);
    }
    UpdateReviewButton();
}

void GuiFlightInfoListEntry::SetStripe(int32 index)
{
    if (!m_pListBack1 || !m_pListBack2)
        return;
    m_pListBack1->SetVisible(index % 2 == 0);
    m_pListBack2->SetVisible(index % 2 != 0);
    UpdateReviewButton();
}

// FlightEvent's equality ignores reviewable, so even a row kept for the same event needs SetEvent
// to bring the button up to date.
void GuiFlightInfoListEntry::UpdateReviewButton()
{
    if (m_pReviewButton)
        m_pReviewButton->SetVisible(!m_Event.name.empty() && m_Event.reviewable);
}

void GuiFlightInfoListEntry::OnReviewClicked()
{
    if (!m_bInitialised || m_Event.name.empty() || !IsSafeFlightEventName(m_Event.name))
        return;
    // The row keeps only the airplane's id and looks it up at the click; if nothing is found, no
    // quest starts.
    if (const GameObjectPtr airplane = AirlineObject(m_Event.airplaneId))
        AirplaneCtrl::StartEventQuest(airplane, m_Event.stage, m_Event.name);
}
