// The flight info window's event list: the shown flight's stages with their airport and
// flight events, as rows on the grid of the window's scrolling list.
#include <algorithm>

#include "base/QuestSystem/QuestSystem.h"
#include "base/ai/AITime.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Manager.h"
#include "base/gui/ScrollBar.h"
#include "base/gui/ScrollableContainer.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/StringConversion.h"
#include "game/airline/AirlineObjects.h"
#include "game/airline/AirplaneCtrl.h"
#include "game/airline/FlightEntry.h"
#include "game/airline/FlightPlanManager.h"
#include "game/management/GuiFlightInfo.h"
#include "game/objects/FindVariable.h"

namespace
{
constexpr int32 kLastFlightStage = 7;
constexpr int32 kMaintenanceStage = 8;

void DetachFlightEventRow(GuiFlightInfoListEntry* row)
{
    if (row->GetParent())
        row->SetParent(nullptr, true, false, false, false);
}

// Dropped rows may be the row whose review button is being handled, so they go once the GUI
// has delivered the current events.
void DeleteFlightEventRowLater(GuiFlightInfoListEntry* row)
{
    DetachFlightEventRow(row);
    if (gui::Manager::Exists())
        GUIMANAGER()->DeleteAfterDispatch(row);
    else
        delete row;
}
} // namespace

void GuiFlightInfo::DetachEventRows()
{
    for (GuiFlightInfoListEntry* row : m_EventRows)
        DetachFlightEventRow(row);
}

void GuiFlightInfo::AddFlightEvent(STDvector<FlightEvent>& out, const String& name, int32 stage, bool inFlight,
                                   uint32 airplaneId) const
{
    FlightEvent event;
    event.name = name;
    event.stage = stage;
    event.airplaneId = airplaneId;
    // A name that could leave the quest folder is never looked for.
    if (inFlight && IsSafeFlightEventName(name) && QuestSystem::Exists())
    {
        WString stageName;
        AirplaneCtrl::GetScheduleStateName(stageName, stage);
        const QuestSystem* quests = QUESTSYSTEM();
        event.reviewable = !stageName.empty() && FileExists(quests->GetQuestFolder() + u"\\event\\" + stageName +
                                                            u"_" + ToWide(name) + quests->GetQuestFileEnding());
    }
    out.push_back(std::move(event));
}

void GuiFlightInfo::CollectFlightEvents(STDvector<FlightEvent>& out) const
{
    out.clear();
    // 1. and 2.
    if (m_iFlightNumber == 0)
        return;
    const uint32 number = static_cast<uint32>(m_iFlightNumber);
    const FlightEntry_t* flight = FLIGHTPLANMANAGER()->GetFlightEntry(number, GetShownPlayer());
    const int64 now = AITIME()->GetCount();
    if (!flight || now < flight->m_iDeparture)
        return;
    // 3. and 4. The real end on the half hour after it.
    const int64 realEnd = AlignTimeToGrid(flight->GetEndTime(), false);
    int32 limit = kLastFlightStage;
    bool inFlight = false;
    if (now < realEnd)
    {
        const GameObjectPtr airplane = AirlineObject(flight->m_uPlaneInstanceId);
        if (!airplane)
            return;
        const int32 state = FindValueOr<int32>(*airplane, SCHEDULESTATE, 0);
        const int32 carrier = FindValueOr<int32>(*airplane, CARRIERNUMBER, 0);
        // A state outside the stages counts as none: the loop below never runs past them.
        if (state >= 1 && state <= kMaintenanceStage && static_cast<uint32>(carrier) == number)
        {
            limit = state;
            inFlight = true;
        }
    }
    // 5. and 6.
    const uint32 airplaneId = flight->m_uPlaneInstanceId;
    for (const String& name : flight->m_AirportEvents)
        AddFlightEvent(out, name, 1, inFlight, airplaneId);
    const bool automatic = flight->m_iType == FlightEntry_t::kAutoFlight;
    for (int32 stage = 1; stage <= limit; ++stage)
    {
        if ((automatic && (stage == 1 || stage == kLastFlightStage)) ||
            (stage == 1 && !flight->m_AirportEvents.empty()))
            continue;
        if (stage == 4 && !flight->m_FlightEvents.empty())
            for (const String& name : flight->m_FlightEvents)
                AddFlightEvent(out, name, 4, inFlight, airplaneId);
        else
            AddFlightEvent(out, "default", stage, inFlight, airplaneId);
    }
}

void GuiFlightInfo::RebuildEventList()
{
    if (!m_bInitialised || !m_pEventList)
        return;
    // 1. and 2.
    gui::ScrollBar* bar = m_pEventList->GetVerticalScrollBar();
    const float scroll = bar ? bar->GetPosition() : 0.0f;
    STDvector<FlightEvent> events;
    CollectFlightEvents(events);

    // 3. Rows that still match keep their places; the others are spare.
    DetachEventRows();
    STDvector<GuiFlightInfoListEntry*> kept;
    STDvector<GuiFlightInfoListEntry*> spare;
    for (GuiFlightInfoListEntry* row : m_EventRows)
    {
        const auto match = std::find(events.begin(), events.end(), row->GetEvent());
        if (match == events.end())
        {
            spare.push_back(row);
            continue;
        }
        row->SetEvent(*match);
        events.erase(match);
        kept.push_back(row);
    }
    // 4. and 5.
    size_t nextSpare = 0;
    for (const FlightEvent& event : events)
    {
        GuiFlightInfoListEntry* row = nextSpare < spare.size() ? spare[nextSpare++] : new GuiFlightInfoListEntry(this);
        if (!row->m_bInitialised)
        {
            row->LoadGuiLayer(false);
            row->SetTextColors(m_kTextColor, m_kTextShadowColor);
        }
        row->SetEvent(event);
        kept.push_back(row);
    }
    for (size_t i = nextSpare; i < spare.size(); ++i)
        DeleteFlightEventRowLater(spare[i]);
    m_EventRows.swap(kept);

    // 6. and 7.
    std::stable_sort(m_EventRows.begin(), m_EventRows.end(), &CompareFlightEventRows);
    m_pEventList->ResetGrid();
    m_iRowCount = 0;
    for (GuiFlightInfoListEntry* row : m_EventRows)
    {
        // The list owns nothing: the rows are this window's.
        row->m_bOwnedByParent = false;
        m_pEventList->AddToGrid(row, false, true);
        if (row->GetPixelWidth() != m_iEventRowWidth || row->GetPixelHeight() != m_iEventRowHeight)
        {
            // The row's parts keep their pixel places while the row takes the cell's size.
            for (gui::Component* child : row->GetChildren())
                child->m_bRelativePosRules = false;
            row->SetPixelSize(m_iEventRowWidth, m_iEventRowHeight, true);
            for (gui::Component* child : row->GetChildren())
                child->m_bRelativePosRules = true;
        }
        row->SetStripe(m_iRowCount++);
    }
    // 8.
    m_pEventList->OnContentChanged();
    if (bar)
        bar->SetPosition(std::clamp(scroll, 0.0f, 1.0f));
}
