#pragma once
// The users of one chat session and the five events a session has (a message, a whisper, a
// name change, a user joining, a user leaving), written as lines to the console log. It owns
// the session's link: joining, leaving and pumping it turn what the session service says
// into these events; the chat window derives from it and shows them.
#include "base/Network/ChatLink.h"
#include "base/utils/Types.h"

class ChatSession
{
public:
    struct User
    {
        int32 sessionId = 0;
        String name;
    };

    ChatSession() = default;
    virtual ~ChatSession() = default;
    ChatSession(const ChatSession&) = delete;
    ChatSession& operator=(const ChatSession&) = delete;

    // Hooks kept free for a transport's own use.
    virtual void OnReserved() {}
    virtual void OnMessage(int32 id, const String& text);
    virtual void OnWhisper(int32 id, const String& text);
    virtual void OnNameChange(int32 id, const String& name);
    virtual void OnJoin(int32 id);
    virtual void OnLeave(int32 id);
    virtual void OnReserved1(int32 /*value*/) {}
    virtual void OnReserved2(int32 /*value*/, const String& /*text*/) {}
    // Every join is answered with the own name, so that a newcomer learns it.
    virtual void AnnounceName(const String& name);

    String GetUserName(int32 id) const;
    const STDvector<User>& GetUsers() const { return m_users; }
    int32 GetOwnSessionId() const { return m_iOwnSessionId; }
    const String& GetOwnName() const { return m_sOwnName; }
    void SetOwnName(const String& name) { m_sOwnName = name; }

    // The link: joining at the session address, leaving, and one pump that turns what came in
    // into the event calls. The own id comes with "joined".
    bool JoinSession(const String& address, uint32 nowMs);
    void LeaveSession();
    void PumpSession(uint32 nowMs);
    ChatLink& GetLink() { return m_link; }

protected:
    // A received text, cut and with control bytes made visible, before it is shown.
    static String CleanText(const String& text);

private:
    void Dispatch(const ChatDatagram& event);

    STDvector<User> m_users;
    int32 m_iOwnSessionId = -1;
    String m_sOwnName = "TestClient";
    ChatLink m_link;
};
