#pragma once
// The online client's chat: a growing history, a one-line input, send and exit buttons and a
// caption to drag the window by. It is a chat session too: the session's events become lines
// of the history, and what the user types is sent, or run when it is a command (/help,
// /showlocations, /enterlocation, or an animation for the focused object or the own
// avatar). Opening joins the session, closing leaves it; while joined a timer pumps the link.
#include <deque>
#include <string_view>

#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "game/frontend/ChatSession.h"
#include "game/frontend/GuiAppContainer.h"

struct EventData;

namespace gui
{
class Button;
class EditText;
class ScrollableContainer;
class Text;
} // namespace gui

class GUIChat : public ChatSession, public GuiAppContainer, public Singleton<GUIChat>
{
public:
    static constexpr const char* kPumpName = "GUIChat::Pump";
    // The history's length: older lines go, so a long session costs neither memory nor a
    // layout of everything said.
    static constexpr std::size_t kMaxHistoryLines = 500;

    GUIChat();
    ~GUIChat() override;

    bool BuildControls() override;
    void Open() override;
    void Close() override;
    // No move-in or move-out: the window is there at once and gone at once.
    void CreateMoveControllers() override {}

    void OnMessage(int32 id, const String& text) override;
    void OnWhisper(int32 id, const String& text) override;
    void OnNameChange(int32 id, const String& name) override;
    void OnJoin(int32 id) override;
    void OnLeave(int32 id) override;

    void OnWindowOpened();
    void AddText(const String& text);
    void OnSend();
    bool ExecuteCommand(const WString& input);

    const WString& GetHistory() const { return m_sHistory; }
    const String& GetSessionAddress() const { return m_sSessionAddress; }
    gui::EditText* GetInput() const { return m_pInput; }
    gui::Text* GetHistoryText() const { return m_pHistoryText; }
    gui::ScrollableContainer* GetHistoryContainer() const { return m_pHistoryContainer; }

private:
    // A line of the history and what it takes of the laid-out text: its wrapped lines and
    // the break after each.
    struct HistoryLine
    {
        std::size_t length = 0;
        std::size_t laidOutLength = 0;
        int32 laidOutLines = 0;
    };

    void ClearHistory();
    void AppendHistoryLine(std::u16string_view line);
    void DropOldestLines();
    void ShowHistory();
    bool RunCommand(const WString& command);
    bool PlayAnimation(const String& name);
    bool OnPumpTimer(const EventData& event);
    void StopPump();

    gui::Button* m_pSend = nullptr;
    gui::Button* m_pExit = nullptr;
    gui::Text* m_pHistoryText = nullptr;
    gui::EditText* m_pInput = nullptr;
    gui::ScrollableContainer* m_pHistoryContainer = nullptr;
    gui::Text* m_pCaption = nullptr;
    WString m_sHistory;
    // The history as shown: each of its lines wrapped on its own, so that its break stays and
    // a new entry costs its own layout, never the whole history's.
    WString m_sLaidOut;
    std::deque<HistoryLine, StrAllocator<HistoryLine>> m_lines;
    int32 m_iLaidOutLines = 0;
    String m_sSessionAddress;
    bool m_bPumping = false;
};

GUIChat* GUICHAT();
