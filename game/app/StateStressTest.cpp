/*
 * Plays the game by itself to put it under load. Entering builds a player and a game, registers a
 * timer handler and asks for the airport; from then on each step advances a static frame counter,
 * and divisors of that counter decide what is done. A step goes one of two ways, depending on
 * whether the current state is an in-game one or a front-end one. Input, randomness, the clock and
 * window queries go through a replaceable host, so the same rules can run against another one.
 */
#include "game/app/StateStressTest.h"

#include "base/application/input/EventSystem.h"
#include "base/application/input/KeyNames.h"
#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/Callback.h"
#include "base/utils/DataImpl.h"
#include "base/utils/DataNames.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"
#include "game/airline/PortController.h"
#include "game/app/Game.h"
#include "game/app/StressTestHost.h"
#include "game/economy/Balance.h"
#include "game/frontend/GuiAvatarCreate.h"
#include "game/objects/AppGameObject.h"
#include "game/users/UserManager.h"

namespace
{
const char* const kStressHandler = "StateStressTest::UpdateStressTest";

// Every interval-th frame; an interval of 0 never fires.
bool EveryFrame(uint32 counter, uint32 interval)
{
    // The test for 0 comes first because a modulo by 0 is undefined.
    return interval != 0 && counter % interval == 0;
}

// The event system's mouse position: x in the low, y in the high 16 bits.
int32 PackPosition(int32 x, int32 y)
{
    // x 3 and y 2 give 2 * 65536 + 3 = 131075. The masks keep a negative x, whose upper bits are
    // all set, from spilling into y.
    return int32((uint32(y) & 0xFFFFu) << 16 | (uint32(x) & 0xFFFFu));
}

EventData InputEvent(int32 type, int32 key, int32 value)
{
    EventData event;
    event.type = type;
    event.key = key;
    event.value = value;
    return event;
}

ErrorLog* StressRecord(int32 line)
{
    return ErrorAt(u"StateStressTest", line);
}
} // namespace

uint16 StateStressTest::s_uFrameCounter = 0;

StateStressTest::StateStressTest() : StateMainMenu("stresstest"), m_pHost(std::make_unique<StressTestHost>())
{
    ReadSettings();
}

StateStressTest::~StateStressTest()
{
    // The handler runs on until the program ends, but never on a state that is gone.
    if (EventSystem::Exists())
        EVENTSYSTEM()->UnregisterCallback(evtTimer, kStressHandler);
}

void StateStressTest::SetHost(std::unique_ptr<StressTestHost> host)
{
    // A null host brings the standard one back, so m_pHost is never null and the steps use it
    // without a test.
    m_pHost = host ? std::move(host) : std::make_unique<StressTestHost>();
}

void StateStressTest::ReadSettings()
{
    GameObjectPtr data;
    if (!Config::Exists(u"stresstest", u".") ||
        !DATA()->GetEntryParameters(data, DataEntryName(u"stresstest"), DataFolderName(u".")) || !data)
        return;
    struct Interval
    {
        const char* key;
        uint32 StateStressTest::*field;
    };
    // Pairs each data key with the member it fills, so one loop reads all three. A key that is
    // absent leaves its member as it was.
    const Interval intervals[] = {{"saveinterval", &StateStressTest::m_uSaveInterval},
                                  {"loadinterval", &StateStressTest::m_uLoadInterval},
                                  {"clickinterval", &StateStressTest::m_uClickInterval}};
    for (const Interval& interval : intervals)
    {
        if (!data->HasVariable<uint32>(interval.key))
            continue;
        this->*interval.field = data->GetVariable<uint32>(interval.key);
        if (this->*interval.field == 0)
            StressRecord(__LINE__)->DebugFormat(u"stresstest: # is 0, its frame rule never fires",
                                                ToWide(interval.key));
    }
    if (data->HasVariable<bool>("doallocationtest"))
        m_bDoAllocationTest = data->GetVariable<bool>("doallocationtest");
}

void StateStressTest::OnEntered(const String& previous, bool locationChanged)
{
    // The menu's entering and every location's switch to the player's user ("default"); a
    // game set up for any other user would be released by the first of them.
    USERMANAGER()->SetDefaultUser();
    SetUpGame();
    StateMainMenu::OnEntered(previous, locationChanged);
    // Never unregistered: the test runs on in every state until the program ends.
    auto* callback = NewCallback<MethodCallback1Param<StateStressTest, bool, const EventData&>>(
        this, &StateStressTest::UpdateStressTest);
    EVENTSYSTEM()->RegisterCallback(kStressHandler, callback, evtTimer, 0, 0, 1, 1);
    if (Game* game = GetGame())
        game->SetStateAndLocation("airport", WString(), WString());
}

void StateStressTest::SetUpGame()
{
    UserManager* users = USERMANAGER();
    // Whoever is loaded is released before the new avatar and game are built.
    users->ReleaseUser();
    GuiAvatarCreate* creation = GUIAVATARCREATE();
    creation->SelectPreset(0);
    // Tested before front() below, which is undefined on an empty list.
    if (creation->GetPresets().empty())
        return;
    const AvatarPreset& preset = creation->GetPresets().front();
    GameObjectPtr avatar;
    AppGameObject::CreateObject(avatar, preset.name, preset.folder, NiPoint3(0.0f, 0.0f, 0.0f), -1.0f, false, 0, 0,
                                0);
    if (!avatar)
    {
        StressRecord(__LINE__)->Debug(u"Avatar could not be created!");
        return;
    }
    GuiAvatarCreate::MakePlayerAvatar(avatar);
    // GetVariable gives a reference, so the assignment changes the avatar itself. The type must
    // match in test and access: the quest level is 32 bits wide, the difficulty level 16.
    if (avatar->HasVariable<uint32>(QUESTLEVEL))
        avatar->GetVariable<uint32>(QUESTLEVEL) = 20;
    if (avatar->HasVariable<uint16>(DIFFICULTYLEVEL))
        avatar->GetVariable<uint16>(DIFFICULTYLEVEL) = BALANCE()->GetMaxDifficultyLevel();

    // The airports, as the free play's start has them, so the airline has routes to rent.
    PortController::CreatePorts();
    users->StartNewGame(DrawHomeAirport(), true, true);
    GameObjectPtr entrance;
    AppGameObject::EnterPortal(entrance, avatar, WString(), false, true, false);
}

String StateStressTest::DrawHomeAirport()
{
    const DataFolderName ports(u"port");
    const uint32 count = DATA()->GetEntryCount(ports);
    // This guard also protects the draw below: count is unsigned, so 0 - 1 would wrap to
    // 4294967295. With 12 ports the highest index passed is 11.
    if (count == 0)
        return "bkk";
    const WString name = DATA()->GetEntryName(ports, m_pHost->RandIntMax(count - 1));
    return name.empty() ? String("bkk") : ToNarrow(name);
}

bool StateStressTest::UpdateStressTest(const EventData& /*event*/)
{
    // The timer handler and Tick share one step and one counter, so a call from either side moves
    // the schedule on by one.
    FrameStep();
    return false;
}

void StateStressTest::Tick()
{
    FrameStep();
}

void StateStressTest::FrameStep()
{
    // 16 bits wide, so 65535 is followed by 0, which every non-zero divisor divides. The rhythm is
    // broken there once: the console line at 65520 is followed by the one at 0 after only 16
    // steps.
    const uint16 counter = ++s_uFrameCounter;
    if (counter % 60 == 0)
        m_pHost->Console(u"FrameCounter: " + ToWide(std::to_string(counter)));
    uint32 hour = 0, minute = 0;
    m_pHost->GetClock(hour, minute);
    if (hour >= 17 && minute >= 30)
        m_pHost->StartNight();
    const String state = m_pHost->GetCurrentStateName();
    // The state name is read once and handed on, so the choice of branch and the branch itself
    // work with the same name.
    if (m_pHost->IsGameState(state))
        InGameStep(state);
    else
        FrontEndStep(state);
}

void StateStressTest::InGameStep(const String& state)
{
    const uint32 c = s_uFrameCounter;
    StressTestHost& host = *m_pHost;
    // What covers the game is dealt with first, and each case ends the step. While the day change
    // is shown only the airline's activity goes on, at its own divisor of 19.
    if (host.IsDayChangeShown())
    {
        if (c % 19 == 0)
            AirlineActivityStep();
        return;
    }
    if (state == "meeting")
    {
        if (c % 300 == 0)
            host.PressDialogContinue();
        return;
    }
    // Dialog text is continued on each step in which it is shown, without waiting for a divisor;
    // the meeting state above is slower and presses every 300th step.
    if (host.IsDialogTextShown())
        return host.PressDialogContinue();
    if (host.IsIngameOptionsShown())
        return host.CloseIngameOptions();

    // Outside the chain below, so it can fall on the same step as one of its actions.
    if (c % 21 == 0)
        AirlineActivityStep();
    // At most one branch runs per step, and the earlier one wins. With a click interval of 10,
    // step 9670 (967 * 10) jumps to a location and the click is left out, provided the save and
    // load intervals do not match first.
    if (EveryFrame(c, m_uSaveInterval) || EveryFrame(c, m_uLoadInterval))
    {
        PrintMemoryUsage();
        if (m_bDoAllocationTest)
            RunAllocationTest();
    }
    else if (c % 967 == 0)
        JumpToRandomLocation();
    else if (EveryFrame(c, m_uClickInterval))
        RandomClick();
    else if (c % 2521 == 0)
        host.WriteMemoryReport();
    else if (c % 11261 == 0)
        host.CheckForInvalidAttachments();
    else if (c % 3541 == 0)
        host.WinMission();
}

void StateStressTest::FrontEndStep(const String& state)
{
    StressTestHost& host = *m_pHost;
    if (state == "mainmenu")
        return host.StartNewGameFromMenu();
    if (state != "newgame")
        return;
    if (host.IsAvatarCreateShown() && s_uFrameCounter % 300 == 0)
    {
        // Below 50 goes forward, 50 to 79 goes back and from 80 on confirms. The forward range is
        // the larger, so the selection drifts on through the avatars before one is taken.
        const uint32 r = host.RandIntMax(99);
        if (r < 50)
            host.NextAvatar();
        else if (r < 80)
            host.PreviousAvatar();
        else
            host.ConfirmAvatar();
    }
    // Not joined to the avatar page by an else: the intro and mission checks run on each step of
    // this state and need no divisor.
    if (host.IsAvatarIntroShown())
        host.ShowNextIntroPage();
    if (host.IsMissionSelectionShown())
    {
        // Draws below 75 pick a mission, the rest start the one selected, so several choices are
        // usually made before a start. The 1 added to the draw makes the mission numbers begin at
        // 1.
        if (host.RandIntMax(99) < 75)
            host.SelectMission(int32(1 + host.RandIntMax(5)));
        else
            host.StartSelectedMission();
    }
}

void StateStressTest::PrintMemoryUsage()
{
    // Whole kilobytes; the remainder is dropped, so 2047 bytes print as 1 kB.
    const uint64 kilobytes = m_pHost->GetSystemsMemory() / 1024;
    m_pHost->Console(u"StressTestPrintMemUsage: " + ToWide(std::to_string(kilobytes)) + u" kB");
}

uint32 StateStressTest::RunAllocationTest()
{
    // Allocating until the allocator refuses would meet the kernel's out-of-memory killer
    // first: the test stops at what the system says it has, and at 1 GB.
    const uint64 available = m_pHost->GetAvailableMemoryMB();
    // An answer of 0 counts as unknown and gives the full cap. With 600 MB available the limit is
    // 600; with more than the cap, the cap holds.
    const uint64 limit = available != 0 && available < kAllocationLimitMB ? available : kAllocationLimitMB;
    uint32 largest = 0;
    // Sizes grow by 1 MB until one is refused. A refusal at 301 MB leaves 300, and a refusal of
    // the first leaves 0. n has 64 bits, so the product in bytes does not overflow.
    for (uint64 n = 1; n <= limit && m_pHost->TryAllocate(n * 1048576u); ++n)
        largest = uint32(n);
    m_pHost->Console(u"Could allocate maximum " + ToWide(std::to_string(largest)) + u" MB");
    return largest;
}

void StateStressTest::JumpToRandomLocation()
{
    m_pHost->Console(u"StressTestRandomLocation_QV2: Start");
    // sizeof counts the closing null character, so the last letter's index is sizeof - 2: four
    // letters give a size of 5 and a highest index of 3.
    const uint32 row = m_pHost->RandIntMax(sizeof(kShortcutLetters) - 2);
    WString name(1, char16_t(kShortcutLetters[row]));
    const int32 key = GetKeyCode(name);
    // The jump is made by way of the keyboard shortcut, not by a direct state change. The release
    // follows the press so that the key does not count as held afterwards.
    m_pHost->PostEvent(InputEvent(evtKeyPress, key, 0));
    m_pHost->PostEvent(InputEvent(evtKeyRelease, key, 0));
    m_pHost->Console(u"StressTestRandomLocation_QV2: End");
}

void StateStressTest::RandomClick()
{
    int32 mouseX = 0, mouseY = 0, width = 0, height = 0;
    // The pointer's place is remembered before the click, so that the last event can put it back.
    m_pHost->GetMousePosition(mouseX, mouseY);
    m_pHost->GetScreenSize(width, height);
    // A draw of 0.5 on a width of 1920 gives 960; the cast cuts off the fraction.
    const int32 x = int32(m_pHost->RandUnit() * width);
    const int32 y = int32(m_pHost->RandUnit() * height);
    // The move must come before the press, so that the click belongs to the drawn point. The
    // release comes before the move back, which would otherwise look like a drag across the
    // screen.
    m_pHost->PostEvent(InputEvent(evtMouseMove, 0, PackPosition(x, y)));
    m_pHost->PostEvent(InputEvent(evtKeyPress, kInputMouseLeft, 0));
    m_pHost->PostEvent(InputEvent(evtKeyRelease, kInputMouseLeft, 0));
    m_pHost->PostEvent(InputEvent(evtMouseMove, 0, PackPosition(mouseX, mouseY)));
}
