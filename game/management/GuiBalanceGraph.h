#pragma once
// The balance window's chart view (layout "statistic_profitloss_chartmode"): one airline's
// accounts as coloured lines over the last seven days or weeks, a scrolling legend whose rows
// switch each account's line on and off, a marker per airline that chooses the airline, the
// airline's deposit and the buttons that move the time window and switch days and weeks.
// GuiBalanceGraph.cpp builds the window and handles its controls; GuiBalanceChart.cpp turns the
// account history into series and paints them into a canvas the "chart" picture shows. The
// balance window (GuiBalance) owns, opens and refreshes it.
#include <array>

#include "base/graphics/RadarTexture.h"
#include "base/gui/Container.h"
#include "base/utils/Types.h"
#include "game/frontend/GuiAppContainer.h"
#include "game/management/GuiBalance.h"

class Config;
class IDirect3DTexture9;
namespace gui
{
class Button;
class Component;
class IGuiTexture;
class Picture;
class ScrollableContainer;
class Text;
} // namespace gui

// One drawn line: a value per point, oldest first, and its colour.
struct ChartSeries
{
    STDvector<double> values;
    RadarColor colour{255, 255, 255};
};

// Pairs of lower-case hexadecimal digits, high digit first, as red, green and blue. Any other
// character counts 0, and so does a component the string does not reach.
void ParseHexColor(const String& text, uint8& red, uint8& green, uint8& blue);

class GuiBalance::GuiBalance_Graph : public GuiAppContainer
{
public:
    // A legend row: the account's name in its line colour and the buttons that switch its
    // line off (shown while the line is drawn) and on.
    class ListEntry_t : public gui::Container
    {
    public:
        ListEntry_t(GuiBalance_Graph* graph, int32 index);
        ~ListEntry_t() override;

        void HideSeries();
        void ShowSeries();

        GuiBalance_Graph* m_pGraph = nullptr;
        gui::Text* m_pLabel = nullptr;
        gui::Button* m_pLineOn = nullptr;
        gui::Button* m_pLineOff = nullptr;
        int32 m_iIndex = 0;
    };

    // The chart's fixed geometry: a 256 x 256 canvas showing points per step x zoom + 1 points.
    static constexpr int32 kPointsPerStep = 6;
    static constexpr int32 kZoomFactor = 1;
    static constexpr int32 kCanvasSize = 256;
    // The masks hold one bit per account type: types from this index on get no line.
    static constexpr int32 kMaskBits = 32;
    // The boss names in the order the marker vectors are kept.
    static constexpr int32 kBossCount = 4;

    GuiBalance_Graph();
    ~GuiBalance_Graph() override;

    bool BuildControls() override;
    bool ReadStyle(Config& style) override;
    // Opens with every line of the mask in use off and the time window at the present.
    void Show() override;

    // Rebuilds the legend: in account mode one row per account type of the balance.
    void SetMode(bool accountMode);
    // Markers, the selected airline's series, its deposit, then the chart.
    void RefreshChart();

    // The buttons' handlers, each refreshing the chart.
    void ToFirstDays();
    void PreviousDay();
    void NextDay();
    void ToLastDay();
    void OnZoom(gui::Component* sender);
    void OnMarkerPressed(gui::Component* sender);

    // The chart's computing half (GuiBalanceChart.cpp).
    // A new canvas shown by the "chart" picture; false when none can be made.
    bool CreateCanvas();
    // The selected airline's series and point labels; true when that airline is bankrupt.
    bool CollectSeries();
    void DrawChart(bool bankrupt);

    // Whether account type index has its line drawn; never for an index past the mask.
    bool IsLineShown(int32 index) const;
    void SetLineShown(int32 index, bool shown);

    bool m_bAccountMode = false;
    int32 m_iLineMaskIndex = 0;
    std::array<uint32, 3> m_auLineMasks{};
    int32 m_iSelectedPlayer = 0;
    int32 m_iEndDay = 0;
    // 0: a point per day; 1: a point per week.
    int32 m_iWeekly = 0;

    STDvector<RadarColor> m_LineColours;
    STDvector<ChartSeries> m_Series;
    STDvector<WString> m_PointLabels;
    RadarTexture m_Canvas;

    gui::Picture* m_pChart = nullptr;
    gui::Text* m_pMinValue = nullptr;
    gui::Text* m_pMaxValue = nullptr;
    gui::Text* m_pCaption = nullptr;
    gui::Text* m_pDeposit = nullptr;
    gui::Text* m_pDepositLabel = nullptr;
    gui::Text* m_pPeriodLabel = nullptr;
    gui::Button* m_apDayButtons[4] = {};
    gui::Button* m_pZoomIn = nullptr;
    gui::Button* m_pZoomOut = nullptr;
    // Per boss, element i belongs to player number i.
    std::array<STDvector<gui::Button*>, kBossCount> m_Markers;
    std::array<STDvector<gui::Picture*>, kBossCount> m_SelectedMarkers;
    gui::Text* m_pFirstColumnLabel = nullptr;
    STDvector<gui::Text*> m_ColumnLabels;
    gui::Text* m_pRawLabel = nullptr;
    gui::Button* m_pEnable = nullptr;
    gui::Button* m_pDisable = nullptr;
    STDvector<gui::Picture*> m_RowBackgrounds;
    gui::Picture* m_pLabelBackColour = nullptr;
    STDvector<gui::Picture*> m_TabBackgrounds;
    gui::ScrollableContainer* m_pLegend = nullptr;
    STDvector<ListEntry_t*> m_LegendRows;

private:
    bool BuildTexts();
    bool BuildLegend();
    void BuildButtons();
    void BuildMarkers();
    void ClearLegend();
    void AddLegendRow(const WString& label, int32 index, bool shown, bool withBackground);
    gui::Button* CloneRowButton(gui::Button* source, ListEntry_t* row, void (ListEntry_t::*handler)());
    void HideMarkers();
    void PlaceMarkers();
    // The boss of the player's avatar, by its place in the marker vectors; -1 for none.
    int32 FindBoss(int32 playerNumber) const;
    // The canvas's pixels to the texture the chart picture shows.
    void ShowCanvas();
    void ReleaseChartTexture();
    // The point labels of the time window S .. N - 1 (GuiBalanceChart.cpp).
    void MakeDayLabels(int32 first, int32 count, int32 daysBeforeToday);

    gui::IGuiTexture* m_pChartTexture = nullptr;
    IDirect3DTexture9* m_pChartDevice = nullptr;
    // The weekly sums kept between refreshes, so that a refresh allocates nothing.
    STDvector<int64> m_WeeklySums;
};
