/*
 * Drives a ChatLink over real loopback UDP sockets, with a ScriptedPeer in the service's place.
 * The fixture joins first: the link sends its join, the peer receives it and so learns the link's
 * address, and the answer gives the link id 7. From then on, the tests send datagrams one way and
 * read them on the other side, through Pump on the link and Receive on the peer. Time reaches the
 * link only as the numbers passed to Join and Pump, so keepalive and silence are tested without
 * waiting for them.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "base/Network/ChatLink.h"

namespace
{
// A loopback UDP socket that plays the session service, or a stranger.
struct ScriptedPeer
{
    // The port is left at 0, so the system picks a free one and getsockname reads it back for
    // Address. The socket is made non-blocking because Receive polls and must be able to give up.
    ScriptedPeer()
    {
        fd = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        socklen_t size = sizeof(address);
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
        port = ntohs(address.sin_port);
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
    }
    ~ScriptedPeer() { close(fd); }

    String Address(const char* session = "testchat") const
    {
        return "SESSION://UDP@127.0.0.1:" + NumberText(port) + "/{SESSIONNAME=" + session + "}";
    }
    // The next datagram, with its sender remembered for the answers.
    bool Receive(ChatDatagram* datagram)
    {
        // Larger than the biggest valid datagram, so an oversized one would not be cut to a valid
        // length here.
        uint8 buffer[600];
        socklen_t size = sizeof(client);
        // Waits about 200 ms at least before giving up. False means that nothing came or that what
        // came did not decode.
        for (int tries = 0; tries < 200; ++tries)
        {
            const ssize_t count = recvfrom(fd, buffer, sizeof(buffer), 0, reinterpret_cast<sockaddr*>(&client), &size);
            if (count >= 0)
                return datagram->Decode(buffer, static_cast<std::size_t>(count));
            usleep(1000);
        }
        return false;
    }
    // Sends to whoever Receive heard last. Until a first Receive the client address is all zero,
    // so a peer must either receive first or have client set by hand.
    void SendBytes(const STDvector<uint8>& bytes)
    {
        sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&client), sizeof(client));
    }
    void Send(uint8 kind, int32 id, const String& text)
    {
        ChatDatagram datagram;
        datagram.kind = kind;
        datagram.sessionId = id;
        datagram.text = text;
        SendBytes(datagram.Encode());
    }

    int fd = -1;
    uint16 port = 0;
    sockaddr_in client{};
};

// Stops after the first Pump that yields events, with the clock held at nowMs. A test that expects
// several events, which may arrive over more than one Pump, needs its own loop.
STDvector<ChatDatagram> PumpFor(ChatLink& link, uint32 nowMs)
{
    STDvector<ChatDatagram> events;
    for (int i = 0; i < 50 && events.empty(); ++i)
    {
        link.Pump(nowMs, &events);
        usleep(1000);
    }
    return events;
}

// A joined link: the service answered the join with id 7.
struct JoinedLink : ::testing::Test
{
    void SetUp() override
    {
        String error;
        // The join time of 1000 is the base for the clock values in the tests that use this
        // fixture.
        ASSERT_TRUE(link.Join(service.Address(), 1000, &error)) << error;
        ChatDatagram join;
        ASSERT_TRUE(service.Receive(&join));
        EXPECT_EQ(join.kind, ChatDatagram::kJoin);
        EXPECT_EQ(join.text, "testchat");
        service.Send(ChatDatagram::kJoined, 7, "testchat");
        const auto events = PumpFor(link, 1000);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].kind, ChatDatagram::kJoined);
        ASSERT_EQ(link.GetOwnId(), 7);
    }
    ScriptedPeer service;
    ChatLink link;
};
} // namespace

TEST(ChatDatagram, RoundTripsAndRefusesOtherShapes)
{
    ChatDatagram datagram;
    datagram.kind = ChatDatagram::kMessage;
    datagram.sessionId = -2;
    // The text is cut to 255 characters, the most that the one length byte can state, which also
    // makes the datagram exactly kMaxSize long.
    datagram.text = String(300, 'x');
    STDvector<uint8> bytes = datagram.Encode();
    ASSERT_EQ(bytes.size(), ChatDatagram::kMaxSize);
    ChatDatagram back;
    ASSERT_TRUE(back.Decode(bytes.data(), bytes.size()));
    EXPECT_EQ(back.sessionId, -2);
    EXPECT_EQ(back.text, String(255, 'x'));

    // Each row overwrites one byte and then changes the size. Index 8 holds the text length,
    // already 255 here, so in those two rows the size alone does the damage: one byte too few or
    // one too many. The last row cuts 264 bytes to 8, which ends the datagram just before its
    // length byte.
    const struct
    {
        const char* what;
        std::size_t index;
        uint8 value;
        std::ptrdiff_t sizeChange;
    } damaged[] = {{"magic", 0, 'X', 0},       {"version", 2, 9, 0},      {"kind 0", 3, 0, 0},
                   {"kind 8", 3, 8, 0},        {"length past end", 8, 255, -1}, {"extra byte", 8, 255, +1},
                   {"header cut", 0, 'S', -256}};
    for (const auto& row : damaged)
    {
        STDvector<uint8> copy = bytes;
        copy[row.index] = row.value;
        copy.resize(static_cast<std::size_t>(static_cast<std::ptrdiff_t>(copy.size()) + row.sizeChange));
        EXPECT_FALSE(back.Decode(copy.data(), copy.size())) << row.what;
    }
}

TEST(ChatLink, ParsesSessionAddresses)
{
    String host, session;
    uint16 port = 0;
    EXPECT_TRUE(ChatLink::ParseAddress("SESSION://UDP@127.0.0.1:49001/{SESSIONNAME=testchat}", &host, &port, &session));
    EXPECT_EQ(host, "127.0.0.1");
    EXPECT_EQ(port, 49001);
    EXPECT_EQ(session, "testchat");
    // One fault per address: transport, port 0, port too large, port not a number, empty host,
    // empty session, no closing brace, no port. 70000 matters because cut to 16 bits it would pass
    // as 4464.
    for (const char* bad : {"SESSION://TCP@h:1/{SESSIONNAME=a}", "SESSION://UDP@h:0/{SESSIONNAME=a}",
                            "SESSION://UDP@h:70000/{SESSIONNAME=a}", "SESSION://UDP@h:x/{SESSIONNAME=a}",
                            "SESSION://UDP@:1/{SESSIONNAME=a}", "SESSION://UDP@h:1/{SESSIONNAME=}",
                            "SESSION://UDP@h:1/{SESSIONNAME=a", "SESSION://UDP@h/{SESSIONNAME=a}"})
        EXPECT_FALSE(ChatLink::ParseAddress(bad, &host, &port, &session)) << bad;
    ChatLink link;
    String error;
    // The address is well formed, so the failure has to come from the host name: names under
    // .invalid never resolve.
    EXPECT_FALSE(link.Join("SESSION://UDP@no.such.host.invalid:1/{SESSIONNAME=a}", 0, &error));
    EXPECT_FALSE(link.IsOpen());
}

TEST_F(JoinedLink, NamesAndMessagesTravelBothWays)
{
    link.SendName("pilot");
    link.SendMessage("hello");
    ChatDatagram sent;
    ASSERT_TRUE(service.Receive(&sent));
    EXPECT_EQ(sent.kind, ChatDatagram::kName);
    EXPECT_EQ(sent.sessionId, 7);
    EXPECT_EQ(sent.text, "pilot");
    ASSERT_TRUE(service.Receive(&sent));
    EXPECT_EQ(sent.kind, ChatDatagram::kMessage);
    EXPECT_EQ(sent.text, "hello");

    service.Send(ChatDatagram::kJoin, 3, "");
    service.Send(ChatDatagram::kName, 3, "tower");
    service.Send(ChatDatagram::kMessage, 3, "cleared");
    service.Send(ChatDatagram::kLeave, 3, "");
    STDvector<ChatDatagram> events;
    // Loops until all four have come, where PumpFor could return after the first. The clock moves
    // only 1 ms past the join, as a keepalive sent here would be read below in place of the leave.
    for (int i = 0; i < 50 && events.size() < 4; ++i, usleep(1000))
        link.Pump(1001, &events);
    ASSERT_EQ(events.size(), 4u);
    const uint8 kinds[] = {ChatDatagram::kJoin, ChatDatagram::kName, ChatDatagram::kMessage, ChatDatagram::kLeave};
    for (std::size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(events[i].kind, kinds[i]);
        EXPECT_EQ(events[i].sessionId, 3);
    }
    EXPECT_EQ(events[2].text, "cleared");

    link.Leave();
    ASSERT_TRUE(service.Receive(&sent));
    EXPECT_EQ(sent.kind, ChatDatagram::kLeave);
    EXPECT_EQ(sent.sessionId, 7);
    EXPECT_FALSE(link.IsOpen());
}

TEST_F(JoinedLink, DropsMalformedOversizeStrangersAndItsOwnEcho)
{
    STDvector<uint8> oversize(400, 'S');
    service.SendBytes(oversize);
    // Seven bytes, which end inside the session id.
    service.SendBytes({'S', 'C', 1, 4, 3, 0, 0});
    service.Send(ChatDatagram::kMessage, 7, "my own id");
    service.Send(ChatDatagram::kJoined, 9, "testchat");
    {
        // Its message has the same form as the real one below and differs in the sender's port, so
        // only the sender can give it away.
        ScriptedPeer stranger;
        stranger.client = service.client;
        stranger.Send(ChatDatagram::kMessage, 3, "spoofed");
    }
    // Sent last, so that its arrival shows the five before it have been dealt with.
    service.Send(ChatDatagram::kMessage, 3, "real");
    const auto events = PumpFor(link, 1002);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].text, "real");
    EXPECT_EQ(link.GetDroppedCount(), 5u);
    // The second joined answer, with id 9, must not replace the id given first.
    EXPECT_EQ(link.GetOwnId(), 7);
}

TEST_F(JoinedLink, KeepsAliveAndRetriesAJoinUnanswered)
{
    STDvector<ChatDatagram> events;
    link.Pump(1000 + ChatLink::kKeepaliveMs, &events);
    ChatDatagram sent;
    ASSERT_TRUE(service.Receive(&sent));
    EXPECT_EQ(sent.kind, ChatDatagram::kKeepalive);
    EXPECT_EQ(sent.sessionId, 7);

    ScriptedPeer silent;
    ChatLink unanswered;
    String error;
    ASSERT_TRUE(unanswered.Join(silent.Address(), 0, &error));
    ASSERT_TRUE(silent.Receive(&sent));
    // The first join was taken off the socket above, so the datagram read next can only be a
    // repeat.
    unanswered.Pump(ChatLink::kKeepaliveMs, &events);
    ASSERT_TRUE(silent.Receive(&sent));
    EXPECT_EQ(sent.kind, ChatDatagram::kJoin);
    unanswered.Pump(ChatLink::kSilenceMs, &events);
    // The list also collected the pumps above. A join that was never answered ends in no event,
    // even once kSilenceMs has passed.
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(unanswered.IsJoined());
    // Nothing is sent for the user before the service answers.
    unanswered.SendMessage("lost");
    unanswered.Leave();
    // This is the join repeated at kSilenceMs. The Receive after it waits in vain, which shows
    // that neither the message nor the leave went out.
    ASSERT_TRUE(silent.Receive(&sent));
    EXPECT_EQ(sent.kind, ChatDatagram::kJoin);
    EXPECT_FALSE(silent.Receive(&sent));
}
