/*
 * Takes the client from login to a location over one connection that changes its peer on the way.
 * Login connects to the login service, whose answer supplies the client id and the object
 * service's address; the connection then moves there, and the next location list triggers the
 * entry. Messages come in through the handlers set on the connection, while a timer drives the
 * connection and sends pings. A refused login, an unreachable service or a lost link ends in
 * OnLoginError, which clears the session and returns the player to the login state. Initialize has
 * to run before Login, since it sets the handlers and reads the service's address.
 */
#include "game/online/ClientConnectionManager.h"

#include <algorithm>
#include <sstream>

#include "base/Network/NetMessageFactory.h"
#include "base/Network/NetMessages/ClientCreateLocationFailed.h"
#include "base/Network/NetMessages/ClientDestroyLocation.h"
#include "base/Network/NetMessages/ClientLoginData.h"
#include "base/Network/NetMessages/ClientLoginFailed.h"
#include "base/Network/NetMessages/ClientUpdateLocationList.h"
#include "base/Network/NetMessages/NetworkConnectionLost.h"
#include "base/Network/NetMessages/NetworkPing.h"
#include "base/Network/NetMessages/ObjectServiceEnterLocation.h"
#include "base/application/input/EventSystem.h"
#include "base/gameobject/Config.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"
#include "game/online/ClientLocationManager.h"
#include "game/online/OnlineHost.h"
#include "platform/win32/Win32.h"

namespace
{
using Handler = MethodCallback1Param<ClientConnectionManager, void, NetMessage*>;
using TimerCallback = MethodCallback1Param<ClientConnectionManager, bool, const EventData&>;
} // namespace

ClientConnectionManager* CLIENTCONNECTIONMANAGER()
{
    return ClientConnectionManager::Instance();
}

ClientConnectionManager::~ClientConnectionManager()
{
    m_locations.clear();
}

// Runs once; a second call changes nothing and returns false. The message types and handlers are
// in place before any connection is opened, so the first answer already finds its handler.
bool ClientConnectionManager::Initialize()
{
    if (m_bInitialized)
    {
        ErrorAt(u"ClientConnectionManager", __LINE__)->Debug(u"ClientConnectionManager already initialized");
        return false;
    }
    m_bInitialized = true;
    NetMessageFactory* factory = NETMESSAGEFACTORY();
    factory->Initialize();
    factory->Register(ClientLoginData::kMessageId, NetMessageFactory::EntryOf<ClientLoginData>());
    factory->Register(ClientLoginFailed::kMessageId, NetMessageFactory::EntryOf<ClientLoginFailed>());
    factory->Register(ClientUpdateLocationList::kMessageId, NetMessageFactory::EntryOf<ClientUpdateLocationList>());
    factory->Register(ClientCreateLocationFailed::kMessageId, NetMessageFactory::EntryOf<ClientCreateLocationFailed>());
    factory->Register(ClientDestroyLocation::kMessageId, NetMessageFactory::EntryOf<ClientDestroyLocation>());
    RegisterHandlers();
    // The location manager listens on this same connection, so login and location messages share
    // one link and end together.
    CLIENTLOCATIONMANAGER()->RegisterHandlers(&m_connection);
    ReadConfig();
    return true;
}

bool ClientConnectionManager::RegisterHandlers()
{
    // Each handler casts the message to the type it expects and ignores it when the cast fails, so
    // a wrong pairing in this table shows up as messages that have no effect.
    const std::pair<uint8, void (ClientConnectionManager::*)(NetMessage*)> handlers[] = {
        {ClientLoginData::kMessageId, &ClientConnectionManager::OnLoginData},
        {ClientLoginFailed::kMessageId, &ClientConnectionManager::OnLoginFailed},
        {NetworkConnectionLost::kMessageId, &ClientConnectionManager::OnConnectionLost},
        {NetworkPing::kMessageId, &ClientConnectionManager::OnPing},
        {ClientUpdateLocationList::kMessageId, &ClientConnectionManager::OnLocationList},
    };
    for (const auto& [id, member] : handlers)
        m_connection.SetHandler(id, NewCallback<Handler>(this, member));
    return true;
}

// Without the configuration file all settings keep the values they had. The results are handed to
// the connection at the end, so a setting read later than that line would not reach it.
void ClientConnectionManager::ReadConfig()
{
    if (!Config::Exists(u"clientconnection", u"."))
        return;
    Config config(u"clientconnection", u".");
    bool found = false;
    m_loginService.ip = NetAddress::ParseIp(config.GetValue<String>("netserverip", &found, String()));
    const uint32 port = config.GetValue<uint32>("netserverport", &found, 0);
    // A port above 65535 becomes 0 instead of being cut to 16 bits, which would turn 70000 into
    // 4464, a valid but wrong port. Login does not try to connect to port 0.
    m_loginService.port = static_cast<uint16>(port <= 0xFFFFu ? port : 0);
    if (config.HasValue<uint32>("netlocalport"))
    {
        const uint32 local = config.GetValue<uint32>("netlocalport", &found, 0);
        m_uLocalPort = static_cast<uint16>(local <= 0xFFFFu ? local : 0);
    }
    if (config.HasValue<uint32>("netusecompression"))
        m_bUseCompression = config.GetValue<uint32>("netusecompression", &found, 0) != 0;
    if (const String* target = config.FindValue<String>("nettargetlocation"))
        m_sTargetLocation = ToWide(*target);
    m_connection.m_bCompressed = m_bUseCompression;
    m_connection.m_uLocalPort = m_uLocalPort;
}

// The started flag keeps a repeated login from registering the timer a second time;
// ShutdownNetwork removes the timer and resets the flag. The location list is emptied on each
// call, as it belongs to the previous attempt.
void ClientConnectionManager::StartNetwork()
{
    if (!m_bNetworkStarted && EventSystem::Exists())
        EVENTSYSTEM()->RegisterCallback(kTimedUpdateName, NewCallback<TimerCallback>(this, &ClientConnectionManager::OnTimer),
                                        evtTimer, 0, 0, 1, 3);
    m_bNetworkStarted = true;
    m_locations.clear();
}

WString ClientConnectionManager::ServiceDownText(const char16_t* service, const NetAddress& address) const
{
    return WString(u"Could not connect to ") + service + ToWide(address.ToStringWithPort()) +
           u"), probably the server is down at the moment. please inform your service provider.";
}

// True means only that the connection to the login service was opened; whether the login is
// accepted arrives later in OnLoginData or OnLoginFailed. The name and password are kept because
// ConnectObjectService has to present them again. On failure OnLoginError has already shown the
// error and cleared both.
bool ClientConnectionManager::Login(const WString& userName, const WString& password)
{
    OnlineHost* host = OnlineHost::Get();
    // A new attempt answers the error of the last one; its box would stand over the location.
    host->CloseLoginError();
    StartNetwork();
    m_sUserName = userName;
    m_sPassword = password;
    net::Hello hello;
    hello.role = net::Role::kClient;
    hello.userName = ToNarrow(userName);
    hello.password = ToNarrow(password);
    // An unset port or an unusable address skips the attempt and takes the same error path as a
    // refused connection.
    if (m_loginService.port != 0 && m_loginService.ip != 0xFFFFFFFFu &&
        m_connection.Connect(m_loginService.ToString(), m_loginService.port, hello, host->NowMs()))
    {
        if (!host->IsLoadBarShown())
            host->BeginLoadBar(10);
        ErrorAt(u"ClientConnectionManager", __LINE__)
            ->ConsoleFormat(u"Logging in at LoginService #", ToWide(m_loginService.ToStringWithPort()));
        return true;
    }
    const WString text = ServiceDownText(u"LoginService", m_loginService);
    OnLoginError(&text);
    return false;
}

void ClientConnectionManager::OnLoginData(NetMessage* message)
{
    auto* data = dynamic_cast<ClientLoginData*>(message);
    if (!data)
        return;
    OnlineHost* host = OnlineHost::Get();
    if (host->IsLoadBarShown())
        host->StepLoadBar(u"LoginSucceed");
    const uint32 address = NetAddress::ParseIp(data->m_sObjectServiceAddress);
    // A client id of 0 stands for no client here, as ShutdownNetwork sets it, so an answer with
    // that id is refused like one without a usable object service address.
    if (data->GetHeaderId() == 0 || data->m_uObjectServicePort == 0 || data->m_sObjectServiceAddress.empty() ||
        address == 0xFFFFFFFFu)
    {
        const WString text = u"No IstmgMjyp retrieved from LoginService, quitting";
        OnLoginError(&text);
        return;
    }
    m_uClientId = static_cast<uint32>(data->GetHeaderId());
    host->SetUserNetworkId(m_uClientId);
    m_bLoggedIn = true;
    m_objectService = {address, data->m_uObjectServicePort};
    ErrorAt(u"ClientConnectionManager", __LINE__)->ConsoleFormat(u"Logged in as client #", m_uClientId);
    if (host->IsLoadBarShown())
        host->StepLoadBar(u"ConnectingObjectService");
    if (ConnectObjectService())
    {
        // Entering waits for the location list, because the target is known by name and only the
        // list gives its id.
        m_bEnterPending = true;
        return;
    }
    // The text is built first: OnLoginError shuts the network down, which empties m_objectService.
    const WString text = ServiceDownText(u"ObjectService", m_objectService);
    OnLoginError(&text);
}

// Unlike the hello of Login, this one carries the client id the login service gave. m_relay
// changes only after a successful connect, since pings and the enter request are addressed to it.
bool ClientConnectionManager::ConnectObjectService()
{
    net::Hello hello;
    hello.role = net::Role::kClient;
    hello.userName = ToNarrow(m_sUserName);
    hello.password = ToNarrow(m_sPassword);
    hello.clientId = m_uClientId;
    // The login link gives way to the object service's without a loss report.
    if (!m_connection.Connect(m_objectService.ToString(), m_objectService.port, hello, OnlineHost::Get()->NowMs()))
        return false;
    m_relay = m_objectService;
    return true;
}

void ClientConnectionManager::OnLoginFailed(NetMessage* message)
{
    auto* failed = dynamic_cast<ClientLoginFailed*>(message);
    if (!failed)
        return;
    m_bLoggedIn = false;
    const WString text = u"Login failed because: " + ToWide(failed->m_sReason);
    OnLoginError(&text);
}

// A loss at any stage, also during a stay in a location, leads through OnLoginError back to the
// login state.
void ClientConnectionManager::OnConnectionLost(NetMessage* message)
{
    if (!dynamic_cast<NetworkConnectionLost*>(message))
        return;
    m_bLoggedIn = false;
    const WString text = u"Network connectivity lost";
    OnLoginError(&text);
}

void ClientConnectionManager::OnPing(NetMessage* message)
{
    auto* ping = dynamic_cast<NetworkPing*>(message);
    if (!ping)
        return;
    const int64 frequency = win32::QueryPerformanceFrequency();
    if (frequency <= 0)
        return;
    // The ping brings back the counter value TimedUpdate put into it, so both readings come from
    // this machine's clock. The ticks become milliseconds: 25000 ticks at 10000000 per second are
    // 2.5.
    const double roundTrip =
        static_cast<double>(win32::QueryPerformanceCounter() - static_cast<int64>(ping->m_uCounter)) / frequency * 1000.0;
    ++m_uRoundTripCount;
    m_dRoundTripSum += roundTrip;
    m_dRoundTripAverage = m_dRoundTripSum / m_uRoundTripCount;
    m_dRoundTripMin = std::min(m_dRoundTripMin, roundTrip);
    m_dRoundTripMax = std::max(m_dRoundTripMax, roundTrip);
}

// Every valid list replaces the known locations, but only the first after the object service was
// reached starts an entry. A list with unequal numbers of ids and names is dropped whole; the old
// locations stay and a pending entry goes on waiting.
void ClientConnectionManager::OnLocationList(NetMessage* message)
{
    auto* list = dynamic_cast<ClientUpdateLocationList*>(message);
    if (!list)
        return;
    if (list->m_Ids.size() != list->m_Names.size())
    {
        ErrorAt(u"ClientConnectionManager", __LINE__)->Debug(u"Received LocationList seems to be corrupted!");
        return;
    }
    m_locations.clear();
    for (std::size_t i = 0; i < list->m_Ids.size(); ++i)
        m_locations[list->m_Ids[i]] = ToWide(list->m_Names[i]);
    if (!m_bEnterPending)
        return;
    // Cleared before the entry is tried, so a later list does not start it again.
    m_bEnterPending = false;
    OnlineHost* host = OnlineHost::Get();
    if (host->IsLoadBarShown())
        host->StepLoadBar(u"EnteringLocation");
    if (m_locations.empty())
    {
        const WString text = u"No LocationServices started";
        OnLoginError(&text);
        return;
    }
    const bool known = std::any_of(m_locations.begin(), m_locations.end(),
                                   [this](const auto& entry) { return entry.second == m_sTargetLocation; });
    if (!known)
    {
        ErrorAt(u"ClientConnectionManager", __LINE__)
            ->ConsoleFormat(u"Nettargetlocation not found (#), using first alternative (#)", m_sTargetLocation,
                            m_locations.begin()->second);
        // The replacement is stored, so it stays the target for later logins too.
        m_sTargetLocation = m_locations.begin()->second;
    }
    if (!EnterLocationByName(m_sTargetLocation))
    {
        const WString text = u"Could not connect to LocationService (" + m_sTargetLocation + u"), aborting";
        OnLoginError(&text);
    }
}

// The caller passes the name already lowered; only the stored names are lowered here. If two
// locations share a name, the first in the map's order is taken. Without a match id is left
// untouched.
bool ClientConnectionManager::FindLocationId(const WString& lowerName, uint32* id) const
{
    for (const auto& [locationId, name] : m_locations)
        if (ToLowerAZ(name) == lowerName)
        {
            *id = locationId;
            return true;
        }
    return false;
}

// True means that the name is known, not that a request went out: the result of EnterLocation is
// not passed on.
bool ClientConnectionManager::EnterLocationByName(const WString& name)
{
    const WString lower = ToLowerAZ(name);
    uint32 id = 0;
    if (FindLocationId(lower, &id))
    {
        EnterLocation(id);
        return true;
    }
    OnlineHost* host = OnlineHost::Get();
    if (!host->IsNoticeShowing())
        host->ShowPortLockedNotice(lower);
    return false;
}

// False when the client is already in the location or entering it, which keeps a repeated request
// from leaving and entering again, or when the link breaks while the leave is sent.
bool ClientConnectionManager::EnterLocation(uint32 locationId)
{
    if (locationId == m_uCurrentLocation || locationId == m_uEnteringLocation)
        return false;
    OnlineHost* host = OnlineHost::Get();
    if (!host->IsLoadBarShown())
        host->BeginLoadBar(2);
    // The leave goes out before the wait, so that the service has let the old location go
    // when the new one is asked for.
    CLIENTLOCATIONMANAGER()->LeaveLocation();
    const bool linked = m_connection.IsConnected();
    // Sends the leave now instead of at the next timer update, which would come after the wait.
    // The link's state is noted before, so that only a loss during this flush ends the entry.
    m_connection.Flush(host->NowMs());
    if (linked && !m_connection.IsConnected())
        return false; // the link ended with the leave, and its loss has been reported
    host->Wait(kEnterWaitMs);
    auto enter = std::make_unique<ObjectServiceEnterLocation>();
    enter->m_uLocationId = locationId;
    enter->m_uClientId = m_uClientId;
    enter->m_sUserName = ToNarrow(m_sUserName);
    enter->SetAddress(m_relay);
    m_connection.Send(std::move(enter), host->NowMs());
    // Marked only once the request is sent; an entry that ended earlier can be asked for again.
    m_uEnteringLocation = locationId;
    ErrorAt(u"ClientConnectionManager", __LINE__)->ConsoleFormat(u"Entering location #", locationId);
    return true;
}

// The common end of a failed or lost session. A null text skips the log and the error box but
// still shuts the network down and returns to the login state.
void ClientConnectionManager::OnLoginError(const WString* text)
{
    OnlineHost* host = OnlineHost::Get();
    if (text)
    {
        ErrorAt(u"ClientConnectionManager", __LINE__)->ConsoleFormat(u"LoginError: #", *text);
        host->ShowLoginError(*text);
    }
    if (host->IsLoadBarShown())
        host->CloseLoadBar();
    // The session is cleared before the login window comes back, so a new attempt starts from an
    // empty state.
    ShutdownNetwork();
    // In the login state only the window has to be reopened; from any other state the game has to
    // change to it.
    if (host->GetCurrentStateName() == "login")
        host->ReopenLoginWindow();
    else
        host->SetStateAndLocation("login", WString());
}

// May be called when nothing runs: the log lines and the timer's removal are then skipped, and the
// rest only clears. The configured login address and target location are kept, so Login can follow
// directly.
void ClientConnectionManager::ShutdownNetwork()
{
    // The records only for a network that ran; the state is cleared in any case.
    if (m_bNetworkStarted)
    {
        std::ostringstream times;
        times << "Client to LocationService Roundtrip Times: Average:" << m_dRoundTripAverage
              << " Maximum:" << m_dRoundTripMax << " Minimum:" << m_dRoundTripMin;
        ErrorAt(u"ClientConnectionManager", __LINE__)->Console(ToWide(String(times.str().c_str())));
        if (EventSystem::Exists())
            EVENTSYSTEM()->UnregisterCallback(evtTimer, kTimedUpdateName);
        ErrorAt(u"ClientConnectionManager", __LINE__)->Console(u"Client shuts network down");
    }
    m_connection.Disconnect();
    // A stay ends with the link it came over.
    if (ClientLocationManager::Exists())
        CLIENTLOCATIONMANAGER()->EndStay();
    m_relay = {};
    m_objectService = {};
    m_bLoggedIn = false;
    m_sUserName.clear();
    m_sPassword.clear();
    m_uClientId = 0;
    m_uEnteringLocation = 0;
    m_uCurrentLocation = 0;
    m_bPingSent = false;
    m_bNetworkStarted = false;
    m_locations.clear();
}

void ClientConnectionManager::TimedUpdate()
{
    if (!m_bNetworkStarted)
        return;
    const uint32 now = OnlineHost::Get()->NowMs();
    // The first ping of a session goes out without waiting for the interval. The unsigned
    // difference stays right when the clock wraps: now = 5 and a last ping at 4294967286 give 15.
    if (m_uCurrentLocation != 0 && m_connection.IsConnected() &&
        (!m_bPingSent || now - m_uLastPingMs >= kPingIntervalMs))
    {
        auto ping = std::make_unique<NetworkPing>();
        ping->SetHeaderId(static_cast<int32>(m_uClientId));
        ping->SetLocationHeaderId(static_cast<int32>(m_uCurrentLocation));
        ping->m_uCounter = static_cast<uint64>(win32::QueryPerformanceCounter());
        ping->SetAddress(m_relay);
        m_connection.Send(std::move(ping), now);
        m_uLastPingMs = now;
        m_bPingSent = true;
    }
    // Runs whether or not a ping was due, since the connection also has to be driven during login,
    // before there is a current location.
    m_connection.Update(now);
}

bool ClientConnectionManager::OnTimer(const EventData& /*event*/)
{
    TimedUpdate();
    return false;
}
