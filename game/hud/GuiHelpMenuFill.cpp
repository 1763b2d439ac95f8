// The help window's rows of an animal's or a plant's values.
#include <cmath>
#include <cstdio>
#include <set>

#include "base/ai/NeedCodes.h"
#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "base/utils/ToWString.h"
#include "game/hud/GuiHelpMenu.h"
#include "game/objects/FindVariable.h"

namespace
{
HashKey HelpKey(const char* name)
{
    return HashKey(String(name));
}

// Changes the language folder and leaves it changed. Each call sets its own folder, so calls can
// be mixed freely in one expression, but SetCaption reads whatever folder is current and needs
// SetFolder before it once a HelpText has run.
WString HelpText(const char16_t* folder, const WString& key)
{
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(folder);
    return language->GetEntry(key).textual;
}

WString HelpGlobal(const char16_t* key)
{
    return HelpText(u"global", key);
}

WString HelpNumber(int32 value)
{
    return ToWString(value);
}

// Six significant digits at most, as a text stream writes a float by default.
WString HelpNumber(float value)
{
    // 32 characters are ample for %g: a long result such as "-1.23457e+38" takes 12 and the
    // terminator. 2.5 gives "2.5", 3.0 gives "3" and 1234567 gives "1.23457e+06".
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return ToWide(String(buffer));
}

// trunc(x * 100) as a whole number; no number, or one past the range, gives 0.
WString HelpPercent(float value)
{
    // Cuts toward zero instead of rounding: 0.375 gives 37.5 and then "37 %", -0.375 gives "-37
    // %". The range test comes before the cast because converting a double that does not fit int32
    // is undefined; NaN fails both comparisons and so becomes 0.
    const double scaled = std::trunc(static_cast<double>(value) * 100.0);
    const int32 whole = scaled > -2147483648.0 && scaled < 2147483648.0 ? static_cast<int32>(scaled) : 0;
    return ToWString(whole) + u" %";
}

WString HelpNeedName(int32 code)
{
    return ToWide(NeedCodes::GetName(static_cast<NeedCode>(code)));
}

WString HelpNeedLabel(int32 code)
{
    return HelpText(u"need", HelpNeedName(code));
}

// Returns a pointer so that a missing value differs from a stored 0. The fill methods use null to
// drop a row or to choose a substitute.
const float* HelpFloat(const GameObject& object, const String& name)
{
    return FindVariable<float>(object, HashKey(name));
}

const int32* HelpInt(const GameObject& object, const char* name)
{
    return FindVariable<int32>(object, HelpKey(name));
}

bool HelpFlag(const GameObject& object, const char* name)
{
    const bool* value = FindVariable<bool>(object, HelpKey(name));
    return value && *value;
}

bool IsHelpFoodCode(int32 code)
{
    // The codes that get a row in the food tab of an animal or the offer tab of a plant: 16 to 32,
    // 36, 37 and 54 to 68, bounds included.
    return (code >= 16 && code <= 32) || code == 36 || code == 37 || (code >= 54 && code <= 68);
}

// Joins a prefix and the code's name into a variable name, so "use", "need" and "offer" address
// three different values of the same code.
String HelpNeedKey(const char* front, int32 code)
{
    return String(front) + NeedCodes::GetName(static_cast<NeedCode>(code));
}

WString HelpMonths(int32 n)
{
    return HelpNumber(n) + u" " + HelpGlobal(n == 1 ? u"month" : u"months");
}

// The string parameter of the object's data definition; false without one.
bool HelpDefinitionText(const GameObject& object, const char* name, String& out)
{
    // Objects without a name or folder, or whose definition does not exist, are turned away before
    // a Config is built for them.
    if (object.GetName().empty() || object.GetFolder().empty() ||
        !Config::Exists(object.GetName(), object.GetFolder()))
        return false;
    Config definition(object.GetName(), object.GetFolder());
    const String* value = definition.FindValue<String>(name);
    if (!value)
        return false;
    // Copied out because the Config it was found in ends with this function.
    out = *value;
    return true;
}

WString HelpGround(const GameObject& object, bool& found)
{
    String ground;
    // The definition's text is itself the key in the "terrain" folder. The flag, not an empty
    // result, tells the caller whether there was a ground.
    found = HelpDefinitionText(object, "preferedground", ground);
    return found ? HelpText(u"terrain", ToWide(ground)) : WString();
}
} // namespace

// Fills tab 0 with general values, 1 with food, 2 with movement, 3 with environment and 4 with
// social values. Expects cleared tabs, as FillFromObject leaves them; within a tab the order of
// the AddRow calls is the order on screen.
void GuiHelpMenu::FillAnimalHelp(GameObject& object)
{
    ShowTabPictures({u"environment", u"motion", u"fodder", u"socialbehaviour", u"general"});
    // Set before the captions, which look their keys up in the current folder, and before the
    // first HelpText below switches it.
    LANGUAGE()->SetFolder(u"help");
    SetCaption(0, u"general", true);
    SetCaption(1, u"food", true);
    SetCaption(2, u"movement", true);
    SetCaption(3, u"environment", true);
    SetCaption(4, u"social", true);

    for (int32 code = 0; code < NeedCodes::kCount; ++code)
    {
        if (!IsHelpFoodCode(code) || !NeedCodes::IsPressingNeed(static_cast<NeedCode>(code)) ||
            HelpNeedName(code).empty())
            continue;
        WString value;
        // A "use" value gives an amount with its unit, liters for codes 16 and 54 and kilograms
        // for the rest. With only a "need" value the row shows the label and an empty value; with
        // neither there is no row.
        if (const float* use = HelpFloat(object, HelpNeedKey("use", code)))
            value = HelpNumber(*use) + u" " + HelpGlobal(code == 16 || code == 54 ? u"liter" : u"kg");
        else if (!HelpFloat(object, HelpNeedKey("need", code)))
            continue;
        // A refused row means that the tab has no usable row at this position, so the loop stops
        // instead of trying the remaining codes.
        if (!AddRow(1, HelpNeedLabel(code), value))
            break;
    }
    // The listed order is the row order of the movement tab.
    for (int32 code : {1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15})
    {
        if (!NeedCodes::IsPressingNeed(static_cast<NeedCode>(code)))
            continue;
        const float* hours = HelpFloat(object, HelpNeedKey("need", code));
        if (!hours)
            continue;
        // Only exactly 1 takes the singular: 1 gives "hour", 0.5 and 2 give "hours".
        if (!AddRow(2, HelpNeedLabel(code),
                    HelpNumber(*hours) + u" " + HelpGlobal(*hours == 1.0f ? u"hour" : u"hours")))
            break;
    }

    if (const int32* age = HelpInt(object, "AGEPUBESCENCE"))
        AddRow(4, HelpText(u"help", u"agepubescence"), HelpNumber(*age) + u" " + HelpGlobal(u"years"));
    // The maximum decides whether there is a row at all. A missing minimum counts as 1, so a
    // maximum of 12 alone shows the range 1 to 12.
    if (const int32* most = HelpInt(object, "MAXHERDSIZE"))
    {
        const int32* least = HelpInt(object, "MINHERDSIZE");
        AddRow(4, HelpText(u"need", u"herdsize"),
               HelpNumber(least ? *least : 1) + u" " + HelpGlobal(u"to") + u" " + HelpNumber(*most));
    }
    const int32* minBirth = HelpInt(object, "MINBIRTH");
    const int32* maxBirth = HelpInt(object, "MAXBIRTH");
    // Needs both bounds. Equal ones show as a single number: 2 and 2 give "2", while 1 and 3 give
    // the range.
    if (minBirth && maxBirth)
    {
        WString value = HelpNumber(*minBirth);
        if (*minBirth != *maxBirth)
            value += u" " + HelpGlobal(u"to") + u" " + HelpNumber(*maxBirth);
        AddRow(4, HelpText(u"help", u"minmaxbirth"), value);
    }
    // A gestation below 1 gets no row, whereas the lactation below is shown with whatever number
    // it has.
    if (const int32* gestation = HelpInt(object, "DURATIONGESTATION"); gestation && *gestation >= 1)
        AddRow(4, HelpText(u"help", u"durationgestation"), HelpMonths(*gestation));
    if (const int32* lactation = HelpInt(object, "DURATIONLACTATION"))
        AddRow(4, HelpText(u"help", u"durationlactation"), HelpMonths(*lactation));
    // Only the presence of the value counts, not its amount, and the row appears either way with
    // yes or no.
    const bool sympathy = HelpFloat(object, HelpNeedKey("need", 400)) != nullptr;
    AddRow(4, HelpNeedLabel(400), HelpGlobal(sympathy ? u"yes" : u"no"));
    const float* plants = HelpFloat(object, "MINPLANTS");
    AddRow(3, HelpText(u"help", u"minplants"), plants ? HelpPercent(*plants) : HelpGlobal(u"no"));
    if (const float* flesh = HelpFloat(object, HelpNeedKey("offer", 21)))
        AddRow(0, HelpText(u"help", u"offerflesh"), HelpNumber(*flesh) + u" " + HelpGlobal(u"kg"));
    if (const int32* age = HelpInt(object, "AGEDEAD"))
        AddRow(0, HelpText(u"help", u"maxage"),
               HelpNumber(*age) + u" " + HelpGlobal(*age == 1 ? u"year" : u"years"));
    if (const float* strength = HelpFloat(object, "STRENGTH"))
        AddRow(0, HelpText(u"help", u"strength"), HelpPercent(*strength));
    // The stored text serves as a key in the "help" folder. Without the variable the row still
    // appears, with the word for none.
    const String* relax = FindVariable<String>(object, HelpKey("RELAXTYPE"));
    AddRow(0, HelpText(u"help", u"relaxtype"),
           relax ? HelpText(u"help", ToWide(*relax)) : HelpGlobal(u"none"));
    bool hasGround = false;
    const WString ground = HelpGround(object, hasGround);
    if (hasGround)
        AddRow(3, HelpText(u"help", u"preferedground"), ground);

    FillEnvironment(object);
    // The swim depth needs both the flag and the value; it follows the rows FillEnvironment has
    // just added to the same tab.
    if (HelpFlag(object, "WATERNAVIGATOR"))
        if (const float* depth = HelpFloat(object, "SWIMDEPTH"))
            AddRow(3, HelpText(u"help", u"swimdepth"), HelpNumber(*depth) + u" " + HelpGlobal(u"centimeter"));
}

// Uses tab 0 for general values, 3 for what the plant offers and 4 for its conditions. Like the
// animal fill it expects cleared tabs.
void GuiHelpMenu::FillPlantHelp(GameObject& object)
{
    ShowTabPictures({u"plant_general", u"offer", u"condition"});
    LANGUAGE()->SetFolder(u"help");
    SetCaption(0, u"general", true);
    // Tabs 1 and 2 have no use for a plant. Their captions are emptied and hidden because an
    // animal shown before may have left its own there.
    SetCaption(1, nullptr, false);
    SetCaption(2, nullptr, false);
    LANGUAGE()->SetFolder(u"help");
    SetCaption(3, u"offer", true);
    SetCaption(4, u"condition", true);

    for (int32 code = 0; code < NeedCodes::kCount; ++code)
    {
        // No test for a pressing need here, unlike the animal's food rows: an "offer" value is
        // enough.
        if (!IsHelpFoodCode(code) || HelpNeedName(code).empty())
            continue;
        const float* offer = HelpFloat(object, HelpNeedKey("offer", code));
        if (!offer)
            continue;
        if (!AddRow(3, HelpNeedLabel(code), HelpNumber(*offer) + u" " + HelpGlobal(u"kg")))
            break;
    }
    if (const float* water = HelpFloat(object, HelpNeedKey("need", 16)))
        AddRow(0, HelpNeedLabel(16),
               HelpNumber(*water) + u" " + HelpGlobal(u"liter") + u"/" + HelpGlobal(u"day"));
    if (const float* height = HelpFloat(object, "MINFEEDHEIGHT"))
        AddRow(0, HelpText(u"help", u"minfeedheight"), HelpNumber(*height) + u" " + HelpGlobal(u"cm"));
    bool hasGround = false;
    const WString ground = HelpGround(object, hasGround);
    if (hasGround)
        AddRow(4, HelpText(u"help", u"preferedground"), ground);

    FillEnvironment(object);
    String depth;
    // The depth is read from the definition as text and shown as written, without passing through
    // HelpNumber.
    if (HelpDefinitionText(object, "minwaterdepth", depth))
        AddRow(4, HelpText(u"help", u"minwaterdepth"), ToWide(depth) + HelpGlobal(u"cm"));

    // The set merges the three lists, drops ids found in more than one and sorts them, so the
    // search below runs from the lowest id upward.
    std::set<uint32> linked;
    for (const char* list : {"CHILDIDLIST", "LIMBIDLIST", "LAYERIDLIST"})
        if (const auto* ids = FindVariable<STDvector<uint32>>(object, HelpKey(list)))
            linked.insert(ids->begin(), ids->end());
    if (!GameObjectManager::Exists())
        return;
    for (const uint32 id : linked)
    {
        GameObjectPtr blossom;
        // Ids that no longer lead to an object are skipped, as are objects without the BLOSSOM
        // flag.
        if (!GameObjectManager::GetInstance()->GetObject(id, &blossom) || !blossom ||
            !HelpFlag(*blossom, "BLOSSOM"))
            continue;
        // Only the first blossom counts, whether or not it has the duration.
        if (const int32* duration = HelpInt(*blossom, "DURATIONGESTATION"))
            AddRow(0, HelpText(u"help", u"blossomduration"), HelpMonths(*duration));
        break;
    }
}

void GuiHelpMenu::FillEnvironment(GameObject& object)
{
    // The row goes to the tab whose caption fits, 3 for an animal and 4 for a plant. ANIMAL is
    // tested first, in line with the choice in FillFromObject.
    const int32 tab = HelpFlag(object, "ANIMAL") ? 3 : HelpFlag(object, "PLANT") ? 4 : -1;
    if (tab < 0)
        return;
    const int32* minHardness = HelpInt(object, "MINGROUNDHARDNESS");
    const int32* maxHardness = HelpInt(object, "MAXGROUNDHARDNESS");
    // One bound is enough for a row; the other takes the end of the scale, 0 or 100. A minimum of
    // 40 alone reads 40 to 100.
    if (minHardness || maxHardness)
        AddRow(tab, HelpText(u"help", u"groundhardness"),
               HelpNumber(minHardness ? *minHardness : 0) + u" " + HelpGlobal(u"to") + u" " +
                   HelpNumber(maxHardness ? *maxHardness : 100));
    const float* minTemperature = HelpFloat(object, "MINTEMPERATURE");
    const float* maxTemperature = HelpFloat(object, "MAXTEMPERATURE");
    // The same scheme with -30 and 50 as substitutes: a maximum of 25 alone reads -30 to 25.
    if (minTemperature || maxTemperature)
        AddRow(tab, HelpText(u"need", u"temperature"),
               HelpNumber(minTemperature ? *minTemperature : -30.0f) + u" " + HelpGlobal(u"to") + u" " +
                   HelpNumber(maxTemperature ? *maxTemperature : 50.0f) + HelpGlobal(u"Celsius"));
}
