#include "game/frontend/GuiFreeplaySelection.h"

#include <algorithm>

#include "base/application/Application.h"
#include "base/application/input/CursorSystemImpl.h"
#include "base/application/input/EventSystem.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Button.h"
#include "base/gui/GuiIds.h"
#include "base/utils/BaseApplication.h"
#include "base/utils/Callback.h"
#include "base/utils/DataNames.h"
#include "base/utils/ErrorLog.h"
#include "game/airline/PortController.h"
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
constexpr int32 kFreeplayCursorLoad = 5;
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

void FreeplayToMainMenu()
{
    if (auto* application = dynamic_cast<Application*>(GetBaseApplication()))
        application->SetNextState("mainmenu", false);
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
    PortController::CreatePorts();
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
    // Level 1: ahead of the developer's keys, which take Return in every state.
    EVENTSYSTEM()->RegisterCallback(kFreeplayEnter, NewCallback<KeyCallback>(this, &GuiFreeplaySelection::OnKey),
                                    evtKeyPress, kFreeplayKeyEnter, 0, 0, 1);
    EVENTSYSTEM()->RegisterCallback(kFreeplayEscape, NewCallback<KeyCallback>(this, &GuiFreeplaySelection::OnKey),
                                    evtKeyPress, kFreeplayKeyEscape, 0, 0, 1);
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
    // The free game's quest starts the game from this window's choices and enters its first
    // location; without it a box names its file, the new avatar goes and the player is back
    // in the main menu.
    if (!USERMANAGER()->CreateNeededQuest(DataFolderName(u"freeplay"), DataEntryName(u"freeplay")))
    {
        if (CursorSystemImpl::Exists())
            CURSORSYSTEM()->SetCursor(kFreeplayCursorLoad, false);
        const uint32 id = avatar->GetId();
        avatar = GameObjectPtr();
        AppGameObject::DestroyObject(id, false, 0);
        Close();
        FreeplayToMainMenu();
        m_bStarting = false;
        return;
    }
    Close();
}

void GuiFreeplaySelection::OnBack()
{
    USERMANAGER()->ReleaseUser();
    Close();
    FreeplayToMainMenu();
}
