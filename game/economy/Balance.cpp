#include "game/economy/Balance.h"

#include <algorithm>
#include <cmath>

#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/DataImpl.h"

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
    m_fMaxOverallAttractiveness = 1.0f;
    m_iDefaultMaintenanceCosts = 1;
    m_fDecayMultiplicatorPerYear = 0.0f;
    m_fAirplaneSaleFactor = 0.75f;
    m_iFuelPrice = 23;
    m_fMinTakeoffMaintenance = 0.0f;
    m_fEmergencyFuelPrice = 0.0f;
    m_fEmergencyFee = 0.0f;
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
    // The airplanes' settings.
    if (config.HasValue<int32>("maxoverallattractiveness"))
        m_fMaxOverallAttractiveness = float(config.GetValue<int32>("maxoverallattractiveness", nullptr, 1));
    if (config.HasValue<int32>("defaultmaintenancecosts"))
        m_iDefaultMaintenanceCosts = config.GetValue<int32>("defaultmaintenancecosts", nullptr, 1);
    setting("decaymultiplicatorperyear", m_fDecayMultiplicatorPerYear);
    setting("airplanesalefactor", m_fAirplaneSaleFactor);
    if (config.HasValue<int32>("fuelprice"))
        m_iFuelPrice = std::max<int32>(0, config.GetValue<int32>("fuelprice", nullptr, 23));
    // The flights' settings.
    setting("mintakeoffmaintenance", m_fMinTakeoffMaintenance);
    setting("emergencyfuelprice", m_fEmergencyFuelPrice);
    setting("emergencyfee", m_fEmergencyFee);
    return true;
}

int32 Balance::GetAirplaneSaleValue(const GameObjectPtr& airplane) const
{
    if (!airplane)
        return 0;
    const float worth = airplane->HasVariable<int32>(WORTH) ? float(airplane->GetVariable<int32>(WORTH)) : 0.0f;
    const float condition =
        airplane->HasVariable<float>(MAINTENANCECONDITION) ? airplane->GetVariable<float>(MAINTENANCECONDITION) : 0.0f;
    const float value = worth * condition * m_fAirplaneSaleFactor;
    // A damaged condition must not turn into an undefined conversion.
    if (!std::isfinite(value))
        return 0;
    return static_cast<int32>(std::clamp(value, -2147483520.0f, 2147483520.0f));
}

void Balance::SellAirplane(int32 playerNumber, const GameObjectPtr& airplane)
{
    Book(playerNumber, GetAirplaneSaleValue(airplane), "planesale");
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

