#pragma once
// The crew tab of the airplane info window (layout "airplaneinfo_staff"): the places of the
// airplane chosen in the airplane list, one row for pilots and one for stewards, each place with
// its member's picture and quality bar, markers for required and offered places and for the
// member selected in the staff list. Members are put on by dragging them from the staff list onto
// the tab, taken off by dragging them off or by a right click; a click selects one in the staff
// list. Nothing changes while the airplane flies. The staff windows are reached through
// AirplaneWindowsHost.
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKey.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "game/frontend/GuiAppContainer.h"

struct EventData;
namespace gui
{
class Component;
class LifeBar;
class Picture;
} // namespace gui

class GuiAirplaneinfoStaff : public GuiAppContainer, public Singleton<GuiAirplaneinfoStaff>
{
public:
    static constexpr const char* kUpdateHandler = "GuiAirplaneinfoStaff::OnUpdate";
    static constexpr float kUpdateSeconds = 0.75f;

    GuiAirplaneinfoStaff();
    ~GuiAirplaneinfoStaff() override;

    bool BuildControls() override;
    void Show() override;
    void Hide() override;
    void Refresh() override { OnUpdate(); }

    // The slots of the airplane list's airplane.
    void OnUpdate();
    bool OnTimedUpdate(const EventData& event);
    // A dragged member released with the drag entry's corner at the pixel point; true when it
    // joined this airplane's crew.
    bool DropStaff(int32 x, int32 y, uint32 staffId);

    void OnCrewReleased(gui::Component* sender);
    void OnCrewRightReleased(gui::Component* sender);
    void OnCrewPressedMove(gui::Component* sender);

    int16 GetPilotPressed() const { return m_iPilotPressed; }
    int16 GetStewardPressed() const { return m_iStewardPressed; }

    gui::Picture* m_pBackground = nullptr;
    STDvector<gui::Picture*> m_PilotSlots;
    STDvector<gui::Picture*> m_StewardSlots;
    STDvector<gui::Picture*> m_Pilots;
    STDvector<gui::Picture*> m_PilotRequired;
    STDvector<gui::LifeBar*> m_PilotBars;
    STDvector<gui::Picture*> m_PilotSelected;
    STDvector<gui::Picture*> m_Stewardesses;
    STDvector<gui::Picture*> m_StewardessRequired;
    STDvector<gui::LifeBar*> m_StewardBars;
    STDvector<gui::Picture*> m_StewardSelected;

private:
    // The places, pictures and markers of one kind: 0 pilots, 1 stewards.
    struct CrewRow
    {
        HashKey list;
        HashKey minimum;
        HashKey maximum;
        STDvector<gui::Picture*>* slots;
        STDvector<gui::Picture*>* pictures;
        STDvector<gui::Picture*>* required;
        STDvector<gui::LifeBar*>* bars;
        STDvector<gui::Picture*>* selected;
        int16* pressed;
    };
    CrewRow RowOf(int32 kind);
    void UpdateCrewSlots(const CrewRow& row, const GameObjectPtr& airplane, uint32 selectedStaff);
    // The kind (0, 1) and index of a crew picture; false for another sender.
    bool FindCrewPicture(const gui::Component* sender, int32& kind, size_t& index);
    // The crew member behind a released picture selected in the staff list; its id, 0 for none.
    uint32 SelectReleasedCrew(gui::Component* sender);
    void BeginCrewDrag(uint32 staffId, int32 x, int32 y);
    // The airplane list's selected airplane; empty when the list is not built or has none.
    GameObjectPtr SelectedAirplane() const;
    bool BuildBars(const WString& backs, const WString& bars, STDvector<gui::LifeBar*>& out);

    bool m_bHandlerRegistered = false;
    int16 m_iPilotPressed = -1;
    int16 m_iStewardPressed = -1;
};

GuiAirplaneinfoStaff* GUIAIRPLANEINFOSTAFF();
