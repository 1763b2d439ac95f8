/*
 * Fills the profit and loss table: BuildControls finds the layout's texts, pictures and buttons,
 * and RefreshTable redraws them from the balance. The shown span is two numbers, m_iPeriodLength
 * and m_iDayOffset; the day and zoom handlers change one of them and call RefreshTable. A refresh
 * hides the whole table, gathers one AirlineResult per airline with an avatar, writes the cells
 * row by row and lays the bosses' pictures over the columns. Texts come from the language folder
 * set last, so SetFolder has to run before the lookups that depend on it.
 */
#include "game/management/GuiBalanceTable.h"

#include <algorithm>

#include "base/ai/CalendarLogic.h"
#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gui/Button.h"
#include "base/gui/GuiIds.h"
#include "base/gui/IGuiRenderer.h"
#include "base/gui/Picture.h"
#include "base/gui/Text.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "base/utils/ToWString.h"
#include "game/economy/Balance.h"
#include "game/economy/EconomyHost.h"
#include "game/events/PlayerController.h"
#include "game/frontend/GuiControlMatrix.h"
#include "game/frontend/GuiGlobals.h"
#include "game/hud/HudWindows.h"
#include "game/users/UserManager.h"

namespace
{
using Table = GuiBalance::GuiBalance_Table;

// The bosses in the order of their pictures' lookup.
constexpr const char16_t* kTableBosses[] = {u"brenwick", u"valdane", u"tarrabo", u"morostin"};
// The position is the picture's kind: 0 portrait, 1 background, 2 mirrored background. Appended to
// a boss's name it gives the control's name, so kind 2 of "valdane" is "valdanebackmirror".
// PlacePortraits lists its places in the same order.
constexpr const char16_t* kBossPictureSuffixes[] = {u"", u"back", u"backmirror"};
constexpr const char16_t* kBankruptAmount = u"------";

// The rows that are no account row.
constexpr int32 kBlankRows[] = {0, 6, 20};
// Row numbers count from 0 over m_RowHeaders, blank rows included. These three rows show sums and
// use up no account name, so rows 1 to 4 take the first four names of kAccountRows and the fifth,
// "planepurchase", lands in row 7.
constexpr int32 kIncomeRow = 5;
constexpr int32 kExpensesRow = 19;
constexpr int32 kSumRow = 21;

// Of two controls under the same parent, the one raised later ends up in front. The order of the
// calls in RefreshTable and PlacePortraits rests on this. A null control is skipped.
void ShowRaised(gui::Component* control)
{
    if (!control)
        return;
    control->SetVisible(true);
    // In front of the window's other children: the portraits lie on their backgrounds.
    if (gui::Container* parent = control->GetParent())
        parent->BringToFront(control);
}

// Every refresh writes every cell: a text laid out again only when it changed.
void SetChangedText(gui::Text* text, const WString& value)
{
    if (text->GetText() != value)
        text->SetText(value, true);
}

void HideAll(const STDvector<gui::Picture*>& pictures)
{
    for (gui::Picture* picture : pictures)
        picture->SetVisible(false);
}

void HideAll(const STDvector<gui::Text*>& texts, size_t count)
{
    for (size_t i = 0; i < std::min(count, texts.size()); ++i)
        texts[i]->SetVisible(false);
}

// The boss's index in kTableBosses for an avatar's name; -1 for another name.
int32 BossIndex(const GameObject& avatar)
{
    // Works on a copy and lowers the letters A to Z, since kTableBosses is in lower case:
    // "Valdane" becomes "valdane" and gives 1. GetBossPicture does no such conversion.
    WString name = avatar.GetName();
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; });
    for (int32 i = 0; i < 4; ++i)
        if (name == kTableBosses[i])
            return i;
    return -1;
}

WString Entry(const WString& label)
{
    return LANGUAGE()->GetEntry(label).textual;
}
} // namespace

// FillTable hands these names out in order, one to each row that is neither blank nor a sum, so
// moving a name moves its row.
const std::array<const char*, 18> Table::kAccountRows = {
    "routeincome",     "contractincome", "planesale", "misc",     "planepurchase", "routerent",
    "salary",          "fuel",           "maintenance", "catering", "contractpenalty", "loaninterest",
    "planeupgrades",   "shopping",       "sabotage",  "emergencies", "marketing",  "managerpenalty"};

Table::GuiBalance_Table() : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"statistic_profitloss") {}

bool Table::BuildControls()
{
    if (m_bInitialised)
        return true;
    // 1. The texts.
    struct Named
    {
        const char16_t* name;
        gui::Text* Table::*member;
    };
    for (const Named& text : {Named{u"captiontext", &Table::m_pCaption}, Named{u"deposit", &Table::m_pDeposit},
                              Named{u"deposittext", &Table::m_pDepositLabel}, Named{u"tabheader", &Table::m_pHeader}})
        if (!(this->*text.member = FindHudControl<gui::Text>(this, text.name)))
            return false;
    LANGUAGE()->SetFolder(u"global");
    m_pDepositLabel->SetText(Entry(u"deposit"), true);

    // 2. The mode's background and the bosses' pictures.
    if (!(m_pModeBack = FindHudControl<gui::Picture>(this, u"tabmodeback")))
        return false;
    m_pModeBack->SetVisible(true);
    for (size_t boss = 0; boss < 4; ++boss)
        for (size_t kind = 0; kind < 3; ++kind)
        {
            gui::Picture*& picture = m_aBossPictures[boss][kind];
            if (!(picture = FindHudControl<gui::Picture>(this, WString(kTableBosses[boss]) + kBossPictureSuffixes[kind])))
                return false;
            picture->SetVisible(false);
        }

    // 3. and 4. The vectors of the columns and rows.
    for (auto [name, pictures] : {std::pair{u"avatar", &m_PortraitPlaces}, std::pair{u"avatarback", &m_ColumnBacks},
                                  std::pair{u"avatarbackmirror", &m_MirroredColumnBacks},
                                  std::pair{u"selectedcolumn", &m_ColumnHighlights}})
        if (!InitGuiVector<gui::Picture>(name, *pictures, this, true, true))
            return false;
    // Emptied because the loop below appends: a build repeated after one that stopped halfway
    // would otherwise end with more than four columns.
    m_CellColumns.clear();
    for (const char16_t* name : {u"tabcol1cell", u"tabcol2cell", u"tabcol3cell", u"tabcol4cell"})
    {
        STDvector<gui::Text*> column;
        if (!InitGuiVector<gui::Text>(name, column, this, false, true))
            return false;
        m_CellColumns.push_back(std::move(column));
    }
    if (!InitGuiVector<gui::Text>(u"tabcolheader", m_ColumnHeaders, this, true, true) ||
        !InitGuiVector<gui::Text>(u"tabrowfull", m_FullRows, this, false, true) ||
        !InitGuiVector<gui::Text>(u"tabrowheader", m_RowHeaders, this, false, true))
        return false;

    // 5. The period label and the buttons.
    if (!(m_pPeriodLabel = FindHudControl<gui::Text>(this, u"periodlabel")))
        return false;
    m_pPeriodLabel->SetVisible(false);
    using Click = MethodCallback<Table>;
    struct ButtonRow
    {
        const char16_t* name;
        gui::Button** button;
        void (Table::*handler)();
    };
    // The order start, back, next, end fixes the indexes 0 to 3 of m_apDayButtons, which
    // GetDayButton hands out. The zoom buttons have fields of their own because RefreshTable hides
    // the day buttons for longer periods, but not these two.
    const ButtonRow buttons[] = {
        {u"start", &m_apDayButtons[0], &Table::ToFirstDay}, {u"back", &m_apDayButtons[1], &Table::PreviousDay},
        {u"next", &m_apDayButtons[2], &Table::NextDay},     {u"end", &m_apDayButtons[3], &Table::ToCurrentDay},
        {u"zoomin", &m_pZoomIn, &Table::ZoomIn},            {u"zoomout", &m_pZoomOut, &Table::ZoomOut},
    };
    for (const ButtonRow& row : buttons)
        if (!InitButton(this, row.name, *row.button, NewCallback<Click>(this, row.handler), gui::evtClicked, true))
            return false;
    for (gui::Button* button : m_apDayButtons)
        button->SetVisible(false);

    // 6. The account types as the data names them.
    m_AccountTypeNames.clear();
    // Without the file or the list the names stay empty. AccountRowIndex then gives -1, so the
    // account rows stay unfilled while the rows of sums are still written.
    if (Config::Exists(u".", u"balance"))
    {
        Config balance(u".", u"balance");
        if (const STDvector<String>* names = balance.FindValue<STDvector<String>>("accounttypelist"))
            m_AccountTypeNames = *names;
    }
    return true;
}

void Table::Show()
{
    if (!m_bInitialised)
        return;
    GuiAppContainer::Show();
    m_iPeriodLength = 1;
    m_iDayOffset = 0;
}

gui::Picture* Table::GetBossPicture(const WString& boss, int32 kind) const
{
    for (size_t i = 0; i < 4; ++i)
        if (boss == kTableBosses[i] && kind >= 0 && kind < 3)
            return m_aBossPictures[i][static_cast<size_t>(kind)];
    return nullptr;
}

// --- the day and zoom buttons ---

int32 Table::TotalLength() const
{
    // The result is at least 29, so ZoomOut's last step is always longer than 28 days: 10 elapsed
    // days give 29, 28 give 29 and 100 give 100. It thereby also reaches kTotalThreshold, and
    // WriteHeader calls the period the total.
    const int32 days = static_cast<int32>(CALENDARLOGIC()->m_uElapsedDays);
    return days > 4 * kWeekLength ? days : 4 * kWeekLength + 1;
}

void Table::ToFirstDay()
{
    // The offset counts days back from today: the elapsed days lead to the first day, and 0 is the
    // current one. PreviousDay and NextDay stop at these two ends.
    m_iDayOffset = static_cast<int32>(CALENDARLOGIC()->m_uElapsedDays);
    RefreshTable();
}

void Table::PreviousDay()
{
    if (m_iDayOffset < static_cast<int32>(CALENDARLOGIC()->m_uElapsedDays))
        ++m_iDayOffset;
    RefreshTable();
}

void Table::NextDay()
{
    if (m_iDayOffset > 0)
        --m_iDayOffset;
    RefreshTable();
}

void Table::ToCurrentDay()
{
    m_iDayOffset = 0;
    RefreshTable();
}

// Goes from 1 to 7 days one at a time, then to 14, 21, 28 and the whole game: 6 becomes 7, 7
// becomes 14, 28 becomes the total. Each test relies on the shorter lengths being handled before
// it. m_iDayOffset is kept, so zooming back to a single day shows the same day again.
void Table::ZoomOut()
{
    const int32 total = TotalLength();
    int32& length = m_iPeriodLength;
    if (length < kWeekLength)
        ++length;
    else if (length < 2 * kWeekLength)
        length = 2 * kWeekLength;
    else if (length < 3 * kWeekLength)
        length = 3 * kWeekLength;
    else if (length < 4 * kWeekLength)
        length = 4 * kWeekLength;
    else if (length < total)
        length = total;
    RefreshTable();
}

// Takes ZoomOut's steps backwards: with 100 elapsed days the length goes 100, 28, 21, 14, 7, 6 and
// on down to 1, where it stays. The total is tested first because it is also above 21 and would
// otherwise skip the 28 days.
void Table::ZoomIn()
{
    int32& length = m_iPeriodLength;
    if (length == TotalLength())
        length = 4 * kWeekLength;
    else if (length > 3 * kWeekLength)
        length = 3 * kWeekLength;
    else if (length > 2 * kWeekLength)
        length = 2 * kWeekLength;
    else if (length > kWeekLength)
        length = kWeekLength;
    else if (length >= 2)
        --length;
    RefreshTable();
}

// --- the refresh ---

void Table::RefreshTable()
{
    if (!m_bInitialised)
        return;
    for (gui::Component* control : {static_cast<gui::Component*>(m_pCaption), static_cast<gui::Component*>(m_pDeposit),
                                    static_cast<gui::Component*>(m_pHeader)})
        ShowRaised(control);
    LANGUAGE()->SetFolder(u"statistic_profitloss");
    SetChangedText(m_pPeriodLabel, Entry(u"periodlabel"));
    ShowRaised(m_pPeriodLabel);
    // A longer period is summed by its length alone, without the day offset, so stepping through
    // the days would change nothing and its buttons are hidden.
    for (gui::Button* button : m_apDayButtons)
        button->SetVisible(m_iPeriodLength == 1);
    WriteHeader();
    // Hidden before anything is filled, so a column, row or portrait this refresh does not write
    // cannot keep showing the previous amounts.
    HideTable();

    SetChangedText(m_pDeposit, BALANCE()->FormatMoney(BALANCE()->GetDeposit(0)));
    LANGUAGE()->SetFolder(u"global");
    STDvector<AirlineResult> results;
    GatherResults(results);
    // With fewer results than column headers the table stays hidden. The header, the period label
    // and the deposit have already been written by then.
    if (results.size() < m_ColumnHeaders.size())
        return;
    FillTable(results);
    if (!m_ColumnHighlights.empty())
        ShowRaised(m_ColumnHighlights[0]);
    PlacePortraits();
}

// The length is tested before the offset: one day is "current day" or a date, 2 to 28 days use an
// entry whose name holds the number, such as "last 14 days", and 29 or more is "total". The
// language data needs an entry for each length the zoom buttons stop at.
void Table::WriteHeader()
{
    LANGUAGE()->SetFolder(u"global");
    WString text;
    if (m_iPeriodLength == 1 && m_iDayOffset == 0)
        text = Entry(u"current day");
    else if (m_iPeriodLength == 1)
    {
        CalendarDate date;
        CALENDARLOGIC()->GetDateAfterDays(date, -m_iDayOffset);
        text = Entry(u"day") + u": " + ToWString(date.m_uDay) + u"." + ToWString(date.m_uMonth) + u"." +
            ToWString(date.m_uYear);
    }
    else if (m_iPeriodLength < kTotalThreshold)
        text = Entry(u"last " + ToWString(m_iPeriodLength) + u" days");
    else
        text = Entry(u"total");
    SetChangedText(m_pHeader, text);
}

void Table::HideTable()
{
    HideAll(m_PortraitPlaces);
    HideAll(m_ColumnBacks);
    HideAll(m_MirroredColumnBacks);
    HideAll(m_ColumnHighlights);
    HideAll(m_ColumnHeaders, m_ColumnHeaders.size());
    HideAll(m_RowHeaders, m_RowHeaders.size());
    HideAll(m_FullRows, m_FullRows.size());
    for (size_t c = 0; c < std::min(m_ColumnHeaders.size(), m_CellColumns.size()); ++c)
        HideAll(m_CellColumns[c], m_RowHeaders.size());
    for (const auto& pictures : m_aBossPictures)
        for (gui::Picture* picture : pictures)
            picture->SetVisible(false);
}

void Table::GatherResults(STDvector<AirlineResult>& out)
{
    Balance* balance = BALANCE();
    const size_t accounts = balance->GetAccountTypes().size();
    // While the editor dialog is open no airline is marked bankrupt, so the amounts appear instead
    // of dashes.
    const bool editing = EconomyHost::Get()->IsEditorDialogOpen();
    UserManager* users = USERMANAGER();
    for (int32 player = 0; player < users->m_iPlayerCount; ++player)
    {
        GameObjectPtr avatar;
        users->GetAvatarByPlayernumber(avatar, player);
        if (!avatar)
            continue;
        // Each airline's result starts at zero: a history too short for the day shown
        // leaves its outputs untouched, which must not show the previous airline's.
        AirlineResult result;
        result.bankrupt = !editing && PlayerController::IsBankrupt(avatar);
        if (m_iPeriodLength > 1)
            balance->SumAccounts(player, m_iPeriodLength, result.amounts, result.total, result.income,
                                 result.expenses);
        else if (!balance->GetDayAccounts(player, m_iDayOffset, result.amounts, result.total, result.income,
                                          result.expenses))
            result = AirlineResult{{}, 0, 0, 0, result.bankrupt};
        // FillTable indexes the amounts by the position in the balance's account list, so each
        // type needs a value. If 16 values came back for 18 types, two zeros would be added.
        result.amounts.resize(accounts, 0);
        out.push_back(std::move(result));
    }
}

int32 Table::AccountRowIndex(const char* name)
{
    // The position in the balance's list also picks the name in m_AccountTypeNames, so both lists
    // must have the same order. A position beyond the window's list counts as missing, because
    // FillTable reads the name there without a further check.
    const STDvector<String>& types = BALANCE()->GetAccountTypes();
    const auto found = std::find(types.begin(), types.end(), String(name));
    const int32 index = found == types.end() ? -1 : static_cast<int32>(found - types.begin());
    if (index >= 0 && static_cast<size_t>(index) < m_AccountTypeNames.size())
        return index;
    // insert reports true just for a new name, so a missing type is logged once and not at every
    // refresh.
    if (m_ReportedNames.insert(name).second)
        ErrorAt(u"GuiBalanceTable", __LINE__)->ConsoleFormat(u"The balance has no account type \"#\": its row stays empty",
                                                             ToWide(name));
    return -1;
}

// The same cell can hold dashes in one refresh and an amount in the next. Dashes are centred, so
// an amount sets the alignment back, unless keepAlignment leaves it alone, as the sum row asks.
void Table::FillCell(gui::Text* cell, int64 amount, bool bankrupt, bool keepAlignment)
{
    if (bankrupt)
    {
        SetChangedText(cell, kBankruptAmount);
        cell->SetAlignment(gui::alignCenterHor);
    }
    else
    {
        SetChangedText(cell, BALANCE()->FormatMoney(amount));
        if (!keepAlignment)
            cell->SetAlignment(GetTextAlignment());
    }
    ShowRaised(cell);
}

void Table::FillTable(const STDvector<AirlineResult>& results)
{
    // Limits the loops below to columns that have both cells and a result, and to four at most.
    const size_t columns = std::min({m_CellColumns.size(), results.size(), size_t{4}});
    // A column shorter than the row headers gives no cell to the rows below its end.
    const auto cellAt = [&](size_t column, int32 row) -> gui::Text* {
        const STDvector<gui::Text*>& cells = m_CellColumns[column];
        return static_cast<size_t>(row) < cells.size() ? cells[static_cast<size_t>(row)] : nullptr;
    };
    // Counted apart from the row, because blank rows and sums take no account name: row 4 uses
    // name 3, row 7 uses name 4.
    size_t nextAccount = 0;
    bool accountsLeft = true;
    for (int32 row = 0; row < static_cast<int32>(m_RowHeaders.size()); ++row)
    {
        gui::Text* header = m_RowHeaders[static_cast<size_t>(row)];
        ShowRaised(header);
        if (std::ranges::find(kBlankRows, row) != std::end(kBlankRows))
        {
            header->SetVisible(false);
            continue;
        }
        if (row == kIncomeRow || row == kExpensesRow || row == kSumRow)
        {
            SetChangedText(header,
                           Entry(row == kIncomeRow ? u"sumincome" : row == kExpensesRow ? u"sumexpenses" : u"sum"));
            for (size_t c = 0; c < columns; ++c)
                if (gui::Text* cell = cellAt(c, row))
                {
                    const AirlineResult& result = results[c];
                    // In the sum row a bankrupt airline gets the word; its income and expenses
                    // rows get dashes through FillCell.
                    if (row == kSumRow && result.bankrupt)
                    {
                        SetChangedText(cell, Entry(u"bankrupt"));
                        ShowRaised(cell);
                    }
                    else
                        FillCell(cell, row == kIncomeRow ? result.income : row == kExpensesRow ? result.expenses
                                                                                             : result.total,
                                 result.bankrupt && row != kSumRow, row == kSumRow);
                }
            continue;
        }
        // An account row; once one has no account type, the rest stay unfilled too.
        if (!accountsLeft || nextAccount >= kAccountRows.size())
            continue;
        const int32 index = AccountRowIndex(kAccountRows[nextAccount]);
        if (index < 0)
        {
            accountsLeft = false;
            continue;
        }
        ++nextAccount;
        SetChangedText(header, Entry(ToWide(m_AccountTypeNames[static_cast<size_t>(index)])));
        for (size_t c = 0; c < columns; ++c)
            if (gui::Text* cell = cellAt(c, row))
                FillCell(cell, results[c].amounts[static_cast<size_t>(index)], results[c].bankrupt, false);
    }
}

void Table::PlacePortraits()
{
    const size_t places =
        std::min({m_PortraitPlaces.size(), m_ColumnBacks.size(), m_MirroredColumnBacks.size()});
    UserManager* users = USERMANAGER();
    for (int32 player = 0; player < users->m_iPlayerCount && static_cast<size_t>(player) < places; ++player)
    {
        GameObjectPtr avatar;
        users->GetAvatarByPlayernumber(avatar, player);
        if (!avatar)
            continue;
        const int32 boss = BossIndex(*avatar);
        if (boss < 0)
            continue;
        // Each boss has one set of pictures, which is moved onto the player's column. The place
        // controls just lend their rectangles and stay hidden themselves.
        const std::array<gui::Picture*, 3>& pictures = m_aBossPictures[static_cast<size_t>(boss)];
        const std::array<const STDvector<gui::Picture*>*, 3> places3 = {&m_PortraitPlaces, &m_ColumnBacks,
                                                                        &m_MirroredColumnBacks};
        // Back to front: the mirrored background, the background, the portrait.
        for (int32 kind = 2; kind >= 0; --kind)
        {
            gui::Picture* picture = pictures[static_cast<size_t>(kind)];
            ShowRaised(picture);
            picture->CopyRect((*places3[static_cast<size_t>(kind)])[static_cast<size_t>(player)], true);
        }
    }
}
