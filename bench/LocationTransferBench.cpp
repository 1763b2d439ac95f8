// The location service's sends and the client's applying of updates, each against its
// reference in the same run:
//  - ObjectState: SendObjectState of 200 actors to 8 clients (a message written and framed
//    per client, as the link queues it) against writing each message once and copying its
//    framed bytes 8 times. Aim: 1.3 or below.
//  - ApplyUpdates: 10,000 received ClientUpdateLocationObject of ten variables read and given
//    to the client's reactions, against reading them alone.
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/BenchClock.h"
#include "bench/BenchReport.h"
#include "base/Network/NetFrame.h"
#include "base/Network/NetMessages/ClientUpdateLocationObject.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/online/ClientLocationManager.h"
#include "tests/game/online/LocationTestSupport.h"

namespace
{
// One ObjectState round therefore expects 200 * 8 = 1,600 frames, and the reference makes as many
// copies.
constexpr int kActors = 200;
constexpr uint32 kClients = 8;
constexpr int kUpdates = 10000;

// Registers an actor holding the ten variables that ApplyUpdates lists, plus the "actor" flag. The
// id is set before AddObject. The manager keeps a reference too, so dropping the returned pointer
// does not remove the actor; each benchmark ends with RemoveAllObjects for that.
GameObjectPtr NewActor()
{
    GameObjectPtr actor(new GameObject(u"walker", u"visitor", false));
    actor->SetId(GameObjectManager::GetInstance()->NextId());
    actor->AddVariable<bool>("actor", true);
    actor->AddVariable<bool>("active", true);
    actor->AddVariable<uint32>("userid", 0);
    actor->AddVariable<NiPoint3>("translation", NiPoint3(1.0f, 2.0f, 3.0f));
    actor->AddVariable<NiPoint3>("rotation", NiPoint3::ZERO);
    actor->AddVariable<float>("fineposx", 0.5f);
    actor->AddVariable<float>("fineposy", 0.5f);
    actor->AddVariable<float>("targetdir", 1.0f);
    actor->AddVariable<float>("curveradius", 2.0f);
    actor->AddVariable<int32>("aistatetarget", 3);
    actor->AddVariable<STDvector<uint32>>("childidlist", STDvector<uint32>{1, 2, 3});
    GameObjectManager::GetInstance()->AddObject(actor);
    return actor;
}

// Sums two times per round: the service's sends go into path, the write-once-and-copy reference
// into plain. Both handle the same variable lists, because the reference rebuilds its messages
// from lists the service itself sent in an untimed first pass.
void ObjectState(benchmark::State& state)
{
    locationtest::RecordingOnlineHost host;
    OnlineHost::Install(&host);
    locationtest::ScriptedPeer peer;
    locationtest::StartLocationService(peer, 3, host.now);
    LocationServiceLocationManager* locations = LOCATIONSERVICELOCATIONMANAGER();
    // Client ids run from 1 to 8; the filter on routeId 1 below picks the frames of the first one.
    for (uint32 client = 1; client <= kClients; ++client)
        locations->m_Clients[client] = 0;
    std::vector<GameObjectPtr> actors;
    for (int i = 0; i < kActors; ++i)
        actors.push_back(NewActor());
    // The lists the service sends, taken from what arrived once.
    for (const GameObjectPtr& actor : actors)
        locations->SendObjectState(actor->GetId(), 0);
    for (int i = 0; i < 200; ++i)
    {
        LOCATIONSERVICECONNECTIONMANAGER()->TimedUpdate();
        peer.link.Update(host.now);
    }
    // Every actor was sent to all eight clients, so keeping a single route leaves one list per
    // actor: 200 lists, not 1,600.
    std::vector<std::unique_ptr<ClientUpdateLocationObject>> lists;
    for (const locationtest::Frame& frame : peer.Of(ClientUpdateLocationObject::kMessageId))
        if (frame.header.routeId == 1)
            lists.push_back(locationtest::ScriptedPeer::Read<ClientUpdateLocationObject>(frame));
    peer.frames.clear();
    if (lists.size() != static_cast<std::size_t>(kActors))
    {
        state.SkipWithError("the first sends did not arrive");
        return;
    }

    double path = 0.0;
    double plain = 0.0;
    STDvector<uint8> copies;
    for (auto _ : state)
    {
        auto start = bench::Clock::now();
        for (const GameObjectPtr& actor : actors)
            locations->SendObjectState(actor->GetId(), 0);
        // The clock stops before the link is pumped, so path holds the SendObjectState calls and
        // not the delivery that follows.
        path += bench::Seconds(start);
        // Every frame must arrive: a link that ended would leave the path nothing to do.
        const std::size_t expected = lists.size() * kClients;
        // The bound of 1,000 turns ends the wait if the link stalls; the count is then checked
        // below.
        for (int i = 0; i < 1000 && peer.frames.size() < expected; ++i)
        {
            LOCATIONSERVICECONNECTIONMANAGER()->TimedUpdate();
            peer.link.Update(host.now);
        }
        if (peer.frames.size() != expected)
        {
            // SkipWithError does not leave the loop by itself, hence the break, which still
            // reaches the teardown.
            state.SkipWithError("the link did not carry every frame");
            break;
        }
        // The next round counts arrivals from zero again.
        peer.frames.clear();

        start = bench::Clock::now();
        copies.clear();
        for (const auto& list : lists)
        {
            ClientUpdateLocationObject message(list->GetObjectId(), 3);
            for (const NetMessage::Variable& variable : list->GetVariables())
                message.AddVariable(variable.type, variable.key);
            NetMessageStream stream;
            message.Write(stream);
            net::FrameHeader header;
            header.messageId = ClientUpdateLocationObject::kMessageId;
            // The header counts bits, not bytes, and can be filled only after Write has put the
            // message in the stream.
            header.bitCount = stream.GetNumberOfBitsUsed();
            // AppendFrame adds to its buffer, so each message gets an empty one; otherwise the
            // copies would also carry the earlier frames.
            STDvector<uint8> framed;
            net::AppendFrame(framed, header, stream.GetData().data());
            for (uint32 client = 0; client < kClients; ++client)
                copies.insert(copies.end(), framed.begin(), framed.end());
        }
        plain += bench::Seconds(start);
        // Keeps the compiler from dropping copies whose bytes are never read.
        benchmark::DoNotOptimize(copies.data());
    }
    bench::ReportAgainst(state, path, plain);
    LOCATIONSERVICECONNECTIONMANAGER()->ShutdownNetwork();
    locations->m_Clients.clear();
    GameObjectManager::GetInstance()->RemoveAllObjects(false);
    // The host is a local whose address was installed, so it is removed before it goes out of
    // scope.
    OnlineHost::Remove(&host);
}
// The library's own time column also covers the pumping between the two timed parts; only path and
// plain leave it out.
BENCHMARK(ObjectState)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Decodes one stored message 10,000 times per timed part. The first part also hands each result to
// the client, so path minus plain is the cost of the reactions.
void ApplyUpdates(benchmark::State& state)
{
    locationtest::RecordingOnlineHost host;
    OnlineHost::Install(&host);
    GameObjectPtr actor = NewActor();
    const HashKey keys[] = {ACTIVE, USERID, TRANSLATION, ROTATION, FINEPOSX, FINEPOSY, TARGETDIR, CURVERADIUS,
                            AISTATETARGET, CHILDIDLIST};
    // Paired with keys by index, so both arrays must keep the same order and length: types[2] = 12
    // belongs to TRANSLATION, types[9] = 22 to CHILDIDLIST.
    const int32 types[] = {0, 6, 12, 12, 8, 8, 8, 8, 5, 22};
    NetMessageStream stream;
    {
        ClientUpdateLocationObject message(actor->GetId(), 3);
        for (std::size_t i = 0; i < std::size(keys); ++i)
            message.AddVariable(types[i], keys[i]);
        message.Write(stream);
    }
    ClientLocationManager* client = CLIENTLOCATIONMANAGER();
    double path = 0.0;
    double plain = 0.0;
    for (auto _ : state)
    {
        auto start = bench::Clock::now();
        for (int i = 0; i < kUpdates; ++i)
        {
            // The stream holds a single message, so each read must start again at its first bit.
            stream.SetReadPosition(0);
            ClientUpdateLocationObject received;
            received.Read(stream);
            client->OnUpdateObject(&received);
        }
        path += bench::Seconds(start);
        start = bench::Clock::now();
        for (int i = 0; i < kUpdates; ++i)
        {
            stream.SetReadPosition(0);
            // Constructed anew here as well, so that both parts pay the same for the message
            // object.
            ClientUpdateLocationObject received;
            received.Read(stream);
        }
        plain += bench::Seconds(start);
        // Drops what the host recorded during the round, outside both timings, so that the record
        // does not grow from round to round.
        host.calls.clear();
    }
    bench::ReportAgainst(state, path, plain);
    GameObjectManager::GetInstance()->RemoveAllObjects(false);
    OnlineHost::Remove(&host);
}
BENCHMARK(ApplyUpdates)->Unit(benchmark::kMillisecond)->MinTime(1.0);
} // namespace

BENCHMARK_MAIN();
