#pragma once
// One manager's link to its peer over TCP, pumped on the main thread: Update flushes what is
// queued, reads what arrived, builds each message with the factory and hands it to the
// handler of its id. The link opens with a hello each way, keeps alive every 2 s and ends,
// with a console record and a NetworkConnectionLost for the handler, on a damaged frame, a
// peer that stops reading or one silent for 15 s. Its log and playback files are NetLog's.
#include <array>
#include <memory>
#include <optional>

#include "base/Network/NetFrame.h"
#include "base/Network/NetLog.h"
#include "base/Network/NetMessage.h"
#include "base/Network/NetMessageFactory.h"
#include "base/Network/NetMessageStream.h"
#include "base/Network/NetSocket.h"
#include "base/utils/Callback.h"

class NetStatistics;

// What a peer without the message classes (the object service) hears of a link.
class NetFrameListener
{
public:
    // False refuses the peer: the link ends.
    virtual bool OnHello(const net::Hello& hello) = 0;
    // A message frame, before any message is built; true when it was handled here.
    virtual bool OnFrame(const net::FrameHeader& header, const uint8* payload) = 0;

protected:
    ~NetFrameListener() = default;
};

class NetConnection : public NetLog
{
public:
    using Handler = Callback1Param<void, NetMessage*>;

    static constexpr int32 kConnectTimeoutMs = 3000;
    static constexpr uint32 kKeepaliveMs = 2000;
    static constexpr uint32 kSilenceMs = 15000;
    static constexpr std::size_t kMaxQueuedBytes = 8u * 1024u * 1024u;

    NetConnection();
    ~NetConnection() override;

    // Takes the handler over; a previous one of the id is freed.
    void SetHandler(uint8 id, Handler* handler);
    bool HasHandler(uint8 id) const { return id < m_handlers.size() && m_handlers[id] != nullptr; }

    // Replaces any link (without a loss report), connects within 3 s and queues the hello.
    bool Connect(const String& host, uint16 port, const net::Hello& hello, uint32 nowMs);
    // An accepted peer: our hello goes first.
    void Adopt(NetSocket socket, const String& peerName, const net::Hello& hello, uint32 nowMs);
    // Ends the link without a loss report.
    void Disconnect();
    // Ends the link and closes both files.
    void Close();
    // A link, or a playback in place of one.
    bool IsConnected() const { return m_socket.IsOpen() || GetPlaybackFile() != nullptr; }

    // Writes and queues the message; it is ours from here, sent or not.
    void Send(std::unique_ptr<NetMessage> message, uint32 nowMs);
    // Writes and queues the message as it stands; the caller keeps it (one message goes to
    // several clients under their header ids).
    void SendMessage(NetMessage& message, uint32 nowMs);
    // The message under each header id of routes, its data written once.
    void SendToRoutes(NetMessage& message, const STDvector<int32>& routes, uint32 nowMs);
    // Queues a message frame as it stands (the relay's form).
    void SendFrame(const net::FrameHeader& header, const uint8* payload, uint32 nowMs);
    void Update(uint32 nowMs);
    // Sends what is queued as far as the socket takes it now, without reading.
    void Flush(uint32 nowMs);

    // Traffic statistics, kept only when given (nothing gives them by default): each message's
    // bytes by id and direction, a received one's handling time and a timestamped one's delay.
    void SetStatistics(std::unique_ptr<NetStatistics> statistics);
    NetStatistics* GetStatistics() const { return m_pStatistics.get(); }

    void SetFrameListener(NetFrameListener* listener) { m_pFrameListener = listener; }
    const std::optional<net::Hello>& GetPeerHello() const { return m_peerHello; }
    const String& GetPeerName() const { return m_sPeerName; }
    // The keepalive round trip in ms; -1 before one is measured.
    int64 GetRoundTripMs() const { return m_iRoundTripMs; }

    bool m_bCompressed = false;
    // The local port links are made from; 0 lets the system choose.
    uint16 m_uLocalPort = 0;

private:
    void QueueMessage(const NetMessage& message, const NetMessageStream& stream, uint32 nowMs);
    // A frame whose payload is first's bytes, then second's.
    void SendFrameParts(const net::FrameHeader& header, const uint8* first, std::size_t firstBytes,
                        const uint8* second, std::size_t secondBytes, uint32 nowMs);
    void Pump(uint32 nowMs);
    void Receive(uint32 nowMs);
    // False when the link ended while the frame was handled.
    bool HandleFrame(const net::FrameHeader& header, const uint8* payload, uint32 nowMs);
    void Dispatch(const net::FrameHeader& header, const uint8* payload, uint32 nowMs);
    void Lose(const String& reason);
    void Deliver(NetMessage* message);

    std::array<Handler*, NetMessage::kNumIds> m_handlers{};
    NetSocket m_socket;
    String m_sPeerName;
    net::Hello m_hello;
    std::optional<net::Hello> m_peerHello;
    STDvector<uint8> m_outgoing;
    // The start of a frame yet to come; while Receive runs, the bytes it handles are in
    // m_handling and this is empty.
    STDvector<uint8> m_incoming;
    STDvector<uint8> m_handling;
    // Kept from message to message, so that their room is not made anew for each: the
    // stream a message is written into and the stream it is read from.
    NetMessageStream m_sendStream;
    NetMessageStream m_readStream;
    MessagePool m_pool;
    NetFrameListener* m_pFrameListener = nullptr;
    std::unique_ptr<NetStatistics> m_pStatistics;
    uint32 m_uLastHeardMs = 0;
    uint32 m_uLastKeepaliveMs = 0;
    int64 m_iRoundTripMs = -1;
    // Counts links, so that a handler that replaced or ended the link stops the old one's loop.
    uint32 m_uGeneration = 0;
    bool m_bUpdating = false;
};
