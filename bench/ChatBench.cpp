// Chat messages through the session service on loopback (the sender's link, the service
// passing each on, the receiver's link handing it over as an event) against sendto and
// recvfrom of the same datagrams over the same two hops through a plain relay socket.
// Reference chosen first: the plain two hops; aim: at most 2x.
// The chat window's AddText with its history full (the 500th line, the oldest one going)
// against a text of the history's box laying out that one line alone.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "BenchClock.h"
#include "BenchReport.h"
#include "base/Network/ChatLink.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/Text.h"
#include "game/frontend/GUIChat.h"
#include "tests/game/frontend/FrontendFixture.h"
#include "tools/objectservice/ChatService.h"

namespace
{
constexpr int kMessages = 10000;
const String kText = "cleared for take-off on runway two-seven";

int BoundLoopbackSocket(sockaddr_in* address)
{
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    *address = {};
    address->sin_family = AF_INET;
    address->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(address), sizeof(*address));
    socklen_t size = sizeof(*address);
    getsockname(fd, reinterpret_cast<sockaddr*>(address), &size);
    return fd;
}

// Two joined members of one session.
struct ChatRoom
{
    ChatRoom()
    {
        String error;
        service.Start(0, &error);
        const String address = "SESSION://UDP@127.0.0.1:" + NumberText(service.GetPort()) + "/{SESSIONNAME=bench}";
        a.Join(address, 0, &error);
        b.Join(address, 0, &error);
        STDvector<ChatDatagram> events;
        for (int i = 0; i < 1000 && !(a.IsJoined() && b.IsJoined()); ++i)
        {
            service.Update(0);
            a.Pump(0, &events);
            b.Pump(0, &events);
        }
    }
    // One message from A until B has it as an event.
    void Say()
    {
        a.SendMessage(kText);
        // A datagram lost on the way would hold the round: it gives up after a while.
        for (int tries = 0; tries < 100000; ++tries)
        {
            service.Update(0);
            events.clear();
            b.Pump(0, &events);
            if (!events.empty())
                return;
        }
    }
    ChatService service;
    ChatLink a;
    ChatLink b;
    STDvector<ChatDatagram> events;
};

// The same bytes: sender to relay, relay to receiver.
struct PlainHops
{
    PlainHops()
    {
        sender = BoundLoopbackSocket(&senderAddress);
        relay = BoundLoopbackSocket(&relayAddress);
        receiver = BoundLoopbackSocket(&receiverAddress);
        ChatDatagram datagram;
        datagram.kind = ChatDatagram::kMessage;
        datagram.sessionId = 1;
        datagram.text = kText;
        bytes = datagram.Encode();
    }
    ~PlainHops()
    {
        close(sender);
        close(relay);
        close(receiver);
    }
    void Say()
    {
        uint8 buffer[ChatDatagram::kMaxSize + 1];
        sendto(sender, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&relayAddress), sizeof(relayAddress));
        const ssize_t count = recvfrom(relay, buffer, sizeof(buffer), 0, nullptr, nullptr);
        sendto(relay, buffer, static_cast<std::size_t>(count), 0, reinterpret_cast<sockaddr*>(&receiverAddress),
               sizeof(receiverAddress));
        benchmark::DoNotOptimize(recvfrom(receiver, buffer, sizeof(buffer), 0, nullptr, nullptr));
    }
    int sender = -1;
    int relay = -1;
    int receiver = -1;
    sockaddr_in senderAddress{};
    sockaddr_in relayAddress{};
    sockaddr_in receiverAddress{};
    STDvector<uint8> bytes;
};
} // namespace

static void BM_ChatThroughTheSessionService(benchmark::State& state)
{
    ChatRoom room;
    PlainHops plain;
    if (!room.a.IsJoined() || !room.b.IsJoined())
    {
        state.SkipWithError("the links did not join");
        return;
    }
    double pathSeconds = 0.0;
    double plainSeconds = 0.0;
    bool pathFirst = true;
    for (auto _ : state)
        bench::TimeRound(
            pathFirst, pathSeconds, plainSeconds,
            [&] {
                for (int i = 0; i < kMessages; ++i)
                    room.Say();
            },
            [&] {
                for (int i = 0; i < kMessages; ++i)
                    plain.Say();
            });
    bench::ReportAgainst(state, pathSeconds, plainSeconds, 1000.0, "service_ms", "sendto_ms");
}
BENCHMARK(BM_ChatThroughTheSessionService)->Unit(benchmark::kMillisecond)->Iterations(5);

namespace
{
// The game windows' test fixture with the sample chat layout, set up by hand.
class ChatWindowPlace : public frontendtest::FrontendFixture
{
public:
    void TestBody() override {}
    bool Start()
    {
        SetUp();
        m_app.m_uNetworkMode = BaseApplication::kClient;
        SampleTables({"chat"});
        UseData({{"guichat.ini", "chatserverip = 127.0.0.1\n"}});
        window = GUICHAT();
        window->LoadGuiLayer(false);
        window->Open();
        for (std::size_t i = 0; i < GUIChat::kMaxHistoryLines; ++i)
            window->AddText("earlier line " + NumberText(static_cast<int64>(i)));
        alone = new gui::Text(window->GetHistoryContainer());
        alone->SetRelRect(0.0f, 0.0f, 0.99f, 0.99f, true);
        alone->SetAlignment(window->GetHistoryText()->GetAlignment());
        return window->m_bInitialised;
    }
    void Stop()
    {
        window->Close();
        window->Destroy();
        TearDown();
    }
    GUIChat* window = nullptr;
    gui::Text* alone = nullptr;
};
} // namespace

static void BM_ChatHistoryLine(benchmark::State& state)
{
    ChatWindowPlace place;
    if (!place.Start())
    {
        state.SkipWithError("the chat window was not built");
        place.Stop();
        return;
    }
    constexpr int kLines = 100;
    const String line = "pilot: " + kText;
    const WString wide(line.begin(), line.end());
    double pathSeconds = 0.0;
    double plainSeconds = 0.0;
    bool pathFirst = true;
    for (auto _ : state)
        bench::TimeRound(
            pathFirst, pathSeconds, plainSeconds,
            [&] {
                for (int i = 0; i < kLines; ++i)
                    place.window->AddText(line);
            },
            [&] {
                for (int i = 0; i < kLines; ++i)
                    place.alone->SetText(wide, true);
            });
    bench::ReportAgainst(state, pathSeconds / kLines, plainSeconds / kLines, 1e6, "addtext_us", "oneline_us");
    place.Stop();
}
BENCHMARK(BM_ChatHistoryLine)->Unit(benchmark::kMillisecond)->Iterations(20);

BENCHMARK_MAIN();
