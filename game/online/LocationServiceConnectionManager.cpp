/*
 * Keeps a location service linked to the object service, through which its messages to clients
 * also travel. Initialize comes first: it sets the handlers and creators and reads the settings.
 * StartNetwork then connects, announces the location and hangs TimedUpdate on a timer, which pumps
 * the link. Incoming location messages go to the location manager's handlers on the same
 * connection; only the lost link and the ping are handled here. ShutdownNetwork undoes the start,
 * whether it is called from outside, after a failed connect or on a lost link.
 */
#include "game/online/LocationServiceConnectionManager.h"

#include "base/Network/NetMessageFactory.h"
#include "base/Network/NetMessages/ClientLocationObjectOperation.h"
#include "base/Network/NetMessages/ClientUpdateLocationObject.h"
#include "base/Network/NetMessages/LocationServiceCreateObject.h"
#include "base/Network/NetMessages/LocationServiceCreateUserObject.h"
#include "base/Network/NetMessages/LocationServiceDestroyObject.h"
#include "base/Network/NetMessages/LocationServiceEnterAvatar.h"
#include "base/Network/NetMessages/LocationServiceLeaveAvatar.h"
#include "base/Network/NetMessages/MoveLocationObject.h"
#include "base/Network/NetMessages/NetworkConnectionLost.h"
#include "base/Network/NetMessages/NetworkPing.h"
#include "base/Network/NetMessages/ObjectServiceConnectLocationService.h"
#include "base/Network/NetMessages/ObjectServiceDisconnectLocationService.h"
#include "base/Network/NetMessages/UpdateLocationGround.h"
#include "base/application/input/EventSystem.h"
#include "base/gameobject/Config.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"
#include "game/online/LocationServiceLocationManager.h"
#include "game/online/ObjectDatabase.h"
#include "game/online/OnlineHost.h"

namespace
{
using ServiceHandler = MethodCallback1Param<LocationServiceConnectionManager, void, NetMessage*>;
using ServiceTimer = MethodCallback1Param<LocationServiceConnectionManager, bool, const EventData&>;

ErrorLog* ServiceLog(int32 line)
{
    return ErrorAt(u"LocationServiceConnectionManager", line);
}

// A port of the settings; one beyond 16 bits keeps the field as it was.
void ReadPort(Config& config, const char* name, uint16* field)
{
    if (!config.HasValue<uint32>(name))
        return;
    bool found = false;
    const uint32 port = config.GetValue<uint32>(name, &found, *field);
    // The value is read with 32 bits and compared before the cast: 70000 would otherwise wrap to
    // 4464 and pass for a valid port.
    if (port <= 0xFFFFu)
        *field = static_cast<uint16>(port);
    else
        ServiceLog(__LINE__)->ConsoleFormat(u"Port # of # out of range, kept #", port, ToWide(String(name)), *field);
}
} // namespace

LocationServiceConnectionManager* LOCATIONSERVICECONNECTIONMANAGER()
{
    return LocationServiceConnectionManager::Instance();
}

// Closes the link without a word to the object service; the withdrawal is sent by ShutdownNetwork.
LocationServiceConnectionManager::~LocationServiceConnectionManager()
{
    m_connection.Close();
}

bool LocationServiceConnectionManager::Initialize()
{
    if (m_bInitialized)
        return true;
    m_bInitialized = true;
    RegisterHandlers(&m_connection);
    NetMessageFactory* factory = NETMESSAGEFACTORY();
    factory->Initialize();
    // These entries only let the factory create the messages; this class sets no handlers for them
    // itself.
    const std::pair<uint8, NetMessageFactory::Entry> creators[] = {
        {LocationServiceCreateObject::kMessageId, NetMessageFactory::EntryOf<LocationServiceCreateObject>()},
        {LocationServiceDestroyObject::kMessageId, NetMessageFactory::EntryOf<LocationServiceDestroyObject>()},
        {LocationServiceUpdateObject::kMessageId, NetMessageFactory::EntryOf<LocationServiceUpdateObject>()},
        {LocationServiceEnterAvatar::kMessageId, NetMessageFactory::EntryOf<LocationServiceEnterAvatar>()},
        {LocationServiceLeaveAvatar::kMessageId, NetMessageFactory::EntryOf<LocationServiceLeaveAvatar>()},
        {LocationServiceUpdateLocationGround::kMessageId,
         NetMessageFactory::EntryOf<LocationServiceUpdateLocationGround>()},
        {LocationServiceMoveObject::kMessageId, NetMessageFactory::EntryOf<LocationServiceMoveObject>()},
        {LocationServiceCreateUserObject::kMessageId,
         NetMessageFactory::EntryOf<LocationServiceCreateUserObject>()},
        {LocationServiceObjectOperation::kMessageId, NetMessageFactory::EntryOf<LocationServiceObjectOperation>()},
    };
    for (const auto& [id, creator] : creators)
        factory->Register(id, creator);
    LocationServiceLocationManager* locations = LOCATIONSERVICELOCATIONMANAGER();
    // A service without a database goes on. One whose database fails to initialize drops it and
    // stops here, before the location handlers are set and the settings read.
    if (locations->m_pObjectDatabase && !locations->m_pObjectDatabase->Initialize())
    {
        locations->m_pObjectDatabase.reset();
        ServiceLog(__LINE__)->Error(u"Could not init LOCATIONSERVICELOCATIONMANAGER");
        return false;
    }
    locations->RegisterHandlers(&m_connection);
    // The result is not checked: without a settings file the members keep the values they had. It
    // has to run before StartNetwork, which connects with these values.
    ReadConfig();
    return true;
}

bool LocationServiceConnectionManager::RegisterHandlers(NetConnection* connection)
{
    if (!connection)
    {
        ServiceLog(__LINE__)->Console(u"Failed because netCon was 0");
        return false;
    }
    connection->SetHandler(NetworkConnectionLost::kMessageId,
                           NewCallback<ServiceHandler>(this, &LocationServiceConnectionManager::OnConnectionLost));
    connection->SetHandler(NetworkPing::kMessageId,
                           NewCallback<ServiceHandler>(this, &LocationServiceConnectionManager::OnPing));
    return true;
}

// Reads only the settings that are present; a missing one leaves its member alone, so the fallback
// values passed to GetValue do not replace it.
bool LocationServiceConnectionManager::ReadConfig()
{
    if (!Config::Exists(u"locationserviceconnection", u"."))
        return false;
    Config config(u"locationserviceconnection", u".");
    bool found = false;
    ReadPort(config, "netlocalport", &m_uLocalPort);
    ReadPort(config, "netserverport", &m_uObjectServicePort);
    if (config.HasValue<String>("netserverip"))
        m_sObjectServiceHost = config.GetValue<String>("netserverip", &found, String());
    if (config.HasValue<uint32>("netusecompression"))
        m_bUseCompression = config.GetValue<uint32>("netusecompression", &found, 0) != 0;
    if (config.HasValue<uint32>("netlocationid"))
        m_uLocationId = config.GetValue<uint32>("netlocationid", &found, 1);
    if (config.HasValue<String>("netlocationname"))
        m_sLocationName = config.GetValue<String>("netlocationname", &found, String("Default LocationService"));
    // Only a dotted address reaches the link: a host name, or an empty one, is no address.
    m_sObjectServiceHost = NetAddress{NetAddress::ParseIp(m_sObjectServiceHost), 0}.ToString();
    // The connection holds copies of these two, so changing the members later does not reach it.
    m_connection.m_bCompressed = m_bUseCompression;
    m_connection.m_uLocalPort = m_uLocalPort;
    return true;
}

NetAddress LocationServiceConnectionManager::ObjectServiceAddress() const
{
    return {NetAddress::ParseIp(m_sObjectServiceHost), m_uObjectServicePort};
}

// Does nothing before Initialize. On success the location is announced and the timer set; on
// failure the user gets a warning and the network is left stopped, with no further attempt made
// here.
void LocationServiceConnectionManager::StartNetwork()
{
    if (!m_bInitialized)
        return;
    OnlineHost* host = OnlineHost::Get();
    ServiceLog(__LINE__)->Console(u"LocationService connecting to ObjectService ...");
    // The hello carries the role, the compression setting and the location id; the location's name
    // follows in the announcement after the connect.
    net::Hello hello;
    hello.role = net::Role::kLocationService;
    hello.compressed = m_bUseCompression;
    hello.locationId = m_uLocationId;
    const NetAddress address = ObjectServiceAddress();
    // Location id 0 and the address 0xFFFFFFFF, which stands for no valid address, are tested
    // first, so that Connect is not even tried with them.
    if (m_uLocationId == 0 || address.ip == 0xFFFFFFFFu ||
        !m_connection.Connect(address.ToString(), address.port, hello, host->NowMs()))
    {
        const WString text = u"LocationService could not connect to ObjectService" +
                             ToWide(address.ToStringWithPort()) +
                             u"), probably the server is down at the moment. please inform your service provider.";
        ServiceLog(__LINE__)->Console(text);
        host->ShowWarning(text);
        // The flag is raised although nothing started, because ShutdownNetwork returns at once
        // without it and would skip its cleanup.
        m_bNetworkStarted = true;
        ShutdownNetwork();
        return;
    }
    ServiceLog(__LINE__)->Console(u"LocationService connected to ObjectService");
    m_bNetworkStarted = true;
    ObjectServiceConnectLocationService announce;
    announce.m_uLocationId = m_uLocationId;
    announce.m_sLocationName = m_sLocationName;
    Send(announce);
    // Without an event system no timer is set, and TimedUpdate needs another caller to keep the
    // link moving. ShutdownNetwork unregisters by the same name, so the two must stay alike.
    if (EventSystem::Exists())
        EVENTSYSTEM()->RegisterCallback(kTimedUpdateName,
                                        NewCallback<ServiceTimer>(this, &LocationServiceConnectionManager::OnTimer),
                                        evtTimer, 0, 0, 1, 3);
}

// Forgets the clients, withdraws the location, disconnects and removes the timer callback. Calls
// without a started network do nothing.
void LocationServiceConnectionManager::ShutdownNetwork()
{
    if (!m_bInitialized || !m_bNetworkStarted)
        return;
    // Lowered before anything else: should the Update below report a lost link, OnConnectionLost
    // calls this method again and must find it already done.
    m_bNetworkStarted = false;
    LOCATIONSERVICELOCATIONMANAGER()->m_Clients.clear();
    ObjectServiceDisconnectLocationService withdraw;
    withdraw.m_uLocationId = m_uLocationId;
    Send(withdraw);
    // Gives the withdrawal a chance to go out before the link is cut. It is called directly
    // because TimedUpdate does nothing once the flag is down.
    m_connection.Update(OnlineHost::Get()->NowMs());
    m_connection.Disconnect();
    if (EventSystem::Exists())
        EVENTSYSTEM()->UnregisterCallback(evtTimer, kTimedUpdateName);
}

// Sets the address on the caller's message, overwriting one it already had.
void LocationServiceConnectionManager::Send(NetMessage& message)
{
    message.SetAddress(ObjectServiceAddress());
    m_connection.SendMessage(message, OnlineHost::Get()->NowMs());
}

// The address is the object service's here too: the clients are not addressed directly but named
// by the route list that goes with the message.
void LocationServiceConnectionManager::SendToClients(NetMessage& message, const STDvector<int32>& clients)
{
    message.SetAddress(ObjectServiceAddress());
    m_connection.SendToRoutes(message, clients, OnlineHost::Get()->NowMs());
}

void LocationServiceConnectionManager::TimedUpdate()
{
    if (m_bNetworkStarted)
        m_connection.Update(OnlineHost::Get()->NowMs());
}

// Fits TimedUpdate to the signature the event system's callback needs; the event itself is not
// read.
bool LocationServiceConnectionManager::OnTimer(const EventData& /*event*/)
{
    TimedUpdate();
    return false;
}

void LocationServiceConnectionManager::OnConnectionLost(NetMessage* message)
{
    if (!dynamic_cast<NetworkConnectionLost*>(message))
        return;
    // The network goes down before the warning is shown, so the timer no longer pumps the lost
    // link by then. Nothing reconnects here; StartNetwork has to be called again.
    ShutdownNetwork();
    const WString text = u"Connection to ObjectService lost, shutting down Network";
    ServiceLog(__LINE__)->Console(text);
    OnlineHost::Get()->ShowWarning(text);
}

// Answers a ping by sending the same message back. Send gives it the object service's address, so
// it returns by way of that service.
void LocationServiceConnectionManager::OnPing(NetMessage* message)
{
    auto* ping = dynamic_cast<NetworkPing*>(message);
    if (!ping || !m_bInitialized)
        return;
    // The counter goes back as it came: the client measures its round trip by it.
    Send(*ping);
}
