#pragma once
// The chat session service: one UDP port for every chat session, members kept by session
// name. Each member's events go to the other members of its session under the member's own
// id (a sender cannot speak for another); a member silent for 20 s leaves. Datagrams that
// are no chat event, from strangers or naming another id are dropped and counted.
#include <cstdio>

#include "base/Network/ChatDatagram.h"
#include "base/Network/NetAddress.h"

class ChatService
{
public:
    static constexpr uint32 kSilenceMs = 20000;
    static constexpr std::size_t kMaxMembers = 256;
    static constexpr int32 kMaxPerUpdate = 1024;

    ChatService() = default;
    ~ChatService();
    ChatService(const ChatService&) = delete;
    ChatService& operator=(const ChatService&) = delete;

    // Port 0: the system chooses.
    bool Start(uint16 port, String* error);
    // One round: what has arrived, then the silent members.
    void Update(uint32 nowMs);
    // A line per join, name, message, whisper and leave; null for none.
    void SetTranscript(std::FILE* file) { m_pTranscript = file; }

    uint16 GetPort() const { return m_uPort; }
    std::size_t GetMemberCount() const { return m_members.size(); }
    uint32 GetDroppedCount() const { return m_uDropped; }

private:
    struct Member
    {
        NetAddress address;
        int32 id = 0;
        String session;
        String name;
        uint32 lastHeardMs = 0;
    };

    void OnDatagram(const NetAddress& from, const ChatDatagram& datagram);
    void OnJoin(const NetAddress& from, const String& session);
    void Remove(std::size_t index, const char* why);
    void SendTo(const NetAddress& to, uint8 kind, int32 id, const String& text);
    // To every other member of the member's session.
    void PassOn(const Member& from, uint8 kind, const String& text);
    Member* FindMember(const NetAddress& address);
    void Transcript(const Member& member, uint8 kind, const String& text);
    void Drop(const NetAddress& from, const char* why);

    int m_fd = -1;
    uint16 m_uPort = 0;
    STDvector<Member> m_members;
    int32 m_iNextId = 1;
    uint32 m_uNowMs = 0;
    uint32 m_uDropped = 0;
    std::FILE* m_pTranscript = nullptr;
};
