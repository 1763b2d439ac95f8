#pragma once
// One row of the quest list: an objective of a quest with its text, progress value, status
// label, solved or unsolved marker, the reward's icon and tooltip. The row keeps the quest's
// id and the objective's place, never the quest, so a quest gone is only recorded. Layout
// "objectivelistentry"; rows do not slide in.
#include "base/utils/Types.h"
#include "game/frontend/GuiAppContainer.h"

class GuiDebugBtn;
namespace gui
{
class Button;
class Picture;
class Text;
} // namespace gui

class GuiAvatarStatusQuestlistEntry : public GuiAppContainer
{
public:
    GuiAvatarStatusQuestlistEntry(uint32 questId, uint32 objectiveIndex);

    bool BuildControls() override;
    void CreateMoveControllers() override {}

    // Texts, markers, icon and tooltip anew from the quest; a quest gone leaves the row.
    void UpdateValues();
    // The quest's text in the quest info window, the objective's target shown, the row selected.
    void OnClicked();
    void OnReadMore();
    void ShowTwoLineLayout();
    void ShowSelectionMarker(bool show);

    // The objective's own text, else the quest's name in the folder "quest".
    WString GetObjectiveText() const;
    WString GetObjectiveValueText() const;

    uint32 GetQuestId() const { return m_uQuestId; }
    uint32 GetObjectiveIndex() const { return m_uObjectiveIndex; }
    gui::Text* GetObjectiveTextControl() const { return m_pText2Lines; }
    gui::Text* GetValueControl() const { return m_pValue; }
    gui::Text* GetStatusControl() const { return m_pStatus; }
    gui::Picture* GetSolvedMarker() const { return m_pSolved; }
    gui::Picture* GetUnsolvedMarker() const { return m_pUnsolved; }
    gui::Picture* GetSelectionMarker() const { return m_pSelected; }
    gui::Picture* GetQuestIcon() const { return m_pQuestIcon; }
    gui::Picture* GetBackground() const { return m_pBackground; }
    GuiDebugBtn* GetClickArea() const { return m_pClickArea; }

private:
    void UpdateReward(const String& rewardName, const String& rewardFolder);

    uint32 m_uQuestId;
    uint32 m_uObjectiveIndex;
    GuiDebugBtn* m_pClickArea = nullptr;
    gui::Picture* m_pBackground = nullptr;
    gui::Picture* m_pQuestIcon = nullptr;
    gui::Picture* m_pSelected = nullptr;
    gui::Text* m_pText = nullptr;
    gui::Picture* m_pStatusBack = nullptr;
    gui::Text* m_pText2Lines = nullptr;
    gui::Text* m_pStatus = nullptr;
    gui::Text* m_pValue = nullptr;
    gui::Picture* m_pSolved = nullptr;
    gui::Picture* m_pUnsolved = nullptr;
    gui::Button* m_pReadMore = nullptr;
};
