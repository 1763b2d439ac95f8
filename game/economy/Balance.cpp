/*
 * Loads the economic settings and derives from them the prices scaled by difficulty, the
 * airplanes' values and the money texts. Init comes first and starts from the defaults, so the
 * other methods have usable numbers even when the data is missing. The difficulty level is read
 * from the current user's avatar at each call, so a changed level takes effect at once. The free
 * functions at the end send messages through the host and measure distances.
 */
#include "game/economy/Balance.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <type_traits>

#include "base/ai/CalendarLogic.h"
#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/DataImpl.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiPoint3.h"
#include "game/economy/EconomyHost.h"

namespace
{
// A setting is taken only when the entry holds it with its type; a float that is not a
// number keeps the default.
template <class Stored, class Read> void ReadBalanceSetting(Config& config, const char* name, Stored& out)
{
    // The type looked for is the one in the data, which may differ from the field's:
    // maxoverallattractiveness is read as an int32 and stored as a float.
    if (!config.HasValue<Read>(name))
        return;
    const Read value = config.GetValue<Read>(name, nullptr, Read{});
    if constexpr (std::is_floating_point_v<Read>)
        if (!std::isfinite(value))
            return;
    out = static_cast<Stored>(value);
}

// The current user's difficulty level; 0 without a user or the variable.
uint16 CurrentDifficultyLevel()
{
    const GameObjectPtr avatar = EconomyHost::Get()->GetCurrentUserAvatar();
    return avatar && avatar->HasVariable<uint16>(DIFFICULTYLEVEL) ? avatar->GetVariable<uint16>(DIFFICULTYLEVEL) : 0;
}

// (amount x level) / whole cost factor, in 64 bits so that the product cannot wrap.
int32 ScaleByLevel(int32 amount, uint16 level, float costFactor)
{
    // The factor loses its fraction before the division: amount 23 at level 3 with factor 2.5
    // gives 69 / 2 = 34. A factor below 1 would become 0, hence the check.
    const int64 factor = static_cast<int64>(costFactor);
    if (level == 0 || factor <= 0)
        return amount;
    // The quotient can still exceed 32 bits, so it is clamped before the cast.
    return static_cast<int32>(std::clamp<int64>(int64(amount) * level / factor, INT32_MIN, INT32_MAX));
}
} // namespace

bool Balance::Init()
{
    // Reset first, so that a failed load leaves defaults and no account types, not the values of
    // an earlier one.
    m_Settings = Settings();
    SetAccountTypes({});
    if (!DataImpl::Exists() || !Config::Exists(u".", u"balance"))
        return false;
    Config config(u".", u"balance");
    if (const STDvector<String>* types = config.FindValue<STDvector<String>>("accounttypelist"))
        SetAccountTypes(*types);
// Expands to one read per row of the settings table; the row's name is both the key in the data
// and the field.
#define SKYROUTE_BALANCE_READ(type, dataType, name, value) \
    ReadBalanceSetting<type, dataType>(config, #name, m_Settings.name);
    SKYROUTE_BALANCE_SETTINGS(SKYROUTE_BALANCE_READ)
#undef SKYROUTE_BALANCE_READ
    if (const STDvector<float>* fractions = config.FindValue<STDvector<float>>("targetportmaxnumroutepassengerfractionlist"))
        m_Settings.targetportmaxnumroutepassengerfractionlist = *fractions;
    // At least 1, so the whole-number factor in ScaleByLevel cannot be 0.
    m_Settings.difficultycostfactor = std::max(1.0f, m_Settings.difficultycostfactor);
    // An interval of 3 is kept as 1/3, and 0 stays 0 to avoid the division. The default is
    // inverted too, which is right only because every Init starts from fresh settings.
    if (m_Settings.sabotageinterval != 0.0f)
        m_Settings.sabotageinterval = 1.0f / m_Settings.sabotageinterval;
    // A negative price would pay the airline for its fuel.
    m_Settings.fuelprice = std::max<int32>(0, m_Settings.fuelprice);
    return true;
}

float Balance::GetDifficultyCostFactor()
{
    const uint16 level = CurrentDifficultyLevel();
    const float costFactor = m_Settings.difficultycostfactor;
    if (level == 0 || costFactor <= 0.0f)
        return m_Settings.rentfactor;
    // Unlike ScaleByLevel this divides by the full factor: level 3, rentfactor 1 and factor 2.5
    // give 1.2.
    return float(level) * m_Settings.rentfactor / costFactor;
}

int32 Balance::GetFuelPrice()
{
    return ScaleByDifficulty(m_Settings.fuelprice);
}

int32 Balance::ScaleByDifficulty(int32 amount)
{
    return ScaleByLevel(amount, CurrentDifficultyLevel(), m_Settings.difficultycostfactor);
}

float Balance::GetMaintenanceDecaySpeed(const GameObjectPtr& airplane) const
{
    if (!airplane || !airplane->HasVariable<float>(MAINTENANCEDECAYSPEED))
        return 0.0f;
    const float speed = airplane->GetVariable<float>(MAINTENANCEDECAYSPEED);
    if (!airplane->HasVariable<uint16>(CONSTRUCTIONYEAR))
        return speed;
    const int32 age = int32(CalendarLogic::Instance()->m_Date.m_uYear) - int32(airplane->GetVariable<uint16>(CONSTRUCTIONYEAR));
    // The growth is linear, not compound: speed 0.02 with 0.1 per year at age 10 gives 0.02 x (1 +
    // 1) = 0.04.
    return speed * (1.0f + m_Settings.decaymultiplicatorperyear * float(age));
}

int32 Balance::GetAirplaneSaleValue(const GameObjectPtr& airplane) const
{
    if (!airplane)
        return 0;
    const float worth = airplane->HasVariable<int32>(WORTH) ? float(airplane->GetVariable<int32>(WORTH)) : 0.0f;
    const float condition =
        airplane->HasVariable<float>(MAINTENANCECONDITION) ? airplane->GetVariable<float>(MAINTENANCECONDITION) : 0.0f;
    // Worth 1000000 at condition 0.5 with the default factor 0.75 sells for 375000.
    const float value = worth * condition * m_Settings.airplanesalefactor;
    // A damaged condition must not turn into an undefined conversion.
    if (!std::isfinite(value))
        return 0;
    // The bound is the largest float below 2^31. The largest int32 itself would round up to 2^31
    // as a float, which no longer fits the cast.
    return static_cast<int32>(std::clamp(value, -2147483520.0f, 2147483520.0f));
}

void Balance::SellAirplane(int32 playerNumber, const GameObjectPtr& airplane)
{
    // Only the money is booked; taking the airplane from the airline is left to the caller.
    Book(playerNumber, GetAirplaneSaleValue(airplane), Account::PlaneSale);
}

char Balance::MoneySeparator() const
{
    char separator = ',';
    LanguageImpl* language = LanguageImpl::Exists() ? LANGUAGE() : nullptr;
    if (language)
    {
        // The folder's name is copied before the switch, so that the caller's folder can be
        // selected again below whether or not the entry was found.
        const WString folder = language->GetFolderName();
        if (language->SetFolder(u"global") && language->HasEntry(u"numberseparator"))
        {
            const WString& entry = language->FindEntry(u"numberseparator").textual;
            const String narrow = entry.empty() ? String() : ToNarrow(entry.substr(0, 1));
            // A first character with no narrow form leaves the comma in place.
            if (!narrow.empty())
                separator = narrow[0];
        }
        language->SetFolder(folder);
    }
    return separator;
}

WString Balance::FormatMoney(int64 value) const
{
    return FormatMoney(value, MoneySeparator());
}

WString Balance::FormatMoney(int64 value, char separator)
{
    // A 64-bit number needs at most 20 characters with its sign, so the buffer cannot overflow.
    char digits[32];
    const int n = std::snprintf(digits, sizeof digits, "%lli", static_cast<long long>(value));
    String text(1, digits[0]);
    // The first group after the first character; the sign is not a digit.
    int group = value >= 0 ? (n - 1) % 3 : ((n - 2) % 3) + 1;
    // The group counts the digits left before the next separator. 1234567 starts at 0 and gives
    // 1,234,567; -1234 starts at 1 and gives -1,234; -123456 starts at 3, so no separator follows
    // the sign.
    for (int i = 1; i < n; ++i)
    {
        if (group == 0)
        {
            text += separator;
            group = 3;
        }
        text += digits[i];
        --group;
    }
    return ToWide(text);
}

void AddMessageWithParameters(const WString& label, const WString& reporter, uint32 objectId,
                              const STDvector<WString>& parameters)
{
    EconomyHost::Get()->AddMessageWithParameters(label, reporter, objectId, parameters);
}

void ReportDisease(const GameObjectPtr& object)
{
    // An empty DISEASE means a healthy object, which sends no message.
    if (!object || !object->HasVariable<String>(DISEASE) || object->GetVariable<String>(DISEASE).empty())
        return;
    WString text;
    if (LanguageImpl::Exists())
    {
        // The folder stays selected, as the disease windows expect.
        LANGUAGE()->SetFolder(u"disease");
        // The object's DISEASE value is itself the label of the text. Without the language library
        // the message still goes out, with an empty text.
        text = LANGUAGE()->GetEntry(ToWide(object->GetVariable<String>(DISEASE))).textual;
    }
    const WString name = object->HasVariable<WString>(OBJECTNAME) ? object->GetVariable<WString>(OBJECTNAME) : WString();
    AddMessageWithParameters(u"disease", u"reporter", object->GetId(), {name, text});
}

float GetSquaredPlanarDistance(const GameObjectPtr& a, const GameObjectPtr& b)
{
    if (!a || !b || !a->HasVariable<NiPoint3>(TRANSLATION) || !b->HasVariable<NiPoint3>(TRANSLATION))
        return 0.0f;
    const NiPoint3& pa = a->GetVariable<NiPoint3>(TRANSLATION);
    const NiPoint3& pb = b->GetVariable<NiPoint3>(TRANSLATION);
    const float dx = pa.x - pb.x;
    const float dy = pa.y - pb.y;
    // No root is taken, so a caller compares with a squared limit: offsets 3 and 4 give 25, not 5.
    // Height does not count.
    return dx * dx + dy * dy;
}

