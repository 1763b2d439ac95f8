// The object information window's pages as golden texts and rows: airplanes, airplane types and
// passengers in the text area, staff costs and salaries in the tables, plants' ripeness pictures.
#include <gtest/gtest.h>

#include <functional>

#include "ObjectInfoFixture.h"

namespace
{
using namespace hudtest;

using Vars = std::function<void(GameObject&)>;

// Each entry is a category, a key, its text and two empty columns, split by tabs and ended by a
// newline. Keys without an entry appear raw in the golden texts, such as "weight" or the passenger
// state "idle", so adding one here changes the expected strings below.
const char* const kPageLanguage =
    "global\tairplanestate\tState\t\t\nglobal\tportagestate\tJourney\t\t\nglobal\tlastairport\tFrom\t\t\n"
    "global\ttargetairport\tTo\t\t\nglobal\tcarrier\tAirline\t\t\nglobal\tcarriernumber\tFlight\t\t\n"
    "global\tairport\tAirport\t\t\nglobal\tlocation\tPlace\t\t\nglobal\tprice\tPrice\t\t\nglobal\t$\t$\t\t\n"
    "global\tspeed\tSpeed\t\t\nglobal\tkph\tkph\t\t\nglobal\trange\tRange\t\t\nglobal\tkm\tkm\t\t\n"
    "global\tschedulestatecountdown\tNext\t\t\nglobal\tinteractor\tWith\t\t\n"
    "airplanestate\tfly\tCruising\t\t\nportagestate\twait\tWaiting\t\t\nlocation\tairport\tThe airport\t\t\n"
    "global\tmonth\tMonth\t\t\nglobal\ttotal\tTotal\t\t\nglobal\tmaintenance\tUpkeep\t\t\nglobal\tsalary\tPay\t\t\n";

class GuiObjectInfoPagesTest : public ObjectInfoFixture
{
protected:
    void SetUp() override
    {
        ObjectInfoFixture::SetUp();
        Language(kPageLanguage);
    }
    GuiBaseObjectInfo* ShowSeven(const Vars& vars)
    {
        GameObjectPtr object = Object(7);
        // The variables go in before the opening, because the page is drawn from what the object
        // holds by then.
        vars(*object);
        return OpenOn(7);
    }
    void Forget(GuiBaseObjectInfo* window)
    {
        // The window closes first, then the object goes, so that the next case's object 7 starts
        // without this one's variables.
        window->Close();
        GameObjectManager::GetInstance()->RemoveObject(7);
    }
};

TEST_F(GuiObjectInfoPagesTest, AirlineObjectsShowTheirLinesAsGoldenTexts)
{
    GameObjectPtr airplane = Object(20, u"airplanes");
    airplane->AddVariable<WString>("objectname", u"Kestrel");
    airplane->AddVariable<int32>("schedulestate", 4);
    airplane->AddVariable<String>("lastportname", String("Oslo"));
    airplane->AddVariable<bool>("airplane", true);
    airplane->AddVariable<int32>("worth", 900000);
    airplane->AddVariable<float>("travelspeed", 850.5f);
    // A million comes out in exponent form, "1e+06km"; the golden text pins that number format.
    airplane->AddVariable<float>("range", 1e6f);
    // Zero values still get their lines, such as "weight: 0t".
    for (const char* key : {"weight", "thrust", "airdrag", "maxfuel", "consumption"})
        airplane->AddVariable<int32>(key, 0);
    struct Case
    {
        const char* what;
        Vars vars;
        String location;
        const char* text;
    };
    const Case cases[] = {
        // A seat of the airplane shows the airplane: its state, the airport twice, the block.
        {"airplane in flight", [&](GameObject& o) { objects.airplaneOf[o.GetId()] = 20; }, "airport",
         "State: Cruising From: Oslo Airline: Flight: 0 Price: 900000$ weight: 0t thrust: 0kN airdrag: 0kN "
         "maxfuel: 0l consumption: 0l Speed: 850.5kph Range: 1e+06km Airport: Oslo"},
        {"unknown state",
         [&](GameObject& o) {
             // Object 7 is its own airplane here. It carries no "airplane" flag and the expected
             // text has no technical block; state 9 has no entry in the language table and leaves
             // a bare "State:".
             objects.airplaneOf[o.GetId()] = 7;
             o.AddVariable<int32>("schedulestate", 9);
             o.AddVariable<WString>("carrier", u"Skyroute");
             o.AddVariable<int32>("carriernumber", 12);
         },
         "airport", "State: Airline: Skyroute Flight: 12"},
        // Inside the configurator the part itself: no state line, no block of its own.
        {"seat in the configurator",
         [&](GameObject& o) {
             objects.airplaneOf[o.GetId()] = 20;
             // Set although no state line is expected, so the case shows that the line is left out
             // and not merely empty.
             o.AddVariable<int32>("schedulestate", 4);
             o.AddVariable<String>("targetportname", String("Rome"));
             o.AddVariable<uint32>("interactorid", 31u);
             o.AddVariable<int32>("schedulestatecountdown", 5);
         },
         "airplaneconfigurator", "Next: 5 To: Rome With: 31 Airline: Flight: 0"},
        {"passenger waiting",
         [](GameObject& o) {
             o.AddVariable<bool>("passenger", true);
             // The same number 4 reads "Cruising" on an airplane and "Waiting" on a passenger,
             // because each kind looks its state up in its own language category.
             o.AddVariable<int32>("schedulestate", 4);
         },
         "airport", "Journey: Waiting Airline: Flight: 0 Place: The airport"},
        {"passenger outside a location", [](GameObject& o) { o.AddVariable<bool>("passenger", true); }, "",
         "Journey: idle Airline: Flight: 0 Place:"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The case lambdas write into this map, so an entry for 7 left by an airplane case would
        // turn the later passengers into seats.
        objects.airplaneOf.clear();
        objects.location = c.location;
        GuiBaseObjectInfo* window = ShowSeven(c.vars);
        ASSERT_TRUE(window->IsOpen());
        EXPECT_EQ(PageText(window), c.text);
        Forget(window);
    }
}

TEST_F(GuiObjectInfoPagesTest, TheScrollPositionSurvivesARefresh)
{
    GuiBaseObjectInfo* window = ShowSeven([](GameObject& o) {
        o.AddVariable<bool>("passenger", true);
        o.AddVariable<int32>("schedulestate", 4);
        WString words;
        // Eighty words of nine characters make 720, enough to wrap past the height of the text
        // area.
        for (int i = 0; i < 80; ++i)
            words += u"Skyroute ";
        o.AddVariable<WString>("carrier", words);
    });
    ASSERT_NE(window->m_pText->GetVerticalScrollBar(), nullptr);
    // If the text fitted, there would be nothing to scroll and the check after the refresh would
    // prove nothing.
    ASSERT_GT(window->m_pText->GetContentHeight(), window->m_pText->GetPixelHeight());
    window->m_pText->SetScrollPosition(1.0f);
    // The timer's handler redraws the page while the window stays open; a redraw that started the
    // text from the top again would lose the 1.0.
    RunHandler("GuiObjectInfo::OnUpdateEvent");
    EXPECT_FLOAT_EQ(window->m_pText->GetScrollPosition(), 1.0f);
}

TEST_F(GuiObjectInfoPagesTest, StaffShowCostsOrSalaryInTheirTable)
{
    struct Case
    {
        const char* what;
        Vars vars;
        // Three-column rows are written as "label|month|total" with an empty label in the heading,
        // two-column rows as "label=value".
        std::vector<std::string> rows;
        int32 layout;
    };
    const Case cases[] = {
        {"maintenance without a total", [](GameObject& o) { o.AddVariable<int32>("maintenance", 1200); },
         {"|Month|Total", "Upkeep|1200|0"}, 3},
        {"maintenance with a total",
         [](GameObject& o) {
             o.AddVariable<int32>("maintenance", 1200);
             // Five billion does not fit into 32 bits, whose signed maximum is 2147483647, so a
             // total cut to int32 on its way to the table would fail here.
             o.AddVariable<int64>("maintenancetotal", int64(5000000000));
         },
         {"|Month|Total", "Upkeep|1200|5000000000"}, 3},
        {"salary", [](GameObject& o) { o.AddVariable<int32>("salary", 3500); }, {"Pay=3500"}, 2},
        {"neither", [](GameObject&) {}, {"Pay=0"}, 2},
    };
    // A passenger's text first: the staff rows are not drawn over it.
    GuiBaseObjectInfo* window = ShowSeven([](GameObject& o) { o.AddVariable<bool>("passenger", true); });
    Forget(window);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        window = ShowSeven([&](GameObject& o) {
            o.AddVariable<bool>("staff", true);
            // Runs after the staff flag is set. A case that adds nothing still gets the salary
            // table, with "Pay=0".
            c.vars(o);
        });
        EXPECT_EQ(ShownRows(window), c.rows);
        EXPECT_EQ(window->m_iPageLayout, c.layout);
        EXPECT_FALSE(window->m_pText->IsVisible());
        Forget(window);
    }
}

TEST_F(GuiObjectInfoPagesTest, APlantShowsItsFirstRipeChildAndTheConditionTab)
{
    GameObjectPtr plant = Object(7, u"plants");
    plant->AddVariable<bool>("plant", true);
    // The blossom 14 stands before the fruit 12, yet the fruit decides the picture. No object 99
    // is created, so the list also holds an id that leads nowhere.
    plant->AddVariable<STDvector<uint32>>("childidlist", STDvector<uint32>{14, 12, 99});
    plant->AddVariable<STDvector<uint32>>("limbidlist", STDvector<uint32>{11});
    Object(11);  // a leaf
    Object(12)->AddVariable<bool>("fruit", true);
    Object(14)->AddVariable<bool>("blossom", true);
    GuiBaseObjectInfo* window = OpenOn(7);
    ASSERT_TRUE(window->IsOpen());
    EXPECT_EQ(ShownIcons(window), (std::set<std::string>{"mellow"}));
    EXPECT_EQ(CheckedTab(window), "condition");
    EXPECT_EQ(ShownTabs(window), (std::set<std::string>{"mosturgendneed", "condition"}));
    window->Close();

    // Its blossom alone: the "bloom" picture.
    GameObjectManager::GetInstance()->RemoveObject(12);
    // The plant's list still names 12, which no longer exists; the search passes over it and 14
    // gives the picture.
    window = OpenOn(7);
    EXPECT_EQ(ShownIcons(window), (std::set<std::string>{"bloom"}));
}
} // namespace
