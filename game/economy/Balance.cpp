#include "game/economy/Balance.h"

#include <algorithm>
#include <cmath>

#include "base/gameobject/Config.h"
#include "base/utils/DataImpl.h"
#include "game/airline/FlightPlanManager.h"

Balance* BALANCE()
{
    return Balance::Instance();
}

bool Balance::Init()
{
    m_uMaxDifficultyLevel = 0;
    m_StaffWeights = StaffWeights();
    m_fTicketPriceFactor = 0.0f;
    m_fMinRentedRouteLoad = 0.25f;
    m_iFuelPrice = 23;
    // The balance's settings are the entry "." of its own data folder.
    if (!DataImpl::Exists() || !Config::Exists(u".", u"balance"))
        return true;
    Config config(u".", u"balance");
    if (config.HasValue<uint16>("maxdifficultylevel"))
        m_uMaxDifficultyLevel = config.GetValue<uint16>("maxdifficultylevel", nullptr, 0);
    const auto weight = [&config](const char* name, float& out) {
        if (config.HasValue<float>(name))
        {
            const float value = config.GetValue<float>(name, nullptr, 1.0f);
            out = std::isfinite(value) ? value : 1.0f;
        }
    };
    weight("weightsalary", m_StaffWeights.salary);
    weight("weightstresslevel", m_StaffWeights.stressLevel);
    weight("weightskilllevel", m_StaffWeights.skillLevel);
    weight("weightnumcrew", m_StaffWeights.numCrew);
    weight("difficultycostfactor", m_StaffWeights.difficultyCostFactor);
    m_StaffWeights.difficultyCostFactor = std::max(1.0f, m_StaffWeights.difficultyCostFactor);
    // Route settings: a value that is not a number keeps the default.
    const auto setting = [&config](const char* name, float& out) {
        if (config.HasValue<float>(name))
        {
            const float value = config.GetValue<float>(name, nullptr, out);
            out = std::isfinite(value) ? value : out;
        }
    };
    setting("ticketpricefactor", m_fTicketPriceFactor);
    setting("minrentedrouteload", m_fMinRentedRouteLoad);
    if (config.HasValue<int32>("fuelprice"))
        m_iFuelPrice = std::max<int32>(0, config.GetValue<int32>("fuelprice", nullptr, 23));
    return true;
}

void Balance::EvaluateFlight(int32 playerNumber, uint32 flightNumber)
{
    FlightEntry_t* entry = FLIGHTPLANMANAGER()->GetFlightEntry(flightNumber, playerNumber);
    if (!entry || entry->m_bEvaluated)
        return;
    entry->m_bEvaluated = true;
    m_EvaluatedFlights.emplace_back(playerNumber, flightNumber);
}

void Balance::SettleSabotage() {}

void Balance::OpenAccounts(int32 playerNumber, int64 startMoney)
{
    m_StartMoney[playerNumber] = startMoney;
}

int64 Balance::GetStartMoney(int32 playerNumber) const
{
    const auto found = m_StartMoney.find(playerNumber);
    return found == m_StartMoney.end() ? 0 : found->second;
}

void Balance::Book(int32 playerNumber, int64 amount, const std::string& account)
{
    m_Accounts[{playerNumber, account}] += amount;
}

int64 Balance::GetAccount(int32 playerNumber, const std::string& account) const
{
    const auto found = m_Accounts.find({playerNumber, account});
    return found == m_Accounts.end() ? 0 : found->second;
}

int64 Balance::GetDeposit(int32 playerNumber) const
{
    int64 deposit = GetStartMoney(playerNumber);
    for (auto it = m_Accounts.lower_bound({playerNumber, std::string()});
         it != m_Accounts.end() && it->first.first == playerNumber; ++it)
        deposit += it->second;
    return deposit;
}
