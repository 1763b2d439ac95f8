#pragma once
// A chat client's transport: UDP to the session service named by a session address
// ("SESSION://UDP@host:port/{SESSIONNAME=name}"), one chat event per datagram. It joins,
// keeps the membership alive, and hands what the service says to its caller as events; what
// the events mean to the user is the chat window's business. Datagrams from anyone but the
// service, or of any other shape, are dropped.
#include "base/Network/ChatDatagram.h"
#include "base/Network/NetAddress.h"

class ChatLink
{
public:
    static constexpr uint32 kKeepaliveMs = 5000;
    // The service drops a member silent this long; the link says once that the service is.
    static constexpr uint32 kSilenceMs = 20000;
    // Datagrams read in one pump at most: a flood cannot hold the frame.
    static constexpr int32 kMaxPerPump = 256;

    ChatLink() = default;
    ~ChatLink();
    ChatLink(const ChatLink&) = delete;
    ChatLink& operator=(const ChatLink&) = delete;

    static bool ParseAddress(const String& address, String* host, uint16* port, String* session);

    // Opens the socket and asks to join; the service's answer comes through Pump.
    bool Join(const String& address, uint32 nowMs, String* error);
    // Tells the service and closes; nothing when not open.
    void Leave();
    // Join retries and keepalives when due, then what has arrived, in order. A "joined"
    // event carries the own session id, which the link keeps from then on.
    void Pump(uint32 nowMs, STDvector<ChatDatagram>* events);

    void SendName(const String& name) { SendWhenJoined(ChatDatagram::kName, m_iOwnId, name); }
    void SendMessage(const String& text) { SendWhenJoined(ChatDatagram::kMessage, m_iOwnId, text); }
    void SendWhisper(int32 to, const String& text) { SendWhenJoined(ChatDatagram::kWhisper, to, text); }

    bool IsOpen() const { return m_fd >= 0; }
    bool IsJoined() const { return m_iOwnId >= 0; }
    int32 GetOwnId() const { return m_iOwnId; }
    const NetAddress& GetService() const { return m_service; }
    uint32 GetDroppedCount() const { return m_uDropped; }

private:
    void Send(uint8 kind, int32 id, const String& text);
    void SendWhenJoined(uint8 kind, int32 id, const String& text);
    void Close();

    int m_fd = -1;
    NetAddress m_service;
    String m_sSession;
    int32 m_iOwnId = -1;
    uint32 m_uLastSentMs = 0;
    uint32 m_uLastHeardMs = 0;
    bool m_bSilenceReported = false;
    uint32 m_uDropped = 0;
};
