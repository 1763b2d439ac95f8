#pragma once
// The instruction panel: the text of the quest step the player follows, in a panel dragged by
// its background, with a speaker button that replays the step's speech, a close and a
// continue button. The quests show a key's text through ShowText (language folder "quest")
// or ShowTextInFolder; an empty key closes it, and a panel left without text closes itself
// once the user has no quests. In a tutorial mission only its close button closes it while
// the game is in a location. Its layout ("instructionpanel") loads at the first text.
#include "base/utils/EventData.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "game/frontend/GuiAppContainer.h"

namespace gui
{
class Button;
class Picture;
class ScrollableContainer;
class Text;
} // namespace gui

class GuiInstructionPanel : public GuiAppContainer, public Singleton<GuiInstructionPanel>
{
public:
    static constexpr const char* kUpdateHandler = "GuiInstructionPanel::UpdatePanel";

    GuiInstructionPanel();
    ~GuiInstructionPanel() override;

    // The quest text of the key; hideContinue and hideClose are the quest's wishes.
    void ShowText(const WString& key, bool hideContinue, bool hideClose);
    // The text of the key in another language folder.
    void ShowTextInFolder(const WString& key, const WString& folder);
    // The timed check (every 5 ticks): an open panel without text closes once the current
    // user has no quests. False.
    bool UpdatePanel();

    void BeginDrag() override;
    void Open() override;
    void Close() override;
    bool BuildControls() override;
    void CreateMoveControllers() override {}

    const WString& GetCurrentKey() const { return m_sCurrentKey; }
    const WString& GetShownText() const;
    bool MayClose() const { return m_bMayClose; }
    gui::Button* GetButton(const WString& name) const;

private:
    bool OnUpdateEvent(const EventData& event);
    // The steps ShowText and ShowTextInFolder share after their button wishes.
    void ShowKey(const WString& key, const WString& folder, bool hideContinue, bool hideClose);
    void ResetButtons(bool hideContinue, bool hideClose);
    void ReplaySpeech();
    void OnCloseClicked();
    void OnNothing() {}
    void OnDragStart() { BeginDrag(); }
    void OnDragEnd() { EndDrag(); }
    void SetShown(gui::Component* control, bool shown);

    bool m_bCloseRequested = false;
    WString m_sCurrentKey;
    gui::Button* m_pBuy = nullptr;
    gui::Button* m_pSell = nullptr;
    gui::Button* m_pClose = nullptr;
    gui::Button* m_pContinue = nullptr;
    gui::Button* m_pSkip = nullptr;
    gui::Button* m_pSpeaker = nullptr;
    gui::ScrollableContainer* m_pContent = nullptr;
    gui::Text* m_pTextControl = nullptr;
    gui::Picture* m_pBackground = nullptr;
    bool m_bMayClose = true;
};

GuiInstructionPanel* GUIINSTRUCTIONPANEL();
