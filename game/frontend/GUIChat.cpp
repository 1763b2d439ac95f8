/*
 * Shows a chat session in a window and sends what the user types. Open joins the session and
 * registers a timer that pumps the link; the base class turns what came in into the handlers
 * overridden here, and these write to the history through AddText. That wraps the new lines, drops
 * the oldest ones and lays the result into the scrolled text. OnSend first tries the input as a
 * command and otherwise shows it locally and sends it. BuildControls must have succeeded before
 * any of this is used, and Close undoes the pump and the session.
 */
#include "game/frontend/GUIChat.h"

#include <algorithm>
#include <exception>

#include "base/ai/AnimCodes.h"
#include "base/application/input/EventSystem.h"
#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/gui/Button.h"
#include "base/gui/EditText.h"
#include "base/gui/GuiHost.h"
#include "base/gui/GuiIds.h"
#include "base/gui/IGuiRenderer.h"
#include "base/gui/Picture.h"
#include "base/gui/ScrollBar.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/Text.h"
#include "base/gui/TextWrap.h"
#include "base/Network/NetAddress.h"
#include "base/utils/BaseApplication.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/EventData.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/StringConversion.h"
#include "game/actors/ActorController.h"
#include "game/actors/DirectActorController.h"
#include "game/frontend/GuiGlobals.h"
#include "game/online/ClientConnectionManager.h"
#include "game/online/ClientLocationManager.h"
#include "game/online/OnlineHost.h"

namespace
{
constexpr int32 kChatKeyEnter = 13;
// Left, top and clipped.
constexpr uint32 kChatHistoryAlignment = 104;
constexpr int32 kChatWalkKind = 2;
constexpr const char* kChatDefaultHost = "127.0.0.1";
constexpr const char* kChatDefaultPort = "49001";
constexpr const char* kChatDefaultSession = "testchat";

uint32 ChatNowMs()
{
    // Joining and pumping take their time from this same clock.
    return OnlineHost::Get()->NowMs();
}

String ChatConfigText(const Config& config, const char* key, const char* fallback)
{
    const String* text = config.FindValue<String>(key);
    return text ? *text : String(fallback);
}
} // namespace

GUIChat* GUICHAT()
{
    return GUIChat::Instance();
}

GUIChat::GUIChat() : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"chat") {}

GUIChat::~GUIChat()
{
    // The timer's callback is bound to this object, so it must not outlive it.
    StopPump();
}

bool GUIChat::BuildControls()
{
    // The frame's look-ups make a stand-in for a missing control; a chat without one of its
    // own is not usable.
    const struct
    {
        const char16_t* name;
        int32 type;
    } required[] = {{u"send", gui::Button::TYPE},
                    {u"exit", gui::Button::TYPE},
                    {u"texthistory", gui::ScrollableContainer::TYPE},
                    {u"scroll_top", gui::Picture::TYPE},
                    {u"scroll_bottom", gui::Picture::TYPE},
                    {u"scroll_thumb", gui::Picture::TYPE},
                    {u"scroll_back", gui::Picture::TYPE},
                    {u"textinput", gui::EditText::TYPE},
                    {u"chatcaptiontext", gui::Text::TYPE}};
    // This loop runs before any callback is attached, so a layout that lacks a control is refused
    // before anything is wired.
    for (const auto& row : required)
        if (!Find(row.name, row.type, false, false))
        {
            ErrorAt(u"GUIChat", __LINE__)->Console(u"The chat window's layout has no control " + WString(row.name));
            return false;
        }
    using Handler = MethodCallback<GUIChat, void>;
    if (!InitButton(this, u"send", m_pSend, NewCallback<Handler>(this, &GUIChat::OnSend), gui::evtClicked, true))
        return false;
    m_pSend->AddHotKey(kChatKeyEnter, m_pSend);
    if (!InitButton(this, u"exit", m_pExit, NewCallback<Handler>(this, &GUIChat::Close), gui::evtClicked, true))
        return false;

    m_pHistoryContainer =
        dynamic_cast<gui::ScrollableContainer*>(Find(u"texthistory", gui::ScrollableContainer::TYPE, true, true));
    if (!m_pHistoryContainer ||
        !InitScrollBar(this, m_pHistoryContainer, u"scroll_top", u"scroll_bottom", u"scroll_back", u"scroll_thumb"))
        return false;
    m_pHistoryText = new gui::Text(m_pHistoryContainer);
    m_pHistoryText->SetRelRect(0.0f, 0.0f, 0.99f, 0.99f, true);
    m_pHistoryText->SetAlignment(kChatHistoryAlignment);
    m_pHistoryText->SetTextColors(m_kTextColor, m_kTextShadowColor);
    m_pHistoryText->OnLayoutChanged();

    m_pInput = dynamic_cast<gui::EditText*>(Find(u"textinput", gui::EditText::TYPE, true, true));
    if (!m_pInput)
        return false;
    m_pInput->SetLineLimit(1);
    m_pInput->m_bHorizontalScroll = false;
    m_pInput->SetText(WString());
    // The field holds the keyboard while typing and takes Return itself.
    m_pInput->AddEventCallback(gui::evtTextEnter, NewCallback<Handler>(this, &GUIChat::OnSend));
    // Each opening gives the input the keyboard, so that the user can type at once.
    AddEventCallback(gui::evtOpened, NewCallback<Handler>(this, &GUIChat::OnWindowOpened));

    m_pCaption = dynamic_cast<gui::Text*>(Find(u"chatcaptiontext", gui::Text::TYPE, true, true));
    if (!m_pCaption)
        return false;
    using Drag = MethodCallback<gui::Component, void>;
    // Both callbacks are bound to the window and not to the caption, so pressing the caption drags
    // the whole window.
    m_pCaption->AddEventCallback(gui::evtPressed, NewCallback<Drag>(this, &gui::Component::BeginDrag));
    m_pCaption->AddEventCallback(gui::evtReleased, NewCallback<Drag>(this, &gui::Component::EndDrag));

    if (!Config::Exists(u"guichat", u"."))
        return false;
    Config config(u"guichat", u".");
    // Each part falls back on its own: a config that gives only the server's port still joins at
    // the default host and session name.
    m_sSessionAddress = String("SESSION://UDP@") + ChatConfigText(config, "chatserverip", kChatDefaultHost) + ":" +
                        ChatConfigText(config, "chatserverport", kChatDefaultPort) + "/{SESSIONNAME=" +
                        ChatConfigText(config, "chatserversessionname", kChatDefaultSession) + "}";
    return true;
}

void GUIChat::Open()
{
    if (!m_bInitialised)
        return;
    if (!HasNetworkMode(BaseApplication::kClient))
    {
        ErrorAt(u"GUIChat", __LINE__)->Debug(u"Only Clients can open the chat window");
        return;
    }
    // The own name has to be set before the join, because the events of joining list and announce
    // the user under it.
    if (ClientConnectionManager::Exists())
        SetOwnName(ToNarrow(CLIENTCONNECTIONMANAGER()->m_sUserName));
    ClearHistory();
    AddText("Welcome to the chat! Type /help for more available commands\n");
    GuiAppContainer::Open();
    // A link that is still open is not joined again. If the join fails the window stays open
    // without a pump; the reason goes to the console only.
    if (!GetLink().IsOpen() && JoinSession(m_sSessionAddress, ChatNowMs()) && EventSystem::Exists())
    {
        using Timer = MethodCallback1Param<GUIChat, bool, const EventData&>;
        m_bPumping =
            EVENTSYSTEM()->RegisterCallback(kPumpName, NewCallback<Timer>(this, &GUIChat::OnPumpTimer), evtTimer, 0, 0, 1, 3);
    }
}

void GUIChat::OnWindowOpened()
{
    if (m_pInput)
        m_pInput->Activate();
}

void GUIChat::Close()
{
    // The pump stops first, so that no timer call reaches a link that has been left.
    StopPump();
    LeaveSession();
    GuiAppContainer::Close();
}

void GUIChat::StopPump()
{
    // The event system may already be gone when the destructor gets here; the flag keeps a second
    // call from unregistering again.
    if (m_bPumping && EventSystem::Exists())
        EVENTSYSTEM()->UnregisterCallback(evtTimer, kPumpName);
    m_bPumping = false;
}

bool GUIChat::OnPumpTimer(const EventData& /*event*/)
{
    PumpSession(ChatNowMs());
    return false;
}

void GUIChat::ClearHistory()
{
    m_sHistory.clear();
    m_sLaidOut.clear();
    m_lines.clear();
    m_iLaidOutLines = 0;
}

void GUIChat::AddText(const String& text)
{
    if (!m_pHistoryText || !m_pHistoryContainer)
        return;
    // ShowHistory may have grown the text for an earlier entry. Going back to the box's size lets
    // it compare the new height with the box and not with the old height.
    m_pHistoryText->SetRelRect(0.0f, 0.0f, 0.99f, 0.99f, true);
    // Every line of the entry is followed by a break, the last one too.
    const WString wide = ToWide(text);
    const std::u16string_view rest(wide);
    for (std::size_t start = 0;;)
    {
        // A missing break gives npos, which the minimum turns into the end of the text. "hi" with
        // a break after it yields two history lines, "hi" and an empty one; an empty entry yields
        // one empty line.
        const std::size_t end = std::min(rest.find(u'\n', start), rest.size());
        AppendHistoryLine(rest.substr(start, end - start));
        if (end == rest.size())
            break;
        start = end + 1;
    }
    DropOldestLines();
    ShowHistory();
}

void GUIChat::AppendHistoryLine(std::u16string_view line)
{
    HistoryLine shown;
    // The break counts too, so that the lengths of all entries add up to the size of m_sHistory;
    // DropOldestLines cuts by them.
    shown.length = line.size() + 1;
    m_sHistory.append(line);
    m_sHistory += u'\n';
    // Wrapped as the history text wraps, at its width in its font.
    WString wrapped;
    if (gui::IGuiRenderer* renderer = gui::GuiHost::Get()->GetRenderer())
        gui::WrapText(*renderer, WString(line), wrapped, m_pHistoryText->GetPixelWidth(),
                      m_pHistoryText->GetFontHandle());
    else
        wrapped.assign(line);
    wrapped += u'\n';
    shown.laidOutLength = wrapped.size();
    // Counted after the closing break is added: a line wrapped into three rows has two inner
    // breaks and this one, which makes 3.
    shown.laidOutLines = static_cast<int32>(std::count(wrapped.begin(), wrapped.end(), u'\n'));
    m_sLaidOut += wrapped;
    m_iLaidOutLines += shown.laidOutLines;
    m_lines.push_back(shown);
}

void GUIChat::DropOldestLines()
{
    // The oldest lines go first.
    std::size_t cut = 0;
    std::size_t laidOutCut = 0;
    // The loop only adds up what goes, and each string is then erased once, so dropping many lines
    // moves the remaining text a single time. With 500 lines kept, an entry of two more lines
    // drops the two oldest.
    for (; m_lines.size() > kMaxHistoryLines; m_lines.pop_front())
    {
        cut += m_lines.front().length;
        laidOutCut += m_lines.front().laidOutLength;
        m_iLaidOutLines -= m_lines.front().laidOutLines;
    }
    if (cut > 0)
    {
        m_sHistory.erase(0, cut);
        m_sLaidOut.erase(0, laidOutCut);
    }
}

void GUIChat::ShowHistory()
{
    m_pHistoryText->SetLaidOutText(m_sLaidOut);
    // A history taller than the box grows the text, so that the container scrolls to its end.
    // Its height is its lines' (the empty one after the last break among them), as measuring
    // the whole text would give.
    gui::GuiRect line{0, 0, 0, 0};
    if (gui::IGuiRenderer* renderer = gui::GuiHost::Get()->GetRenderer())
    {
        // The renderer's selected font is shared state, so it is put back after measuring.
        const int32 font = renderer->GetCurrentFont();
        renderer->SelectFont(m_pHistoryText->GetFontHandle());
        renderer->MeasureText(line, u"X", 1, m_pHistoryText->GetAlignment());
        renderer->SelectFont(font);
    }
    // With rows 16 pixels high and 30 of them laid out this gives 16 * 31 = 496. Without a
    // renderer the height is 0 and the text keeps the box's size.
    const int32 height = (line.bottom - line.top) * (m_iLaidOutLines + 1);
    if (height > m_pHistoryText->GetPixelHeight())
        m_pHistoryText->SetPixelRect(m_pHistoryText->GetPixelX(), m_pHistoryText->GetPixelY(),
                                     m_pHistoryText->GetPixelWidth(), height, true);
    // The container has to take in the new height before it is scrolled to the end.
    m_pHistoryContainer->OnContentChanged();
    if (m_pHistoryContainer->GetVerticalScrollBar())
        m_pHistoryContainer->SetScrollPosition(1.0f);
}

// Serves received messages and the user's own, which OnSend passes in with the own id. The base
// handler is not called, so messages do not reach the console log.
void GUIChat::OnMessage(int32 id, const String& text)
{
    if (m_bInitialised)
        AddText(GetUserName(id) + ": " + text);
}

// Overriding the base handler with an empty one keeps whispers out of both the history and the
// console.
void GUIChat::OnWhisper(int32 /*id*/, const String& /*text*/)
{
}

void GUIChat::OnNameChange(int32 id, const String& name)
{
    // Read before the base handler overwrites it. A newcomer is listed with an empty name, so the
    // first announcement counts as a change and is the line by which the history shows the
    // arrival.
    const String former = GetUserName(id);
    ChatSession::OnNameChange(id, name);
    if (m_bInitialised && former != name)
        AddText(former + " changed name to: " + name);
}

void GUIChat::OnJoin(int32 id)
{
    ChatSession::OnJoin(id);
}

void GUIChat::OnLeave(int32 id)
{
    if (m_bInitialised)
        AddText(GetUserName(id) + "[" + NumberText(id) + "]" + " left the Session\n");
    // Comes last because it erases the user whose name the line above needs.
    ChatSession::OnLeave(id);
}

void GUIChat::OnSend()
{
    if (!m_bInitialised || !m_pInput)
        return;
    const WString input = m_pInput->GetText();
    // A command that returns false is treated as ordinary text, so a mistyped one is shown and
    // sent to the session with its slash.
    if (!input.empty() && !ExecuteCommand(input))
    {
        const String text = ToNarrow(input);
        OnMessage(GetOwnSessionId(), text);
        GetLink().SendMessage(text);
    }
    m_pInput->SetText(WString());
    m_pInput->Activate();
}

bool GUIChat::ExecuteCommand(const WString& input)
{
    // A lone slash is no command and is sent as text.
    if (input.size() < 2 || input[0] != u'/')
        return false;
    try
    {
        // An exception from a command is logged and counts as not handled, so the input is then
        // sent as a message.
        return RunCommand(input.substr(1));
    }
    catch (const std::exception& error)
    {
        ErrorAt(u"GUIChat", __LINE__)->Debug(ToWide(error.what()));
        return false;
    }
}

// Returns true when the input is used up, even if nothing could be shown, and false when OnSend
// should send it as chat.
bool GUIChat::RunCommand(const WString& command)
{
    if (command == u"help")
    {
        STDvector<uint8> bytes;
        if (!ReadWholeFile(u"help.txt", bytes))
            return true;
        String line;
        for (uint8 byte : bytes)
        {
            // Carriage returns are dropped, so both kinds of line ending work; a last line without
            // a break is added after the loop.
            if (byte == '\n')
            {
                AddText(line);
                line.clear();
            }
            else if (byte != '\r')
                line += static_cast<char>(byte);
        }
        if (!line.empty())
            AddText(line);
        return true;
    }
    if (command == u"showlocations")
    {
        String text = "Currently available Locations:\n[ID] - NAME\n";
        if (ClientConnectionManager::Exists())
            for (const auto& [id, name] : CLIENTCONNECTIONMANAGER()->m_locations)
                text += "[" + NumberText(id) + "] - " + ToNarrow(name) + "\n";
        AddText(text);
        return true;
    }
    // The trailing space is part of the match: "enterlocation" alone falls through and is tried as
    // an animation name.
    const WString enter = u"enterlocation ";
    if (command.compare(0, enter.size(), enter) == 0)
    {
        const WString rest = command.substr(enter.size());
        if (!ClientConnectionManager::Exists())
            return false;
        // The name is tried first, so a location whose name starts with digits is found before
        // those digits are read as an id.
        if (CLIENTCONNECTIONMANAGER()->EnterLocationByName(rest))
            return true;
        uint32 id = 0;
        // Reads leading digits only, so "12ab" gives 12. The bound is checked before each step:
        // the largest id that still takes a digit is 99999999, which gives at most 999999999 and
        // fits in 32 bits.
        for (std::size_t i = 0; i < rest.size() && rest[i] >= u'0' && rest[i] <= u'9' && id < 100000000u; ++i)
            id = id * 10 + static_cast<uint32>(rest[i] - u'0');
        // Zero stands for no number found, so such input goes out as chat.
        if (id == 0)
            return false;
        CLIENTCONNECTIONMANAGER()->EnterLocation(id);
        return true;
    }
    return PlayAnimation(ToNarrow(command));
}

// Plays the named animation on the focused object, or on the own avatar when nothing has the
// focus. False, for an unknown name or an object that lacks the sequence, lets the text go out as
// chat; a target that cannot be found counts as handled.
bool GUIChat::PlayAnimation(const String& name)
{
    const AnimCode code = AnimCodes::GetCode(name);
    if (code == AnimCode(0))
        return false;
    const uint32 avatarId = ClientLocationManager::Exists() ? CLIENTLOCATIONMANAGER()->m_uOwnAvatarId : 0;
    uint32 target = CFocusSystemImpl::Exists() ? FOCUSSYSTEM()->GetFocusId() : 0;
    if (target == 0)
        target = avatarId;
    GameObjectPtr object;
    if (!GameObjectManager::Exists() || !GameObjectManager::GetInstance()->GetObject(target, &object) || !object)
        return true;
    if (GraphicSystemImpl::Exists() && !GRAPHICSYSTEM()->HasAnimationSequence(target, code))
        return false;
    ActorController::StartAnimation(object, code);
    // Only the own avatar remembers the choice, and an animation of the walk kind also becomes its
    // walk; a focused object merely plays it. HasVariable is asked first so that the value is read
    // only from an object that has it.
    if (target == avatarId && object->HasVariable<bool>(AVATAR) && object->GetVariable<bool>(AVATAR))
    {
        DirectActorController::Shared().selectedAnimation = code;
        if (AnimCodes::GetKind(code) == kChatWalkKind)
            ActorController::SetWalkAnimation(object, static_cast<uint32>(code));
    }
    return true;
}
