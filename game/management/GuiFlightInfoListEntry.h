#pragma once
// One row of the flight info window's event list (layout "flightinfoentry"): a stage of the
// shown flight with its text, or an airport or flight event met in it, on one of two striped
// backgrounds, with a "review" button that replays the event's scene while the airplane is
// still in that flight. The flight info window collects the events, owns the rows and places
// them on its list's grid (GuiFlightInfoEvents.cpp).
#include "base/utils/Types.h"
#include "game/frontend/GuiAppContainer.h"

class GuiFlightInfo;
namespace gui
{
class Button;
class Picture;
class Text;
} // namespace gui

// What one row shows; rows are matched again by name, stage and airplane.
struct FlightEvent
{
    // "default" for a plain stage, else an airport or flight event's name.
    String name;
    // The airplane's schedule state of the stage: 1 boarding ... 7 leaving, 8 maintenance.
    int32 stage = 0;
    bool reviewable = false;
    uint32 airplaneId = 0;

    bool operator==(const FlightEvent& other) const
    {
        return name == other.name && stage == other.stage && airplaneId == other.airplaneId;
    }
};

// Event names come from flight data and saves and become part of a quest file's path: one
// holding a separator or a parent step is refused before any file is looked for.
bool IsSafeFlightEventName(const String& name);

class GuiFlightInfoListEntry : public GuiAppContainer
{
public:
    explicit GuiFlightInfoListEntry(GuiFlightInfo* owner);

    bool BuildControls() override;
    void SetEvent(const FlightEvent& event);
    // Even rows on the first background, odd ones on the second.
    void SetStripe(int32 index);
    void OnReviewClicked();

    const FlightEvent& GetEvent() const { return m_Event; }
    gui::Button* GetReviewButton() const { return m_pReviewButton; }
    gui::Text* GetTextControl() const { return m_pText; }
    gui::Picture* GetBack(int32 which) const { return which == 0 ? m_pListBack1 : m_pListBack2; }

private:
    void UpdateReviewButton();

    GuiFlightInfo* m_pOwner;
    gui::Picture* m_pListBack1 = nullptr;
    gui::Picture* m_pListBack2 = nullptr;
    gui::Button* m_pReviewButton = nullptr;
    gui::Text* m_pText = nullptr;
    FlightEvent m_Event;
};

// Row order: lower stage first, equal stages by name in byte order.
bool CompareFlightEventRows(const GuiFlightInfoListEntry* a, const GuiFlightInfoListEntry* b);
