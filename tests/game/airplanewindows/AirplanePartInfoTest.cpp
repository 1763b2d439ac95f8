// The airplane part info panel on its sample layout: the rows each kind of part shows, a part
// of an unknown slot keeping the previous kind's rows, the decay at one and at a hundred AI
// ticks a game minute, layouts of four and six rows, the part list's price order, and fitting
// a part without a selection, a target or an item that can be made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../hud/HudFixture.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gui/Picture.h"
#include "base/gui/Text.h"
#include "game/airplanewindows/GuiAirplanePartInfo.h"
#include "game/airplanewindows/GuiAirplanePartList.h"
#include "game/economy/Balance.h"

namespace
{
using frontendtest::Sys;
using guitest::Narrow;

class AirplanePartInfoTest : public hudtest::HudFixture
{
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        application.cast = {Sys(SKYROUTE_BINARY_DIR "/data/cast")};
        // The shipped layout is put in place before IndexMenus runs, so that the index is built
        // with the file present.
        WriteRaw("init/menu/airplanepartinfo.txt",
                 testsupport::ReadFile(SKYROUTE_SOURCE_DIR "/data/init/menu/airplanepartinfo.txt"));
        IndexMenus();
        // Each line holds a section, a key and the shown text, parted by tabs. The part's caption
        // is found under its own folder, and numberseparator turns 250000 into "250,000".
        Language("airplane\\widebody\tengine_a\tJet engine\t\t\n"
                 "kind\twidebody\twidebody\t\t\n"
                 "global\tnumberseparator\t,\t\t\n"
                 "global\tprice\tPrice\t\t\n"
                 "airplane\tairplanetype\tType\t\t\n"
                 "airplane\tweight\tWeight\t\t\n"
                 "airplane\tdecayspeed\tWear\t\t\n"
                 "airplane\tdecayreductioncost\tUpkeep\t\t\n"
                 "airplane\tairdrag\tDrag\t\t\n"
                 "airplane\tthrust\tThrust\t\t\n"
                 "airplane\tconsumption\tBurn\t\t\n"
                 "airplane\tmaxfuel\tFuel\t\t\n"
                 "airplane\tnumseat\tSeats\t\t\n");
        BALANCE();
        // One tick a minute makes 60 an hour, the rate on which Wear and Upkeep in kCommonRows are
        // based.
        CALENDARLOGIC()->SetTicksPerMinute(1);
        m_entry.m_kPart = Part("engine");
        GUIAIRPLANEPARTLIST()->m_pSelectedEntry = &m_entry;
    }
    void TearDown() override
    {
        // The list holds a bare pointer to a member of this fixture, so it is cleared before the
        // fixture goes away.
        GUIAIRPLANEPARTLIST()->m_pSelectedEntry = nullptr;
        HudFixture::TearDown();
    }
    // Every shown value is non-zero and set whatever the slot, so a row missing from the panel is
    // missing because of the slot and not for want of data.
    static AirplanePartData Part(const char* slot)
    {
        AirplanePartData part;
        part.name = u"engine_a";
        part.folder = u"airplane\\widebody";
        part.slot = slot;
        part.kind = "widebody";
        part.price = 250000;
        part.weight = 1200;
        part.maintenanceDecaySpeed = 0.01f;
        part.maintenanceCosts = 1000;
        part.airDrag = 30;
        part.thrust = 80000;
        part.consumption = 900;
        part.maxFuel = 20000;
        part.maxNumBookedSeat = 150;
        return part;
    }
    // Loads the layout only when the panel is not initialised, so a test that swaps the layout has
    // to destroy the panel first.
    GuiAirplanePartInfo* Open()
    {
        GuiAirplanePartInfo* info = GUIAIRPLANEPARTINFO();
        if (!info->m_bInitialised)
        {
            EXPECT_TRUE(info->LoadGuiLayer(false));
        }
        info->Open();
        Tick(30);
        return info;
    }
    // The rows shown after a timed refresh, "label: value" each.
    std::vector<std::string> Rows(GuiAirplanePartInfo* info)
    {
        RunHandler("GuiAirplanePartInfo::OnUpdateEvent");
        std::vector<std::string> rows;
        // A row counts as shown when its label is visible. If its value or the value's background
        // is hidden, a suffix is added, so that a half-shown row fails the comparison.
        for (const PartInfoRow& row : info->m_Rows)
            if (row.label->IsVisible())
                rows.push_back(Narrow(row.label->GetText()) + ": " + Narrow(row.value->GetText()) +
                               (row.valueBack->IsVisible() && row.value->IsVisible() ? "" : " (hidden value)"));
        return rows;
    }
    // Counts the handlers of one name, which brings out a double registration that a lookup by
    // name would not show.
    size_t Registrations(const std::string& name) const
    {
        size_t n = 0;
        for (const auto& handler : host.handlers)
            n += handler.name == name;
        return n;
    }
    void RowsInLayout(int rows)
    {
        std::string layout = testsupport::ReadFile(SKYROUTE_SOURCE_DIR "/data/init/menu/airplanepartinfo.txt");
        std::string narrow;
        // Keeps the low byte of each two-byte unit after the first two bytes, which suits
        // little-endian UTF-16 with a byte order mark and plain ASCII text.
        for (size_t i = 2; i + 1 < layout.size(); i += 2)
            narrow += layout[i];
        // The loop ends because the replaced text no longer matches, so rows must be a number
        // other than 8.
        for (size_t at; (at = narrow.find("|1|8|")) != std::string::npos;)
            narrow.replace(at, 5, "|1|" + std::to_string(rows) + "|");
        Table("airplanepartinfo", narrow);
    }

    GuiAirplanePartListEntry m_entry;
};

// Wear is 0.01 x 60 = 0.6, shown rounded as 1. Upkeep is 1000 x 0.6 = 600, so it is worked out
// from the unrounded decay.
const std::vector<std::string> kCommonRows = {"Type: widebody", "Price: 250,000", "Weight: 1,200", "Wear: 1",
                                              "Upkeep: 600"};

// One open panel goes through the cases in order, so a refresh must also hide what the case before
// had shown: the engine fills eight rows, the fuselage seven. The cargohold case has to stay right
// behind the wing, whose rows it expects.
TEST_F(AirplanePartInfoTest, EachKindOfPartShowsItsOwnRows)
{
    GuiAirplanePartInfo* info = Open();
    EXPECT_EQ(Narrow(info->m_pCaption->GetText()), "Jet engine");
    const struct
    {
        const char* slot;
        std::vector<std::string> own;
    } cases[] = {
        {"engine", {"Drag: 30", "Thrust: 80,000", "Burn: 900"}},
        {"fuselage", {"Drag: 30", "Seats: 150"}},
        {"nose", {"Drag: 30"}},
        {"tailpiece", {"Drag: 30"}},
        {"undercarriage", {}},
        {"wing", {"Drag: 30", "Fuel: 20,000"}},
        // A slot of no kind keeps the wing's rows.
        {"cargohold", {"Drag: 30", "Fuel: 20,000"}},
    };
    for (const auto& c : cases)
    {
        m_entry.m_kPart = Part(c.slot);
        std::vector<std::string> expected = kCommonRows;
        expected.insert(expected.end(), c.own.begin(), c.own.end());
        EXPECT_EQ(Rows(info), expected) << c.slot;
    }
}

TEST_F(AirplanePartInfoTest, TheDecayFollowsTheTicksOfAGameHour)
{
    GuiAirplanePartInfo* info = Open();
    EXPECT_EQ(Rows(info)[3], "Wear: 1") << "0.01 a tick, 60 ticks an hour: 0.6, rounded";
    // 100 ticks a minute are 6,000 an hour: 0.01 x 6,000 = 60, and 1000 x 60 = 60,000.
    CALENDARLOGIC()->SetTicksPerMinute(100);
    const std::vector<std::string> rows = Rows(info);
    EXPECT_EQ(rows[3], "Wear: 60");
    EXPECT_EQ(rows[4], "Upkeep: 60,000");
}

TEST_F(AirplanePartInfoTest, RowsPastTheLayoutsAreSkipped)
{
    const struct
    {
        int rows;
        std::vector<std::string> shown;
    } cases[] = {
        {4, {"Type: widebody", "Price: 250,000", "Weight: 1,200", "Wear: 1"}},
        {6, {"Type: widebody", "Price: 250,000", "Weight: 1,200", "Wear: 1", "Upkeep: 600", "Drag: 30"}},
    };
    for (const auto& c : cases)
    {
        // The table is replaced before Open, which is where the layout gets loaded.
        RowsInLayout(c.rows);
        GuiAirplanePartInfo* info = Open();
        ASSERT_EQ(info->m_Rows.size(), size_t(c.rows));
        EXPECT_EQ(Rows(info), c.shown) << c.rows << " rows";
        info->Close();
        Tick(30);
        // Without this the next case would keep the panel built from the previous row count.
        info->Destroy();
    }
}

TEST_F(AirplanePartInfoTest, ShowingTakesThePartAndTheTimerFillsTheRows)
{
    GuiAirplanePartInfo* info = GUIAIRPLANEPARTINFO();
    ASSERT_TRUE(info->LoadGuiLayer(false));
    // Row 5 is the first one after the five common rows and would change to the drag if showing
    // filled it.
    const std::string before = Narrow(info->m_Rows[5].value->GetText());
    info->Open();
    EXPECT_EQ(info->m_kPart.price, 250000);
    EXPECT_EQ(Narrow(info->m_Rows[5].value->GetText()), before) << "showing fills no row";
    ASSERT_NE(Handler("GuiAirplanePartInfo::OnUpdateEvent"), nullptr);
    EXPECT_EQ(Handler("GuiAirplanePartInfo::OnUpdateEvent")->interval, 25);
    // A second showing without a close in between must not register the timer again.
    info->Open();
    EXPECT_EQ(Registrations("GuiAirplanePartInfo::OnUpdateEvent"), 1u);
    info->Close();
    EXPECT_FALSE(info->m_bUpdateRegistered);
}

// Equal prices and two missing entries both compare as false, as a strict ordering requires; a
// missing entry comes before any price.
TEST_F(AirplanePartInfoTest, ThePartListOrdersRowsWithoutAPartFirstThenByPrice)
{
    GuiAirplanePartListEntry cheap, dear, same;
    cheap.m_kPart.price = 5;
    dear.m_kPart.price = 7;
    same.m_kPart.price = 5;
    const struct
    {
        const GuiAirplanePartListEntry* a;
        const GuiAirplanePartListEntry* b;
        bool before;
    } cases[] = {{nullptr, nullptr, false}, {nullptr, &cheap, true}, {&cheap, nullptr, false},
                 {&cheap, &dear, true},     {&dear, &cheap, false},  {&cheap, &same, false}};
    for (const auto& c : cases)
        EXPECT_EQ(ComparePartPrice(c.a, c.b), c.before);
}

TEST_F(AirplanePartInfoTest, FittingNeedsATargetAndAnItemThatCanBeMade)
{
    GuiAirplanePartInfo* info = Open();
    GameObjectPtr target(new GameObject(u"frame", u"airplane\\widebody", false));
    target->SetId(40);
    GameObjectManager::GetInstance()->AddObject(target);
    // Counted after the target is added, so that a difference at the end could only come from
    // AttachPart.
    const size_t objects = GameObjectManager::GetInstance()->m_Objects.size();

    GUIAIRPLANEPARTLIST()->m_uAirplaneId = 0;
    info->AttachPart();
    // The data knows no item of the part: nothing is made, no row is marked.
    GUIAIRPLANEPARTLIST()->m_uAirplaneId = 40;
    GUIAIRPLANEPARTLIST()->m_Entries = {&m_entry};
    info->AttachPart();
    EXPECT_EQ(GameObjectManager::GetInstance()->m_Objects.size(), objects);
    EXPECT_FALSE(m_entry.m_bAttached);
    // The entry belongs to the fixture, so the list must not keep it beyond this test.
    GUIAIRPLANEPARTLIST()->m_Entries.clear();
}
} // namespace
