#pragma once
// One row of the staff list (layout "stafflistentry"): a member's name, profession icon,
// motivation or skill, salary and whether it has an airplane. One more instance, the drag entry
// behind GUISTAFFLISTENTRY, carries a member between the staff list and the airplane's crew tab:
// it follows the mouse and, once released, glides to its target (back to where the drag began
// unless the drop moved it) before it hides.
#include "base/utils/Types.h"
#include "game/frontend/GuiObjectListEntry.h"

class GuiStaffList;
namespace gui
{
class ControllerSetUVPosSize;
class LifeBar;
} // namespace gui

class GuiStaffListEntry : public GuiObjectListEntry
{
public:
    explicit GuiStaffListEntry(GuiStaffList* list);
    ~GuiStaffListEntry() override;

    using GuiObjectListEntry::BeginDrag;
    void EndDrag() override;
    // Rows appear at once; the drag entry glides while it closes.
    void CreateMoveControllers() override;
    bool BuildEntryControls() override;
    void Show() override;
    // fromClick: the camera goes to the member.
    void Select(bool fromClick) override;
    void Deselect() override;
    void PrepareUpdate() override;
    void FillValues(const GameObjectPtr& object) override;

    void OnPressedMove();

    // The drag entry's operations.
    bool BeginDrag(uint32 staffId, int32 x, int32 y, bool fromList);
    static void CancelDrag(GuiStaffListEntry* entry);
    // The drag entry with its layout loaded; false when it cannot be.
    static bool LoadDragEntry();
    void SetDragTarget(int32 x, int32 y, bool quick);
    void DropDraggedStaff();

    bool IsDragEntry() const;
    bool IsCarrying() const { return m_bDragging; }
    bool IsFromList() const { return m_bFromList; }
    gui::ControllerSetUVPosSize* GetGlideController() const { return m_pGlideController; }

    gui::Picture* m_pSelectedMarker = nullptr;
    gui::LifeBar* m_pMotivationBar = nullptr;
    gui::Picture* m_pAssignedIcon = nullptr;
    gui::Picture* m_pUnassignedIcon = nullptr;
    gui::Text* m_pNameText = nullptr;
    gui::Text* m_pMotivationText = nullptr;
    gui::Text* m_pSalaryText = nullptr;
    gui::Text* m_pSkillText = nullptr;
    gui::Picture* m_pPilotIcon = nullptr;
    gui::Picture* m_pStewardessIcon = nullptr;
    gui::Picture* m_pConsultIcon = nullptr;
    gui::Picture* m_pSkillIcon = nullptr;
    gui::Picture* m_pMotivationIcon = nullptr;

protected:
    // The drag entry's own constructor.
    GuiStaffListEntry();

private:
    void ShowNumber(int32 number);
    // The money text of the salary, the literal without one.
    void ShowSalary(const int32* salary, const char16_t* missing);

    // What the texts show now, so that an unchanged refresh formats nothing.
    int64 m_iShownSalary = -1;
    int32 m_iShownNumber = -1;
    int32 m_iShownMode = -1;
    bool m_bDragging = false;
    bool m_bFromList = false;
    gui::ControllerSetUVPosSize* m_pGlideController = nullptr;
};

GuiStaffListEntry* GUISTAFFLISTENTRY();
