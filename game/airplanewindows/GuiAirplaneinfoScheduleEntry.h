#pragma once
// One half-hour cell of the airplane's week plan, and the floating entry that carries a
// flight while the player drags it onto the plan. A grid cell shows its piece of a flight by
// kind and phase (embark, flight, disembark) with overlays for the selection, a plan that
// cannot fly, a lock, a delay and events; a click selects the flight, a right click deletes
// it, a drag lifts it out of the plan into the drag entry. The drag entry, one per run behind
// GUIAIRPLANEINFOSCHEDULEENTRY, is also started by the order and route windows with a new
// flight. A flight lifted from the plan that the drop does not place again goes back where
// it was, with its bookings.
#include <array>

#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Types.h"
#include "game/airline/FlightEntry.h"
#include "game/frontend/GuiAppContainer.h"

struct TimetableSlot;
namespace gui
{
class Button;
class Picture;
class Text;
} // namespace gui

class GuiAirplaneinfoScheduleEntry : public GuiAppContainer
{
public:
    // The kinds of flight in picture order; each has three phases.
    enum PictureIndex : int32
    {
        kTransferPictures = 0,
        kConveyPictures = 3,
        kMaintenancePictures = 6,
        kRoutePictures = 9,
        kOrderPictures = 12,
        kInvalidOverlay = 15,
        kSelectedOverlay = 18,
        kPictureCount = 21,
    };
    enum Phase : int32
    {
        kEmbark = 0,
        kFlight = 1,
        kDisembark = 2,
    };

    GuiAirplaneinfoScheduleEntry();
    ~GuiAirplaneinfoScheduleEntry() override;

    bool BuildControls() override;
    void Show() override;
    // A flight still carried (the window closed under the drag) goes back first.
    void Hide() override;
    void EndDrag() override;
    // Cells stand where the tab puts them, the drag entry under the mouse: neither slides in.
    void CreateMoveControllers() override {}

    void ShowCell(const TimetableSlot& cell);
    // The base picture's index for a cell, -1 for a type without one.
    static int32 PickCellPicture(uint32 flags, int32 type);
    // Drag entry: carries f (its bookings cleared) under the mouse. With liftedFrom f (or the
    // flight lifted, when another is carried) was taken out of that airplane's plan, and goes
    // back when the drop places nothing.
    void BeginFlightDrag(const FlightEntry_t& f, const GameObjectPtr& liftedFrom = GameObjectPtr(),
                         const FlightEntry_t* lifted = nullptr);
    void CancelDrag();

    void OnSelect();
    void OnRemove();
    void OnDragMove();
    void OnDragEntryPressedMove();

    static bool DragEntryExists();
    bool IsDragEntry() const { return m_iIsDragEntry == 1; }

    int8 m_iIsDragEntry = 0;
    int32 m_iDragState = 0;
    bool m_bDragging = false;
    FlightEntry_t m_Flight;
    uint16 m_uOrderDaysLeft = 0;
    int32 m_iType = 0;
    uint32 m_uFlags = 0;
    uint32 m_uFlightNumber = 0;
    STDvector<gui::Picture*> m_RowPictures;
    gui::Text* m_pStartPortLabel = nullptr;
    gui::Text* m_pTargetPortLabel = nullptr;
    gui::Picture* m_pLockedPicture = nullptr;
    gui::Picture* m_pEventPicture = nullptr;
    gui::Picture* m_pDelayPicture = nullptr;
    gui::Button* m_pButton = nullptr;
    std::array<gui::Picture*, kPictureCount> m_Pictures{};

    // The lifted flight as it stood in the plan, and its airplane.
    bool m_bLifted = false;
    FlightEntry_t m_LiftedFlight;
    GameObjectPtr m_pLiftedAirplane;

protected:
    // The drag entry's own constructor.
    explicit GuiAirplaneinfoScheduleEntry(bool dragEntry);

private:
    void ShowOnly(int32 first, int32 count, int32 chosen);
    // The lifted flight planned again at its own times, its bookings restored.
    void PutLiftedFlightBack();
    // What the tooltip was last made for.
    int32 m_iTooltipType = -1;
    uint32 m_uTooltipNumber = 0;
};

GuiAirplaneinfoScheduleEntry* GUIAIRPLANEINFOSCHEDULEENTRY();
