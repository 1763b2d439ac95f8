// The accounts: account types, bookings on the avatars' histories, the deposit, loans and
// worth.
#include <algorithm>
#include <iterator>

#include "base/gameobject/AvatarSet.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/ErrorLog.h"
#include "game/economy/Balance.h"
#include "game/economy/EconomyHost.h"
#include "game/objects/FindVariable.h"

namespace
{
// Filling and searching the bucket table must use this same hash. Each step multiplies by 5 and
// adds the byte, wrapping on overflow: "ab" gives 5 * 97 + 98 = 583, which lands in bucket 7 of
// 16.
size_t HashAccountName(std::string_view name)
{
    size_t h = 0;
    for (const unsigned char c : name)
        h = 5 * h + c;
    return h;
}
} // namespace

// Rebuilds everything derived from the type list: the count, the name table and the slot per
// Account. Histories already stored are not laid out again, although their blocks are as long as
// the list.
void Balance::SetAccountTypes(const STDvector<String>& types)
{
    m_AccountTypes = types;
    m_AccountCount = types.size();
    // Names reported against the old list may be reported once more against the new one.
    m_UnlistedAccounts.clear();
    // A power of two lets a mask replace the modulo, and at least twice as many buckets as names
    // leaves free ones, so that probing ends. 17 types need 34 and get 64.
    size_t buckets = 16;
    while (buckets < 2 * types.size())
        buckets *= 2;
    m_AccountBuckets.assign(buckets, -1);
    for (size_t i = 0; i < types.size(); ++i)
    {
        // A name listed twice keeps its first place.
        size_t bucket = HashAccountName(types[i]) & (buckets - 1);
        while (m_AccountBuckets[bucket] >= 0 && m_AccountTypes[size_t(m_AccountBuckets[bucket])] != types[i])
            bucket = (bucket + 1) & (buckets - 1);
        if (m_AccountBuckets[bucket] < 0)
            m_AccountBuckets[bucket] = static_cast<int32>(i);
    }
    // Runs last because the lookup reads the finished table. An account whose name is not listed
    // gets -1 here.
    for (size_t account = 0; account < m_AccountSlots.size(); ++account)
        m_AccountSlots[account] = FindAccountIndex(GetAccountName(static_cast<Account>(account)));
}

// Linear probing from the name's hash bucket; a free bucket proves the name absent, and its -1 is
// the result.
int32 Balance::FindAccountIndex(std::string_view name) const
{
    // Before any types are set there is no bucket to probe, and the mask below would wrap around.
    if (m_AccountBuckets.empty())
        return -1;
    const size_t mask = m_AccountBuckets.size() - 1;
    for (size_t bucket = HashAccountName(name) & mask;; bucket = (bucket + 1) & mask)
    {
        const int32 index = m_AccountBuckets[bucket];
        if (index < 0 || std::string_view(m_AccountTypes[size_t(index)]) == name)
            return index;
    }
}

// The names stand in the order of the Account enumeration. The assertion compares only the counts,
// so a reordering must be made in both places. A value out of range gives an empty name.
std::string_view Balance::GetAccountName(Account account)
{
    static constexpr std::string_view kNames[] = {
        "salary",      "routerent",     "loaninterest", "routeincome", "catering",    "transportation",
        "contractincome", "contractpenalty", "planesale", "planepurchase", "planeupgrades", "maintenance",
        "fuel",        "emergencies",   "sabotage",     "shopping",    "misc"};
    static_assert(std::size(kNames) == static_cast<size_t>(Account::Count));
    const size_t index = static_cast<size_t>(account);
    return index < std::size(kNames) ? kNames[index] : std::string_view();
}

int32 Balance::GetAccountIndex(Account account)
{
    const size_t index = static_cast<size_t>(account);
    if (index < m_AccountSlots.size() && m_AccountSlots[index] >= 0)
        return m_AccountSlots[index];
    // Unlisted: the name's way, with its one record.
    return GetAccountIndex(GetAccountName(account));
}

// Gives an index even for an unknown name, which goes to misc, or to 0 when misc itself is not
// listed. With an empty type list that 0 is still turned down by the booking.
int32 Balance::GetAccountIndex(std::string_view type)
{
    if (const int32 found = FindAccountIndex(type); found >= 0)
        return found;
    // A misspelt name must neither land on the first account nor grow the index.
    const int32 misc = m_AccountSlots[static_cast<size_t>(Account::Misc)];
    const int32 index = misc < 0 ? 0 : misc;
    const String name(type);
    // The set makes the report appear once per name, not once per booking.
    if (m_UnlistedAccounts.insert(name).second)
        ErrorAt(u"Balance", __LINE__)->ConsoleFormat(u"Account type \"#\" is not listed; booked on account type #", name, index);
    return index;
}

// A history is one flat vector of day blocks, a value per account type, with the newest day last.
// Resizing adds a zeroed block and leaves the earlier days as they are.
void Balance::AppendAccountBlock(STDvector<int64>& accounts) const
{
    accounts.resize(accounts.size() + m_AccountTypes.size(), 0);
}

Balance::Ledger Balance::FindLedger(GameObject& avatar)
{
    return {FindVariable<STDvector<int64>>(avatar, ACCOUNT), FindVariable<STDvector<int64>>(avatar, DEPOSIT)};
}

// The quick way to a player's histories: the kept pointers are used only for the same host and an
// unchanged avatar version; otherwise the host is asked again.
[[gnu::always_inline]] inline Balance::Ledger Balance::FindPlayerLedger(int32 playerNumber)
{
    EconomyHost* host = EconomyHost::Get();
    if (playerNumber >= 0 && static_cast<size_t>(playerNumber) < m_KeptLedgers.size())
    {
        const KeptLedger& kept = m_KeptLedgers[static_cast<size_t>(playerNumber)];
        if (kept.host == host && kept.version == AvatarSet::Version())
            return kept.ledger;
    }
    return AskPlayerLedger(host, playerNumber);
}

Balance::Ledger Balance::AskPlayerLedger(EconomyHost* host, int32 playerNumber)
{
    KeptLedger* kept = playerNumber >= 0 && static_cast<size_t>(playerNumber) < m_KeptLedgers.size()
        ? &m_KeptLedgers[static_cast<size_t>(playerNumber)]
        : nullptr;
    const GameObjectPtr avatar = host->GetAvatarByPlayerNumber(playerNumber);
    // Dated after the answer, by the state the ledger is found in.
    const uint64 version = AvatarSet::Version();
    if (!avatar)
        return {};
    // The same avatar at the same version still has its histories in the same place, which saves
    // both variable lookups even when the host had to be asked.
    const Ledger ledger =
        kept && kept->avatar == avatar.Get() && kept->version == version ? kept->ledger : FindLedger(*avatar);
    if (!kept)
        return ledger;
    // A missing history may be added later without any removal: only a whole ledger is kept.
    *kept = {};
    if (!ledger.accounts || !ledger.deposits)
        return ledger;
    kept->avatar = avatar.Get();
    kept->version = version;
    kept->ledger = ledger;
    // Only an entry with its host set passes the quick check. For a host that does not keep its
    // avatars, each call asks for the avatar again.
    if (host->KeepsAvatars())
        kept->host = host;
    return ledger;
}

// Adds the amount to the newest day's account and to the newest deposit. True means that both
// moved, which callers take as the sign to update the money display.
[[gnu::always_inline]] inline bool Balance::BookInline(const Ledger& ledger, int64 amount, int32 index)
{
    if (!ledger.accounts)
        return false;
    STDvector<int64>& accounts = *ledger.accounts;
    const size_t n = m_AccountTypes.size();
    // A history shorter than one block cannot be laid out by type: it starts again.
    if (accounts.size() < n)
    {
        accounts.clear();
        AppendAccountBlock(accounts);
    }
    if (n == 0 || index < 0 || static_cast<size_t>(index) >= n)
        return false;
    // With 17 types and three days, 51 values, index 2 is entry 51 - 17 + 2 = 36: the third
    // account of the last day.
    accounts[accounts.size() - n + static_cast<size_t>(index)] += amount;
    if (!ledger.deposits)
        return false;
    if (ledger.deposits->empty())
        ledger.deposits->push_back(0);
    ledger.deposits->back() += amount;
    return true;
}

// For callers that already hold the ledger. It does not call UpdateMoney, so that several bookings
// can share one update, as at the day end.
bool Balance::BookOn(const Ledger& ledger, int64 amount, int32 index)
{
    return BookInline(ledger, amount, index);
}

void Balance::BookAt(int32 playerNumber, int64 amount, int32 index)
{
    if (BookInline(FindPlayerLedger(playerNumber), amount, index))
        EconomyHost::Get()->UpdateMoney();
}

void Balance::Book(int32 playerNumber, int64 amount, std::string_view type)
{
    BookAt(playerNumber, amount, GetAccountIndex(type));
}

// The booking of a kept ledger whose day entry and deposit stand, without a call; false,
// having changed nothing, when anything is to be found, laid out or reported first.
[[gnu::always_inline]] inline bool Balance::BookKept(EconomyHost* host, int32 playerNumber, int64 amount, Account account)
{
    const size_t slot = static_cast<size_t>(account);
    if (slot >= m_AccountSlots.size() || playerNumber < 0 || static_cast<size_t>(playerNumber) >= m_KeptLedgers.size())
        return false;
    // A listed slot lies inside the types it was resolved against.
    const int32 index = m_AccountSlots[slot];
    const KeptLedger& kept = m_KeptLedgers[static_cast<size_t>(playerNumber)];
    // A kept entry with its host set has both histories, so the pointers below need no null check.
    if (index < 0 || kept.host != host || kept.version != AvatarSet::Version())
        return false;
    STDvector<int64>& accounts = *kept.ledger.accounts;
    STDvector<int64>& deposits = *kept.ledger.deposits;
    const size_t n = m_AccountCount;
    if (accounts.size() < n || deposits.empty())
        return false;
    // Counted back from the end: the entry's address waits for one load only.
    accounts.end()[static_cast<ptrdiff_t>(index) - static_cast<ptrdiff_t>(n)] += amount;
    deposits.back() += amount;
    return true;
}

void Balance::Book(int32 playerNumber, int64 amount, Account account)
{
    EconomyHost* host = EconomyHost::Get();
    // A refused quick booking has changed nothing, so the full way below cannot book the amount
    // twice.
    if (BookKept(host, playerNumber, amount, account))
        return host->UpdateMoney();
    BookFound(playerNumber, amount, account);
}

void Balance::BookFound(int32 playerNumber, int64 amount, Account account)
{
    BookAt(playerNumber, amount, GetAccountIndex(account));
}

// The pointer leads into the history vector and may dangle once a day is appended: use it at once.
// An empty history gets a first entry of 0, so even reading a deposit can create one.
int64* Balance::FindCurrentDeposit(int32 playerNumber)
{
    STDvector<int64>* deposits = FindPlayerLedger(playerNumber).deposits;
    if (!deposits)
        return nullptr;
    if (deposits->empty())
        deposits->push_back(0);
    return &deposits->back();
}

int64 Balance::GetDeposit(int32 playerNumber)
{
    const int64* deposit = FindCurrentDeposit(playerNumber);
    return deposit ? *deposit : 0;
}

// Replaces the newest deposit without booking on any account, so the change does not appear in the
// account sums.
void Balance::SetDeposit(int64 value, int32 playerNumber)
{
    if (int64* deposit = FindCurrentDeposit(playerNumber))
    {
        *deposit = value;
        EconomyHost::Get()->UpdateMoney();
    }
}

void Balance::ChangeDeposit(int32 playerNumber, int64 delta)
{
    if (int64* deposit = FindCurrentDeposit(playerNumber))
    {
        *deposit += delta;
        EconomyHost::Get()->UpdateMoney();
    }
}

// The deposit is a balance and carries over: after 1000 the new day also starts at 1000, and later
// bookings change only the new entry.
void Balance::NewDepositDay(int32 playerNumber)
{
    if (STDvector<int64>* deposits = FindPlayerLedger(playerNumber).deposits)
        deposits->push_back(deposits->empty() ? 0 : deposits->back());
}

// Accounts are daily flows, so the new day starts with zeros rather than with the previous values.
void Balance::NewAccountDay(int32 playerNumber)
{
    if (STDvector<int64>* accounts = FindPlayerLedger(playerNumber).accounts)
        AppendAccountBlock(*accounts);
}

namespace
{
// Outgo stays negative, so total is income plus outgo: 500 and -200 give 300, 500 and -200.
void AddToSums(int64 value, int64& total, int64& income, int64& outgo)
{
    total += value;
    if (value > 0)
        income += value;
    else if (value < 0)
        outgo += value;
}
} // namespace

// Appends to out and adds to the three sums without clearing them, so the caller sets their
// starting values. On false nothing has been touched.
bool Balance::GetDayAccounts(int32 playerNumber, int32 daysBack, STDvector<int64>& out, int64& total, int64& income,
                             int64& outgo)
{
    const STDvector<int64>* accounts = FindPlayerLedger(playerNumber).accounts;
    const int64 n = static_cast<int64>(m_AccountTypes.size());
    // Signed arithmetic lets a day before the history's start come out too small or negative
    // instead of wrapping. With 17 types, 51 values and one day back, end is 34 and entries 17 to
    // 33 are read.
    const int64 end = (accounts ? static_cast<int64>(accounts->size()) : 0) - n * daysBack;
    if (!accounts || daysBack < 0 || n > end)
        return false;
    out.reserve(out.size() + static_cast<size_t>(n));
    for (int64 j = 0; j < n; ++j)
    {
        const int64 value = (*accounts)[static_cast<size_t>(end - n + j)];
        out.push_back(value);
        AddToSums(value, total, income, outgo);
    }
    return true;
}

// Unlike the single day's query, this clears its outputs first, then adds the days from the newest
// backwards.
bool Balance::SumAccounts(int32 playerNumber, int32 days, STDvector<int64>& out, int64& total, int64& income,
                          int64& outgo)
{
    const size_t n = m_AccountTypes.size();
    out.assign(n, 0);
    total = income = outgo = 0;
    const STDvector<int64>* accounts = FindPlayerLedger(playerNumber).accounts;
    const int64 size = accounts ? static_cast<int64>(accounts->size()) : 0;
    for (int32 day = 0; day < days; ++day)
    {
        const int64 end = size - static_cast<int64>(n) * day;
        // When the history is too short, the days summed so far stay in the outputs: asking for 7
        // days with 3 stored gives the sum of 3 and false.
        if (!accounts || static_cast<int64>(n) > end)
            return false;
        for (size_t j = 0; j < n; ++j)
        {
            const int64 value = (*accounts)[static_cast<size_t>(end) - n + j];
            out[j] += value;
            AddToSums(value, total, income, outgo);
        }
    }
    return true;
}

void Balance::ResetPlayerFinances(const GameObjectPtr& avatar, int32 playerNumber, int64 startDeposit)
{
    if (!avatar)
        return;
    if (avatar->HasVariable<STDvector<int64>>(ACCOUNT))
    {
        STDvector<int64>& accounts = avatar->GetVariable<STDvector<int64>>(ACCOUNT);
        accounts.clear();
        AppendAccountBlock(accounts);
    }
    if (avatar->HasVariable<STDvector<int64>>(DEPOSIT))
        avatar->GetVariable<STDvector<int64>>(DEPOSIT).assign(1, startDeposit);
    // Comes after the deposit is reset, because the credit line is computed from the net worth,
    // which reads that deposit. The loan is not reset here and still counts against it.
    if (avatar->HasVariable<int64>(CREDITLIMIT))
        avatar->GetVariable<int64>(CREDITLIMIT) = GetCreditLine(playerNumber);
}

// Debt and deposit rise by the same amount, so taking a loan leaves the net worth unchanged. A
// negative amount lowers both.
void Balance::TakeCredit(int64 amount, int32 playerNumber)
{
    const GameObjectPtr avatar = EconomyHost::Get()->GetAvatarByPlayerNumber(playerNumber);
    if (avatar && avatar->HasVariable<int64>(CREDIT))
        avatar->GetVariable<int64>(CREDIT) += amount;
    Book(playerNumber, amount, Account::Misc);
}

int64 Balance::GetCredit(int32 playerNumber)
{
    const GameObjectPtr avatar = EconomyHost::Get()->GetAvatarByPlayerNumber(playerNumber);
    return avatar && avatar->HasVariable<int64>(CREDIT) ? avatar->GetVariable<int64>(CREDIT) : 0;
}

int64 Balance::GetNetWorth(int32 playerNumber)
{
    // Without an avatar, airplanes still carrying this player number must not count as worth.
    if (!EconomyHost::Get()->GetAvatarByPlayerNumber(playerNumber))
        return 0;
    int64 worth = GetDeposit(playerNumber) - GetCredit(playerNumber);
    STDvector<GameObjectPtr> airplanes;
    GameObjectManager::GetInstance()->GetFlaggedObjects(airplanes, AIRPLANE);
    // Airplanes count at their sale value, not at what was paid for them.
    for (const GameObjectPtr& airplane : airplanes)
        if (airplane->HasVariable<int32>(PLAYERNUMBER) && airplane->GetVariable<int32>(PLAYERNUMBER) == playerNumber)
            worth += GetAirplaneSaleValue(airplane);
    return worth;
}

int64 Balance::GetCreditLine(int32 playerNumber)
{
    // A net worth of 200000 at 50 percent gives 100000; a player whose debts exceed the assets
    // gets 0, not a negative limit.
    return std::max<int64>(0, GetNetWorth(playerNumber) * m_Settings.creditlinepercentage / 100);
}
