#include "game/frontend/GuiFreeplaySelection.h"

#include <algorithm>
#include <map>

#include "base/application/Application.h"
#include "base/application/input/EventSystem.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Button.h"
#include "base/utils/BaseApplication.h"
#include "base/utils/Callback.h"
#include "base/utils/DataImpl.h"
#include "base/utils/DataNames.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiPoint3.h"
#include "game/frontend/FrontendHost.h"
#include "game/frontend/GuiGlobals.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/IndexedObjects.h"
#include "game/users/UserManager.h"

namespace
{
const char kFreeplayEnter[] = "GuiFreeplaySelection::OnKeyEnter";
const char kFreeplayEscape[] = "GuiFreeplaySelection::OnKeyEscape";
constexpr int32 kFreeplayKeyEnter = 13;
constexpr int32 kFreeplayKeyEscape = 27;
const char* const kContinents[] = {"africa", "asia", "australia", "europe", "northamerica", "southamerica"};

// The airport objects, lowest id first.
STDvector<GameObjectPtr> FreeplayPorts()
{
    STDvector<GameObjectPtr> ports;
    for (const GameObjectPtr& port : GetIndexedObjects(PORT))
        if (port->GetBoolVariable(PORT))
            ports.push_back(port);
    return ports;
}

// Listed are the airports of the six continents (every switch starts on).
bool FreeplayListed(const GameObjectPtr& port)
{
    const HashKey key{String("continentname")};
    const String continent = port->HasVariable<String>(key) ? port->GetVariable<String>(key) : String();
    return std::any_of(std::begin(kContinents), std::end(kContinents),
                       [&](const char* name) { return continent == name; });
}

// Each target's passenger limit, from TARGETPORTNAMELIST and the limits beside it.
std::map<String, int32> FreeplayLimits(const GameObjectPtr& port)
{
    std::map<String, int32> limits;
    if (!port->HasVariable<STDvector<String>>(TARGETPORTNAMELIST) ||
        !port->HasVariable<STDvector<int32>>(TARGETPORTMAXNUMROUTEPASSENGERLIST))
        return limits;
    const STDvector<String>& targets = port->GetVariable<STDvector<String>>(TARGETPORTNAMELIST);
    const STDvector<int32>& values = port->GetVariable<STDvector<int32>>(TARGETPORTMAXNUMROUTEPASSENGERLIST);
    for (std::size_t i = 0; i < targets.size(); ++i)
        limits[targets[i]] = i < values.size() ? values[i] : 0;
    return limits;
}
} // namespace

GuiFreeplaySelection* GUIFREEPLAYSELECTION()
{
    return GuiFreeplaySelection::Instance();
}

GuiFreeplaySelection::GuiFreeplaySelection()
    : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"freeplayselection")
{
}

GuiFreeplaySelection::~GuiFreeplaySelection()
{
    RegisterKeys(false);
}

bool GuiFreeplaySelection::BuildControls()
{
    gui::Button* back = nullptr;
    gui::Button* forward = nullptr;
    const bool layout = Find(u"back", gui::Button::TYPE, false, false) != nullptr;
    bool built = InitButton(this, u"back", back,
                            NewCallback<MethodCallback<GuiFreeplaySelection>>(this, &GuiFreeplaySelection::OnBack),
                            gui::evtClicked, layout);
    built &= InitButton(this, u"continue", forward,
                        NewCallback<MethodCallback<GuiFreeplaySelection>>(this, &GuiFreeplaySelection::StartFreePlay),
                        gui::evtClicked, layout);
    return built;
}

void GuiFreeplaySelection::Open()
{
    m_bStarting = false;
    EnsurePortObjects();
    m_iDeposit = kDefaultDeposit;
    m_uLevel = 1;
    m_sSelectedPort.clear();
    for (const GameObjectPtr& port : FreeplayPorts())
        if (FreeplayListed(port))
        {
            m_sSelectedPort = port->GetName();
            break;
        }
    m_bShown = true;
    ErrorAt(u"GuiFreeplaySelection", __LINE__)->ConsoleFormat(u"Free play selection opened at #", m_sSelectedPort);
    GuiAppContainer::Open();
    RegisterKeys(true);
}

void GuiFreeplaySelection::Close()
{
    m_bShown = false;
    RegisterKeys(false);
    GuiAppContainer::Close();
}

void GuiFreeplaySelection::RegisterKeys(bool on)
{
    if (!EventSystem::Exists() || m_bKeys == on)
        return;
    m_bKeys = on;
    if (!on)
    {
        EVENTSYSTEM()->UnregisterCallback(evtKeyPress, kFreeplayEnter);
        EVENTSYSTEM()->UnregisterCallback(evtKeyPress, kFreeplayEscape);
        return;
    }
    using KeyCallback = MethodCallback1Param<GuiFreeplaySelection, bool, const EventData&>;
    EVENTSYSTEM()->RegisterCallback(kFreeplayEnter, NewCallback<KeyCallback>(this, &GuiFreeplaySelection::OnKey),
                                    evtKeyPress, kFreeplayKeyEnter, 0, 0, 0);
    EVENTSYSTEM()->RegisterCallback(kFreeplayEscape, NewCallback<KeyCallback>(this, &GuiFreeplaySelection::OnKey),
                                    evtKeyPress, kFreeplayKeyEscape, 0, 0, 0);
}

bool GuiFreeplaySelection::OnKey(const EventData& event)
{
    if (!m_bShown)
        return false;
    if (event.key == kFreeplayKeyEnter)
        StartFreePlay();
    else
        OnBack();
    return true;
}

void GuiFreeplaySelection::EnsurePortObjects()
{
    DataImpl* data = DATA();
    const DataFolderName folder(u"port");
    GameObjectManager* manager = GameObjectManager::GetInstance();
    for (uint32 i = 0, count = data->GetEntryCount(folder); i < count; ++i)
    {
        const WString name = data->GetEntryName(folder, i);
        if (manager->FindObject(nullptr, u"port", name))
            continue;
        GameObjectPtr port;
        AppGameObject::CreateObject(port, name, u"port", NiPoint3(0.0f, 0.0f, 0.0f), -1.0f, false, 0, 0, 0);
    }
    // A route carries as many passengers each way: a difference is the data's fault.
    const STDvector<GameObjectPtr> ports = FreeplayPorts();
    for (const GameObjectPtr& port : ports)
        for (const auto& [target, limit] : FreeplayLimits(port))
        {
            GameObjectPtr other;
            if (!manager->FindObject(&other, u"port", ToWide(target)))
                continue;
            const std::map<String, int32> back = FreeplayLimits(other);
            const auto found = back.find(ToNarrow(port->GetName()));
            if (found == back.end() || found->second != limit)
                ErrorAt(u"GuiFreeplaySelection", __LINE__)
                    ->ConsoleFormat(u"targetportmaxnumroutepassengerlist inconsistency between ports # and #!",
                                    port->GetName(), ToWide(target));
        }
}

void GuiFreeplaySelection::StartFreePlay()
{
    if (m_sSelectedPort.empty() || m_bStarting)
        return;
    m_bStarting = true;
    GameObjectPtr avatar;
    USERMANAGER()->GetCurrentUserAvatar(avatar);
    if (!avatar)
        return;
    if (avatar->HasVariable<uint16>(DIFFICULTYLEVEL))
        avatar->GetVariable<uint16>(DIFFICULTYLEVEL) = m_uLevel;
    if (avatar->HasVariable<bool>(NOSABOTAGE))
        avatar->GetVariable<bool>(NOSABOTAGE) = !m_bSabotage;
    if (avatar->HasVariable<bool>(NORANDOMEVENTS))
        avatar->GetVariable<bool>(NORANDOMEVENTS) = !m_bEvents;
    FrontendHost::Get()->StartFreePlay(ToNarrow(m_sSelectedPort));
    Close();
}

void GuiFreeplaySelection::OnBack()
{
    USERMANAGER()->ReleaseUser();
    Close();
    if (auto* application = dynamic_cast<Application*>(GetBaseApplication()))
        application->SetNextState("mainmenu", false);
}
