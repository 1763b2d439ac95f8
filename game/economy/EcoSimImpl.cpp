/*
 * Keeps one deposit for a scene and books charges and earnings against it, with running totals per
 * account type. Trades pick a price from the object's variables and pass it to Transaction, which
 * rounds the amount, moves the deposit and the matching total, and then lets UpdateBlocking
 * compare the new deposit with the thresholds. Configure has to come before bookings that should
 * reach a total, because only types with a map entry are counted. Thresholds and blocked flags
 * share the index of the account type list.
 */
#include "game/economy/EcoSimImpl.h"

#include <cmath>
#include <limits>
#include <string>

#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "game/economy/EconomyHost.h"

namespace
{
// amount x factor in single precision, rounded half away from zero so that a refund loses
// no more than a charge gains; kept within 32 bits.
int32 EcoRoundedAmount(int32 amount, float factor)
{
    // An amount beyond 16777216 may lose units in the conversion to float, even with factor 1:
    // 16777217 becomes 16777216.
    const float value = static_cast<float>(amount) * factor;
    if (std::isnan(value))
        return 0;
    // Half is added away from zero before the cut, so 5 x 0.5 = 2.5 gives 3 and -2.5 gives -3;
    // plain truncation would give 2 and -2.
    const float rounded = value < 0.0f ? std::trunc(value - 0.5f) : std::trunc(value + 0.5f);
    // As a float this limit is 2147483648, the first value that no longer fits, so >= has to catch
    // it before the cast.
    if (rounded >= 2147483647.0f)
        return std::numeric_limits<int32>::max();
    if (rounded <= -2147483648.0f)
        return std::numeric_limits<int32>::min();
    return static_cast<int32>(rounded);
}

// The first "#" of text replaced by the number.
void EcoFillPlaceholder(WString& text, int64 number)
{
    const std::size_t at = text.find(u'#');
    if (at != WString::npos)
        text.replace(at, 1, ToWide(String(std::to_string(number).c_str())));
}

bool EcoFlag(const GameObjectPtr& object, HashKey key)
{
    return object->HasVariable<bool>(key) && object->GetVariable<bool>(key);
}

template <class T> void EcoReadList(Config& config, const char* name, STDvector<T>& out)
{
    if (const STDvector<T>* values = config.FindValue<STDvector<T>>(name))
        out.assign(values->begin(), values->end());
}
} // namespace

EcoSimImpl* ECOSIM()
{
    return EcoSimImpl::Instance();
}

EcoSimImpl::EcoSimImpl()
{
    Reset();
}

bool EcoSimImpl::Init()
{
    STDvector<String> types;
    STDvector<int32> activation, deactivation;
    if (Config::Exists(u"ecosim", u"balance"))
    {
        Config config(u"ecosim", u"balance");
        EcoReadList(config, "accounttypelist", types);
        EcoReadList(config, "activationthresholdlist", activation);
        EcoReadList(config, "deactivationthresholdlist", deactivation);
    }
    // Unequal lists are still stored; UpdateBlocking compares the lengths itself and does nothing
    // while they differ. Without the entry all three are empty, so the test below stays silent.
    Configure(types, activation, deactivation);
    if (activation.size() != types.size() || deactivation.size() != types.size())
        ErrorAt(u"EcoSimImpl", __LINE__)
            ->ConsoleFormat(
                u"ecosim: # account types, # activation and # deactivation thresholds: nothing blocks",
                types.size(), activation.size(), deactivation.size());
    return true;
}

void EcoSimImpl::Configure(const STDvector<String>& accountTypes,
                           const STDvector<int32>& activationThresholds,
                           const STDvector<int32>& deactivationThresholds)
{
    m_AccountTypes = accountTypes;
    m_ActivationThresholds = activationThresholds;
    m_DeactivationThresholds = deactivationThresholds;
    // The types must be in place before this call, since ClearTotals creates the map entries from
    // them.
    Reset();
}

void EcoSimImpl::Reset()
{
    m_iDeposit = 0;
    EconomyHost::Get()->UpdateMoney();
    m_IncomeTotals.clear();
    m_OutgoTotals.clear();
    // With no flags the length differs from the type count, so UpdateBlocking returns early until
    // Load fills them.
    m_BlockedFlags.clear();
    ClearTotals();
}

void EcoSimImpl::ClearTotals()
{
    for (const String& type : m_AccountTypes)
    {
        m_IncomeTotals[type] = 0;
        m_OutgoTotals[type] = 0;
    }
}

void EcoSimImpl::SetDeposit(int64 value)
{
    m_iDeposit = value;
    EconomyHost::Get()->UpdateMoney();
}

void EcoSimImpl::Transaction(const String& accountType, int32 amount, float factor, bool outgo, bool reverse)
{
    if (EconomyHost::Get()->IsEditorDialogOpen())
        return;
    const int32 a = EcoRoundedAmount(amount, factor);
    // Income and outgo are taken from the side they were booked on when reversed.
    std::map<String, int32>& totals = outgo == reverse ? m_IncomeTotals : m_OutgoTotals;
    // Widening before the negation keeps the smallest int32 negatable. The deposit follows outgo
    // alone; reverse only picks the total and its sign: an amount of 100 with outgo false and
    // reverse true adds 100 to the deposit and takes 100 off the outgo total.
    m_iDeposit += outgo ? -static_cast<int64>(a) : static_cast<int64>(a);
    if (!accountType.empty())
    {
        const auto it = totals.find(accountType);
        // The totals keep 32 bits, as saved; a sum past them wraps rather than overflows.
        if (it != totals.end())
        {
            const int64 change = reverse ? -static_cast<int64>(a) : static_cast<int64>(a);
            it->second = static_cast<int32>(static_cast<int64>(it->second) + change);
        }
    }
    EconomyHost::Get()->UpdateMoney();
    UpdateBlocking();
}

void EcoSimImpl::UpdateBlocking()
{
    const std::size_t count = m_AccountTypes.size();
    if (count == 0 || m_BlockedFlags.size() != count || m_ActivationThresholds.size() != count ||
        m_DeactivationThresholds.size() != count)
        return;
    for (std::size_t i = 0; i < count; ++i)
    {
        // Two thresholds keep a type from flickering: with activation at -1000 and deactivation at
        // 500, a deposit of -1001 blocks, 500 leaves it blocked, and 501 frees it. Both
        // comparisons are strict, and the flag limits the notice to the moment of change.
        if (m_BlockedFlags[i] == 0 && m_iDeposit < static_cast<int64>(m_ActivationThresholds[i]))
        {
            SendBlockNotice(true, i);
            m_BlockedFlags[i] = 1;
        }
        else if (m_BlockedFlags[i] == 1 && m_iDeposit > static_cast<int64>(m_DeactivationThresholds[i]))
        {
            SendBlockNotice(false, i);
            m_BlockedFlags[i] = 0;
        }
    }
}

void EcoSimImpl::SendBlockNotice(bool activated, std::size_t index) const
{
    const WString label =
        ToWide((activated ? "block_activated_" : "block_deactivated_") + m_AccountTypes[index]);
    WString text;
    if (LanguageImpl::Exists())
    {
        LANGUAGE()->SetFolder(u"message");
        text = LANGUAGE()->GetEntry(label).textual;
    }
    if (activated)
    {
        // The order decides the meaning: the first placeholder takes the activation threshold, and
        // the second call then finds the next one.
        EcoFillPlaceholder(text, m_ActivationThresholds[index]);
        EcoFillPlaceholder(text, m_DeactivationThresholds[index]);
    }
    else
        EcoFillPlaceholder(text, m_DeactivationThresholds[index]);
    EconomyHost::Get()->QueueNotice(label, text);
}

bool EcoSimImpl::IsAccountBlocked(const String& accountType) const
{
    if (accountType.empty() || EconomyHost::Get()->IsEditorDialogOpen())
        return false;
    for (std::size_t i = 0; i < m_AccountTypes.size(); ++i)
        if (m_AccountTypes[i] == accountType)
            return i < m_ActivationThresholds.size() && i < m_BlockedFlags.size() && m_BlockedFlags[i] == 1;
    return false;
}

int32 EcoSimImpl::GetPurchasePrice(const GameObjectPtr& object)
{
    if (!object)
        return 0;
    // Presence decides, not the amount: a SALEPRICE of 0 is returned and PRICE is not consulted.
    if (object->HasVariable<int32>(SALEPRICE))
        return object->GetVariable<int32>(SALEPRICE);
    if (object->HasVariable<int32>(PRICE))
        return object->GetVariable<int32>(PRICE);
    return 0;
}

int32 EcoSimImpl::GetSaleValue(const GameObjectPtr& object, bool& hasValue)
{
    hasValue = false;
    if (!object)
        return 0;
    if (object->HasVariable<int32>(SALEOFFER))
    {
        hasValue = true;
        return object->GetVariable<int32>(SALEOFFER);
    }
    if (!object->HasVariable<int32>(PRICE))
        return 0;
    hasValue = true;
    const float price = static_cast<float>(object->GetVariable<int32>(PRICE));
    // The added 0.5 turns the cast's truncation into rounding for values that are not negative: a
    // PRICE of 101 gives 51. SATISFACTION outranks DECAY; with DECAY 0.25 a PRICE of 200 gives
    // 150.5, cut to 150.
    float value = price * 0.5f + 0.5f;
    if (object->HasVariable<float>(SATISFACTION))
        value = price * object->GetVariable<float>(SATISFACTION) + 0.5f;
    else if (object->HasVariable<float>(DECAY) && !EcoFlag(object, WASTECONTAINER))
        value = (1.0f - object->GetVariable<float>(DECAY)) * price + 0.5f;
    // A damaged condition must not turn into a cast's undefined value.
    if (!(std::fabs(value) < 2147483647.0f))
        return std::isnan(value)
                   ? 0
                   : (value > 0.0f ? std::numeric_limits<int32>::max() : std::numeric_limits<int32>::min());
    return static_cast<int32>(value);
}

int32 EcoSimImpl::GetSaleValue(const GameObjectPtr& object)
{
    bool hasValue = false;
    return GetSaleValue(object, hasValue);
}

void EcoSimImpl::TradeObjectAtFactor(const GameObjectPtr& object, const String& accountType, float factor,
                                     bool outgo, bool reverse)
{
    const int32 amount = outgo != reverse ? GetPurchasePrice(object) : GetSaleValue(object);
    if (amount != 0)
        Transaction(accountType, amount, factor, outgo, false);
}

void EcoSimImpl::TradeObject(const GameObjectPtr& object, const String& accountType, bool outgo, bool reverse)
{
    if (!object)
        return;
    float factor = 1.0f;
    const bool piece = EcoFlag(object, JAMB) || EcoFlag(object, GATE);
    // x is doubled to get the length, then 0.01 turns it into hundreds of units: an x of 150 gives
    // 300 units and a factor of 3. A jamb or gate keeps factor 1 even when it also carries one of
    // these flags.
    if (!piece && (EcoFlag(object, FENCE) || EcoFlag(object, BRIDGE) || EcoFlag(object, CATWALK) ||
                   EcoFlag(object, RAIL) || EcoFlag(object, JAMBLESSRAIL) || EcoFlag(object, BRIDGEWAY)))
        factor = object->GetVariable<NiPoint3>(DIMENSION).x * 2.0f * 0.01f;
    TradeObjectAtFactor(object, accountType, factor, outgo, reverse);
}
