#pragma once
// The login service and the object service in one program, for running the online mode on
// one machine. The login service checks a user's name and the SHA-1 digest of the password
// against users.ini and hands out client ids (1 up to the listed users) with the object
// service's address; the object service keeps the location list of the connected location
// services and relays messages by their route id, within the sender's entered location.
// Test modes make the login service misbehave: "garbage", "oversize", "stall".
#include <cstdio>
#include <map>
#include <memory>

#include "base/Network/NetConnection.h"
#include "base/Network/NetListener.h"
#include "base/utils/Types.h"

class NetMessageStream;

class ObjectService
{
public:
    struct Settings
    {
        uint16 loginPort = 0;
        uint16 objectPort = 0;
        // "" for a well-behaved service.
        String mode;
        // Location services only from loopback.
        bool locationServicesFromLoopbackOnly = true;
    };

    ObjectService();
    ~ObjectService();
    ObjectService(const ObjectService&) = delete;
    ObjectService& operator=(const ObjectService&) = delete;

    // "name = digest" lines; false when the file cannot be read.
    bool LoadUsers(const String& path);
    void AddUser(const String& name, const String& passwordDigest);
    bool Start(const Settings& settings, String* error);
    // One round: accept, pump every link, drop the ended ones.
    void Update(uint32 nowMs);
    // A line per message and hello; null for none.
    void SetTranscript(std::FILE* file) { m_pTranscript = file; }

    uint16 GetLoginPort() const { return m_login.GetPort(); }
    uint16 GetObjectPort() const { return m_object.GetPort(); }
    std::size_t GetLinkCount() const { return m_links.size(); }
    std::size_t GetLocationCount() const { return m_locationNames.size(); }

private:
    struct Link;
    class Listener;

    void Accept(NetListener& listener, bool loginSide, uint32 nowMs);
    bool OnHello(Link& link, const net::Hello& hello);
    bool OnFrame(Link& link, const net::FrameHeader& header, const uint8* payload);
    void OnLoginHello(Link& link, const net::Hello& hello);
    void Enter(Link& client, const uint8* payload, const net::FrameHeader& header);
    void Leave(Link& client);
    void SendLocationList(Link* only);
    void SendTo(Link& link, std::unique_ptr<NetMessage> message);
    void Relay(Link& from, const net::FrameHeader& header, const uint8* payload);
    // A client's ping, which the frame routes by its sender, to the sender's location.
    void RelayPing(Link& from, const net::FrameHeader& header, const uint8* payload);
    // The client id field of a 36, 37 or 49; 0 when the message does not read.
    static uint32 ClaimedClientId(uint8 messageId, NetMessageStream& stream);
    void Drop(Link& link);
    // The location service's location leaves the list; its clients hear that it is gone.
    void WithdrawLocation(Link& link);
    Link* FindClient(uint32 clientId);
    Link* FindLocation(uint32 locationId);
    void Transcript(const Link& link, const char* direction, const String& text);

    Settings m_settings;
    NetListener m_login;
    NetListener m_object;
    // Listed order gives the client ids.
    STDvector<std::pair<String, String>> m_users;
    std::map<uint32, String> m_issued;
    std::map<uint32, String> m_locationNames;
    STDvector<std::unique_ptr<Link>> m_links;
    std::FILE* m_pTranscript = nullptr;
    uint32 m_uNowMs = 0;
};
