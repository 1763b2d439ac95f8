/*
 * Runs a chat service and two client links in one process over loopback UDP and checks what each
 * side hears. The fixture joins both links before each test; a test then sends, lets the datagrams
 * travel with Settle, and looks in the two event lists and the transcript. Nothing moves by
 * itself: the service has to be updated and each link pumped, and both get the same hand-set
 * clock. The joins already leave events in the lists, so a test that asks about later ones clears
 * them first.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "base/Network/ChatLink.h"
#include "tools/objectservice/ChatService.h"

namespace
{
// The service on loopback with two joined clients; the clock is the test's.
struct ChatRoom : ::testing::Test
{
    void SetUp() override
    {
        String error;
        // Port 0 has the system pick a free port, which Address reads back from the service.
        ASSERT_TRUE(service.Start(0, &error)) << error;
        transcript = std::tmpfile();
        service.SetTranscript(transcript);
        // A joins and settles before B, so A is the member already there when B arrives, and the
        // transcript checks can count on A being number 1.
        ASSERT_TRUE(a.Join(Address(), now, &error));
        Settle();
        ASSERT_TRUE(b.Join(Address(), now, &error));
        Settle();
        ASSERT_TRUE(a.IsJoined());
        ASSERT_TRUE(b.IsJoined());
        ASSERT_NE(a.GetOwnId(), b.GetOwnId());
    }
    void TearDown() override { std::fclose(transcript); }

    String Address(const char* session = "testchat") const
    {
        return "SESSION://UDP@127.0.0.1:" + NumberText(service.GetPort()) + "/{SESSIONNAME=" + session + "}";
    }
    // Rounds of the service and both links until a while passes quietly.
    void Settle()
    {
        // Ends after five rounds in a row without a new event for A or B: one that arrives in
        // round 3 sets quiet back to 0, so the loop runs at least to round 8. The cap of 500 ends
        // it if events never stop. Other links are not pumped here.
        for (int quiet = 0, rounds = 0; quiet < 5 && rounds < 500; ++rounds)
        {
            const std::size_t before = aEvents.size() + bEvents.size();
            service.Update(now);
            a.Pump(now, &aEvents);
            b.Pump(now, &bEvents);
            quiet = aEvents.size() + bEvents.size() == before ? quiet + 1 : 0;
            usleep(500);
        }
    }
    String Transcript() const
    {
        String text;
        // The service writes and the test reads through the same stream, and C wants a
        // repositioning between the two.
        std::rewind(transcript);
        for (int c; (c = std::fgetc(transcript)) != EOF;)
            text += static_cast<char>(c);
        return text;
    }
    static bool Has(const STDvector<ChatDatagram>& events, uint8 kind, int32 id, const String& text = "")
    {
        for (const ChatDatagram& event : events)
            if (event.kind == kind && event.sessionId == id && event.text == text)
                return true;
        return false;
    }

    // Stands still unless a test moves it, so no silence builds up while Settle runs.
    uint32 now = 1000;
    ChatService service;
    ChatLink a;
    ChatLink b;
    STDvector<ChatDatagram> aEvents;
    STDvector<ChatDatagram> bEvents;
    std::FILE* transcript = nullptr;
};
} // namespace

TEST_F(ChatRoom, JoinsNamesMessagesAndLeavesReachTheOthers)
{
    // Each learns of the other: A of B's join, B of A as a member already there.
    EXPECT_TRUE(Has(aEvents, ChatDatagram::kJoin, b.GetOwnId()));
    EXPECT_TRUE(Has(bEvents, ChatDatagram::kJoin, a.GetOwnId()));
    aEvents.clear();
    bEvents.clear();
    a.SendName("pilot");
    a.SendMessage("hello");
    b.SendWhisper(a.GetOwnId(), "psst");
    Settle();
    EXPECT_TRUE(Has(bEvents, ChatDatagram::kName, a.GetOwnId(), "pilot"));
    EXPECT_TRUE(Has(bEvents, ChatDatagram::kMessage, a.GetOwnId(), "hello"));
    EXPECT_TRUE(Has(aEvents, ChatDatagram::kWhisper, b.GetOwnId(), "psst"));
    // Nobody hears their own words back.
    EXPECT_FALSE(Has(aEvents, ChatDatagram::kMessage, a.GetOwnId(), "hello"));
    EXPECT_NE(Transcript().find("testchat message 1 pilot: hello"), String::npos) << Transcript();

    const int32 aId = a.GetOwnId();
    a.Leave();
    Settle();
    EXPECT_TRUE(Has(bEvents, ChatDatagram::kLeave, aId));
    EXPECT_EQ(service.GetMemberCount(), 1u);
}

TEST_F(ChatRoom, OtherSessionsHearNothing)
{
    ChatLink c;
    String error;
    ASSERT_TRUE(c.Join(Address("tower"), now, &error));
    STDvector<ChatDatagram> cEvents;
    // Settle pumps just A and B, so C needs rounds of its own to complete its join.
    for (int i = 0; i < 50; ++i, usleep(500))
    {
        service.Update(now);
        c.Pump(now, &cEvents);
    }
    ASSERT_TRUE(c.IsJoined());
    a.SendMessage("hello");
    Settle();
    for (int i = 0; i < 20; ++i, usleep(500))
        c.Pump(now, &cEvents);
    // C's own join confirmation is its whole list; a relayed "hello" would make it two.
    EXPECT_TRUE(cEvents.size() == 1 && cEvents[0].kind == ChatDatagram::kJoined);
    EXPECT_FALSE(Has(aEvents, ChatDatagram::kJoin, c.GetOwnId()));
}

TEST_F(ChatRoom, ASilentMemberLeaves)
{
    bEvents.clear();
    const int32 aId = a.GetOwnId();
    // B keeps alive; A's link is never pumped again.
    for (uint32 step = 0; step <= ChatService::kSilenceMs; step += ChatLink::kKeepaliveMs)
    {
        now = 1000 + step;
        // B is pumped before the service looks at the same time, and the pause lets its keepalive
        // arrive. One jump over the whole silence would make B look as silent as A.
        b.Pump(now, &bEvents);
        usleep(2000);
        service.Update(now);
    }
    Settle();
    EXPECT_TRUE(Has(bEvents, ChatDatagram::kLeave, aId));
    EXPECT_EQ(service.GetMemberCount(), 1u);
    // A sent no name in this test, hence the gap before the colon.
    EXPECT_NE(Transcript().find("leave 1 : silent"), String::npos) << Transcript();
}

TEST_F(ChatRoom, StrangersForgeriesAndDamageAreDropped)
{
    int stranger = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(service.GetPort());
    const auto send = [&](uint8 kind, int32 id, const String& text) {
        ChatDatagram datagram;
        datagram.kind = kind;
        datagram.sessionId = id;
        datagram.text = text;
        const auto bytes = datagram.Encode();
        sendto(stranger, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof(to));
    };
    bEvents.clear();
    send(ChatDatagram::kMessage, a.GetOwnId(), "forged");   // not a member
    const uint8 garbage[] = {'S', 'C', 1, 99, 0, 0, 0, 0, 0};
    sendto(stranger, garbage, sizeof(garbage), 0, reinterpret_cast<sockaddr*>(&to), sizeof(to));
    send(ChatDatagram::kJoin, -1, "");                      // no session name
    Settle();
    // A member speaking under another's id is refused as well.
    send(ChatDatagram::kJoin, -1, "testchat");
    Settle();
    send(ChatDatagram::kMessage, a.GetOwnId(), "forged");
    send(ChatDatagram::kMessage, 4000, "forged");
    Settle();
    close(stranger);
    for (const ChatDatagram& event : bEvents)
        EXPECT_NE(event.text, "forged");
    // Three are dropped before the stranger's valid join and two after it.
    EXPECT_EQ(service.GetDroppedCount(), 5u);
    // A, B and the stranger: closing a UDP socket tells the service nothing, and the clock stands
    // still.
    EXPECT_EQ(service.GetMemberCount(), 3u);
}
