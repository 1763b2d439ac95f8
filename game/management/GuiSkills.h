#pragma once
// The skills window (layout "skills"): one row per skill of the focused staff member (or of the
// member of a focused staff home) with its name, its learning progress and a switch that turns a
// learnt skill on or off. "ok" writes the switches back, "cancel" closes, "layoff" lets the
// member go. While shown the rows are rebuilt every 5 s of game time; switches changed meanwhile
// survive the rebuilds of the same member.
#include "base/gameobject/GameObjectPtr.h"
#include "base/gui/Container.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "game/frontend/GuiAppContainer.h"

#include <vector>

struct EventData;
namespace gui
{
class Button;
class LifeBar;
class Picture;
class ScrollableContainer;
class Text;
} // namespace gui

class GuiSkills : public GuiAppContainer, public Singleton<GuiSkills>
{
public:
    static constexpr const char* kUpdateHandler = "GuiSkills::OnTimedUpdate";
    static constexpr uint16 kUpdateTicks = 250;

    class GuiSkillsEntry : public gui::Container
    {
    public:
        GuiSkillsEntry();
        ~GuiSkillsEntry() override;

        void SetActive(bool active);
        void OnEnableClicked();
        void OnDisableClicked();

        int32 m_iSalary = 0;
        float m_fProgress = 0.0f;
        bool m_bActive = false;
        gui::Picture* m_pBackground = nullptr;
        gui::Picture* m_pBarBack = nullptr;
        gui::Button* m_pEnableButton = nullptr;
        gui::Button* m_pDisableButton = nullptr;
        gui::Text* m_pNameText = nullptr;
        gui::LifeBar* m_pBar = nullptr;
    };

    GuiSkills();
    ~GuiSkills() override;

    bool BuildControls() override;
    void Show() override;
    void Hide() override;
    void Refresh() override;

    bool OnTimedUpdate(const EventData& event);
    void OnCancel();
    void OnLayoff();
    void OnOk();

    uint32 GetShownObject() const { return m_uShownObject; }
    const std::vector<bool>& GetPendingActive() const { return m_PendingActive; }
    const std::vector<GuiSkillsEntry*>& GetRows() const { return m_Rows; }

    gui::Text* m_pCaption = nullptr;
    gui::Button* m_pCancelButton = nullptr;
    gui::Button* m_pLayoffButton = nullptr;
    gui::Button* m_pOkButton = nullptr;
    gui::Picture* m_pRowBackTemplate = nullptr;
    gui::Button* m_pEnableTemplate = nullptr;
    gui::Button* m_pDisableTemplate = nullptr;
    gui::Text* m_pNameTemplate = nullptr;
    gui::LifeBar* m_pBarTemplate = nullptr;
    gui::Picture* m_pBarBackTemplate = nullptr;
    gui::ScrollableContainer* m_pSettings = nullptr;

private:
    GuiSkillsEntry* CreateSkillRow(bool odd);
    void AddSkillRow(bool odd, const WString& name, float progress, bool active, int32 salary, bool learnt);
    // The rows' switches, when there are rows, as the pending ones of their member.
    void KeepPendingSwitches();
    void DeleteRows();
    // A staff home stands for its member; empty when the link leads nowhere.
    static GameObjectPtr ResolveMember(const GameObjectPtr& object);
    // Places a copy of a template within the row as the template lies over the settings area.
    void PlaceInRow(gui::Component* copy, const gui::Component* source, gui::Container* row) const;

    uint32 m_uShownObject = 0;
    std::vector<bool> m_PendingActive;
    // The member whose switches m_PendingActive holds.
    uint32 m_uPendingOwner = 0;
    // The member the rows show.
    uint32 m_uRowsOwner = 0;
    std::vector<GuiSkillsEntry*> m_Rows;
    bool m_bTimerRegistered = false;
};

GuiSkills* GUISKILLS();
