// Net messages against the plain copies they stand for: ten variables of a game object
// written and read through their message stream against the same values copied into a
// buffer and back; message frames over a loopback link (send, receive, create, dispatch)
// against send and recv of the same bytes on a socket pair, and on a pair of TCP sockets.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include "base/Network/NetConnection.h"
#include "base/Network/NetListener.h"
#include "base/Network/NetMessageFactory.h"
#include "base/Network/NetMessageStream.h"
#include "base/Network/NetMessages/ClientLoginData.h"
#include "base/gameobject/GameObject.h"
#include "engine/main/NiPoint3.h"
#include "base/Network/NetMessages/NetMessageHelpers.h"

namespace
{
constexpr int kMessages = 10000;
const char* const kNames[10] = {"v0", "v1", "v2", "v3", "v4", "v5", "v6", "v7", "v8", "v9"};

struct TenVariables
{
    TenVariables() : object(u"bench", u"bench", false)
    {
        for (int i = 0; i < 10; ++i)
        {
            if (i % 2 == 0)
                object.AddVariable<float>(kNames[i], 1.5f * i);
            else
                object.AddVariable<uint32>(kNames[i], 1000u * i);
            keys[i] = HashKey(kNames[i]);
        }
    }
    int32 Type(int i) const { return i % 2 == 0 ? NetMessage::kFloat : NetMessage::kULong; }
    GameObject object;
    HashKey keys[10];
};

void BM_ValuesThroughTheStream(benchmark::State& state)
{
    TenVariables values;
    // One stream each way, kept from message to message as a link keeps its own.
    NetMessageStream out;
    NetMessageStream in;
    for (auto _ : state)
        for (int m = 0; m < kMessages; ++m)
        {
            out.Reset();
            for (int i = 0; i < 10; ++i)
                NetMessageHelpers::WriteValue(out, values.Type(i), values.keys[i], &values.object);
            in.Assign(out.GetData().data(), static_cast<uint32>(out.GetData().size()), out.GetNumberOfBitsUsed());
            for (int i = 0; i < 10; ++i)
                NetMessageHelpers::ReadValue(in, values.Type(i), values.keys[i], &values.object);
        }
}
BENCHMARK(BM_ValuesThroughTheStream)->Unit(benchmark::kMillisecond);

void BM_ValuesCopied(benchmark::State& state)
{
    TenVariables values;
    for (auto _ : state)
        for (int m = 0; m < kMessages; ++m)
        {
            uint8 buffer[40];
            for (int i = 0; i < 10; ++i)
            {
                if (i % 2 == 0)
                    std::memcpy(buffer + 4 * i, &values.object.GetVariable<float>(values.keys[i]), 4);
                else
                    std::memcpy(buffer + 4 * i, &values.object.GetVariable<uint32>(values.keys[i]), 4);
            }
            benchmark::DoNotOptimize(buffer);
            for (int i = 0; i < 10; ++i)
            {
                if (i % 2 == 0)
                    std::memcpy(&values.object.GetVariable<float>(values.keys[i]), buffer + 4 * i, 4);
                else
                    std::memcpy(&values.object.GetVariable<uint32>(values.keys[i]), buffer + 4 * i, 4);
            }
        }
}
BENCHMARK(BM_ValuesCopied)->Unit(benchmark::kMillisecond);

struct Counter
{
    void OnMessage(NetMessage*) { ++count; }
    int count = 0;
};

void BM_FramesOverLoopback(benchmark::State& state)
{
    NETMESSAGEFACTORY()->Initialize();
    NETMESSAGEFACTORY()->Register(ClientLoginData::kMessageId, NetMessageFactory::EntryOf<ClientLoginData>());
    NetListener listener;
    String error;
    listener.Listen(0, true, &error);
    NetConnection sender, receiver;
    Counter counter;
    receiver.SetHandler(ClientLoginData::kMessageId,
                        NewCallback<MethodCallback1Param<Counter, void, NetMessage*>>(&counter, &Counter::OnMessage));
    sender.Connect("127.0.0.1", listener.GetPort(), net::Hello(), 0);
    NetSocket accepted;
    String peer;
    bool loopback = false;
    while (!accepted.IsOpen())
        accepted = listener.Accept(&peer, &loopback);
    receiver.Adopt(std::move(accepted), peer, net::Hello(), 0);
    while (!sender.GetPeerHello() || !receiver.GetPeerHello())
    {
        sender.Update(0);
        receiver.Update(0);
    }
    // One message object sent again and again, as the receiving link builds its own in one
    // room: no frame makes or frees one.
    ClientLoginData message;
    message.m_uObjectServicePort = 33336;
    message.m_sObjectServiceAddress = "10.0.0.2";
    for (auto _ : state)
    {
        counter.count = 0;
        for (int m = 0; m < kMessages; ++m)
        {
            message.SetHeaderId(m);
            sender.SendMessage(message, 0);
            if (m % 64 == 63)
            {
                sender.Update(0);
                receiver.Update(0);
            }
        }
        while (counter.count < kMessages)
        {
            sender.Update(0);
            receiver.Update(0);
        }
    }
}
BENCHMARK(BM_FramesOverLoopback)->Unit(benchmark::kMillisecond);

// The frames' bytes (header and payload) from one socket to the other, 64 frames at a time
// as the link flushes them, for every round of the bench.
void PumpFrameBytes(benchmark::State& state, int sender, int receiver)
{
    constexpr std::size_t kFrame = 16 + 22;
    STDvector<uint8> batch(64 * kFrame, 0);
    STDvector<uint8> in(64 * kFrame);
    for (auto _ : state)
        for (int m = 0; m < kMessages; m += 64)
        {
            const std::size_t bytes = std::min<std::size_t>(64, kMessages - m) * kFrame;
            ::send(sender, batch.data(), bytes, 0);
            std::size_t received = 0;
            while (received < bytes)
                received += static_cast<std::size_t>(::recv(receiver, in.data(), bytes - received, 0));
        }
}

void BM_BytesOverASocketPair(benchmark::State& state)
{
    int pair[2];
    socketpair(AF_UNIX, SOCK_STREAM, 0, pair);
    PumpFrameBytes(state, pair[0], pair[1]);
    close(pair[0]);
    close(pair[1]);
}
BENCHMARK(BM_BytesOverASocketPair)->Unit(benchmark::kMillisecond);

// The same bytes again on a pair of TCP sockets over loopback, the link's own transport
// (with its TCP_NODELAY), so that the link's row can be read against the cost of TCP alone.
void BM_BytesOverALoopbackTcpPair(benchmark::State& state)
{
    const int listening = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    listen(listening, 1);
    getsockname(listening, reinterpret_cast<sockaddr*>(&address), &length);
    const int sender = socket(AF_INET, SOCK_STREAM, 0);
    connect(sender, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    const int receiver = accept(listening, nullptr, nullptr);
    const int on = 1;
    setsockopt(sender, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
    setsockopt(receiver, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
    PumpFrameBytes(state, sender, receiver);
    close(sender);
    close(receiver);
    close(listening);
}
BENCHMARK(BM_BytesOverALoopbackTcpPair)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
