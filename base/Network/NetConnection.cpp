#include "base/Network/NetConnection.h"

#include <cstring>

#include "base/Network/NetAddress.h"
#include "base/Network/NetMessageFactory.h"
#include "base/Network/NetMessageStream.h"
#include "base/Network/NetStatistics.h"
#include "base/Network/NetMessages/NetworkConnectionLost.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"
#include "platform/win32/Win32.h"

NetConnection::NetConnection()
{
    NETMESSAGEFACTORY()->Initialize();
}

NetConnection::~NetConnection()
{
    for (Handler*& handler : m_handlers)
    {
        FreeCallback(handler);
        handler = nullptr;
    }
}

void NetConnection::SetStatistics(std::unique_ptr<NetStatistics> statistics)
{
    m_pStatistics = std::move(statistics);
}

void NetConnection::SetHandler(uint8 id, Handler* handler)
{
    if (id >= m_handlers.size())
    {
        FreeCallback(handler);
        return;
    }
    FreeCallback(m_handlers[id]);
    m_handlers[id] = handler;
}

bool NetConnection::Connect(const String& host, uint16 port, const net::Hello& hello, uint32 nowMs)
{
    Disconnect();
    String error;
    NetSocket socket;
    if (!socket.Connect(host, port, m_uLocalPort, kConnectTimeoutMs, &error))
    {
        ErrorAt(u"NetConnection", __LINE__)
            ->ConsoleFormat(u"Net link to # not made: #", ToWide(host + ":" + NumberText(port)), ToWide(error));
        return false;
    }
    Adopt(std::move(socket), host + ":" + NumberText(port), hello, nowMs);
    return true;
}

void NetConnection::Adopt(NetSocket socket, const String& peerName, const net::Hello& hello, uint32 nowMs)
{
    Disconnect();
    m_socket = std::move(socket);
    m_sPeerName = peerName;
    m_hello = hello;
    m_hello.compressed = m_bCompressed;
    m_uLastHeardMs = nowMs;
    m_uLastKeepaliveMs = nowMs;
    BitStream payload;
    m_hello.Write(payload);
    net::FrameHeader header;
    header.kind = net::FrameKind::kHello;
    header.bitCount = payload.GetNumberOfBitsUsed();
    SendFrame(header, payload.GetData().data(), nowMs);
}

void NetConnection::Disconnect()
{
    ++m_uGeneration;
    m_socket.Close();
    m_peerHello.reset();
    m_outgoing.clear();
    m_incoming.clear();
    m_iRoundTripMs = -1;
}

void NetConnection::Close()
{
    Disconnect();
    CloseFiles();
}

void NetConnection::Send(std::unique_ptr<NetMessage> message, uint32 nowMs)
{
    if (message)
        SendMessage(*message, nowMs);
}

void NetConnection::SendMessage(NetMessage& message, uint32 nowMs)
{
    if (!m_socket.IsOpen())
        return;
    message.SetTime(nowMs);
    m_sendStream.Reset();
    m_sendStream.m_bCompressed = m_bCompressed;
    message.Write(m_sendStream);
    QueueMessage(message, m_sendStream, nowMs);
}

void NetConnection::SendToRoutes(NetMessage& message, const STDvector<int32>& routes, uint32 nowMs)
{
    if (!m_socket.IsOpen() || routes.empty())
        return;
    message.SetTime(nowMs);
    NetMessageStream body;
    body.m_bCompressed = m_bCompressed;
    message.WriteBody(body);
    const uint32 bodyBytes = (body.GetNumberOfBitsUsed() + 7) / 8;
    // One head stream serves every route: its room is kept between them.
    NetMessageStream stream;
    stream.m_bCompressed = m_bCompressed;
    for (const int32 route : routes)
    {
        if (!m_socket.IsOpen())
            return;
        message.SetHeaderId(route);
        stream.Reset();
        message.WriteHead(stream);
        const uint32 headBits = stream.GetNumberOfBitsUsed();
        if (headBits % 8 != 0)
        {
            // A compressed head ends mid-byte: the data's bits shift behind it.
            stream.AppendBits(body);
            QueueMessage(message, stream, nowMs);
            continue;
        }
        // On a byte boundary the head and the data go straight into the queue, the data
        // copied once per route.
        net::FrameHeader header;
        header.messageId = static_cast<uint8>(message.GetMessageId());
        header.bitCount = headBits + body.GetNumberOfBitsUsed();
        header.routeId = message.GetHeaderId();
        SendFrameParts(header, stream.GetData().data(), headBits / 8, body.GetData().data(), bodyBytes, nowMs);
    }
}

void NetConnection::QueueMessage(const NetMessage& message, const NetMessageStream& stream, uint32 nowMs)
{
    net::FrameHeader header;
    header.messageId = static_cast<uint8>(message.GetMessageId());
    header.bitCount = stream.GetNumberOfBitsUsed();
    header.routeId = message.GetHeaderId();
    SendFrame(header, stream.GetData().data(), nowMs);
}

void NetConnection::SendFrame(const net::FrameHeader& header, const uint8* payload, uint32 nowMs)
{
    SendFrameParts(header, payload, payload ? header.PayloadBytes() : 0, nullptr, 0, nowMs);
}

void NetConnection::SendFrameParts(const net::FrameHeader& header, const uint8* first, std::size_t firstBytes,
                                   const uint8* second, std::size_t secondBytes, uint32 nowMs)
{
    if (!m_socket.IsOpen())
        return;
    // The frame goes into the queue whole, in one growth of it.
    const std::size_t start = m_outgoing.size();
    m_outgoing.resize(start + net::kFrameHeaderBytes + firstBytes + secondBytes);
    uint8* frame = m_outgoing.data() + start;
    net::WriteFrameHeader(frame, header);
    if (firstBytes != 0)
        std::memcpy(frame + net::kFrameHeaderBytes, first, firstBytes);
    if (secondBytes != 0)
        std::memcpy(frame + net::kFrameHeaderBytes + firstBytes, second, secondBytes);
    // The log takes the payload whole, as it stands in the queue.
    const bool hasPayload = firstBytes + secondBytes != 0;
    LogFrame(nowMs, true, header, hasPayload ? frame + net::kFrameHeaderBytes : nullptr);
    if (m_pStatistics && header.kind == net::FrameKind::kMessage)
        m_pStatistics->CountMessage(header.messageId, true, firstBytes + secondBytes, 0.0);
    if (m_outgoing.size() > kMaxQueuedBytes)
        Lose("peer stopped reading");
}

void NetConnection::Update(uint32 nowMs)
{
    // A handler that runs frames (a load bar's step) must not pump the link inside itself.
    if (m_bUpdating)
        return;
    m_bUpdating = true;
    Pump(nowMs);
    m_bUpdating = false;
}

void NetConnection::Pump(uint32 nowMs)
{
    if (!m_socket.IsOpen())
    {
        net::FrameHeader header;
        STDvector<uint8> payload;
        const uint32 generation = m_uGeneration;
        while (generation == m_uGeneration && NextPlaybackFrame(nowMs, &header, &payload))
            if (header.kind == net::FrameKind::kMessage)
                Dispatch(header, payload.data(), nowMs);
        return;
    }
    // Each step may end the link (a full queue, a failed send): the next then has none, and
    // its loss was reported once.
    const uint32 generation = m_uGeneration;
    if (static_cast<int32>(nowMs - m_uLastKeepaliveMs) >= static_cast<int32>(kKeepaliveMs) && m_peerHello)
    {
        m_uLastKeepaliveMs = nowMs;
        net::FrameHeader keepalive;
        keepalive.kind = net::FrameKind::kKeepalive;
        keepalive.ageMs = nowMs;
        SendFrame(keepalive, nullptr, nowMs);
    }
    if (generation == m_uGeneration)
        Flush(nowMs);
    if (generation == m_uGeneration)
        Receive(nowMs);
    // A handler may have replaced the link: its clock starts anew.
    if (generation == m_uGeneration && m_socket.IsOpen() &&
        static_cast<int32>(nowMs - m_uLastHeardMs) > static_cast<int32>(kSilenceMs))
        Lose("silent for 15 s");
}

void NetConnection::Flush(uint32 /*nowMs*/)
{
    std::size_t sent = 0;
    while (sent < m_outgoing.size())
    {
        const int64 count = m_socket.Send(m_outgoing.data() + sent, m_outgoing.size() - sent);
        if (count < 0)
        {
            Lose("send failed");
            return;
        }
        if (count == 0)
            break;
        sent += static_cast<std::size_t>(count);
    }
    m_outgoing.erase(m_outgoing.begin(), m_outgoing.begin() + static_cast<std::ptrdiff_t>(sent));
}

void NetConnection::Receive(uint32 nowMs)
{
    // Frames are handled where they arrived, in a buffer held apart from the link's: a
    // handler that ends or replaces the link empties the link's, not the one its frame is in.
    m_handling.swap(m_incoming);
    uint8 chunk[16384];
    // Bounded per tick, so that a flooding peer cannot hold the main thread.
    for (int round = 0; round < 64; ++round)
    {
        const int64 count = m_socket.Receive(chunk, sizeof(chunk));
        if (count < 0)
        {
            const bool midFrame = !m_handling.empty();
            m_handling.clear();
            Lose(midFrame ? "closed by the peer mid-frame" : "closed by the peer");
            return;
        }
        if (count == 0)
            break;
        net::AppendBytes(m_handling, chunk, static_cast<std::size_t>(count));
        // A read short of the chunk took all there was: another would only say so.
        const bool drained = static_cast<std::size_t>(count) < sizeof(chunk);
        // Every whole frame the buffer holds, in the order they came.
        std::size_t used = 0;
        for (;;)
        {
            net::FrameHeader header;
            const net::FrameError error =
                net::ParseFrameHeader(m_handling.data() + used, m_handling.size() - used, &header);
            if (error == net::FrameError::kIncomplete)
                break;
            if (error != net::FrameError::kNone)
            {
                m_handling.clear();
                Lose(net::FrameErrorText(error));
                return;
            }
            const uint8* payload = m_handling.data() + used + net::kFrameHeaderBytes;
            used += net::kFrameHeaderBytes + header.PayloadBytes();
            m_uLastHeardMs = nowMs;
            if (!HandleFrame(header, payload, nowMs))
            {
                m_handling.clear();
                return;
            }
        }
        // What is left is the start of a frame yet to come.
        m_handling.erase(m_handling.begin(), m_handling.begin() + static_cast<std::ptrdiff_t>(used));
        if (drained)
            break;
    }
    m_handling.swap(m_incoming);
}

bool NetConnection::HandleFrame(const net::FrameHeader& header, const uint8* payload, uint32 nowMs)
{
    const uint32 generation = m_uGeneration;
    LogFrame(nowMs, false, header, payload);
    switch (header.kind)
    {
    case net::FrameKind::kHello:
    {
        std::optional<net::Hello> hello = net::Hello::Read(payload, header.bitCount);
        if (!hello || m_peerHello)
            Lose("bad hello");
        else if (hello->version != net::kProtocolVersion)
            Lose("hello of protocol version " + NumberText(hello->version));
        else if (hello->compressed != m_bCompressed)
            Lose("hello mismatch: netusecompression differs");
        else if (m_pFrameListener && !m_pFrameListener->OnHello(*hello))
            Lose("peer refused");
        else
            m_peerHello = std::move(hello);
        break;
    }
    case net::FrameKind::kKeepalive:
    {
        net::FrameHeader answer = header;
        answer.kind = net::FrameKind::kKeepaliveAnswer;
        SendFrame(answer, nullptr, nowMs);
        break;
    }
    case net::FrameKind::kKeepaliveAnswer:
        m_iRoundTripMs = nowMs - header.ageMs;
        break;
    case net::FrameKind::kMessage:
        if (!m_peerHello)
            Lose("message before hello");
        else if (!m_pFrameListener || !m_pFrameListener->OnFrame(header, payload))
            Dispatch(header, payload, nowMs);
        break;
    }
    return generation == m_uGeneration;
}

void NetConnection::Dispatch(const net::FrameHeader& header, const uint8* payload, uint32 /*nowMs*/)
{
    m_readStream.Assign(payload, header.PayloadBytes(), header.bitCount);
    m_readStream.m_bCompressed = m_bCompressed;
    // A creator is looked up by the frame's id; a message whose own id disagrees fails its read.
    // Built in the link's own room: a frame makes and frees no message object.
    const PooledMessage message = NETMESSAGEFACTORY()->Build(header.messageId, m_pool, m_readStream);
    if (!message)
    {
        if (m_pStatistics)
            m_pStatistics->CountMessage(header.messageId, false, header.PayloadBytes(), 0.0);
        return;
    }
    if (message->IsTimestamped())
        message->SetDelay(m_iRoundTripMs < 0 ? -1 : int64{header.ageMs} + m_iRoundTripMs / 2);
    if (!m_pStatistics)
    {
        Deliver(message.get());
        return;
    }
    // The handler may have dropped the statistics.
    const int64 start = win32::QueryPerformanceCounter();
    Deliver(message.get());
    const int64 ticks = win32::QueryPerformanceCounter() - start;
    if (!m_pStatistics)
        return;
    const int64 frequency = win32::QueryPerformanceFrequency();
    m_pStatistics->CountMessage(header.messageId, false, header.PayloadBytes(),
                                frequency > 0 ? static_cast<double>(ticks) / static_cast<double>(frequency) : 0.0);
    // A delay is known once a keepalive round trip was measured.
    if (message->GetDelay() >= 0)
        m_pStatistics->CountDelay(message->GetDelay());
}

void NetConnection::Deliver(NetMessage* message)
{
    const uint32 id = message->GetMessageId();
    if (id < m_handlers.size() && m_handlers[id])
        m_handlers[id]->Invoke(message);
}

void NetConnection::Lose(const String& reason)
{
    ErrorAt(u"NetConnection", __LINE__)->ConsoleFormat(u"Net link to # ended: #", ToWide(m_sPeerName), ToWide(reason));
    Disconnect();
    NetworkConnectionLost lost;
    Deliver(&lost);
}
