// The balance chart on the sample layout and style, a renderer on the recording device and
// airlines whose account histories the tests write: the series and labels it takes from them,
// the canvas it paints (probed pixel by pixel), its legend, markers and time window.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Button.h"
#include "base/gui/Picture.h"
#include "base/gui/Text.h"
#include "game/economy/Balance.h"
#include "game/management/GuiBalanceGraph.h"
#include "game/users/UserManager.h"
#include "tests/game/management/ManagementFixture.h"

namespace
{
using Graph = GuiBalance::GuiBalance_Graph;

// Tests write the account histories with Chart(), set the day if 10 doesn't suit them, and then
// call Open(), which builds the one graph that Row(), Labels() and the pixel probes read. These
// helpers need that graph, so none of them may be called before Open().
class GuiBalanceGraphTest : public managementtest::ManagementFixture
{
protected:
    void SetUp() override
    {
        ManagementFixture::SetUp();
        Texts("global\tweek\t<week>\t\t\n");
        // Day 10 is the present, so a full history has eleven blocks, for days 0 to 10.
        SetDay(10);
    }
    void TearDown() override
    {
        // The graph goes before the base fixture takes down the GUI it belongs to. A test that
        // never called Open() leaves the pointer null, which delete accepts.
        delete m_pGraph;
        ManagementFixture::TearDown();
    }
    // The next airline, its boss named, with its days of salary, route income and fuel.
    GameObjectPtr Chart(const char* boss, const std::vector<std::array<int64, 3>>& days)
    {
        std::vector<std::vector<int64>> blocks;
        for (const std::array<int64, 3>& day : days)
            blocks.push_back(Day({{"salary", day[0]}, {"routeincome", day[1]}, {"fuel", day[2]}}));
        // Player numbers are given in the order of the calls: the first airline is player 0, the
        // next player 1. The last argument is the deposit, which the chart prints as "1,234,567".
        return Airline(m_iAirlines++, boss, blocks, 1234567);
    }
    // Call it once in a test: the pointer is overwritten, and TearDown deletes only the graph it
    // holds at the end. Closing and opening again is done on the returned graph.
    Graph& Open()
    {
        m_pGraph = new Graph();
        EXPECT_TRUE(m_pGraph->LoadGuiLayer(false));
        EXPECT_TRUE(m_pGraph->m_bInitialised);
        m_pGraph->Open();
        // The tests look at the line switches in m_auLineMasks[1], so this index is chosen before
        // SetMode builds the legend.
        m_pGraph->m_iLineMaskIndex = 1;
        m_pGraph->SetMode(true);
        return *m_pGraph;
    }
    // The legend row of the named account type.
    Graph::ListEntry_t* Row(const char* name) const { return m_pGraph->m_LegendRows.at(Account(name)); }
    std::vector<std::string> Labels() const
    {
        std::vector<std::string> out;
        for (const WString& label : m_pGraph->m_PointLabels)
            out.emplace_back(ToNarrow(label).c_str());
        return out;
    }
    // The text as set, without the breaks its wrapping to its width adds.
    std::string Text(const gui::Text* text) const
    {
        std::string out = ToNarrow(text->GetText()).c_str();
        out.erase(std::remove(out.begin(), out.end(), '\n'), out.end());
        return out;
    }
    // The canvas colour at (x, y) as 0xRRGGBB, or -1 where nothing is painted.
    int32 Pixel(int32 x, int32 y) const
    {
        const uint8* p = m_pGraph->m_Canvas.GetPixel(x, y);
        // GetPixel gives null where it has no pixel, and an alpha of 0 means unpainted. Both
        // become -1, which no colour can equal because colours run from 0 to 0xFFFFFF.
        if (!p || p[3] == 0)
            return -1;
        return (p[0] << 16) | (p[1] << 8) | p[2];
    }
    // Whether column x holds the colour within a pixel of row y.
    bool PaintedNear(int32 x, int32 y, int32 colour) const
    {
        for (int32 dy = -1; dy <= 1; ++dy)
            if (Pixel(x, y + dy) == colour)
                return true;
        return false;
    }

    Graph* m_pGraph = nullptr;
    int32 m_iAirlines = 0;
};

std::vector<double> Values(const ChartSeries& series)
{
    return std::vector<double>(series.values.begin(), series.values.end());
}

// The canvas row and column of a value and a point position under the chart's scale.
struct Scale
{
    double low;
    double high;
    // A tenth of the larger end of the scale, but at least 0.05, so that a scale from 0 to 0 still
    // has a height to divide by. For -900 to -300 it is 90.
    double Margin() const { return std::max({std::fabs(0.1f * high), std::fabs(0.1f * low), 0.05}); }
    int32 Row(double v) const
    {
        const double bottom = low - Margin();
        // Rows count downwards, so a larger value gets a smaller row. On the scale -900 to -300
        // the bottom is -990 and the height 780: -300 gives 690 * 255 / 780 = 225.6, rounded 226,
        // so row 30, and -900 lands on row 227.
        return 256 - static_cast<int32>(0.5 + (v - bottom) * 255.0 / (high - low + 2.0 * Margin()));
    }
    // Spreads the seven positions 0 to 6 over the columns 0 to 255, rounded: position 1 is 42.5
    // and becomes 43, position 3 becomes 128, position 6 is 255.
    static int32 Column(int32 p) { return static_cast<int32>(0.5 + p * 255.0 / 6.0); }
};

TEST(ParseHexColor, ReadsLowerCasePairsAndCountsAnythingElseAsZero)
{
    struct Case
    {
        const char* text;
        int red, green, blue;
    };
    // Capitals and other letters count 0, and a missing digit does too: "abc" is ab = 171, then c0
    // = 192, then nothing. Digits after the sixth are ignored.
    const Case cases[] = {
        {"ff8000", 255, 128, 0}, {"FF8000", 0, 128, 0},   {"abc", 171, 192, 0},
        {"", 0, 0, 0},           {"zz10ff", 0, 16, 255},  {"0102030405", 1, 2, 3},
    };
    for (const Case& c : cases)
    {
        // No case expects a 7, so a channel the parser left untouched would be noticed.
        uint8 r = 7, g = 7, b = 7;
        ParseHexColor(c.text, r, g, b);
        EXPECT_EQ(r, c.red) << c.text;
        EXPECT_EQ(g, c.green) << c.text;
        EXPECT_EQ(b, c.blue) << c.text;
    }
}

TEST_F(GuiBalanceGraphTest, OpensOnAnEmptyChartWithItsZeroLineAcrossTheMiddleAndTheDaysBelow)
{
    // The airline has amounts, but no line is switched on, so they must not affect the scale or
    // the two limits.
    Chart("brenwick", std::vector<std::array<int64, 3>>(11, {-50, 200, -30}));
    Graph& graph = Open();
    graph.RefreshChart();

    EXPECT_TRUE(graph.m_Series.empty());
    EXPECT_EQ(graph.m_LegendRows.size(), AccountCount());
    // No line: min = max = 0, the margin 0.05 puts the zero row at the middle.
    for (int32 x : {0, 100, 255})
        EXPECT_EQ(Pixel(x, 128), 0xFFFFFF) << x;
    EXPECT_EQ(Pixel(100, 120), -1);
    EXPECT_EQ(Text(graph.m_pMinValue), "Min: 0");
    EXPECT_EQ(Text(graph.m_pMaxValue), "Max: 0");
    // Points 3 to 9 of day 10 (11 June), dated 7 to 1 days before.
    EXPECT_EQ(Labels(), (std::vector<std::string>{"<day>: 4.6", "<day>: 5.6", "<day>: 6.6", "<day>: 7.6",
                                                  "<day>: 8.6", "<day>: 9.6", "<day>: 10.6"}));
    // Day 0 is 1 June, so the last column, which is day 9, reads 10.6.
    ASSERT_EQ(graph.m_ColumnLabels.size(), 7u);
    EXPECT_TRUE(graph.m_ColumnLabels[0]->IsVisible());
    EXPECT_EQ(Text(graph.m_ColumnLabels[6]), "<day>: 10.6");
    EXPECT_EQ(Text(graph.m_pDeposit), "1,234,567");
}

TEST_F(GuiBalanceGraphTest, ALineSwitchedOnPassesThroughEachOfItsDailyAmounts)
{
    // Salaries day by day; route income on another scale must not move salary's points.
    std::vector<std::array<int64, 3>> days;
    for (int64 day = 0; day < 11; ++day)
        days.push_back({-100 * day, 1000, 0});
    Chart("brenwick", days);
    Graph& graph = Open();
    Row("salary")->ShowSeries();

    ASSERT_EQ(graph.m_Series.size(), 1u);
    // The present day 10 is left out: the seven points are days 3 to 9, at -100 for each day
    // passed.
    EXPECT_EQ(Values(graph.m_Series[0]), (std::vector<double>{-300, -400, -500, -600, -700, -800, -900}));
    EXPECT_EQ(graph.m_Series[0].colour.r, 0xff);
    EXPECT_EQ(graph.m_Series[0].colour.g, 0x60);
    EXPECT_TRUE(Row("salary")->m_pLineOn->IsVisible());
    EXPECT_FALSE(Row("salary")->m_pLineOff->IsVisible());
    const Scale scale{-900, -300};
    for (int32 p = 0; p < 7; ++p)
        EXPECT_TRUE(PaintedNear(Scale::Column(p), scale.Row(graph.m_Series[0].values[p]), 0xFF6040)) << p;
    // The limits are those of the data; the margin of 90 widens only the drawing.
    EXPECT_EQ(Text(graph.m_pMinValue), "Min: -900");
    EXPECT_EQ(Text(graph.m_pMaxValue), "Max: -300");

    // Off again: the empty chart.
    Row("salary")->HideSeries();
    EXPECT_TRUE(graph.m_Series.empty());
    // The line went through this point, at row 63. The empty chart's zero line is back on row 128,
    // so nothing else can have painted here.
    EXPECT_EQ(Pixel(Scale::Column(1), scale.Row(-400)), -1);
}

TEST_F(GuiBalanceGraphTest, BeforeTheSeventhDayLinesStartOnTheZeroLineAndMeetTheirDataAtTheRight)
{
    // Four days of data with day 3 as the present leave three finished days to show, days 0 to 2.
    Chart("brenwick", {{-10, 0, 0}, {-20, 0, 0}, {-30, 0, 0}, {-40, 0, 0}});
    SetDay(3);
    Graph& graph = Open();
    Row("salary")->ShowSeries();

    ASSERT_EQ(Values(graph.m_Series[0]), (std::vector<double>{-10, -20, -30}));
    // 0 is on the scale; the three points stand at positions 4 to 6.
    const Scale scale{-30, 0};
    const int32 zero = scale.Row(0);
    // The columns without data carry the line's own colour on the zero row, painted over the white
    // zero line.
    EXPECT_EQ(Pixel(0, zero), 0xFF6040);
    EXPECT_EQ(Pixel(Scale::Column(2), zero), 0xFF6040);
    EXPECT_TRUE(PaintedNear(Scale::Column(4), scale.Row(-10), 0xFF6040));
    EXPECT_TRUE(PaintedNear(Scale::Column(6), scale.Row(-30), 0xFF6040));
    EXPECT_EQ(Text(graph.m_pMaxValue), "Max: 0");
    // Three labels under the three rightmost columns.
    EXPECT_EQ(Labels().size(), 3u);
    EXPECT_TRUE(graph.m_ColumnLabels[4]->IsVisible());
    // Positions 4, 5 and 6 are labelled; position 3 is the first one to the left without data.
    EXPECT_FALSE(graph.m_ColumnLabels[3]->IsVisible());
}

TEST_F(GuiBalanceGraphTest, WeeksSumTheirDaysAndAreLabelledByNumber)
{
    std::vector<std::array<int64, 3>> days(15, {-1, 10, 0});
    // The present day gets amounts far from the others, so a sum that took it in would stand out:
    // 1000 beside the expected 7 * 10 = 70.
    days[14] = {-1000, 1000, 0};
    Chart("brenwick", days);
    SetDay(14);
    Graph& graph = Open();
    graph.OnZoom(graph.m_pZoomOut);
    EXPECT_EQ(graph.m_iWeekly, 1);
    Row("routeincome")->ShowSeries();

    // Day 14: two weeks of seven days; the current day's week is not shown.
    EXPECT_EQ(Values(graph.m_Series[0]), (std::vector<double>{70, 70}));
    EXPECT_EQ(Labels(), (std::vector<std::string>{"<week>: 0", "<week>: 1"}));
    EXPECT_EQ(graph.m_Series[0].colour.g, 0xe0);

    // Zooming out again only returns to the present; zooming in goes back to days.
    graph.m_iEndDay = 9;
    graph.OnZoom(graph.m_pZoomOut);
    EXPECT_EQ(graph.m_iWeekly, 1);
    EXPECT_EQ(graph.m_iEndDay, 14);
    graph.OnZoom(graph.m_pZoomIn);
    EXPECT_EQ(graph.m_iWeekly, 0);
    EXPECT_EQ(graph.m_Series[0].values.size(), 7u);
}

TEST_F(GuiBalanceGraphTest, TheTimeWindowStopsAtDaySixAndAtThePresent)
{
    std::vector<std::array<int64, 3>> days;
    for (int64 day = 0; day < 21; ++day)
        days.push_back({-day, 0, 0});
    Chart("brenwick", days);
    SetDay(20);
    Graph& graph = Open();
    Row("salary")->ShowSeries();
    // With day 20 as the end, the points are days 13 to 19.
    EXPECT_EQ(graph.m_Series[0].values.front(), -13);

    graph.ToFirstDays();
    EXPECT_EQ(graph.m_iEndDay, 6);
    // The end day is left out here too, so the earliest window has only the six days 0 to 5; the
    // seventh point comes with end day 7.
    EXPECT_EQ(Values(graph.m_Series[0]), (std::vector<double>{0, -1, -2, -3, -4, -5}));
    graph.PreviousDay();
    EXPECT_EQ(graph.m_iEndDay, 6);
    graph.NextDay();
    EXPECT_EQ(graph.m_iEndDay, 7);
    EXPECT_EQ(graph.m_Series[0].values.back(), -6);
    // From the present, going on a day must change nothing, so the end stays at 20.
    graph.ToLastDay();
    graph.NextDay();
    EXPECT_EQ(graph.m_iEndDay, 20);
}

TEST_F(GuiBalanceGraphTest, ABankruptRivalChosenByItsMarkerShowsFlatLinesAndTheWordForBankrupt)
{
    const std::vector<std::array<int64, 3>> days(11, {-500, 900, -40});
    Chart("brenwick", days);
    // The capital letter is deliberate: the rival must still get valdane's marker, whose name is
    // written small.
    SetBankrupt(Chart("Valdane", days));
    Graph& graph = Open();
    Row("salary")->ShowSeries();

    // The player's marker shows selected; the rival's (valdane's element 1) as a button.
    const size_t brenwick = 0, valdane = 1;
    // The first index of the markers is the boss, the second the player number. The selected
    // airline shows its picture from m_SelectedMarkers, any other its button from m_Markers.
    EXPECT_TRUE(graph.m_SelectedMarkers[brenwick][0]->IsVisible());
    EXPECT_FALSE(graph.m_Markers[brenwick][0]->IsVisible());
    ASSERT_TRUE(graph.m_Markers[valdane][1]->IsVisible());
    graph.OnMarkerPressed(graph.m_Markers[valdane][1]);

    EXPECT_EQ(graph.m_iSelectedPlayer, 1);
    EXPECT_TRUE(graph.m_SelectedMarkers[valdane][1]->IsVisible());
    EXPECT_TRUE(graph.m_Markers[brenwick][0]->IsVisible());
    // The salary line stays on when the airline changes, but the rival's real amounts of -500 are
    // replaced by zeros because it is bankrupt.
    EXPECT_EQ(Values(graph.m_Series[0]), std::vector<double>(7, 0.0));
    EXPECT_EQ(Text(graph.m_pDeposit), "<bankrupt>");
    EXPECT_EQ(Text(graph.m_pMinValue), "<bankrupt>");
    EXPECT_EQ(Text(graph.m_pMaxValue), "<bankrupt>");
    // The flat line lies on the zero row at the middle, over the white zero line.
    EXPECT_EQ(Pixel(Scale::Column(3), 128), 0xFF6040);
}

TEST_F(GuiBalanceGraphTest, EveryOpeningSwitchesTheLinesOffAndReturnsToThePresent)
{
    Chart("brenwick", std::vector<std::array<int64, 3>>(11, {-5, 5, 0}));
    Graph& graph = Open();
    Row("salary")->ShowSeries();
    Row("fuel")->ShowSeries();
    graph.ToFirstDays();
    graph.Close();

    graph.Open();
    // Both lines were on and the view stood at day 6 before closing, so each value checked from
    // here on has really been reset.
    EXPECT_EQ(graph.m_auLineMasks[1], 0u);
    EXPECT_EQ(graph.m_iEndDay, 10);
    for (Graph::ListEntry_t* row : graph.m_LegendRows)
    {
        EXPECT_FALSE(row->m_pLineOn->IsVisible());
        EXPECT_TRUE(row->m_pLineOff->IsVisible());
    }
}

TEST_F(GuiBalanceGraphTest, AccountTypesFromIndex32OnAreListedWithoutLinesOrWorkingButtons)
{
    STDvector<String> types;
    for (int i = 0; i < 34; ++i)
        types.push_back(String(("type" + std::to_string(i)).c_str()));
    BALANCE()->SetAccountTypes(types);
    // Every day's block needs one amount for each of the 34 types. Airline() is called directly
    // because Chart() names accounts that aren't in this list, and the types must be set before
    // the graph opens.
    Airline(0, "brenwick", std::vector<std::vector<int64>>(11, std::vector<int64>(34, -7)));
    Graph& graph = Open();
    ASSERT_EQ(graph.m_LegendRows.size(), 34u);

    Graph::ListEntry_t* last = graph.m_LegendRows[33];
    EXPECT_FALSE(last->m_pLineOff->IsEnabled());
    EXPECT_FALSE(last->m_pLineOn->IsEnabled());
    // Called past the disabled button, so the row itself must refuse: index 33 may neither add a
    // series nor touch a bit of the mask.
    last->ShowSeries();
    EXPECT_TRUE(graph.m_Series.empty());
    EXPECT_EQ(graph.m_auLineMasks[1], 0u);
    // Index 31 is the last that can have a line, just below the limit.
    graph.m_LegendRows[31]->ShowSeries();
    EXPECT_EQ(graph.m_Series.size(), 1u);
    EXPECT_TRUE(graph.m_LegendRows[31]->m_pLineOff->IsEnabled());
}

TEST_F(GuiBalanceGraphTest, LegendLabelsTakeTheirLineColourAndWithoutColoursLinesAreWhite)
{
    Chart("brenwick", std::vector<std::array<int64, 3>>(11, {-5, 5, 0}));
    Graph& graph = Open();
    EXPECT_EQ(graph.m_LineColours.size(), AccountCount());
    // The blue part of the salary line's ff6040, as the fraction the GUI's colours use: 64 / 255.
    EXPECT_EQ(Row("salary")->m_pLabel->GetColor().b, 0x40 / 255.0f);
    EXPECT_EQ(ToNarrow(Row("salary")->m_pLabel->GetText()), "<salary>");

    graph.m_LineColours.clear();
    // The legend takes its colours when the mode is set, so the emptied list has no effect on the
    // labels before this call.
    graph.SetMode(true);
    const gui::GuiColor& prototype = graph.m_pRawLabel->GetColor();
    // Without a colour of its own the label falls back to that of the raw label it is made from,
    // while the line itself becomes white.
    EXPECT_EQ(Row("salary")->m_pLabel->GetColor().g, prototype.g);
    Row("salary")->ShowSeries();
    EXPECT_EQ(graph.m_Series[0].colour.r, 255);
    EXPECT_EQ(graph.m_Series[0].colour.b, 255);
}

TEST_F(GuiBalanceGraphTest, ShortAndRaggedHistoriesReadAsZeroBeyondTheirData)
{
    // Nine blocks and one entry: the missing entries count 0, and nothing reads past.
    Chart("brenwick", {});
    // Chart() writes whole days only, so the broken history is built by hand and put in place of
    // the avatar's own before the graph opens.
    STDvector<int64> ragged;
    for (int i = 0; i < 9; ++i)
    {
        const std::vector<int64> block = Day({{"salary", -1}, {"fuel", -3}});
        ragged.insert(ragged.end(), block.begin(), block.end());
    }
    // The only entry of day 9. It stands first in its block, where salary is, so fuel has no
    // amount for that day.
    ragged.push_back(-9);
    GameObjectPtr avatar;
    USERMANAGER()->GetAvatarByPlayernumber(avatar, 0);
    avatar->GetVariable<STDvector<int64>>(ACCOUNT) = ragged;
    Graph& graph = Open();
    Row("salary")->ShowSeries();
    Row("fuel")->ShowSeries();
    // Days 3 to 8 are complete; day 9 gives salary its -9 and fuel a 0.
    EXPECT_EQ(Values(graph.m_Series[0]), (std::vector<double>{-1, -1, -1, -1, -1, -1, -9}));
    EXPECT_EQ(Values(graph.m_Series[1]), (std::vector<double>{-3, -3, -3, -3, -3, -3, 0}));
    graph.OnZoom(graph.m_pZoomOut);
    // The first week is seven times -1. The second has only days 7 to 9, so -1 - 1 - 9 = -11.
    EXPECT_EQ(Values(graph.m_Series[0]), (std::vector<double>{-7, -11}));

    // An airline without an avatar draws nothing but its zero line.
    graph.m_iSelectedPlayer = 3;
    graph.RefreshChart();
    EXPECT_TRUE(graph.m_Series.empty());
    EXPECT_TRUE(graph.m_PointLabels.empty());
    EXPECT_EQ(Pixel(10, 128), 0xFFFFFF);
}

TEST_F(GuiBalanceGraphTest, DamagedCopiesOfTheSampleLayoutBuildOrRefuseButNeverReadPastAVector)
{
    Chart("brenwick", std::vector<std::array<int64, 3>>(11, {-5, 5, -1}));
    Chart("valdane", std::vector<std::array<int64, 3>>(11, {-6, 6, -2}));
    SweepSampleLayout("statistic_profitloss_chartmode", 0xC4A27u, [&] {
        // Each damaged layout gets a graph of its own, destroyed at the end of the case. m_pGraph
        // stays null here, so the steps of Open() are repeated and its helpers are not used.
        Graph graph;
        // A refused layout is a valid result and is reported as not built; nothing more may be
        // called on such a graph.
        if (!graph.LoadGuiLayer(false) || !graph.m_bInitialised)
            return false;
        graph.Open();
        graph.m_iLineMaskIndex = 1;
        graph.SetMode(true);
        // All lines on makes every later step gather and draw the full set of series.
        for (Graph::ListEntry_t* row : graph.m_LegendRows)
            row->ShowSeries();
        // Presses the markers of every boss and element, including those of players who have no
        // airline.
        for (const STDvector<gui::Button*>& markers : graph.m_Markers)
            for (gui::Button* marker : markers)
                graph.OnMarkerPressed(marker);
        // Ends with the weekly view and the earliest window, where the fewest days are left to
        // read.
        graph.OnZoom(graph.m_pZoomOut);
        graph.ToFirstDays();
        return true;
    });
}
} // namespace
