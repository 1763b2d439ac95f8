/*
 * Keeps the users of a chat session and turns what its link receives into console lines.
 * PumpSession drains the link into a batch and Dispatch passes each datagram, its text cleaned
 * first, to the matching virtual handler, so a derived class can show the event too. A user is
 * listed without a name on joining and gets one from a later name event. Nothing arrives unless
 * the owner keeps calling PumpSession.
 */
#include "game/frontend/ChatSession.h"

#include <algorithm>

#include "base/Network/NetAddress.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"

namespace
{
void ChatTrace(const String& line)
{
    ErrorAt(u"ChatSession", __LINE__)->Console(ToWide(line));
}
} // namespace

String ChatSession::GetUserName(int32 id) const
{
    for (const User& user : m_users)
        if (user.sessionId == id)
            return user.name;
    return String();
}

void ChatSession::OnMessage(int32 id, const String& text)
{
    ChatTrace(NumberText(id) + GetUserName(id) + ": " + text + "\n");
}

void ChatSession::OnWhisper(int32 id, const String& text)
{
    ChatTrace("Whisper from " + NumberText(id) + GetUserName(id) + ": " + text + "\n");
}

void ChatSession::OnNameChange(int32 id, const String& name)
{
    auto user = std::ranges::find_if(m_users, [id](const User& entry) { return entry.sessionId == id; });
    // An unknown id is ignored, and so is an unchanged name: every join makes the others announce
    // theirs again, which must not leave a line each time.
    if (user == m_users.end() || user->name == name)
        return;
    const String former = user->name;
    user->name = name;
    ChatTrace(NumberText(id) + " " + former + " changed name to " + name + "\n");
}

void ChatSession::OnJoin(int32 id)
{
    ChatTrace("User with sessionId " + NumberText(id) + " joined\n");
    m_users.push_back({id, String()});
    AnnounceName(m_sOwnName);
}

void ChatSession::OnLeave(int32 id)
{
    // The name has to be looked up before the entry is erased below.
    ChatTrace(NumberText(id) + " " + GetUserName(id) + " left\n");
    auto user = std::ranges::find_if(m_users, [id](const User& entry) { return entry.sessionId == id; });
    if (user != m_users.end())
        m_users.erase(user);
}

void ChatSession::AnnounceName(const String& name)
{
    m_link.SendName(name);
}

bool ChatSession::JoinSession(const String& address, uint32 nowMs)
{
    String error;
    if (m_link.Join(address, nowMs, &error))
        return true;
    ErrorAt(u"ChatSession", __LINE__)->Console(u"Could not join the chat session: " + ToWide(error));
    return false;
}

void ChatSession::LeaveSession()
{
    m_link.Leave();
    // The others are gone for us with the session; a later join learns them anew.
    m_users.clear();
    m_iOwnSessionId = -1;
}

void ChatSession::PumpSession(uint32 nowMs)
{
    STDvector<ChatDatagram> events;
    m_link.Pump(nowMs, &events);
    for (const ChatDatagram& event : events)
        Dispatch(event);
}

void ChatSession::Dispatch(const ChatDatagram& event)
{
    const String text = CleanText(event.text);
    switch (event.kind)
    {
    // OnJoin must run before OnNameChange, which renames only users already in the list.
    case ChatDatagram::kJoined:
        m_iOwnSessionId = event.sessionId;
        OnJoin(event.sessionId);
        OnNameChange(event.sessionId, m_sOwnName);
        break;
    case ChatDatagram::kJoin:
        OnJoin(event.sessionId);
        break;
    case ChatDatagram::kName:
        OnNameChange(event.sessionId, text);
        break;
    case ChatDatagram::kMessage:
        OnMessage(event.sessionId, text);
        break;
    case ChatDatagram::kWhisper:
        OnWhisper(event.sessionId, text);
        break;
    case ChatDatagram::kLeave:
        OnLeave(event.sessionId);
        break;
    default:
        break;
    }
}

String ChatSession::CleanText(const String& text)
{
    // The cut counts bytes and comes before the cleaning, so the loop is bounded by kMaxText.
    String out = text.substr(0, ChatDatagram::kMaxText);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = ' ';
    return out;
}
