// Salaries, stress, motivation and quality of the staff, the airplanes' crew summaries and the
// airlines' staff statistics.
#include <algorithm>
#include <cmath>

#include "base/gameobject/ObjectLinkManager.h"
#include "game/economy/Balance.h"
#include "game/people/PeopleHost.h"
#include "game/people/StaffAIController.h"
#include "game/people/StaffVariables.h"

namespace
{
// Goes through BALANCE() on each call, so the formulas below read the settings as they stand at
// that moment.
const Balance::Settings& Weights()
{
    return BALANCE()->m_Settings;
}

bool IsAdvisorKind(const GameObjectPtr& staff)
{
    return staff->HasVariable<String>(KIND) && staff->GetVariable<String>(KIND).starts_with("advisor_");
}

// Members over places of that crew; 0 for a crew of no places.
float CrewRatio(const GameObjectPtr& airplane, HashKey listKey, HashKey maxKey)
{
    // The divisor must be tested first, because the division below is done in float and a maximum
    // of 0 would give infinity or NaN. One pilot on two places gives 0.5.
    const int32 maximum = staffvars::ReadCount(airplane, maxKey);
    if (maximum == 0)
        return 0.0f;
    return static_cast<float>(staffvars::ReadIds(airplane, listKey).size()) / static_cast<float>(maximum);
}

// An airline's salary scale; a scale that is not a number counts as none (1).
float SalaryScaleOf(const GameObjectPtr& avatar)
{
    // The fallback 1 covers a missing variable; the finite test covers a stored NaN or infinity,
    // which would otherwise spread into the salary.
    const float scale = staffvars::Read<float>(avatar, SALARYSCALE, 1.0f);
    return std::isfinite(scale) ? scale : 1.0f;
}

struct CrewSummaryKeys
{
    HashKey stress, motivation, quality;
};
} // namespace

// Solves the quality formula of ComputeSalaryAndMorale for the skill, with 2 - fill standing in
// for the stress; the factor 5 undoes the 0.2 per skill level there. With weightstresslevel 0.5,
// quality 0.5, fill 1 and scale 1 the sum is 0.5, times 5 is 2.5, and the result is level 3.
uint16 StaffAIController::GetRequiredSkillLevel(float quality, float fill, float salaryScale)
{
    const Balance::Settings& weights = Weights();
    // NaN is sorted out beforehand because std::clamp would hand it through.
    const float q = std::isnan(quality) ? 0.0f : std::clamp(quality, 0.0f, 1.0f);
    const float v = ((2.0f - fill) * weights.weightstresslevel + (2.0f * q - 1.0f) + (1.0f - salaryScale) * weights.weightsalary) * 5.0f;
    // Clamped before it is narrowed: a negative need asks for no skill, not for the most.
    const float level = std::ceil(v);
    // Written as a negation so that a NaN from the fill, the scale or a weight also ends here;
    // casting it to uint16 would be undefined.
    if (!(level > 0.0f))
        return 0;
    return static_cast<uint16>(std::min(level, static_cast<float>(kMaxSkillLevel)));
}

// Scales the stored base by the current user's difficulty: base 100 at difficulty 3 with a cost
// factor of 2 gives 300 / 2 = 150. Without a user, or at difficulty 0, the base comes back
// unscaled.
int32 StaffAIController::GetBaseSalary(GameObjectPtr staff)
{
    if (!staff || !staff->HasVariable<int32>(BASESALARY))
        return 0;
    const int64 base = staff->GetVariable<int32>(BASESALARY);
    const GameObjectPtr user = PeopleHost::Get()->GetCurrentUserAvatar();
    const uint16 difficulty = staffvars::Read<uint16>(user, DIFFICULTYLEVEL);
    if (!user || difficulty == 0)
        return static_cast<int32>(base);
    const float factor = Weights().difficultycostfactor;
    // A factor below 1 or NaN divides by 1, so the divisor cannot become 0. The cap keeps the cast
    // in range, and the fraction is dropped: 2.9 divides by 2.
    const int64 divisor = factor >= 1.0f ? static_cast<int64>(std::min(factor, 2.0e9f)) : 1;
    return staffvars::ClampSalary(static_cast<double>(base * difficulty / divisor));
}

// Derives pay, stress, motivation and quality in that order, since each feeds the next. The locals
// are used rather than values read back, because staffvars::Write leaves a member without the
// variable unchanged. crewRatio counts only when onCrew is set.
void StaffAIController::ComputeSalaryAndMorale(GameObjectPtr staff, float crewRatio, bool onCrew)
{
    if (!staff)
        return;
    const uint16 skill = staffvars::Read<uint16>(staff, SKILLLEVEL);
    const int32 base = GetBaseSalary(staff);
    const float share = skill * 0.2f;
    const bool advisor = IsAdvisorKind(staff);
    PeopleHost* host = PeopleHost::Get();
    float scale = 1.0f;
    // Advisors skip the airline's salary scale; their standard pay is multiplied by the user's
    // difficulty below instead.
    if (!advisor)
    {
        const GameObjectPtr avatar = host->GetAvatarByPlayerNumber(staffvars::PlayerOf(staff));
        if (avatar && avatar->HasVariable<float>(SALARYSCALE))
            scale = SalaryScaleOf(avatar);
    }

    // Computed in double, as skill times base can exceed int32; ClampSalary brings it back into
    // range.
    double standard = static_cast<double>(skill) * base;
    if (advisor)
    {
        const GameObjectPtr user = host->GetCurrentUserAvatar();
        // The lower bound of 1 keeps difficulty 0 from wiping out the salary.
        if (user && user->HasVariable<uint16>(DIFFICULTYLEVEL))
            standard *= std::max<uint16>(1, user->GetVariable<uint16>(DIFFICULTYLEVEL));
    }
    const int32 defaultSalary = staffvars::ClampSalary(standard);
    // Adding 0.5 before truncating rounds a positive salary to the nearest whole: 75 at scale 1.5
    // is 112.5 and becomes 113.
    const int32 salary = staffvars::ClampSalary(std::trunc(static_cast<double>(defaultSalary) * scale + 0.5));
    staffvars::Write<int32>(staff, DEFAULTSALARY, defaultSalary);
    staffvars::Write<int32>(staff, SALARY, salary);

    const Balance::Settings& weights = Weights();
    // Skill and a full crew both lower the stress. With both weights 1, skill 3 (share 0.6) and
    // half the places filled give 2 - 0.6 - 0.5 = 0.9.
    const float stress = onCrew ? std::min(1.0f, 2.0f - weights.weightskilllevel * share - weights.weightnumcrew * crewRatio) : 0.0f;
    // Both salaries 0 make the pay term not a number, and such a member no motivation.
    const float m = 1.0f - stress * weights.weightstresslevel -
                    (1.0f - static_cast<float>(salary) / static_cast<float>(defaultSalary)) * weights.weightsalary;
    // With stress 0.5, both weights 0.5 and pay of 80 against a standard 100, m is 1 - 0.25 - 0.1
    // = 0.65. NaN fails the comparison and so becomes 0.
    const float motivation = m > 0.0f ? std::min(m, 1.0f) : 0.0f;
    staffvars::Write<float>(staff, STRESSLEVEL, stress);
    staffvars::Write<float>(staff, MOTIVATION, motivation);
    staffvars::Write<float>(staff, QUALITY, (motivation + share) * 0.5f);
}

// Works out whether the member flies on a crew and with what ratio, then leaves the rest to
// ComputeSalaryAndMorale. Members without a base salary or a skill level are left as they are.
void StaffAIController::UpdateSalary(GameObjectPtr staff)
{
    if (!staff || !staff->HasVariable<int32>(BASESALARY) || !staff->HasVariable<uint16>(SKILLLEVEL))
        return;
    const GameObjectPtr airplane =
        staffvars::ObjectOf(ObjectLinkManager::GetInstance()->FindLinkedObject(staff, AIRPLANE, 0));
    // The kind must be checked along with the airplane: CrewListKey and CrewMaxKey treat every
    // kind but 0 as steward, so -1 would read the stewards' list.
    const int32 kind = staffvars::CrewKindOf(staff);
    if (airplane && kind >= 0)
        ComputeSalaryAndMorale(staff, CrewRatio(airplane, staffvars::CrewListKey(kind), staffvars::CrewMaxKey(kind)),
                               true);
    else
        ComputeSalaryAndMorale(staff, 0.0f, false);
}

// Recomputes each member against one shared ratio and then stores the crew's highest values on the
// airplane. An empty crew returns early and leaves the stored summary untouched.
void StaffAIController::UpdateCrewValues(GameObjectPtr airplane, HashKey key)
{
    const STDvector<uint32> crew = staffvars::ReadIds(airplane, key);
    if (crew.empty())
        return;
    const float ratio = key == PILOTIDLIST     ? CrewRatio(airplane, key, MAXNUMPILOT)
                        : key == STEWARDIDLIST ? CrewRatio(airplane, key, MAXNUMSTEWARD)
                                               : static_cast<float>(crew.size());
    // The three maxima are taken separately and may come from different members. Ids that resolve
    // to no object are skipped.
    float stress = 0.0f, motivation = 0.0f, quality = 0.0f;
    for (const uint32 id : crew)
        if (const GameObjectPtr member = staffvars::ObjectOf(id))
        {
            ComputeSalaryAndMorale(member, ratio, true);
            stress = std::max(stress, staffvars::Read<float>(member, STRESSLEVEL));
            motivation = std::max(motivation, staffvars::Read<float>(member, MOTIVATION));
            quality = std::max(quality, staffvars::Read<float>(member, QUALITY));
        }
    CrewSummaryKeys summary;
    if (key == PILOTIDLIST)
        summary = {PILOTMAXSTRESSLEVEL, PILOTMAXMOTIVATION, PILOTMAXQUALITY};
    else if (key == STEWARDIDLIST)
        summary = {STEWARDMAXSTRESSLEVEL, STEWARDMAXMOTIVATION, STEWARDMAXQUALITY};
    else
        return;
    staffvars::Write<float>(airplane, summary.stress, stress);
    staffvars::Write<float>(airplane, summary.motivation, motivation);
    staffvars::Write<float>(airplane, summary.quality, quality);
}

// Gives the standard pay before the airline's scale, from the best source at hand: the stored
// default, else base times skill (150 at skill 3 is 450), else the base alone.
int32 StaffAIController::GetSalaryOf(GameObjectPtr object)
{
    if (!object)
        return 0;
    if (object->HasVariable<int32>(DEFAULTSALARY))
        return object->GetVariable<int32>(DEFAULTSALARY);
    if (object->HasVariable<uint16>(SKILLLEVEL))
        return staffvars::ClampSalary(static_cast<double>(GetBaseSalary(object)) * object->GetVariable<uint16>(SKILLLEVEL));
    return GetBaseSalary(object);
}

// Crew members enter the count, the means and the sum; other staff add their salary alone. count
// must be given, while each pointer may be null.
void StaffAIController::GetStaffStatistics(int32 playerNumber, int32& count, int32* idleCount, float* motivation,
                                           float* quality, float* stress, float* skillLevel, int32* salarySum,
                                           bool update)
{
    count = 0;
    int32 idle = 0;
    // Summed in double: the index hands the members over in no set order, and the float means
    // come out alike whatever it is.
    double sumMotivation = 0.0, sumQuality = 0.0, sumStress = 0.0, sumSkill = 0.0;
    int64 salaries = 0;
    const auto add = [&](GameObject& staff) {
        const int32* player = FindVariable<int32>(staff, PLAYERNUMBER);
        // A member without a player number belongs to player -1.
        if ((player ? *player : -1) != playerNumber)
            return;
        const String* kind = FindVariable<String>(staff, KIND);
        if (!kind || staffvars::CrewKindOf(*kind) < 0)
        {
            salaries += staffvars::ValueOf<int32>(staff, SALARY);
            return;
        }
        // Must come before the reads below, so that the sums take the refreshed values.
        if (update)
            UpdateSalary(GameObjectPtr(&staff));
        sumSkill += staffvars::ValueOf<uint16>(staff, SKILLLEVEL);
        sumMotivation += staffvars::ValueOf<float>(staff, MOTIVATION);
        sumStress += staffvars::ValueOf<float>(staff, STRESSLEVEL);
        sumQuality += staffvars::ValueOf<float>(staff, QUALITY);
        if (!staffvars::IsOnAirplane(staff))
            ++idle;
        ++count;
        salaries += staffvars::ValueOf<int32>(staff, SALARY);
    };
    if (GameObjectManager::Exists())
        GameObjectManager::GetInstance()->VisitFlaggedObjects(STAFF, add);
    // With no crew the factor is 0, so the means come out as 0 instead of dividing by zero.
    const double mean = count != 0 ? 1.0 / count : 0.0;
    if (idleCount)
        *idleCount = idle;
    if (motivation)
        *motivation = static_cast<float>(sumMotivation * mean);
    if (quality)
        *quality = static_cast<float>(sumQuality * mean);
    if (stress)
        *stress = static_cast<float>(sumStress * mean);
    if (skillLevel)
        *skillLevel = static_cast<float>(sumSkill * mean);
    if (salarySum)
        *salarySum = staffvars::ClampSalary(static_cast<double>(salaries));
}

// Counts entries exactly equal to 1, so {1, 1, 0.4} gives 2 and a skill at 0.99 is still open.
int32 StaffAIController::CountCompletedSkills(GameObjectPtr staff)
{
    const STDvector<float> progress = staffvars::Read<STDvector<float>>(staff, SKILLPROGRESSLIST);
    return static_cast<int32>(std::count(progress.begin(), progress.end(), 1.0f));
}

// Satisfaction mirrors the first unfinished skill in list order, not the lowest: {1, 0.4, 0.2}
// gives 0.4. A finished or empty list gives 1.
void StaffAIController::UpdateSkillSatisfaction(GameObjectPtr staff)
{
    if (!staff || !staff->HasVariable<float>(SATISFACTION))
        return;
    float satisfaction = 1.0f;
    for (const float progress : staffvars::Read<STDvector<float>>(staff, SKILLPROGRESSLIST))
        if (progress < 1.0f)
        {
            satisfaction = progress;
            break;
        }
    staffvars::Write<float>(staff, SATISFACTION, satisfaction);
}
