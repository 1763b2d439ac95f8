#pragma once
// The multiple-choice dialog window ("dialog"): it holds a dialog's entries by id, knows the
// current entry, offers its children as rows (as many as the layout has row templates),
// reacts to the rows' presses and confirmations, keeps the speaker and the talk animations
// of speaker and player, and the scratch values through which choice entries pass the
// player's decisions to later entries. The speaker's words show in the dialog text window,
// whose continue button drives it on. Entries that generate entries add them through the
// four insertion operations. What lies above game/dialogs (the meeting state, the location,
// the airplane, route and cabin part lists) it reaches through DialogsHost.
#include <memory>
#include <unordered_map>

#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Callback.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "game/dialogs/DialogEntry.h"
#include "game/frontend/GuiAppContainer.h"

class GuiMultipleChoiceEntry;
namespace gui
{
class Component;
}

class GuiMultipleChoiceDialog : public GuiAppContainer, public Singleton<GuiMultipleChoiceDialog>
{
public:
    // Deeper chains of entries executing entries (a lone empty child, children shown at
    // once) are cut: a cycle in a definition would not end otherwise.
    static constexpr uint32 kMaxShowDepth = 16;

    GuiMultipleChoiceDialog();
    ~GuiMultipleChoiceDialog() override;

    // --- the dialog's entries ------------------------------------------------------------
    // The list replaces the table: Initialize of each, then each is entered under its id (a
    // later one with the same id wins); the first entry's id becomes current. Empty slots
    // are skipped.
    void SetEntries(const DialogEntryList& entries);
    // The table's entries in id order.
    DialogEntryList GetEntries() const;
    // The entry of that id; null when the table has none. The caller's reference keeps it
    // alive while the window drops its table.
    std::shared_ptr<DialogEntry> GetEntry(uint32 id) const;
    std::shared_ptr<DialogEntry> GetCurrentEntry() const { return GetEntry(m_uCurrentEntry); }
    std::size_t GetEntryCount() const { return m_Entries.size(); }
    // A quest's dialog opens: its entries, the one folder of its texts and quests, the quest
    // it gives when it closes, and its force-open flag.
    void OpenForQuest(const WString& folder, const DialogEntryList& entries, const WString& questOnClose,
                      bool forceOpen);
    // Opening or open.
    bool IsShown() const { return IsOpening() || IsOpen(); }

    // --- the run ---------------------------------------------------------------------------
    // Fills the rows from the current entry's children; a lone child with an empty button
    // text is executed instead.
    void ShowCurrentEntry();
    // Back to entry 0: rows hidden, every entry reset, scratch values cleared, entry 0 run.
    void RestartDialog();
    void HideAllRows();
    // The meeting's tick: the current entry's OnContinue (only once the layout is loaded).
    void ContinueCurrentEntry();
    // The text window's continue: the speech ends, then a pending restart or the rows.
    // Whether the text window stays open: the dialog restarted, a restart is pending anew or
    // a lone child ran at once.
    bool OnTextContinue();
    // A row confirmed (double click or its continue button).
    void ChooseRow(GuiMultipleChoiceEntry* row);
    // A row pressed.
    void SelectRow(GuiMultipleChoiceEntry* row);
    // Confirms the first visible row offering an "avatar_thisone" choice: 0; else the row
    // count.
    uint32 ChooseThisOneRow();
    // The talking object (speaker or player's avatar) starts or ends its talk animation.
    void StartTalkAnimation(bool speakerTalks);
    // A handle other than -1 is ignored unless it is the current speech.
    void StopTalkAnimation(int32 soundHandle, bool speakerTalks);
    // The audio system's speech-finished callback.
    void OnSpeechFinished(uint32 soundHandle);
    // Whether this dialog was shown for the meeting (its close leaves the meeting room).
    bool IsMeetingDialog() const { return m_bMeetingDialog; }

    // --- generated entries -------------------------------------------------------------------
    // Each stores its entry under the first free id at or above the table's count and
    // answers that id. The first three chain the entry behind the parent (it takes the
    // parent's first child, the parent offers it alone); a choice is appended to the
    // parent's children. kind 0 makes a text entry, 1 a quest entry.
    uint32 InsertTextEntry(uint32 parentId, int32 kind, bool unlocksClose, const WString& text, const WString& quest,
                           const WString& questOnSetEntries, const WString& buttonText);
    uint32 InsertValuesEntry(uint32 parentId, const WStringList& values, int32 kind, bool unlocksClose,
                             const WString& text, const WString& quest);
    uint32 InsertValuesEntry(uint32 parentId, int32 kind, bool unlocksClose, const WString& text,
                             const WString& quest);
    // The other form of the fourth argument: an existing entry chained as it is.
    uint32 InsertValuesEntry(uint32 parentId, const WStringList& values, int32 kind,
                             std::shared_ptr<DialogEntry> entry, const WString& text, const WString& quest);
    uint32 InsertCheckEntry(uint32 parentId, bool restart, bool messageBox, const WString& text, const WString& quest,
                            const WString& questOnSetEntries, const WString& buttonText, const String& boxCaption,
                            const String& boxText, const String& hashKey);
    uint32 AppendChoiceEntry(uint32 parentId, uint32 childId, bool save, const WString& buttonText,
                             const WString& quest, const String& dataType, const String& value,
                             const String& choiceType);
    // Drops a generated entry from the table (a report taking its earlier lines back).
    void RemoveEntry(uint32 id);

    // --- the window -------------------------------------------------------------------------
    // Refused while the meeting's close lock holds; else Hide.
    void Close() override;
    bool BuildControls() override;
    void Show() override;
    void Hide() override;
    void CreateMoveControllers() override {}
    const STDvector<GuiMultipleChoiceEntry*>& GetRows() const { return m_Rows; }
    GuiMultipleChoiceEntry* GetSelectedRow() const { return m_pSelectedRow; }

    // --- state the entries read and write ------------------------------------------------
    bool m_bAutoExecuted = false;
    bool m_bRestartPending = false;
    // The quest the dialog gives when it closes.
    WString m_sQuestOnClose;
    // The dialog's texts come from the one folder, its quests from the other; a quest sets both.
    WString m_sQuestFolder;
    bool m_bMeetingDialog = false;
    // Who talked last: the speaker, else the player's avatar.
    bool m_bSpeakerTalking = true;
    bool m_bForceOpen = false;
    // The labels of the messages the dialog has handled; emptied when it shows.
    STDvector<String> m_ShownLabels;
    gui::Component* m_pPositionMarker = nullptr;
    gui::Component* m_pAnchorMarker = nullptr;
    // The object that speaks the entries' texts, by id: a speaker that leaves the world is
    // not kept alive by the window.
    uint32 m_uSpeakerId = 0;
    uint32 m_uCurrentEntry = 0;
    WString m_sTextFolder;
    // While set, ShowCurrentEntry does nothing: the rows wait for the text window.
    bool m_bRowsWaitForText = false;
    // The airline chosen in the dialog (a player choice or a long value); -1 for none.
    int32 m_iPlayerNumber = -1;
    String m_sChosenValue;
    // The object chosen (an airplane, -1 for all, or an item); 0 for none.
    uint32 m_uShownObjectId = 0;
    String m_sChosenRouteStart;
    String m_sChosenRouteTarget;
    String m_sChosenOffer;
    String m_sChosenScope;
    float m_fChosenFactor = 0.0f;
    bool m_bAirplaneTargetOffered = false;
    WString m_sInstalledEquipment;
    // 0 yes, 1 no, 2 none.
    int32 m_iAnswer = 2;
    bool m_bChosenAll = false;
    int64 m_iLoanBalance = 0;
    int64 m_iLoanInterest = 0;
    int64 m_iLoanAmount = 0;
    int64 m_iCreditAvailable = 0;
    // One value for the next text entry's placeholders, which empties it.
    WString m_sPendingValue;
    // How often the dialog went on from its current entry by the meeting's tick.
    uint32 m_uContinueCount = 0;

private:
    // Stores the entry under the first free id at or above the count; the id.
    uint32 StoreGenerated(std::shared_ptr<DialogEntry> entry);
    // The new entry takes the parent's first child (none for 0), the parent offers it alone.
    void ChainBehind(uint32 parentId, DialogEntry& entry);
    // Entry 0 becomes current and runs; without one the window hides.
    void ExecuteFirstEntry();
    // False (with one debug record) once the run is too deep.
    bool EnterRun();
    void FillRows(const DialogEntry& current);
    void ChooseSpeaker();
    bool BuildRows();
    void CloseListsForLocation();
    // The talking object for the argument: the speaker or the player's avatar.
    GameObjectPtr TalkingObject(bool speakerTalks) const;

    std::unordered_map<uint32, std::shared_ptr<DialogEntry>> m_Entries;
    STDvector<GuiMultipleChoiceEntry*> m_Rows;
    GuiMultipleChoiceEntry* m_pSelectedRow = nullptr;
    // How deep the run (ShowCurrentEntry, RestartDialog) runs inside itself.
    uint32 m_uRunDepth = 0;
    // The speech-finished callback this window gave the audio system (the audio system owns it).
    Callback1Param<void, uint32>* m_pSpeechCallback = nullptr;
};

GuiMultipleChoiceDialog* GUIMULTIPLECHOICEDIALOG();
