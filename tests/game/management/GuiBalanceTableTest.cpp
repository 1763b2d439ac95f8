// The profit and loss table on the GUI's fakes: its period and day buttons, its headers, the
// rows of a 24-row layout, bankrupt airlines, short histories, and layouts whose vectors do not
// match.
#include <gtest/gtest.h>

#include "ManagementFixture.h"
#include "base/gui/Button.h"
#include "base/gui/IGuiRenderer.h"
#include "base/gui/Picture.h"
#include "base/gui/Text.h"
#include "game/management/GuiBalanceTable.h"

namespace
{
using namespace managementtest;
using TableView = GuiBalance::GuiBalance_Table;

class GuiBalanceTableTest : public ManagementFixture
{
protected:
    void SetUp() override
    {
        ManagementFixture::SetUp();
        Texts();
        TableLayout();
    }
    // Four airlines of days + 1 days each, player p's current day booking 1000 + p on
    // "routeincome" and -(10 + p) on "salary".
    void FourAirlines(uint32 days)
    {
        SetDay(days);
        for (int32 player = 0; player < 4; ++player)
        {
            std::vector<std::vector<int64>> history(days, Day({{"routeincome", 1}}));
            history.push_back(Day({{"routeincome", 1000 + player}, {"salary", -(10 + player)}}));
            m_airlines.push_back(Airline(player, kBosses[player], history, 1234567));
        }
    }
    TableView* Opened()
    {
        m_table = std::make_unique<TableView>();
        m_table->LoadGuiLayer(true);
        m_table->Open();
        m_table->RefreshTable();
        return m_table.get();
    }
    WString Cell(size_t column, size_t row) const { return m_table->GetCells()[column][row]->GetText(); }
    bool CellShown(size_t column, size_t row) const { return m_table->GetCells()[column][row]->IsVisible(); }
    WString RowLabel(size_t row) const { return m_table->GetRowHeaders()[row]->GetText(); }

    std::unique_ptr<TableView> m_table;
    std::vector<GameObjectPtr> m_airlines;
};

TEST_F(GuiBalanceTableTest, ZoomingOutAndInWalksThePeriodsAndTheirHeaders)
{
    struct Case
    {
        uint32 days;
        int32 total;
    };
    for (const Case& c : {Case{10, 29}, Case{40, 40}})
    {
        SCOPED_TRACE(c.days);
        m_airlines.clear();
        FourAirlines(c.days);
        TableView* table = Opened();
        ASSERT_TRUE(table->m_bInitialised);
        const std::vector<int32> out = {2, 3, 4, 5, 6, 7, 14, 21, 28, c.total, c.total};
        for (int32 expected : out)
        {
            table->ZoomOut();
            EXPECT_EQ(table->GetPeriodLength(), expected);
            const WString header = expected < 29 ? u"<" + ToWide(std::to_string(expected)) + u">" : u"<total>";
            EXPECT_EQ(table->GetHeader()->GetText(), header);
            EXPECT_FALSE(table->GetDayButton(0)->IsVisible()) << "the day buttons only for one day";
        }
        // "total" sums the last T days (all there are on day 10): the earlier days' route
        // income 1 each and today's.
        const size_t routeIncomeRow = 1;
        const int64 summed = std::min<int64>(c.total, c.days + 1);
        EXPECT_EQ(Cell(0, routeIncomeRow), BALANCE()->FormatMoney(summed - 1 + 1000));
        for (int32 expected : {28, 21, 14, 7, 6, 5, 4, 3, 2, 1, 1})
        {
            table->ZoomIn();
            EXPECT_EQ(table->GetPeriodLength(), expected);
        }
        EXPECT_EQ(table->GetHeader()->GetText(), u"<current day>");
        EXPECT_TRUE(table->GetDayButton(0)->IsVisible());
        m_table.reset();
        for (GameObjectPtr& airline : m_airlines)
            GameObjectManager::GetInstance()->RemoveObject(airline->GetId());
    }
}

TEST_F(GuiBalanceTableTest, TheDayButtonsStopAtTheGamesFirstDayAndToday)
{
    FourAirlines(10);
    TableView* table = Opened();
    table->NextDay();
    EXPECT_EQ(table->GetDayOffset(), 0) << "no day after today";
    table->PreviousDay();
    table->PreviousDay();
    table->PreviousDay();
    EXPECT_EQ(table->GetDayOffset(), 3);
    // 1 June 2026 and ten days: today is 11 June, three days before it the 8th.
    EXPECT_EQ(table->GetHeader()->GetText(), u"<day>: 8.6.2026");
    EXPECT_EQ(Cell(0, 1), u"1") << "that day's route income";
    table->ToFirstDay();
    EXPECT_EQ(table->GetDayOffset(), 10);
    EXPECT_EQ(table->GetHeader()->GetText(), u"<day>: 1.6.2026");
    table->PreviousDay();
    EXPECT_EQ(table->GetDayOffset(), 10) << "no day before the first";
    table->ToCurrentDay();
    EXPECT_EQ(table->GetDayOffset(), 0);
    table->ZoomOut();
    table->Close();
    table->Open();
    EXPECT_EQ(table->GetPeriodLength(), 1) << "each opening is on the current day";
}

TEST_F(GuiBalanceTableTest, A24RowLayoutMapsItsRowsToTheAccountsAndSums)
{
    FourAirlines(3);
    // Every row's account of player 1 its own amount: 100 + its row.
    const char* const accounts[] = {"routeincome", "contractincome", "planesale", "misc", "planepurchase",
                                    "routerent", "salary", "fuel", "maintenance", "catering", "contractpenalty",
                                    "loaninterest", "planeupgrades", "shopping", "sabotage", "emergencies",
                                    "marketing", "managerpenalty"};
    const int32 rows[] = {1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 22, 23};
    STDvector<int64>& account = m_airlines[1]->GetVariable<STDvector<int64>>(ACCOUNT);
    const size_t today = account.size() - AccountCount();
    for (size_t i = 0; i < 18; ++i)
        account[today + Account(accounts[i])] = (i < 4 || i == 16 ? 1 : -1) * (100 + rows[i]);
    TableView* table = Opened();
    ASSERT_TRUE(table->m_bInitialised);
    for (size_t i = 0; i < 18; ++i)
    {
        const size_t row = static_cast<size_t>(rows[i]);
        EXPECT_EQ(RowLabel(row), u"<" + ToWide(accounts[i]) + u">") << row;
        EXPECT_EQ(Cell(1, row), BALANCE()->FormatMoney((i < 4 || i == 16 ? 1 : -1) * (100 + rows[i]))) << row;
        EXPECT_TRUE(CellShown(1, row));
    }
    for (size_t row : {0u, 6u, 20u})
    {
        EXPECT_FALSE(table->GetRowHeaders()[row]->IsVisible()) << row;
        EXPECT_FALSE(CellShown(1, row)) << row;
    }
    int64 income = 101 + 102 + 103 + 104 + 122;
    int64 expenses = 0;
    for (int32 row : rows)
        expenses -= row >= 7 && row != 22 ? 100 + row : 0;
    EXPECT_EQ(RowLabel(5), u"<sumincome>");
    EXPECT_EQ(Cell(1, 5), BALANCE()->FormatMoney(income));
    EXPECT_EQ(RowLabel(19), u"<sumexpenses>");
    EXPECT_EQ(Cell(1, 19), BALANCE()->FormatMoney(expenses));
    EXPECT_EQ(RowLabel(21), u"<sum>");
    EXPECT_EQ(Cell(1, 21), BALANCE()->FormatMoney(income + expenses));
    EXPECT_EQ(Cell(0, 1), u"1,000");
    EXPECT_EQ(table->GetCells()[0][1]->GetAlignment(), table->GetTextAlignment());
    EXPECT_EQ(table->GetDeposit()->GetText(), u"1,234,567");
    EXPECT_TRUE(table->GetColumnHighlights()[0]->IsVisible());
    EXPECT_FALSE(table->GetColumnHighlights()[1]->IsVisible());
}

TEST_F(GuiBalanceTableTest, ABankruptRivalShowsHyphensAndTheWordUnlessAnEditorDialogIsOpen)
{
    FourAirlines(3);
    SetBankrupt(m_airlines[2]);
    TableView* table = Opened();
    for (size_t row : {1u, 4u, 5u, 9u, 19u, 23u})
    {
        EXPECT_EQ(Cell(2, row), u"------") << row;
        EXPECT_EQ(table->GetCells()[2][row]->GetAlignment(), uint32{gui::alignCenterHor}) << row;
    }
    EXPECT_EQ(Cell(2, 21), u"<bankrupt>");
    EXPECT_EQ(Cell(1, 1), u"1,001") << "the others as they are";

    economy.editorDialogOpen = true;
    table->RefreshTable();
    EXPECT_EQ(Cell(2, 1), u"1,002");
    EXPECT_EQ(Cell(2, 21), BALANCE()->FormatMoney(1002 - 12));
}

TEST_F(GuiBalanceTableTest, TwoAirlinesInAFourColumnLayoutLeaveTheTableHidden)
{
    SetDay(2);
    Airline(0, "brenwick", {Day({}), Day({}), Day({{"routeincome", 5}})});
    Airline(1, "valdane", {Day({}), Day({}), Day({{"routeincome", 6}})});
    TableView* table = Opened();
    ASSERT_TRUE(table->m_bInitialised);
    for (size_t row = 0; row < 24; ++row)
    {
        EXPECT_FALSE(table->GetRowHeaders()[row]->IsVisible()) << row;
        for (size_t column = 0; column < 4; ++column)
            EXPECT_FALSE(CellShown(column, row)) << column << " " << row;
    }
    EXPECT_FALSE(table->GetBossPicture(u"brenwick", 0)->IsVisible());
    EXPECT_EQ(table->GetHeader()->GetText(), u"<current day>") << "the header stays";
}

TEST_F(GuiBalanceTableTest, ARivalWhoseHistoryIsShorterThanTheDayShownShowsZero)
{
    // The game's day 2 seen from its day 10; the rival's history starts on day 5.
    SetDay(10);
    Airline(0, "brenwick", std::vector<std::vector<int64>>(11, Day({{"routeincome", 7}})));
    Airline(1, "valdane", std::vector<std::vector<int64>>(6, Day({{"routeincome", 9}})));
    Airline(2, "morostin", std::vector<std::vector<int64>>(11, Day({{"routeincome", 3}})));
    Airline(3, "tarrabo", std::vector<std::vector<int64>>(11, Day({{"routeincome", 4}})));
    TableView* table = Opened();
    for (int i = 0; i < 8; ++i)
        table->PreviousDay();
    EXPECT_EQ(Cell(0, 1), u"7");
    EXPECT_EQ(Cell(1, 1), u"0") << "not the player's amount";
    EXPECT_EQ(Cell(1, 21), u"0");
    EXPECT_EQ(Cell(2, 1), u"3");
}

TEST_F(GuiBalanceTableTest, TheBossesPortraitsTakeTheirColumnsRectangles)
{
    FourAirlines(1);
    TableView* table = Opened();
    // brenwick, valdane, morostin and pellagri: the last has no portrait.
    const std::pair<const char16_t*, int32> placed[] = {{u"brenwick", 0}, {u"valdane", 1}, {u"morostin", 2}};
    for (const auto& [boss, column] : placed)
    {
        gui::Picture* portrait = table->GetBossPicture(boss, 0);
        ASSERT_TRUE(portrait->IsVisible()) << guitest::Narrow(boss);
        EXPECT_EQ(portrait->GetPixelX(), 300 + 150 * column);
        EXPECT_TRUE(table->GetBossPicture(boss, 1)->IsVisible());
        EXPECT_TRUE(table->GetBossPicture(boss, 2)->IsVisible());
    }
    EXPECT_FALSE(table->GetBossPicture(u"tarrabo", 0)->IsVisible());
}

TEST_F(GuiBalanceTableTest, UnequalOrShortVectorsAndAMissingAccountTypeReadNothingPastTheirEnds)
{
    FourAirlines(2);
    // Cell columns shorter than the rows, fewer portraits than airlines, and a balance that
    // lacks "marketing": rows 22 and 23 stay unfilled, with one record.
    TableLayout(24, 4, 20, 2);
    STDvector<String> types = BALANCE()->GetAccountTypes();
    types.erase(std::find(types.begin(), types.end(), String("marketing")));
    BALANCE()->SetAccountTypes(types);
    for (GameObjectPtr& airline : m_airlines)
        airline->GetVariable<STDvector<int64>>(ACCOUNT).assign(3 * types.size(), 0);
    TableView* table = Opened();
    ASSERT_TRUE(table->m_bInitialised);
    EXPECT_EQ(RowLabel(19), u"<sumexpenses>");
    EXPECT_EQ(table->GetCells()[0].size(), 20u);
    table->RefreshTable();
    size_t records = 0;
    for (const std::string& text : apptest::RecordCapture::Texts())
        records += text.find("no account type \"marketing\"") != std::string::npos;
    EXPECT_EQ(records, 1u) << "once, however often the table refreshes";
    EXPECT_TRUE(table->GetBossPicture(u"valdane", 0)->IsVisible());
    EXPECT_FALSE(table->GetBossPicture(u"morostin", 0)->IsVisible()) << "no third column to take";
}
TEST_F(GuiBalanceTableTest, WithoutAccountTypesOrWithARaggedAccountOrNoDepositTheTableStillShowsItsSums)
{
    FourAirlines(3);
    // Player 1's account not a whole number of blocks, player 2's shorter than one block,
    // player 3 without a deposit: nothing is read past an account, and the others' rows stand.
    STDvector<int64>& ragged = m_airlines[1]->GetVariable<STDvector<int64>>(ACCOUNT);
    ragged.resize(ragged.size() - 3);
    m_airlines[2]->GetVariable<STDvector<int64>>(ACCOUNT).assign(AccountCount() - 1, 7);
    m_airlines[3]->GetVariable<STDvector<int64>>(DEPOSIT).clear();
    TableView* table = Opened();
    ASSERT_TRUE(table->m_bInitialised);
    EXPECT_EQ(Cell(0, 1), u"1,000");
    // Bookings go to the last block's places, so the ragged account's day is its last entries.
    int64 last = 0;
    for (size_t i = ragged.size() - AccountCount(); i < ragged.size(); ++i)
        last += ragged[i];
    EXPECT_EQ(Cell(1, 21), BALANCE()->FormatMoney(last));
    EXPECT_EQ(Cell(2, 1), BALANCE()->FormatMoney(0)) << "a day shorter than a block is no day";
    EXPECT_EQ(Cell(2, 21), BALANCE()->FormatMoney(0));
    EXPECT_EQ(Cell(3, 1), u"1,003");

    // A game without the balance's list: the account rows stay unfilled, the sums are filled.
    BALANCE()->SetAccountTypes({});
    table->RefreshTable();
    EXPECT_EQ(RowLabel(5), u"<sumincome>");
    for (size_t column = 0; column < 4; ++column)
    {
        EXPECT_EQ(Cell(column, 5), BALANCE()->FormatMoney(0)) << column;
        EXPECT_EQ(Cell(column, 21), BALANCE()->FormatMoney(0)) << column;
    }
}

} // namespace
