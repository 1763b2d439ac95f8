#pragma once
// The balance window's profit and loss table (layout "statistic_profitloss"): one column per
// airline, the player's first, with the day's or the period's bookings per account type, the
// sums of income and expenses and the overall sum; the bosses' portraits above the columns,
// a header naming the period, buttons stepping through the days and widening or narrowing the
// period, and the player's deposit. The amounts come from the balance; nothing is kept here
// but the period shown.
#include <array>
#include <set>

#include "game/management/GuiBalance.h"

class GuiBalance::GuiBalance_Table : public GuiAppContainer
{
public:
    static constexpr int32 kWeekLength = 7;
    // A period of this many days or more is headed "total".
    static constexpr int32 kTotalThreshold = 29;
    // The rows' account types in their order down the table.
    static const std::array<const char*, 18> kAccountRows;

    // One airline's amounts of the shown day or period.
    struct AirlineResult
    {
        STDvector<int64> amounts;
        int64 total = 0;
        int64 income = 0;
        int64 expenses = 0;
        bool bankrupt = false;
    };

    GuiBalance_Table();

    bool BuildControls() override;
    // Always on the current day.
    void Show() override;
    void RefreshTable();

    void ToFirstDay();
    void PreviousDay();
    void NextDay();
    void ToCurrentDay();
    void ZoomIn();
    void ZoomOut();

    int32 GetPeriodLength() const { return m_iPeriodLength; }
    int32 GetDayOffset() const { return m_iDayOffset; }
    gui::Text* GetHeader() const { return m_pHeader; }
    gui::Text* GetDeposit() const { return m_pDeposit; }
    const STDvector<STDvector<gui::Text*>>& GetCells() const { return m_CellColumns; }
    const STDvector<gui::Text*>& GetRowHeaders() const { return m_RowHeaders; }
    const STDvector<gui::Picture*>& GetColumnHighlights() const { return m_ColumnHighlights; }
    gui::Button* GetDayButton(int32 index) const { return m_apDayButtons[static_cast<size_t>(index)]; }
    // The boss's portrait, "back" or "backmirror" picture (0, 1, 2); null for another name.
    gui::Picture* GetBossPicture(const WString& boss, int32 kind) const;

private:
    // The whole game's length: the elapsed days past four weeks, else four weeks and a day.
    int32 TotalLength() const;
    void WriteHeader();
    void HideTable();
    // The results of the airlines in player order; an airline without avatar gives none.
    void GatherResults(STDvector<AirlineResult>& out);
    void FillTable(const STDvector<AirlineResult>& results);
    void FillCell(gui::Text* cell, int64 amount, bool bankrupt, bool keepAlignment);
    void PlacePortraits();
    // The row's account index in the balance's list; -1 (one console record a name) when the
    // balance lacks it or the window's list has no name there.
    int32 AccountRowIndex(const char* name);

    int32 m_iDayOffset = 0;
    gui::Text* m_pCaption = nullptr;
    gui::Text* m_pDeposit = nullptr;
    gui::Text* m_pDepositLabel = nullptr;
    gui::Text* m_pHeader = nullptr;
    STDvector<STDvector<gui::Text*>> m_CellColumns;
    STDvector<gui::Text*> m_ColumnHeaders;
    STDvector<gui::Text*> m_FullRows;
    STDvector<gui::Text*> m_RowHeaders;
    gui::Picture* m_pModeBack = nullptr;
    STDvector<gui::Picture*> m_ColumnBacks;
    STDvector<gui::Picture*> m_MirroredColumnBacks;
    STDvector<gui::Picture*> m_PortraitPlaces;
    STDvector<gui::Picture*> m_ColumnHighlights;
    // Per boss of kBosses: portrait, back, back mirrored.
    std::array<std::array<gui::Picture*, 3>, 4> m_aBossPictures{};
    STDvector<String> m_AccountTypeNames;
    gui::Text* m_pPeriodLabel = nullptr;
    std::array<gui::Button*, 4> m_apDayButtons{};
    gui::Button* m_pZoomIn = nullptr;
    gui::Button* m_pZoomOut = nullptr;
    int32 m_iPeriodLength = 1;
    std::set<std::string> m_ReportedNames;
};
