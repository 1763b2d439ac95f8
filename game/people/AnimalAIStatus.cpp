// How an animal is doing: the indication over it, its reasons and causes of death, and its
// overall satisfaction.
#include "base/ai/CDateImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "game/airline/AppAI.h"
#include "game/objects/FindVariable.h"
#include "game/people/AnimalAIController.h"
#include "game/people/NeedController.h"
#include "game/people/PeopleFrame.h"
#include "game/people/PeopleHost.h"

namespace
{
constexpr NeedCode kStatusRestNeed = NeedCode(10);
constexpr NeedCode kStatusWaterNeed = NeedCode(16);
constexpr NeedCode kStatusRelaxNeed = NeedCode(38);
// AGEDEAD is multiplied by this and LIFECOUNT is compared in ticks, so the life span counts in
// years of 360 days while the age counts in ticks.
constexpr int64 kStatusDaysPerYear = 360;
constexpr int64 kStatusLastDays = 30;

// Low levels of these are no problem: they wait for a partner, a show or a place.
bool IsQuietNeed(NeedCode need)
{
    // ReportSlower notes these without clearing the content flag and UpdateSatisfaction skips
    // them, so a low level here costs the animal no satisfaction.
    return need == 9 || need == 34 || need == 38;
}

// Needs whose lack costs satisfaction in full proportion.
bool IsStrongNeed(NeedCode need)
{
    // The factor of these needs is twice the level, so one at 0 takes the whole satisfaction to 0,
    // while another need at 0 still leaves three quarters of it.
    return need == 10 || (need >= 16 && need <= 23) || (need >= 25 && need <= 32) || need == 36 ||
           need == 37 || (need >= 54 && need <= 68);
}

// The needs an animal shows and reasons about.
bool IsShownNeed(NeedCode need)
{
    return NeedCodes::IsPressingNeed(need);
}

// The indication of a food need: its own for the foods that have one, else "health".
String FoodIndication(NeedCode need)
{
    // A food in this list is shown under its own need name; code 19, for example, is not in it and
    // gives "health".
    for (const int32 food : {17, 18, 21, 22, 25, 26, 54})
        if (need == food)
            return NeedCodes::GetName(need);
    return "health";
}

// Null when the animal does not carry the variable; the callers here take that as no lack of the
// need.
const float* Level(const GameObject& animal, NeedCode need)
{
    return FindVariable<float>(animal, NeedCodes::GetKey(NeedCodes::kKeySatisfaction, need));
}

NeedCode NeedOfAnimation(const GameObject& animal)
{
    // An animal without ANIMATION reads as code 0. The callers use the result to leave out the
    // need that the running animation already serves.
    return NeedCodes::GetNeedOfAnimation(FindValueOr(animal, ANIMATION, AnimCode(0)));
}

// A water animal in the open whose water is gone: it stands no higher than the ground.
bool IsStranded(const GameObjectPtr& animal)
{
    // Without the collision system the two heights cannot be compared, so the animal counts as not
    // stranded.
    if (!animal->GetBoolVariable(WATERNAVIGATOR) || animal->GetBoolVariable(INDOOR) ||
        !CollisionSystemImpl::Exists())
        return false;
    float tilt1 = 0.0f;
    float tilt2 = 0.0f;
    const float stand = COLLISIONSYSTEM()->GetStandHeight(animal, tilt1, tilt2);
    // The negated comparison also counts equal heights, and a height that is no number, as
    // stranded.
    return !(stand > COLLISIONSYSTEM()->GetGroundHeight(animal, tilt1, tilt2));
}

// The surroundings' levels with their texts, in the order they are reported.
struct Surrounding
{
    HashKey level;
    HashKey which; // chooses between the two texts; none: always the first
    const char* when;
    const char* otherwise;
};

// The order is a priority: with limit 0 the first low level is the one shown, and with a positive
// limit the later rows are the ones that fall away.
const Surrounding kSurroundings[] = {
    {SATHERDSIZE, LOWHERDSIZE, "lowherdsize", "highherdsize"},
    {SATCLEANNESS, HashKey(0), "cleanness", "cleanness"},
    {SATPLANTS, HashKey(0), "satplants", "satplants"},
    {SATGROUND, SOFTGROUND, "softground", "hardground"},
    {SATTEMPERATURE, LOWTEMPERATURE, "lowtemperature", "hightemperature"},
    {SATHILLYNESS, LOWHILLYNESS, "lowhillyness", "highhillyness"},
    {SATFREESPACE, HashKey(0), "lowfreespace", "lowfreespace"},
};

// The surroundings that lower satisfaction.
const HashKey kSatisfactionSurroundings[] = {SATHERDSIZE, SATCLEANNESS, SATPLANTS,
                                             SATGROUND,   SATFREESPACE, SATTEMPERATURE};

// One evaluation: the reports made, the limit, and whether all is well so far.
class StatusReport
{
public:
    // The report keeps a reference to the caller's pointer, not a copy, so that pointer must
    // outlive the report.
    StatusReport(const GameObjectPtr& animal, int32 limit) : m_animal(animal), m_limit(limit) {}

    bool Listing() const { return m_limit > 0; }
    bool Content() const { return m_content; }
    bool Reported() const { return m_count > 0; }
    // Limit 0 ends after the first report, since one indication is all that can be shown; limit 3
    // ends after the third.
    bool Ended() const { return m_count >= (m_limit > 0 ? m_limit : 1); }

    // With limit 0 the indication, else the reason (with its parameter); a problem also
    // clears the content flag. True when the evaluation goes on.
    bool Report(const String& indication, const String& reason, bool problem = true,
                const WString& parameter = WString())
    {
        // The limit alone picks the mode, so one call site serves both the list and the
        // indication. With limit 0 this call returns false, because its own count already ends the
        // evaluation.
        if (Listing())
            Append(reason, parameter);
        else
            SetIndication(ToWide(indication));
        return Count(problem);
    }
    // A report that lists only, showing nothing.
    bool Note(const String& reason, bool problem, const WString& parameter = WString())
    {
        if (Listing())
            Append(reason, parameter);
        // The note counts even when nothing is listed, so with limit 0 it ends the evaluation and
        // the indication stays empty.
        return Count(problem);
    }
    bool Count(bool problem)
    {
        // Once a problem has cleared the flag no later report can set it again.
        m_content = m_content && !problem;
        ++m_count;
        return !Ended();
    }
    void Append(const String& reason, const WString& parameter = WString())
    {
        // Appending does not count towards the limit, which lets "happy" be added after the
        // counted reports.
        PeopleHost::Get()->AddObjectMessage(m_animal->GetId(), reason, parameter);
    }
    void SetIndication(const WString& key)
    {
        if (WString* indication = FindVariable<WString>(*m_animal, INDICATIONOBJECTVISUALISATION))
            *indication = key;
    }

private:
    const GameObjectPtr& m_animal;
    const int32 m_limit;
    int32 m_count = 0;
    bool m_content = true;
};

// The disease's label with its display text as parameter; "health" for a disease the table
// does not know.
void ReportDisease(StatusReport& report, const GameObject& animal)
{
    // ReportPressing calls this only when listing. An animal without the variable adds no message,
    // yet it counts as a problem, so "happy" cannot follow.
    const String* disease = FindVariable<String>(animal, DISEASE);
    if (!disease)
    {
        report.Count(true);
        return;
    }
    const String label = AppAI::Exists() ? APPAI()->GetDiseaseCategory(*disease) : String();
    if (label.empty())
    {
        report.Note("health", true);
        return;
    }
    WString text;
    if (LanguageImpl::Exists())
    {
        // The folder is a setting of the shared language object, so it is put back after the
        // lookup; otherwise later lookups would run in the "disease" folder.
        const WString previous = LANGUAGE()->GetFolderName();
        LANGUAGE()->SetFolder(u"disease");
        text = LANGUAGE()->GetEntry(ToWide(*disease)).textual;
        LANGUAGE()->SetFolder(previous);
    }
    report.Note(label, true, text);
}

// The causes of death, listed only for an animal whose rest ran out.
void ReportDeath(StatusReport& report, const GameObjectPtr& animal)
{
    const float* rest = Level(*animal, kStatusRestNeed);
    // A missing rest level is treated like one above 0: no cause is looked for.
    if (!rest || *rest > 0.0f)
    {
        if (report.Listing())
            report.Append("happy");
        return;
    }
    // Debility comes before the other causes, so with limit 0 or 1 it is the only one given.
    if (!report.Report("health", "deadofdebility"))
        return;
    if (ActorController::HasSevereDisease(animal) && !report.Report("health", "deadofillness"))
        return;
    const float heat = FindValueOr(*animal, HEAT, 0.0f);
    // UpdateHeat clamps the heat to -1..1, so these two tests match only an animal that has
    // reached an end of that range.
    if (heat >= 1.0f && !report.Report("hightemperature", "deadofsunstroke"))
        return;
    if (heat <= -1.0f && !report.Report("lowtemperature", "deadoffreeze"))
        return;
    if (AnimalAIController::IsPastLifeSpan(animal) && !report.Report("health", "deadofsenility"))
        return;
    // Level 0 is the threshold for a cause of death; ReportPressing asks the same questions with
    // 0.25 to warn earlier.
    if (NeedController::IsThirsty(animal, 0.0f) && !report.Report("water", "deadofthirst"))
        return;
    NeedCode food = NeedCode(0);
    // This is the last cause, so the result of the report is not needed.
    if (NeedController::FindStarvingFood(animal, food, 0.0f))
        report.Report(FoodIndication(food), "deadofstarvation");
}

// The pressing problems of a living animal; false when the evaluation ended.
bool ReportPressing(AnimalAIController& controller, StatusReport& report, const GameObjectPtr& animal,
                    bool active)
{
    const GameObject& self = *animal;
    const NeedCode current = NeedOfAnimation(self);
    // The tests run from most to least urgent, and each one stops the evaluation as soon as the
    // limit is reached.
    if (controller.IsThreatened(animal) && !report.Report("threat", "threat"))
        return false;
    // An animal that is already drinking is not reported as thirsty; the food test below makes the
    // same exception.
    if (NeedController::IsThirsty(animal, 0.25f) && current != kStatusWaterNeed &&
        !report.Report("water", "riskdeadofthirst"))
        return false;
    NeedCode food = NeedCode(0);
    // FindStarvingFood has to come first in the condition, because it fills in the food that the
    // rest of it reads.
    if (NeedController::FindStarvingFood(animal, food, 0.25f) && food != current &&
        !report.Report(FoodIndication(food), "riskdeadofstarvation"))
        return false;
    if (ActorController::HasDisease(animal))
    {
        if (report.Listing())
            ReportDisease(report, self);
        else
            report.Report("health", "health");
        // ReportDisease returns nothing, so the limit is checked here for both branches.
        if (report.Ended())
            return false;
    }
    // An inactive animal is not checked for stranding, heat or weather; returning true lets the
    // slower checks follow.
    if (!active)
        return true;
    if (IsStranded(animal) && !report.Report("health", "trapped"))
        return false;
    const float heat = FindValueOr(self, HEAT, 0.0f);
    if (heat > 0.5f && !report.Report("hightemperature", "highheat"))
        return false;
    if (heat < -0.5f && !report.Report("lowtemperature", "lowheat"))
        return false;
    if (!self.GetBoolVariable(INDOOR) && ActorController::IsWeatherTooBad(animal) &&
        !ActorController::HasRoofedShelter(animal) && !report.Report("badweather", "badweather"))
        return false;
    return true;
}

// Age, the levels and the surroundings; false when the evaluation ended.
bool ReportSlower(StatusReport& report, const GameObjectPtr& animal, bool active)
{
    const GameObject& self = *animal;
    const int32 span = FindValueOr<int32>(self, AGEDEAD, 0);
    const int64 age = FindValueOr<int64>(self, LIFECOUNT, 0);
    const int64 perDay = GLOBALDATE()->GetTicksPerDay();
    // A span of 0 or a missing one means no warning. With a span of 2 it starts at 2 * 360 - 30 =
    // 690 days, turned into ticks; the 64-bit constants keep the product from overflowing.
    if (span > 0 && age >= (span * kStatusDaysPerYear - kStatusLastDays) * perDay &&
        !report.Note("riskdeadofsenility", true, FindValueOr(self, OBJECTNAME, WString())))
        return false;

    const NeedCode current = NeedOfAnimation(self);
    // The need being served is listed with "_ok" and is no problem, so the animal can still end up
    // "happy".
    if (current != 0 && IsShownNeed(current) && !report.Note(NeedCodes::GetName(current) + "_ok", false))
        return false;
    if (const STDvector<NeedCode>* needs = FindVariable<STDvector<NeedCode>>(self, NEEDLIST))
    {
        // The walk runs over a copy, so it does not depend on the animal's list staying unchanged
        // while reports are made.
        const STDvector<NeedCode> order = *needs;
        for (const NeedCode need : order)
        {
            const float* level = Level(self, need);
            // A level of exactly 0.5 is not low, and neither is a missing one or one that is no
            // number.
            if (need == 0 || need == current || !IsShownNeed(need) || !level || !(*level < 0.5f))
                continue;
            const bool quiet = IsQuietNeed(need);
            const bool goesOn = quiet ? report.Note(NeedCodes::GetName(need), false)
                                      : report.Report(NeedCodes::GetName(need), NeedCodes::GetName(need));
            if (!goesOn)
                return false;
        }
    }
    if (!active)
        return true;
    for (const Surrounding& row : kSurroundings)
    {
        const float* level = FindVariable<float>(self, row.level);
        if (!level || !(*level < 0.5f))
            continue;
        // With SOFTGROUND set, a low SATGROUND gives "softground", otherwise "hardground"; a row
        // without a flag takes its first text.
        const char* text =
            row.which == HashKey(0) || self.GetBoolVariable(row.which) ? row.when : row.otherwise;
        if (!report.Report(text, text))
            return false;
    }
    return true;
}

// A relaxing animal that knows no place to relax at; true when reported.
bool ReportMissingRelax(StatusReport& report, const GameObject& animal)
{
    const String* type = FindVariable<String>(animal, RELAXTYPE);
    const float* relax = Level(animal, kStatusRelaxNeed);
    if (!type || !relax || !(*relax < 0.5f))
        return false;
    // A place counts as unknown when the list is missing, empty or starts with 0.
    const auto unknown = [&animal](HashKey key)
    {
        const STDvector<float>* values = FindVariable<STDvector<float>>(animal, key);
        return !values || values->empty() || (*values)[0] == 0.0f;
    };
    // One known place is enough to stay silent; for "cellwater" a known swimming water counts as
    // well.
    if (!unknown(NeedCodes::GetKey(NeedCodes::kKeyListValue, kStatusRelaxNeed)) ||
        (*type == "cellwater" && !unknown(LISTSWIMWATERVALUE)))
        return false;
    // The type becomes part of the key, so "cellwater" gives "missrelaxcellwater".
    report.Report("missrelax" + *type, "missrelax" + *type);
    return true;
}
} // namespace

void AnimalAIController::ReportStatus(const GameObjectPtr& animal, int32 limit)
{
    if (!animal || limit < 0)
        return;
    StatusReport report(animal, limit);
    // The old result is cleared before anything can return, so an environment animal keeps no
    // stale messages or indication.
    if (report.Listing())
        PeopleHost::Get()->ClearObjectMessages(animal->GetId());
    else
        report.SetIndication(WString());
    if (animal->GetBoolVariable(ENVIRONMENTANIMAL))
        return;
    const bool active = animal->GetBoolVariable(ACTIVE);

    if (FindValueOr<int32>(*animal, AISTATE, 0) == PeopleFrame::kStateDecaying)
    {
        ReportDeath(report, animal);
        return;
    }
    if (!ReportPressing(*this, report, animal, active))
        return;
    // The slower checks run only if nothing pressing was reported, even when the limit still has
    // room.
    if (!report.Reported())
    {
        if (!ReportSlower(report, animal, active) || ReportMissingRelax(report, *animal))
            return;
    }
    // Quiet notes leave the content flag set, so "happy" can follow them, provided they did not
    // use up the limit.
    if (report.Content() && report.Listing())
        report.Append("happy");
}

void AnimalAIController::UpdateSatisfaction(const GameObjectPtr& animal)
{
    float* satisfaction = animal ? FindVariable<float>(*animal, SATISFACTION) : nullptr;
    if (!satisfaction)
        return;
    const GameObject& self = *animal;
    // Satisfaction starts full and each lack multiplies it, so several small lacks add up to a
    // large one.
    float s = 1.0f;
    if (const STDvector<NeedCode>* needs = FindVariable<STDvector<NeedCode>>(self, NEEDLIST))
        for (const NeedCode need : *needs)
        {
            const float* level = Level(self, need);
            if (need == 0 || IsQuietNeed(need) || !IsShownNeed(need) || !level || !(*level < 0.5f))
                continue;
            // At level 0.25 a strong need gives 0.5 and another one 0.875. Both formulas reach 1
            // at level 0.5, so there is no jump at the threshold.
            s *= IsStrongNeed(need) ? 2.0f * *level : 0.5f * *level + 0.75f;
        }
    if (IsStranded(animal) || GetAIStateTarget(animal) == PeopleFrame::kStateDecaying)
        s = 0.0f;
    if (IsThreatened(animal))
        s *= 0.5f;
    // SATHILLYNESS is not among these keys: hilliness is reported by ReportSlower but does not
    // lower satisfaction.
    for (const HashKey key : kSatisfactionSurroundings)
        if (const float* level = FindVariable<float>(self, key); level && *level < 0.5f)
            s *= 0.5f * *level + 0.75f;
    const float heat = FindValueOr(self, HEAT, 0.0f);
    if (heat > 0.5f)
        s *= heat;
    else if (heat < -0.5f)
        s *= -heat;
    // Disease overrides everything gathered above.
    if (HasDisease(animal))
        s = 0.0f;
    *satisfaction = s;
}
