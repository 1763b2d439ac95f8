#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <memory>
#include <sys/socket.h>

#include "base/Network/BitStream.h"
#include "base/Network/NetConnection.h"
#include "base/Network/NetListener.h"
#include "base/Network/NetMessageFactory.h"
#include "base/Network/NetMessageStream.h"
#include "base/Network/NetStatistics.h"
#include "base/Network/NetMessages/ClientLoginData.h"
#include "base/Network/NetMessages/NetworkConnectionLost.h"

namespace
{
// Collects what the connection hands its handlers.
struct Receiver
{
    void OnMessage(NetMessage* message)
    {
        ids.push_back(message->GetMessageId());
        // As a handler that runs frames does: the link is pumped from inside its own dispatch.
        if (pumpedInside)
            pumpedInside->Update(0);
        if (auto* data = dynamic_cast<ClientLoginData*>(message))
        {
            address = data->m_sObjectServiceAddress;
            addresses.push_back(address);
            rooms.push_back(message);
        }
    }
    STDvector<uint32> ids;
    STDvector<String> addresses;
    STDvector<const void*> rooms;
    String address;
    NetConnection* pumpedInside = nullptr;
};

using Handler = MethodCallback1Param<Receiver, void, NetMessage*>;

// A listener on port 0 and the two ends of one link over it.
struct Loopback
{
    // recordPath: the client's log, opened before it connects.
    explicit Loopback(const std::string& recordPath = std::string())
    {
        if (!recordPath.empty())
        {
            EXPECT_TRUE(client.Open(WString(recordPath.begin(), recordPath.end())));
        }
        NETMESSAGEFACTORY()->Initialize();
        NETMESSAGEFACTORY()->Register(ClientLoginData::kMessageId, &NetMessageFactory::CreateMessage<ClientLoginData>);
        String error;
        EXPECT_TRUE(listener.Listen(0, true, &error)) << error;
        for (NetConnection* side : {&client, &server})
        {
            side->SetHandler(ClientLoginData::kMessageId, NewCallback<Handler>(&received, &Receiver::OnMessage));
            side->SetHandler(NetworkConnectionLost::kMessageId, NewCallback<Handler>(&received, &Receiver::OnMessage));
        }
        net::Hello hello;
        hello.userName = "pilot";
        hello.password = "secret";
        EXPECT_TRUE(client.Connect("127.0.0.1", listener.GetPort(), hello, now));
        String peer;
        bool loopback = false;
        // Until accepted, within a time-out.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!raw.IsOpen() && std::chrono::steady_clock::now() < end)
            raw = listener.Accept(&peer, &loopback);
        EXPECT_TRUE(raw.IsOpen());
        EXPECT_TRUE(loopback);
    }
    void AdoptServer()
    {
        net::Hello hello;
        hello.role = net::Role::kLoginService;
        server.Adopt(std::move(raw), "client", hello, now);
    }
    // Pumps both ends until done says so or 5 s pass.
    template <class Done> bool PumpUntil(Done done)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < end)
        {
            client.Update(now);
            server.Update(now);
            if (done())
                return true;
        }
        return false;
    }
    bool Lost() const
    {
        for (const uint32 id : received.ids)
            if (id == NetworkConnectionLost::kMessageId)
                return true;
        return false;
    }
    // Raw bytes from a peer that speaks no frames properly.
    void SendRaw(const STDvector<uint8>& bytes)
    {
        ASSERT_EQ(raw.Send(bytes.data(), bytes.size()), static_cast<int64>(bytes.size()));
    }

    NetListener listener;
    NetConnection client;
    NetConnection server;
    NetSocket raw;
    Receiver received;
    uint32 now = 1000;
};

// A timestamped client message whose data ends mid-byte.
class OddBitsMessage : public ClientNetMessage
{
public:
    OddBitsMessage() : ClientNetMessage(9) { SetTimestamped(true); }

protected:
    void WriteData(NetMessageStream& stream) const override
    {
        stream.WriteBool(true);
        stream.WriteU32(0xA1B2C3D4u);
        stream.WriteBits(0x5, 3);
    }
};

// A timestamped message with no data of its own, under an id this file lends it.
class StampedMessage : public ClientNetMessage
{
public:
    static constexpr uint8 kMessageId = 11;
    StampedMessage() : ClientNetMessage(kMessageId) { SetTimestamped(true); }
};

STDvector<uint8> HelloFrame(bool compressed)
{
    net::Hello hello;
    hello.role = net::Role::kLoginService;
    hello.compressed = compressed;
    BitStream payload;
    hello.Write(payload);
    net::FrameHeader header;
    header.kind = net::FrameKind::kHello;
    header.bitCount = payload.GetNumberOfBitsUsed();
    STDvector<uint8> frame;
    net::AppendFrame(frame, header, payload.GetData().data());
    return frame;
}

// A login data frame for address, as a peer would send it.
STDvector<uint8> LoginDataFrame(const String& address)
{
    ClientLoginData data;
    data.m_sObjectServiceAddress = address;
    NetMessageStream stream;
    data.Write(stream);
    net::FrameHeader header;
    header.messageId = ClientLoginData::kMessageId;
    header.bitCount = stream.GetNumberOfBitsUsed();
    STDvector<uint8> frame;
    net::AppendFrame(frame, header, stream.GetData().data());
    return frame;
}
} // namespace

TEST(NetConnection, MessagesRoundTripOverLoopback)
{
    Loopback link;
    link.AdoptServer();
    auto data = std::make_unique<ClientLoginData>();
    data->SetHeaderId(5);
    data->m_uObjectServicePort = 33336;
    data->m_sObjectServiceAddress = "10.0.0.2";
    link.server.Send(std::move(data), link.now);
    ASSERT_TRUE(link.PumpUntil([&] { return !link.received.ids.empty(); }));
    EXPECT_EQ(link.received.ids, STDvector<uint32>{ClientLoginData::kMessageId});
    EXPECT_EQ(link.received.address, "10.0.0.2");
    ASSERT_TRUE(link.server.GetPeerHello());
    EXPECT_EQ(link.server.GetPeerHello()->userName, "pilot");
}

// A class registered by its type is built in the link's one room for its id, each message
// fresh from its constructor and destroyed once handled (a long address on the heap would
// leak otherwise).
TEST(NetConnection, MessagesOfAnIdAreBuiltInOneRoom)
{
    Loopback link;
    NETMESSAGEFACTORY()->Register(ClientLoginData::kMessageId, NetMessageFactory::EntryOf<ClientLoginData>());
    link.AdoptServer();
    ClientLoginData data;
    data.m_uObjectServicePort = 33336;
    const STDvector<String> sent = {"an address longer than any short text", "10.0.0.2", ""};
    for (const String& address : sent)
    {
        data.m_sObjectServiceAddress = address;
        link.server.SendMessage(data, link.now);
    }
    ASSERT_TRUE(link.PumpUntil([&] { return link.received.addresses.size() == sent.size(); }));
    EXPECT_EQ(link.received.addresses, sent);
    EXPECT_EQ(link.received.rooms[1], link.received.rooms[0]);
    EXPECT_EQ(link.received.rooms[2], link.received.rooms[0]);
    NETMESSAGEFACTORY()->Register(ClientLoginData::kMessageId, &NetMessageFactory::CreateMessage<ClientLoginData>);
}

TEST(NetConnection, AHandlerThatPumpsTheLinkChangesNothing)
{
    Loopback link;
    link.AdoptServer();
    link.received.pumpedInside = &link.client;
    for (int i = 0; i < 3; ++i)
    {
        auto data = std::make_unique<ClientLoginData>();
        data->m_sObjectServiceAddress = "10.0.0.2";
        link.server.Send(std::move(data), link.now);
    }
    ASSERT_TRUE(link.PumpUntil([&] { return link.received.ids.size() >= 3; }));
    EXPECT_EQ(link.received.ids, STDvector<uint32>(3, ClientLoginData::kMessageId));
    EXPECT_TRUE(link.client.IsConnected());
}

TEST(NetConnection, ARecordedLinkPlaysBackWithoutItsPassword)
{
    const std::string path = ::testing::TempDir() + "net_record.bin";
    {
        Loopback link(path);
        link.AdoptServer();
        auto data = std::make_unique<ClientLoginData>();
        data->m_sObjectServiceAddress = "10.0.0.2";
        link.server.Send(std::move(data), link.now);
        ASSERT_TRUE(link.PumpUntil([&] { return !link.received.ids.empty(); }));
        link.client.Close();
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    std::string bytes(1 << 16, '\0');
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
    // The first record: tick, direction, then the client's hello frame.
    ASSERT_GT(bytes.size(), 5 + net::kFrameHeaderBytes);
    net::FrameHeader header;
    const auto* frame = reinterpret_cast<const uint8*>(bytes.data()) + 5;
    ASSERT_EQ(net::ParseFrameHeader(frame, bytes.size() - 5, &header), net::FrameError::kNone);
    const std::optional<net::Hello> hello = net::Hello::Read(frame + net::kFrameHeaderBytes, header.bitCount);
    ASSERT_TRUE(hello);
    EXPECT_EQ(hello->userName, "pilot");
    EXPECT_TRUE(hello->password.empty()) << "the hello is recorded without its password";

    NetConnection playback;
    Receiver received;
    playback.SetHandler(ClientLoginData::kMessageId, NewCallback<Handler>(&received, &Receiver::OnMessage));
    playback.SetPlaybackFile(std::fopen(path.c_str(), "rb"));
    EXPECT_TRUE(playback.IsConnected());
    playback.Update(999);
    EXPECT_TRUE(received.ids.empty()) << "not before its tick";
    playback.Update(1000);
    EXPECT_EQ(received.ids, STDvector<uint32>{ClientLoginData::kMessageId});
    EXPECT_EQ(received.address, "10.0.0.2");
    playback.Update(5000);
    EXPECT_FALSE(playback.IsConnected()) << "the playback ends at the end of its file";
}

TEST(NetConnection, DamagedPeersEndTheLink)
{
    struct Case
    {
        const char* what;
        std::function<STDvector<uint8>()> bytes;
    };
    const Case cases[] = {
        {"bad magic", [] { return STDvector<uint8>{'X', 'R', 0, 0}; }},
        {"bad kind", [] { return STDvector<uint8>{'S', 'R', 9, 0}; }},
        {"oversize",
         [] {
             STDvector<uint8> frame = HelloFrame(false);
             const STDvector<uint8> big = {'S', 'R', 0, 3, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0, 0, 0, 0, 0};
             frame.insert(frame.end(), big.begin(), big.end());
             return frame;
         }},
        {"hello mismatch", [] { return HelloFrame(true); }},
        {"message before hello",
         [] { return STDvector<uint8>{'S', 'R', 0, 3, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3}; }},
        {"random bytes", [] { return STDvector<uint8>{0x13, 0x77, 0xFE, 0x00, 0x42}; }},
    };
    for (const Case& c : cases)
    {
        Loopback link;
        link.SendRaw(c.bytes());
        EXPECT_TRUE(link.PumpUntil([&] { return link.Lost(); })) << c.what;
        EXPECT_FALSE(link.client.IsConnected()) << c.what;
    }
}

TEST(NetConnection, CloseMidFrameAndSilenceEndTheLink)
{
    {
        Loopback link;
        STDvector<uint8> frame = HelloFrame(false);
        frame.resize(frame.size() - 2);
        link.SendRaw(frame);
        link.raw.Close();
        EXPECT_TRUE(link.PumpUntil([&] { return link.Lost(); }));
    }
    {
        Loopback link;
        link.SendRaw(HelloFrame(false));
        ASSERT_TRUE(link.PumpUntil([&] { return link.client.GetPeerHello().has_value(); }));
        link.now += NetConnection::kSilenceMs + 1;
        EXPECT_TRUE(link.PumpUntil([&] { return link.Lost(); })) << "15 s without a frame on the injected clock";
    }
}

// However the bytes arrive, every frame is handled once it is whole, in the order sent: many
// in one read, and one cut into pieces that come in several.
TEST(NetConnection, FramesAreHandledWholeInTheirOrderHoweverTheyArrive)
{
    Loopback link;
    STDvector<uint8> many = HelloFrame(false);
    const STDvector<String> sent = {"first", "second", "a third, longer than a short text", "fourth"};
    for (const String& address : sent)
    {
        const STDvector<uint8> frame = LoginDataFrame(address);
        many.insert(many.end(), frame.begin(), frame.end());
    }
    link.SendRaw(many);
    ASSERT_TRUE(link.PumpUntil([&] { return link.received.addresses.size() == sent.size(); }));
    EXPECT_EQ(link.received.addresses, sent);

    // Cut inside the header and inside the payload; a loopback peer's bytes are there to
    // read once its send returns.
    const STDvector<uint8> cut = LoginDataFrame("cut");
    std::size_t done = 0;
    for (const std::size_t end : {std::size_t{3}, std::size_t{net::kFrameHeaderBytes + 2}, cut.size()})
    {
        link.SendRaw(STDvector<uint8>(cut.begin() + static_cast<std::ptrdiff_t>(done),
                                      cut.begin() + static_cast<std::ptrdiff_t>(end)));
        done = end;
        for (int i = 0; i < 3; ++i)
            link.client.Update(link.now);
        if (end < cut.size())
        {
            EXPECT_EQ(link.received.addresses.size(), sent.size()) << "not before the frame is whole";
        }
    }
    ASSERT_TRUE(link.PumpUntil([&] { return link.received.addresses.size() == sent.size() + 1; }));
    EXPECT_EQ(link.received.addresses.back(), "cut");
    EXPECT_TRUE(link.client.IsConnected());
}

// A link whose send fails ends once: one record and one loss for the handler, not a second
// for the read that would follow on the closed link.
TEST(NetConnection, AFailedSendEndsTheLinkOnce)
{
    Loopback link;
    // The peer resets the link: the client's first send (its hello) then fails.
    const linger reset{1, 0};
    ASSERT_EQ(setsockopt(link.raw.GetFd(), SOL_SOCKET, SO_LINGER, &reset, sizeof(reset)), 0);
    link.raw.Close();
    ASSERT_TRUE(link.PumpUntil([&] { return link.Lost(); }));
    for (int i = 0; i < 10; ++i)
        link.client.Update(link.now);
    EXPECT_EQ(std::count(link.received.ids.begin(), link.received.ids.end(),
                         static_cast<uint32>(NetworkConnectionLost::kMessageId)),
              1);
    EXPECT_FALSE(link.client.IsConnected());
}

TEST(NetConnection, AClosedPortIsNoLink)
{
    auto listener = std::make_unique<NetListener>();
    String error;
    ASSERT_TRUE(listener->Listen(0, true, &error));
    const uint16 port = listener->GetPort();
    listener.reset();
    NetConnection connection;
    EXPECT_FALSE(connection.Connect("127.0.0.1", port, net::Hello(), 0));
    EXPECT_FALSE(connection.IsConnected());
    EXPECT_FALSE(connection.Connect("no.such.host.invalid", 1, net::Hello(), 0));
}

// A message to several routes leaves in the bytes that one send per route gives: on a plain
// link, whose head ends on a byte boundary, and on a compressed one, whose head does not.
TEST(NetConnection, ARoutedMessageLeavesInTheBytesOfOneSendPerRoute)
{
    for (const bool compressed : {false, true})
    {
        Loopback link;
        link.client.m_bCompressed = compressed;
        OddBitsMessage message;
        const STDvector<int32> routes = {4, 70000};
        link.client.SendToRoutes(message, routes, link.now);
        for (const int32 route : routes)
        {
            message.SetHeaderId(route);
            link.client.SendMessage(message, link.now);
        }
        // The hello, then the routed frames, then the single ones.
        STDvector<uint8> bytes;
        std::vector<std::size_t> ends;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (ends.size() < 5 && std::chrono::steady_clock::now() < deadline)
        {
            link.client.Update(link.now);
            uint8 chunk[4096];
            const int64 count = link.raw.Receive(chunk, sizeof(chunk));
            ASSERT_GE(count, 0) << compressed;
            bytes.insert(bytes.end(), chunk, chunk + count);
            net::FrameHeader header;
            std::size_t used = ends.empty() ? 0 : ends.back();
            while (net::ParseFrameHeader(bytes.data() + used, bytes.size() - used, &header) == net::FrameError::kNone)
            {
                used += net::kFrameHeaderBytes + header.PayloadBytes();
                ends.push_back(used);
            }
        }
        ASSERT_EQ(ends.size(), 5u) << compressed;
        ASSERT_EQ(ends[4], bytes.size()) << compressed;
        const STDvector<uint8> routed(bytes.begin() + ends[0], bytes.begin() + ends[2]);
        const STDvector<uint8> single(bytes.begin() + ends[2], bytes.begin() + ends[4]);
        EXPECT_EQ(routed, single) << compressed;
    }
}

// Statistics count messages alone (no hello or keepalive), by id and direction with their
// payload bytes, and the delay of a timestamped message once a round trip is known.
TEST(NetConnection, StatisticsCountEachMessageAndDelay)
{
    NETMESSAGEFACTORY()->Register(StampedMessage::kMessageId, &NetMessageFactory::CreateMessage<StampedMessage>);
    {
        Loopback link;
        link.AdoptServer();
        link.client.SetHandler(StampedMessage::kMessageId, NewCallback<Handler>(&link.received, &Receiver::OnMessage));
        link.client.SetStatistics(std::make_unique<NetStatistics>(1000, 0));
        link.server.SetStatistics(std::make_unique<NetStatistics>(1000, 0));
        ASSERT_TRUE(link.PumpUntil([&] { return link.client.GetPeerHello() && link.server.GetPeerHello(); }));
        link.now += NetConnection::kKeepaliveMs;
        ASSERT_TRUE(link.PumpUntil([&] { return link.client.GetRoundTripMs() >= 0; }));
        for (int i = 0; i < 3; ++i)
        {
            auto data = std::make_unique<ClientLoginData>();
            data->m_sObjectServiceAddress = "10.0.0.2";
            link.server.Send(std::move(data), link.now);
        }
        link.server.Send(std::make_unique<StampedMessage>(), link.now);
        ASSERT_TRUE(link.PumpUntil([&] { return link.received.ids.size() == 4; }));

        // 18 bytes a login data (id, header id, port, text of 9), 10 the stamped one (marker, time, id, header id).
        NetStatistics& sent = *link.server.GetStatistics();
        NetStatistics& received = *link.client.GetStatistics();
        EXPECT_EQ(sent.Record(ClientLoginData::kMessageId, true).count, 3u);
        EXPECT_EQ(sent.Record(ClientLoginData::kMessageId, true).totalBytes, 54u);
        EXPECT_EQ(sent.Record(0, true).count, 0u) << "the hello and the keepalive's answer are no messages";
        EXPECT_EQ(received.Record(ClientLoginData::kMessageId, false).totalBytes, 54u);
        EXPECT_EQ(received.Record(StampedMessage::kMessageId, false).totalBytes, 10u);
        const String report = received.Report(2000, "");
        EXPECT_NE(report.find("Total received Packets: 4\n"), String::npos) << report;
        EXPECT_NE(report.find("Total sent Packets: 0\n"), String::npos) << report;
        EXPECT_NE(report.find("Average: 0 ms\nMaximum: 0 ms"), String::npos) << "one delay, on a round trip of 0 ms";
        EXPECT_NE(sent.Report(2000, "").find("Total sent Packets: 4\n"), String::npos);
    }
    NETMESSAGEFACTORY()->Register(StampedMessage::kMessageId, nullptr);
}
