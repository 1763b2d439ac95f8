#pragma once
// The staff list's side window (layout "staffinfo") with two pages: 0 the member selected in the
// staff list, with the buttons that hire an applicant, put the member on the airplane chosen in
// the airplane list, take it off its airplane or dismiss it; 1 the figures of the whole staff of
// the player's airline and its salary level, stepped by 0.1 between 0 and 3. A page is refreshed
// when shown, when the page changes, when the list selects a row and after every action.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "game/frontend/GuiAppContainer.h"

#include <vector>

namespace gui
{
class Button;
class Component;
class LifeBar;
class Picture;
class Text;
} // namespace gui

// The controls of one row of the layout's row matrix.
struct StaffInfoRow
{
    gui::Text* label = nullptr;
    gui::Text* fullText = nullptr;
    gui::Text* value = nullptr;
    gui::Text* longValue = nullptr;
    gui::Text* percentValue = nullptr;
    gui::Picture* headerBack = nullptr;
    gui::Picture* valueBack = nullptr;
    gui::Picture* longValueBack = nullptr;
    gui::LifeBar* bar = nullptr;
    gui::Picture* percentValueBack = nullptr;
    gui::Button* increase = nullptr;
    gui::Button* decrease = nullptr;
    bool built = false;
};

class GuiStaffInfo : public GuiAppContainer, public Singleton<GuiStaffInfo>
{
public:
    // The overview's row of the salary level.
    static constexpr int32 kSalaryLevelRow = 7;

    GuiStaffInfo();
    ~GuiStaffInfo() override;

    bool BuildControls() override;
    void Show() override;
    // 0 the member page, 1 the overview; 2 and the current page change nothing, others are logged.
    void SetState(uint32 state) override;
    // The page of the menu state, when built and shown or opening.
    void Refresh() override;

    void OnEmploy();
    void OnUnassignAirplane();
    void OnAssignAirplane();
    void OnQuit();
    void OnIncrease(gui::Component* sender);
    void OnDecrease(gui::Component* sender);

    void ShowMemberPage();
    void ShowOverviewPage(bool updateSalaries);

    // The row outputs; an index past the rows does nothing.
    void HideRow(size_t index);
    void SetPercentRow(size_t index, const WString& label, float value);
    void SetValueRow(size_t index, const WString& label, const WString& value, bool wide);
    void SetHeaderRow(const WString& label, size_t index, const WString& value);
    void SetCountRow(size_t index, const WString& label, uint32 count);
    void SetSumSalaryRow(const WString& label, const WString& money);
    void SetSalaryLevelRow(size_t index, const WString& label, float level);

    int32 GetMenuState() const { return m_iMenuState; }
    int32 GetSalaryLevelRow() const { return m_iSalaryLevelRow; }
    const std::vector<StaffInfoRow>& GetRows() const { return m_Rows; }

    gui::Button* m_pAssignButton = nullptr;
    gui::Button* m_pUnassignButton = nullptr;
    gui::Button* m_pEmployButton = nullptr;
    gui::Button* m_pQuitButton = nullptr;
    gui::Text* m_pCaption = nullptr;

private:
    bool BuildRow(size_t index);
    // The row hidden, then its label shown; null for a row past the rows or not built.
    const StaffInfoRow* ShowLabel(size_t index, const WString& label);
    void StepSalaryLevel(gui::Component* sender, bool up);

    std::vector<StaffInfoRow> m_Rows;
    int32 m_iMenuState = 0;
    int32 m_iSalaryLevelRow = -1;
};

GuiStaffInfo* GUISTAFFINFO();
