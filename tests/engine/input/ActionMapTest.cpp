/*
 * Follows input from a device to the action records a game reads. Installing a table binds its
 * entries to controls of the open devices; an update then compares control states and adds records
 * to the system, which the tests pop and release. Fake DirectInput devices supply the key states
 * and mouse movement, while the game pad is driven directly. The last two tests cover the record
 * pool and the numbering of records without any device.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FakeDIDevice.h"
#include "engine/input/NiActionData.h"
#include "engine/input/NiActionDataPool.h"
#include "engine/input/NiInputActionTable.h"
#include "engine/input/NiInputDI8Keyboard.h"
#include "engine/input/NiInputDI8Mouse.h"
#include "engine/input/NiInputGamePad.h"
#include "engine/input/NiInputSystem.h"

namespace actionmaptest
{
using namespace dinput;

namespace
{
// Puts ready-made devices into the inherited pointers, so the system works on the fakes without
// opening real hardware.
struct TestSystem : NiInputSystem
{
    void Install(NiInputKeyboard* keyboard, NiInputMouse* mouse)
    {
        m_spKeyboard = keyboard;
        m_spMouse = mouse;
    }
};

// Everything produced since the last call, oldest first.
std::vector<std::int32_t> Drain(NiInputSystem& system, std::uint32_t appData)
{
    std::vector<std::int32_t> values;
    while (NiActionData* record = system.PopActionData())
    {
        EXPECT_EQ(record->m_uiAppData, appData);
        // Popping yields the newest record first, so inserting at the front restores the order in
        // which they were produced.
        values.insert(values.begin(), record->m_iDataValue);
    }
    system.ReleaseActionData();
    return values;
}

class ActionMapTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_keyboard = new NiInputDI8Keyboard(new NiInputDeviceInfo(1, 1, 0, "kb", "kb"), &m_keys, 0);
        m_mouse = new NiInputDI8Mouse(new NiInputDeviceInfo(2, 0, 0, "mouse", "mouse"), &m_buttons, 0);
        m_system = new TestSystem;
        m_system->Install(m_keyboard, m_mouse);
    }
    // The devices were built on pointers to the two fakes, so they are let go while those members
    // still exist.
    void TearDown() override
    {
        m_system = nullptr;
        m_keyboard = nullptr;
        m_mouse = nullptr;
    }

    FakeDIDevice m_keys;
    FakeDIDevice m_buttons;
    NiRefPtr<NiInputDI8Keyboard> m_keyboard;
    NiRefPtr<NiInputDI8Mouse> m_mouse;
    NiRefPtr<TestSystem> m_system;
};
} // namespace

TEST_F(ActionMapTest, InstallingMapsEveryOpenDevice)
{
    NiRefPtr<NiInputActionTable> map = new NiInputActionTable;
    map->AddAction({1, 0x20000000 + 30, 0});
    map->AddAction({2, 0x20000000 + 30, 0}); // the same key again
    map->AddAction({3, 0x20010005, 0});      // keyboard, but not for this device type
    map->AddAction({4, 0x40000002, 0});      // mouse y
    map->AddAction({5, 0x40001003, 0});      // mouse button 3
    map->AddAction({6, 0x40010101, 0});      // mouse, not applicable
    map->AddAction({7, 0x10000100, 0});      // game pad: no pad is open
    map->AddAction({8, 0x2000FFFF, 0});      // a key code the keyboard cannot hold
    EXPECT_EQ(m_system->SetActionMap(map), NIIERR_ACTION_MAP_INSTALLED);
    EXPECT_EQ(m_system->GetLastError(), NIIERR_ACTION_MAP_INSTALLED);
    EXPECT_TRUE(m_system->IsMappedMode());

    // Read against the table above: status 2 goes with the entries that got a control (30, 1 and
    // 3), 4 with the repeated key and the key code out of range, 6 with the two that do not apply
    // to their device, and 0 with the pad entry, which no open device took up. Entries without a
    // control have index -1.
    const std::int32_t status[] = {2, 4, 6, 2, 2, 6, 0, 4};
    const std::int32_t control[] = {30, -1, -1, 1, 3, -1, -1, -1};
    for (std::uint32_t i = 0; i < map->GetCount(); ++i)
    {
        EXPECT_EQ(map->GetAt(i)->m_iStatus, status[i]) << i;
        EXPECT_EQ(map->GetAt(i)->m_iControlIndex, control[i]) << i;
    }
    EXPECT_EQ(m_keyboard->GetActions().size(), 1u);
    EXPECT_EQ(m_mouse->GetActions().size(), 2u);
    // Entry 1 names the key that entry 0 already holds, so mapping it by hand is refused as well.
    EXPECT_EQ(m_keyboard->MapAction(*map->GetAt(1)), NIIERR_ALREADY_MAPPED);

    // Same key with a modifier requirement is another control use.
    NiInputActionEntry shifted(9, 0x20000000 + 30, NiInputActionEntry::kModifiers);
    shifted.m_uiModifiers = 0x40;
    EXPECT_EQ(m_keyboard->MapAction(shifted), NIIERR_OK);

    EXPECT_EQ(m_system->SetActionMap(nullptr), NIIERR_OK);
    EXPECT_FALSE(m_system->IsMappedMode());
    EXPECT_TRUE(m_keyboard->GetActions().empty());
    // 0x1E is 30, the key that was mapped above. Pressing it once the map is gone must leave no
    // record.
    m_keys.keys[0x1E] = 0x80;
    m_system->UpdateMappedActions();
    EXPECT_EQ(m_system->GetActionDataCount(), 0u);
}

// Each case sees one key go down, stay down and come up. An empty list means that the step
// produced no record.
TEST_F(ActionMapTest, KeyActionsReportByTheirFlags)
{
    struct Case
    {
        std::uint32_t flags;
        std::uint32_t modifiers;
        std::uint32_t device;
        bool shiftHeld;
        std::vector<std::int32_t> down, held, up;
    };
    // Reading the rows: a plain key reports 255 and a boolean one 1, both 0 on release; the
    // continuous one repeats its 1 while held. A modifier entry reports when shift is held and
    // stays silent otherwise. Device 1 is the fixture's keyboard, and 5 matches no device here.
    const Case cases[] = {
        {NiInputActionEntry::kBoolean, 0, 0, false, {1}, {}, {0}},
        {0, 0, 0, false, {255}, {}, {0}},
        {NiInputActionEntry::kBoolean | NiInputActionEntry::kContinuous, 0, 0, false, {1}, {1}, {0}},
        {NiInputActionEntry::kModifiers, 0x40, 0, true, {255}, {}, {0}},
        {NiInputActionEntry::kModifiers, 0x40, 0, false, {}, {}, {}},
        {NiInputActionEntry::kBoundDevice, 0, 1, false, {255}, {}, {0}},
        {NiInputActionEntry::kBoundDevice, 0, 5, false, {}, {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "flags " << std::hex << c.flags << " device " << c.device);
        NiRefPtr<NiInputActionTable> map = new NiInputActionTable;
        NiInputActionEntry entry(7, 0x20000000 + 30, c.flags);
        entry.m_uiModifiers = c.modifiers;
        entry.m_uiDeviceID = c.device;
        map->AddAction(entry);
        m_system->SetActionMap(map);
        m_keys.keys[0x2A] = c.shiftHeld ? 0x80 : 0;
        m_keys.keys[0x1E] = 0;
        // This update settles the key as up and the modifier as the case wants it. Draining
        // afterwards throws away leftovers, so the next list holds just what the press produced.
        m_system->UpdateMappedActions();
        Drain(*m_system, 7);

        m_keys.keys[0x1E] = 0x80;
        m_system->UpdateMappedActions();
        EXPECT_EQ(Drain(*m_system, 7), c.down);
        // The key state has not changed since the last update, so a record here comes from the
        // continuous flag alone.
        m_system->UpdateMappedActions();
        EXPECT_EQ(Drain(*m_system, 7), c.held);
        m_keys.keys[0x1E] = 0;
        m_system->UpdateMappedActions();
        EXPECT_EQ(Drain(*m_system, 7), c.up);
    }
}

TEST_F(ActionMapTest, MouseAndPadActions)
{
    NiRefPtr<NiInputActionTable> map = new NiInputActionTable;
    map->AddAction({4, 0x40000001, 0});
    // A range entry reports 1 when the value enters 1..10 and 0 when it leaves, not the value
    // itself.
    NiInputActionEntry inside(5, 0x40000002, NiInputActionEntry::kRange);
    inside.m_iRangeLow = 1;
    inside.m_iRangeHigh = 10;
    map->AddAction(inside);
    map->AddAction({6, 0x10000001, 0}); // stick 1 horizontal
    map->AddAction({7, 0x10000105, NiInputActionEntry::kOnValueChange});
    map->AddAction({8, 0x10000006, 0}); // stick 3: never reports
    m_system->SetActionMap(map);

    std::vector<std::pair<std::uint32_t, std::int32_t>> seen;
    // Works like Drain but keeps the application data, since several actions report in one update
    // here.
    auto collect = [&]
    {
        seen.clear();
        while (NiActionData* record = m_system->PopActionData())
            seen.insert(seen.begin(), {record->m_uiAppData, record->m_iDataValue});
        m_system->ReleaseActionData();
    };
    m_buttons.Add(DIMOFS_X, 5);
    m_buttons.Add(DIMOFS_Y, 3);
    m_system->UpdateMappedActions();
    collect();
    EXPECT_EQ(seen, (decltype(seen){{4, 5}, {5, 1}}));
    m_buttons.Add(DIMOFS_X, 5);
    m_buttons.Add(DIMOFS_Y, 4);
    m_system->UpdateMappedActions();
    collect();
    EXPECT_TRUE(seen.empty()); // same x, y still inside
    // Nothing was moved this time, so both axes fall back to 0. That is a new value for x and
    // outside 1..10 for y, hence a 0 from both actions.
    m_system->UpdateMappedActions();
    collect();
    EXPECT_EQ(seen, (decltype(seen){{4, 0}, {5, 0}}));

    NiRefPtr<NiInputGamePad> pad = new NiInputGamePad(new NiInputDeviceInfo(3, 2, 0, "pad", "pad"));
    pad->SetAxisRawRange(0, -100, 100);
    pad->SetAxisRange(0, -100, 100);
    // The pad is not installed in the system, so the entries are offered by hand. It takes the
    // three pad entries and leaves the two mouse ones; the stick 3 entry counts among the three
    // although its control index stays -1.
    for (std::uint32_t i = 0; i < map->GetCount(); ++i)
        pad->MapAction(*map->GetAt(i));
    EXPECT_EQ(pad->GetActions().size(), 3u);
    EXPECT_EQ(map->GetAt(4)->m_iControlIndex, -1);
    pad->SetAxis(0, 100);
    pad->PressButton(5, 100);
    pad->ProduceActions(*m_system);
    collect();
    EXPECT_EQ(seen, (decltype(seen){{6, 100}, {7, 100}}));
    // Makes the current state the baseline. The axis then shows no change and stays silent, while
    // the button going from 100 to 200 is reported because its entry asks for value changes.
    pad->SavePreviousState();
    pad->PressButton(5, 200); // still down, another value
    pad->ProduceActions(*m_system);
    collect();
    EXPECT_EQ(seen, (decltype(seen){{7, 200}}));
}

// The first block holds 8 records, so the ninth Take adds one of 16 and the capacity becomes 24.
TEST(ActionDataPool, BlocksDoubleAndFreeRecordsStayUnique)
{
    NiActionDataPool pool;
    std::vector<NiActionData*> taken;
    for (int i = 0; i < 9; ++i)
        taken.push_back(pool.Take());
    EXPECT_EQ(pool.GetCapacity(), 8u + 16u);
    EXPECT_EQ(taken[0]->m_uiDeviceID, 0xFFFFFFFFu);
    for (NiActionData* record : taken)
        pool.Return(record);
    // Returning the same nine again must change nothing: 15 unused and 9 returned make 24 free,
    // where counting them twice would give 33.
    for (NiActionData* record : taken)
        pool.Return(record);
    EXPECT_EQ(pool.GetFreeCount(), pool.GetCapacity());
    pool.Return(nullptr);
    EXPECT_EQ(pool.GetFreeCount(), pool.GetCapacity());
}

TEST(ActionData, SequenceNumbersAndRelease)
{
    NiRefPtr<NiInputSystem> system = new NiInputSystem;
    system->AddActionData(1, 0, 0, 0, 0); // no map: nothing happens
    EXPECT_EQ(system->GetActionDataCount(), 0u);
    NiRefPtr<NiInputActionTable> map = new NiInputActionTable;
    system->SetActionMap(map);
    system->AddActionData(1, 2, 3, 4, 0);
    system->AddActionData(1, 2, 3, 4, 0);
    // A last argument of 0 lets the system number the record; another value such as 77 is kept as
    // given.
    system->AddActionData(1, 2, 3, 4, 77);
    ASSERT_EQ(system->GetActionDataCount(), 3u);
    NiActionData* newest = system->PopActionData();
    EXPECT_EQ(newest->m_uiSequence, 77u);
    // The two automatic numbers are consecutive. The second record is popped before the first, as
    // the newest comes out first.
    NiActionData* second = system->PopActionData();
    NiActionData* first = system->PopActionData();
    EXPECT_EQ(second->m_uiSequence, first->m_uiSequence + 1);
    EXPECT_EQ(first->m_uiDeviceID, 2u);
    EXPECT_EQ(first->m_uiContext, 4u);
    EXPECT_EQ(system->PopActionData(), nullptr);
    system->ReleaseActionData();
    system->AddActionData(1, 0, 0, 0, 0);
    EXPECT_EQ(system->GetActionDataCount(), 1u);
}
} // namespace actionmaptest
