#pragma once
// The mission selection of a campaign: one row per mission of "Mission.ini" in order, those
// the user's access file does not open marked locked, the selected one's name, type and
// description, and the difficulty level with the start deposit it gives. "continue" makes the
// mission's quest for the user, whose commands start the game; "back" returns to the main
// menu. The order and the access map are read at each opening and emptied again.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "base/utils/XMLFile.h"
#include "game/frontend/GuiAppContainer.h"

class GuiMissionSelection;
namespace gui
{
class Button;
class Picture;
class ScrollableContainer;
class Text;
} // namespace gui

class GuiMissionSelectionEntry : public GuiAppContainer
{
public:
    explicit GuiMissionSelectionEntry(GuiMissionSelection* window);

    bool BuildControls() override;
    void CreateMoveControllers() override {}
    void UpdateTexts();
    void ShowMarker(bool shown);
    void OnEntryReleased();
    void OnEntryDoubleClick();

    WString m_sName;
    bool m_bLocked = false;
    bool m_bSolved = false;

private:
    GuiMissionSelection* m_pWindow = nullptr;
    gui::Picture* m_pBackground = nullptr;
    gui::Button* m_pButton = nullptr;
    gui::Picture* m_pIcon = nullptr;
    gui::Picture* m_pLocked = nullptr;
    gui::Picture* m_pUnlocked = nullptr;
    gui::Picture* m_pSolved = nullptr;
    gui::Picture* m_pMarker = nullptr;
    gui::Text* m_pName = nullptr;
    gui::Text* m_pType = nullptr;
};

class GuiMissionSelection : public GuiAppContainer, public Singleton<GuiMissionSelection>
{
public:
    GuiMissionSelection();
    ~GuiMissionSelection() override;

    bool BuildControls() override;
    void Show() override;
    void Hide() override;
    void Clear() override;
    void OnOpened() override;

    // Selects the entry at that index with its marker; ignored out of range.
    void SelectEntryByIndex(uint32 index);
    void SelectEntry(GuiMissionSelectionEntry* entry);
    void OnContinue();
    void OnBack();
    void OnLevelIncrease();
    void OnLevelDecrease();
    // The deposit of the "player" in the post-commands of the mission's quest; 0 without.
    int64 ReadQuestDeposit(const WString& mission);
    // The same of one quest file; 0, with a console record, when it has none.
    int64 ReadQuestFileDeposit(const WString& path);
    // The difficulty bounds of the balance record; false, with a record, without the record.
    static bool ReadLevelBounds(uint16& defaultLevel, uint16& maxLevel);
    // The base deposit as the chosen level gives it.
    int64 GetStartDeposit() const;

    const WString& GetSelectedMission() const { return m_sSelectedMission; }
    const STDvector<GuiMissionSelectionEntry*>& GetEntries() const { return m_entries; }
    bool IsStarting() const { return m_bStarting; }
    void SetPreselectedMission(const WString& mission) { m_sPreselectedMission = mission; }

    // Written by the new-game state before the window opens.
    WString m_sPreselectedMission;
    uint16 m_uDefaultDifficultyLevel = 1;
    uint16 m_uMaxDifficultyLevel = 1;
    uint16 m_uMinDifficultyLevel = 1;
    // The chosen level; the player's setup reads it with the maximum.
    uint16 m_uDifficultyLevel = 1;

private:
    void FillList();
    void UpdateTexts();
    void ShowLevel();
    void OnUnused() {}

    gui::ScrollableContainer* m_pList = nullptr;
    gui::ScrollableContainer* m_pDescription = nullptr;
    gui::Text* m_pDescriptionText = nullptr;
    gui::Button* m_pContinue = nullptr;
    gui::Button* m_pLevelIncrease = nullptr;
    gui::Button* m_pLevelDecrease = nullptr;
    gui::Text* m_pDepositValue = nullptr;
    gui::Text* m_pLevelValue = nullptr;
    gui::Text* m_pSelectionText = nullptr;
    float m_afScrollBarPos[2] = {0.0f, 0.0f};
    int32 m_aiEntrySize[2] = {0, 0};
    STDvector<GuiMissionSelectionEntry*> m_entries;
    GuiMissionSelectionEntry* m_pSelectedEntry = nullptr;
    WString m_sSelectedMission;
    int64 m_iBaseDeposit = 0;
    bool m_bStarting = false;
    XMLFile m_questFile;
};

GuiMissionSelection* GUIMISSIONSELECTION();
