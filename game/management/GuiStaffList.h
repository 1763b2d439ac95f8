#pragma once
// The staff list (layout "stafflist"): an object list of people in one of two modes, 0 the job
// applicants on the market, 1 the staff of one airline (pilots, stewards and advisors). Mode 1
// sorts by name, salary, motivation or airplane and filters by profession and by those without
// an airplane; mode 0 sorts by name, expected salary or skill. A double click hires an applicant
// or puts a crew member on the airplane chosen in the airplane list; a right click dismisses a
// member after a question. The staff info window beside it shows the selected row.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "game/frontend/GuiObjectList.h"

namespace gui
{
class Component;
class Radiobutton;
class RadiobuttonGroup;
class Text;
} // namespace gui

class GuiStaffList : public GuiObjectList, public Singleton<GuiStaffList>
{
public:
    // The filter word: the profession in the low bits, 0x10 those without an airplane.
    static constexpr int32 kPilots = 1;
    static constexpr int32 kStewards = 2;
    static constexpr int32 kAdvisors = 4;
    static constexpr int32 kProfessionBits = 0x0F;
    static constexpr int32 kUnassigned = 0x10;

    GuiStaffList();
    ~GuiStaffList() override;

    // Frees the toggle groups and unregisters the timed rebuild.
    void Clear() override;
    void Show() override;
    void Hide() override;
    // 0 and 1 choose the mode; the current one and any other are ignored.
    void SetState(uint32 state) override;
    // In developer mode: the list follows the current user's airline.
    void OnActivePlayerChanged() override;
    bool BuildListControls() override;
    void OnEntryRightClicked(GuiObjectListEntry* entry) override;
    void OnEntryDoubleClicked(GuiObjectListEntry* entry) override;
    void OnEntrySelected(GuiObjectListEntry* entry, bool quiet) override;
    bool AcceptObject(const GameObjectPtr& object, const GameObjectPtr& selected) override;
    // The staff objects.
    const GameObjectTable& GetObjects() override;
    GuiObjectListEntry* CreateEntry() override;

    // The crew tab's filter: a profession (1, 2 or 4) and or 0x10; other bits leave their part.
    void SetFilter(int32 flags);
    // The caption and the toggles of the mode, the name order, the rows.
    void RefreshMode();
    void OnSortToggle(gui::Component* sender);
    void OnFilterToggle();
    // The object of the selected row; empty without one.
    GameObjectPtr GetSelectedObject() const;
    // Rebuilds and refreshes the rows and selects the selected index again.
    void RefreshKeepingIndex();

    int32 GetMode() const { return m_iMode; }
    int32 GetFilter() const { return m_iFilter; }
    int32 GetPlayerNumber() const { return m_iPlayerNumber; }

    gui::Text* m_pCaption = nullptr;
    gui::Radiobutton* m_pAlphabeticalButton = nullptr;
    gui::Radiobutton* m_pMotivationButton = nullptr;
    gui::Radiobutton* m_pSalaryButton = nullptr;
    gui::Radiobutton* m_pAirplaneButton = nullptr;
    gui::Radiobutton* m_pPilotButton = nullptr;
    gui::Radiobutton* m_pStewardessButton = nullptr;
    gui::Radiobutton* m_pConsultButton = nullptr;
    gui::Radiobutton* m_pUnassignedButton = nullptr;
    gui::Radiobutton* m_pSalaryExpectationButton = nullptr;
    gui::Radiobutton* m_pSkillButton = nullptr;

private:
    int32 m_iFilter = 0;
    int32 m_iMode = 1;
    int32 m_iPlayerNumber = 0;
    gui::RadiobuttonGroup* m_pSortGroup = nullptr;
    gui::RadiobuttonGroup* m_pProfessionGroup = nullptr;
    gui::RadiobuttonGroup* m_pUnassignedGroup = nullptr;
    GameObjectTable m_kStaff;
    uint64 m_uStaffChangeCount = ~uint64(0);
};

GuiStaffList* GUISTAFFLIST();
