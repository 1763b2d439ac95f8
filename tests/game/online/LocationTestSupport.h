/*
 * Links the location service's managers to a scripted peer over a loopback socket and records what
 * they send and what they ask of the game. The fixture installs the host double, starts the
 * service towards the peer's port and accepts the link. After that a test calls Pump to turn both
 * ends before it reads the peer's frames or the host's records. The managers are shared between
 * tests, so TearDown empties what a test has left in them.
 */
#pragma once
// A scripted object service on loopback for the location managers' tests: the location
// service links to it as to the real one; what arrives is kept frame by frame and can be
// read back as the message it carries. The host double records what the managers ask of
// the game.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "base/Network/NetConnection.h"
#include "base/Network/NetListener.h"
#include "base/Network/NetMessageStream.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "game/online/LocationServiceConnectionManager.h"
#include "game/online/LocationServiceLocationManager.h"
#include "game/online/OnlineHost.h"

namespace locationtest
{
// now, terrainBuilds and nextAvatar are answers a test can set; the vectors keep the calls in the
// order they came.
struct RecordingOnlineHost : OnlineHost
{
    uint32 NowMs() override { return now; }
    void ShowWarning(const WString& text) override
    {
        warnings.push_back(text);
        // Taken at the moment of the warning, so a test can tell whether the clients were dropped
        // before or after it.
        clientsAtWarning = LOCATIONSERVICELOCATIONMANAGER()->m_Clients.size();
    }
    void ShowLoginError(const WString& text) override { errors.push_back(text); }
    String GetCurrentStateName() override { return "login"; }
    void SetStateAndLocation(const String& state, const WString& /*location*/) override { states.push_back(state); }
    bool NewTerrain(int32 tiles, int32 tileVertices, float /*cellSize*/) override
    {
        terrains.push_back({tiles, tileVertices});
        return terrainBuilds;
    }
    void SetWaterHeight(float height) override { water.push_back(height); }
    void RefreshAllCells() override { ++refreshes; }
    // Shares the list with the state changes, so its order among them can be checked.
    void StandViewOnGround() override { states.push_back("view on the ground"); }
    void StartObject(GameObjectPtr object, bool start) override { calls.push_back({"start", object->GetId(), start}); }
    void AttachObject(GameObjectPtr object, bool attach) override
    {
        calls.push_back({"attach", object->GetId(), attach});
    }
    void PlayTargetMove(GameObjectPtr actor, AnimCode, const NiPoint3&, const NiPoint3&) override
    {
        calls.push_back({"targetmove", actor->GetId(), true});
    }
    void NotifyNeed(GameObjectPtr object, int32 need, int32 slot, float amount) override
    {
        needs.push_back({object->GetId(), need, slot, amount});
    }
    uint32 CreateAvatar(uint32 clientId, const String&) override
    {
        avatarsFor.push_back(clientId);
        return nextAvatar;
    }
    void DestroyGameObject(uint32 id) override
    {
        destroyed.push_back(id);
        // The object really leaves the manager, so later lookups no longer find it.
        GameObjectManager::GetInstance()->RemoveObject(id);
    }

    struct Call
    {
        const char* what;
        uint32 id;
        bool on;
        bool operator==(const Call& other) const
        {
            // String makes this a comparison of text; two const char pointers would compare
            // addresses.
            return String(what) == other.what && id == other.id && on == other.on;
        }
    };
    struct Need
    {
        uint32 id;
        int32 need;
        int32 slot;
        float amount;
    };
    uint32 now = 1000;
    bool terrainBuilds = true;
    uint32 nextAvatar = 0;
    std::vector<WString> warnings;
    // Keeps 99 until a warning arrives, which sets that case apart from a warning given with no
    // clients left.
    std::size_t clientsAtWarning = 99;
    std::vector<WString> errors;
    std::vector<String> states;
    std::vector<std::pair<int32, int32>> terrains;
    std::vector<float> water;
    int refreshes = 0;
    std::vector<Call> calls;
    std::vector<Need> needs;
    std::vector<uint32> avatarsFor;
    std::vector<uint32> destroyed;
};

struct Frame
{
    net::FrameHeader header;
    std::vector<uint8> payload;
};

// The object service's end of one link: frames are kept, never built into messages here.
struct ScriptedPeer : NetFrameListener
{
    ScriptedPeer()
    {
        String error;
        // Port 0 lets the system choose a free port, which StartLocationService reads back with
        // GetPort.
        EXPECT_TRUE(listener.Listen(0, true, &error));
        link.SetFrameListener(this);
    }
    bool OnHello(const net::Hello& hello) override
    {
        hellos.push_back(hello);
        return true;
    }
    bool OnFrame(const net::FrameHeader& header, const uint8* payload) override
    {
        // The payload is copied, so a frame can be read after the call, whatever becomes of the
        // buffer.
        frames.push_back({header, std::vector<uint8>(payload, payload + header.PayloadBytes())});
        return true;
    }
    // Polls by the steady clock for up to 5 seconds, since the test's own time stands still and
    // could not end the wait. On a timeout ASSERT_TRUE fails the test and leaves before the link
    // is adopted.
    void Accept(uint32 now)
    {
        String peer;
        bool loopback = false;
        NetSocket socket;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!socket.IsOpen() && std::chrono::steady_clock::now() < end)
            socket = listener.Accept(&peer, &loopback);
        ASSERT_TRUE(socket.IsOpen());
        net::Hello hello;
        hello.role = net::Role::kObjectService;
        link.Adopt(std::move(socket), peer, hello, now);
    }
    // Frames of one id, in arrival order.
    std::vector<Frame> Of(uint8 id) const
    {
        std::vector<Frame> out;
        for (const Frame& frame : frames)
            if (frame.header.messageId == id)
                out.push_back(frame);
        return out;
    }
    std::vector<int32> RoutesOf(uint8 id) const
    {
        std::vector<int32> routes;
        for (const Frame& frame : Of(id))
            routes.push_back(frame.header.routeId);
        return routes;
    }
    // The cell indexes a ground frame (14 or 41) lists.
    static STDvector<uint32> CellsOf(const Frame& frame)
    {
        NetMessageStream stream(frame.payload.data(), static_cast<uint32>(frame.payload.size()),
                                frame.header.bitCount);
        uint8 id = 0;
        uint32 header = 0;
        uint32 location = 0;
        STDvector<uint32> cells;
        // The reads follow the payload's order and stop at the first that fails. A frame cut short
        // before the list fails the test and gives an empty vector.
        EXPECT_TRUE(stream.ReadByte(&id) && stream.ReadU32(&header) && stream.ReadU32(&location) &&
                    stream.ReadU32Vector(&cells));
        return cells;
    }
    // Every cell the ground frames list, in arrival order.
    std::size_t CountCells() const
    {
        // Counts frames with id 14 alone, so the cells of a 41 frame are left out. A cell listed
        // twice counts twice: frames of 3 and 2 cells give 5.
        std::size_t count = 0;
        for (const Frame& frame : Of(14))
            count += CellsOf(frame).size();
        return count;
    }
    // Gives null when T cannot read the payload. The frame's id is not compared with T, so the
    // caller picks the type that fits.
    template <class T> static std::unique_ptr<T> Read(const Frame& frame)
    {
        NetMessageStream stream(frame.payload.data(), static_cast<uint32>(frame.payload.size()),
                                frame.header.bitCount);
        auto message = std::make_unique<T>();
        if (!message->Read(stream))
            return nullptr;
        return message;
    }

    NetListener listener;
    NetConnection link;
    std::vector<net::Hello> hellos;
    std::vector<Frame> frames;
};

// The location service linked to the peer as its object service, serving locationId.
inline void StartLocationService(ScriptedPeer& peer, uint32 locationId, uint32 now)
{
    LocationServiceConnectionManager* service = LOCATIONSERVICECONNECTIONMANAGER();
    service->Initialize();
    // Address, port and location id are in place before StartNetwork, and the peer has been
    // listening since its constructor.
    service->m_sObjectServiceHost = "127.0.0.1";
    service->m_uObjectServicePort = peer.listener.GetPort();
    service->m_uLocationId = locationId;
    service->StartNetwork();
    peer.Accept(now);
}

// A running location service (id 3, "camp") linked to a scripted object service.
class LocationServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        OnlineHost::Install(&host);
        service = LOCATIONSERVICECONNECTIONMANAGER();
        locations = LOCATIONSERVICELOCATIONMANAGER();
        service->m_sLocationName = "camp";
        StartLocationService(peer, 3, host.now);
        Pump();
        // Frames sent while linking are dropped, so a test counts from an empty list; the hellos
        // stay.
        peer.frames.clear();
    }
    void TearDown() override
    {
        // The host goes last, so it is still installed while the network shuts down and the
        // objects are removed.
        service->ShutdownNetwork();
        locations->m_Clients.clear();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        OnlineHost::Remove(&host);
    }
    // Both ends a few times, so that what was sent has arrived.
    void Pump()
    {
        // host.now is the same in each round: bytes travel, but a test that needs time to pass
        // must raise it itself.
        for (int i = 0; i < 40; ++i)
        {
            service->TimedUpdate();
            peer.link.Update(host.now);
        }
    }
    // A message from a client, as the object service relays it.
    void Deliver(std::unique_ptr<NetMessage> message)
    {
        // The same 3 that SetUp gives the service as its location id.
        message->SetHeaderId(3);
        peer.link.Send(std::move(message), host.now);
        Pump();
    }
    static GameObjectPtr AddObject(const char16_t* name = u"crate", const char16_t* folder = u"item")
    {
        GameObjectPtr object(new GameObject(name, folder, false));
        object->SetId(GameObjectManager::GetInstance()->NextId());
        EXPECT_TRUE(GameObjectManager::GetInstance()->AddObject(object));
        return object;
    }

    RecordingOnlineHost host;
    ScriptedPeer peer;
    LocationServiceConnectionManager* service = nullptr;
    LocationServiceLocationManager* locations = nullptr;
};
} // namespace locationtest
