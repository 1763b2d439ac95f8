/*
 * Turns measurements of an animal's area, ground, herd and weather into scores and writes them
 * into the animal's own variables, together with flags that tell which end of a range was missed.
 * The two range functions do the scoring; cleanness, plants and free space share JudgeSurveyed,
 * while the other judgements fetch their own input. OnUpdate runs the heat last, because
 * UpdateHeat reads the score and the cold flag that UpdateTemperature has just written. The
 * controller holds only weights and ranges, while the heat builds up in the animal from one update
 * to the next.
 */
#include "game/people/AnimalEnvironmentController.h"

#include <algorithm>
#include <cmath>

#include "base/ai/CAIWeatherSystemImpl.h"
#include "base/ai/CCellPartitionSystemImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/terrain/TerrainImpl.h"
#include "base/terrain/WaterDepth.h"
#include "engine/main/NiPoint3.h"
#include "game/objects/FindVariable.h"
#include "game/objects/Inventory.h"
#include "game/people/PeopleHost.h"

namespace
{
// Used for a limit the object does not carry, negated for a lower one. It is a finite number, so a
// value well beyond 1000 would still fall outside the range.
constexpr float kNoLimit = 1000.0f;

void WriteFlag(GameObject& animal, HashKey key, bool value)
{
    // An animal without the flag is left alone; the variable is not created.
    if (bool* flag = FindVariable<bool>(animal, key))
        *flag = value;
}

// Water over the ground at the animal's place, with its OBSTACLE flag as the height query's.
float WaterDepthUnder(const GameObject& animal)
{
    // Without terrain the place counts as dry, so neither cooling by water nor the water test of
    // the ground applies.
    if (!TerrainImpl::Exists())
        return 0.0f;
    const NiPoint3 at = FindValueOr(animal, TRANSLATION, NiPoint3(0.0f, 0.0f, 0.0f));
    return GetWaterDepthAt(TERRAINIMPL(), at.x, at.y, animal.GetBoolVariable(OBSTACLE));
}

int32 CellOf(const GameObject& animal)
{
    const int32* cell = FindVariable<int32, VAR_INT>(animal, CELL);
    // -1 marks an animal without a cell; the callers test for it before they use the number as an
    // index.
    return cell ? *cell : -1;
}

// The first vertex of the unit's cover on one axis, by the terrain's rule for positions,
// clamped to the grid; false for a bound that is no number.
bool CoverVertex(const CCellPartitionSystemImpl::CellGrid& grid, float v, int32& out)
{
    // Adding 0.5 before the floor rounds to the nearest vertex: with v * scale at 0.25 and last at
    // 100, the sum is just under 25.5 and gives 25.
    const float f = std::floor(v * grid.scale * 0.99999988f * grid.last + 0.5f);
    // This test must come before the cast, since converting such a value to an integer is
    // undefined; the clamp does the same service for huge finite values.
    if (!std::isfinite(f))
        return false;
    out = static_cast<int32>(std::clamp(f, 0.0f, grid.last));
    return true;
}

// Whether an open unit of the kind covers the column and row.
bool IsInOpenUnit(HashKey kind, int32 column, int32 row)
{
    // A column of -1 is how UpdateTemperature says that there is no valid cell.
    if (!CCellPartitionSystemImpl::Exists() || column < 0)
        return false;
    const CCellPartitionSystemImpl::CellGrid grid = CCellPartitionSystemImpl::GetCellGrid();
    for (const uint32 id : CELLPARTITIONSYSTEM()->GetInfluenceObjects(kind))
    {
        const GameObject* unit = GameObjectManager::GetInstance()->PeekObject(id);
        // An id that yields no object is skipped, as is a unit that is not open.
        if (!unit || !unit->GetBoolVariable(OPEN))
            continue;
        const float r = FindValueOr(*unit, INFLUENCERADIUS, 0.0f);
        const NiPoint3 at = FindValueOr(*unit, TRANSLATION, NiPoint3(0.0f, 0.0f, 0.0f));
        int32 firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
        // The cover is a square of vertices from position minus radius to position plus radius,
        // not a circle. A radius of 0 still covers the nearest vertex.
        if (!CoverVertex(grid, at.x - r, firstColumn) || !CoverVertex(grid, at.x + r, lastColumn) ||
            !CoverVertex(grid, at.y - r, firstRow) || !CoverVertex(grid, at.y + r, lastRow))
            continue;
        if (column >= firstColumn && column <= lastColumn && row >= firstRow && row <= lastRow)
            return true;
    }
    return false;
}
} // namespace

float RangeSatisfaction(float value, float width, float low, float high)
{
    // Reversed limits collapse to the single point low. This has to happen before the width is
    // cut, or high - low would be negative.
    high = std::max(high, low);
    width = std::max(std::min(width, high - low), 0.0f);
    const float half = width / 2.0f;
    // Written as a negated test so that a value that is no number fails it and gives 0.
    if (!(value >= low - half && value <= high + half))
        return 0.0f;
    // A band of 0 leaves a plain range and would otherwise divide by zero below.
    if (width == 0.0f)
        return 1.0f;
    float result = 1.0f;
    // With low 10, high 30 and width 10, the value 5 gives 0, 10 gives 0.5 and 15 gives 1; at the
    // upper end 30 gives 0.5 and 35 gives 0.
    if (value < low + half)
        result = (value - low + half) / width;
    else if (value > high - half)
        result = 1.0f - (value - high + half) / width;
    return std::clamp(result, 0.0f, 1.0f);
}

float RangeSatisfactionInt(int32 width, int32 low, int32 value, int32 high)
{
    // In 64 bits: data may give limits whose difference leaves 32.
    const int64 b = std::max<int64>(high, low);
    // The limits are ordered first, so b - low is never negative and the band cannot be wider than
    // the range.
    const int64 w = std::max<int64>(std::min<int64>(width, b - low), 0);
    const int64 h = w >> 1;
    if (value < low - h || value > b + h)
        return 0.0f;
    // A width of 1 also ends here, because its half is rounded down to 0.
    if (h == 0)
        return 1.0f;
    float result = 1.0f;
    // With width 2, low 4 and high 10, the value 3 gives 0, 4 gives (4 + 1 - 4) / 2 = 0.5 and 5
    // gives 1.
    if (value < low + h)
        result = static_cast<float>(value + h - low) / static_cast<float>(w);
    else if (value > b - h)
        result = 1.0f - static_cast<float>(value + h - b) / static_cast<float>(w);
    return std::clamp(result, 0.0f, 1.0f);
}

// --- the judgements on the area survey ---

using Survey = PeopleHost::AreaSurvey;

void JudgeSurveyed(const GameObjectPtr& object, const SurveyRule& rule, float weight, float range)
{
    float* satisfaction = object ? FindVariable<float>(*object, rule.satisfaction) : nullptr;
    if (!satisfaction)
        return;
    *satisfaction = 1.0f;
    // An object without a minimum makes no demand and stays at 1; no survey is run for it.
    const float* minimum = FindVariable<float>(*object, rule.minimum);
    if (!minimum)
        return;
    float value = 0.0f;
    Survey survey;
    // The rule's member pointers choose the one question to ask and the total to read, so the same
    // code serves each rule.
    survey.*rule.ask = true;
    if (PeopleHost::Get()->SurveyArea(object, range, survey))
    {
        const float weighted = weight * survey.*rule.total;
        // For a total that counts against, dirt 0.2 at weight 1 gives 0.8. With a minimum of 0.8
        // that sits in the middle of the band and scores 0.5.
        value = rule.against ? std::max(0.0f, 1.0f - weighted) : weighted;
    }
    *satisfaction = RangeSatisfaction(value, 0.2f, *minimum, kNoLimit);
}

bool AnimalEnvironmentController::Initialize()
{
    const struct
    {
        const char* name;
        float AnimalEnvironmentController::*member;
    } parameters[] = {
        {"weightcleanness", &AnimalEnvironmentController::m_fWeightCleanness},
        {"weightplants", &AnimalEnvironmentController::m_fWeightPlants},
        {"weightfreespace", &AnimalEnvironmentController::m_fWeightFreeSpace},
        {"weighthillyness", &AnimalEnvironmentController::m_fWeightHillyness},
        {"rangecleanness", &AnimalEnvironmentController::m_fRangeCleanness},
        {"rangeplants", &AnimalEnvironmentController::m_fRangePlants},
        {"rangefreespace", &AnimalEnvironmentController::m_fRangeFreeSpace},
        {"rangehillyness", &AnimalEnvironmentController::m_fRangeHillyness},
    };
    // A parameter that is absent leaves the member at its default: weight 1 and range 0.
    for (const auto& parameter : parameters)
        if (m_Parameters.HasValue<float>(parameter.name))
            this->*parameter.member = m_Parameters.GetValue<float>(parameter.name, nullptr, this->*parameter.member);
    return true;
}

void AnimalEnvironmentController::OnUpdate(GameObjectPtr animal)
{
    if (!animal)
        return;
    UpdateCleanness(animal);
    UpdatePlants(animal);
    UpdateGround(animal);
    UpdateHerdSize(animal);
    // Must run before UpdateHeat, which would otherwise work with the score and cold flag of the
    // update before.
    UpdateTemperature(animal);
    UpdateHillyness(animal);
    UpdateFreeSpace(animal);
    UpdateHeat(animal);
}

void AnimalEnvironmentController::UpdateCleanness(const GameObjectPtr& animal) const
{
    JudgeSurveyed(animal, {SATCLEANNESS, MINCLEANNESS, &Survey::askDirt, &Survey::dirt, true}, m_fWeightCleanness,
                  m_fRangeCleanness);
}

void AnimalEnvironmentController::UpdatePlants(const GameObjectPtr& animal) const
{
    JudgeSurveyed(animal, {SATPLANTS, MINPLANTS, &Survey::askPlants, &Survey::plants, false}, m_fWeightPlants,
                  m_fRangePlants);
}

void AnimalEnvironmentController::UpdateFreeSpace(const GameObjectPtr& animal) const
{
    JudgeSurveyed(animal, {SATFREESPACE, MINFREESPACE, &Survey::askFreeShare, &Survey::freeShare, false},
                  m_fWeightFreeSpace, m_fRangeFreeSpace);
}

void AnimalEnvironmentController::UpdateHillyness(const GameObjectPtr& animal) const
{
    float* satisfaction = animal ? FindVariable<float>(*animal, SATHILLYNESS) : nullptr;
    if (!satisfaction)
        return;
    *satisfaction = 1.0f;
    // The flag is cleared before the survey, so a failed survey leaves full satisfaction and no
    // flag, unlike JudgeSurveyed, which then scores a value of 0.
    bool* flat = FindVariable<bool>(*animal, LOWHILLYNESS);
    if (flat)
        *flat = false;
    Survey survey;
    survey.askHilliness = true;
    if (!PeopleHost::Get()->SurveyArea(animal, m_fRangeHillyness, survey))
        return;
    const float value = m_fWeightHillyness * survey.hilliness;
    const float low = FindValueOr(*animal, MINHILLYNESS, -kNoLimit);
    *satisfaction = RangeSatisfaction(value, 0.05f, low, FindValueOr(*animal, MAXHILLYNESS, kNoLimit));
    // 0.025 is half the band, so the flag covers the whole lower slope: with low 0.2, a value of
    // 0.21 scores 0.7 and sets it.
    if (flat)
        *flat = value <= low + 0.025f;
}

// --- ground, herd and temperature ---

void AnimalEnvironmentController::UpdateGround(const GameObjectPtr& animal)
{
    float* satisfaction = animal ? FindVariable<float>(*animal, SATGROUND) : nullptr;
    if (!satisfaction)
        return;
    GameObject& self = *animal;
    *satisfaction = 1.0f;
    // Cleared before the early returns below, so no flag from an earlier place remains.
    bool* softFlag = FindVariable<bool>(self, SOFTGROUND);
    if (softFlag)
        *softFlag = false;
    const int32* minimum = FindVariable<int32>(self, MINGROUNDHARDNESS);
    if (!minimum || self.GetBoolVariable(INDOOR) || !CollisionSystemImpl::Exists())
        return;
    // Only on the ground: neither lifted above it nor in water.
    float tilt1 = 0.0f, tilt2 = 0.0f;
    // The tilts are required by the call but not used here.
    const float ground = COLLISIONSYSTEM()->GetGroundHeight(animal, tilt1, tilt2);
    if (!(ground >= FindValueOr(self, TRANSLATION, NiPoint3(0.0f, 0.0f, 0.0f)).z) || WaterDepthUnder(self) > 0.0f)
        return;
    const int32 cell = CellOf(self);
    const GameObjectPtr surface = PeopleHost::Get()->GetCellSurfaceObject(cell);
    const int32* hardness = surface ? FindVariable<int32>(*surface, HARDNESS) : nullptr;
    // A cell without a surface object, or one without a hardness, leaves the ground at full
    // satisfaction.
    if (!hardness)
        return;
    const int32 low = *minimum;
    const int32 high = FindValueOr<int32>(self, MAXGROUNDHARDNESS, static_cast<int32>(kNoLimit));
    // With limits 40 and 60 a hardness of 38 scores (38 + 5 - 40) / 10 = 0.3.
    float verdict = RangeSatisfactionInt(10, low, *hardness, high);
    // 5 is half the band of 10, so this tells a score lost at the soft end from one lost at the
    // hard end. The sum is in 64 bits because low comes from data and could overflow.
    const bool soft = static_cast<int64>(low) + 5 >= *hardness;
    // Better ground of the same kind next to the animal softens a bad verdict.
    if (TerrainImpl::Exists())
    {
        const auto& grid = TERRAINIMPL()->m_kGroundGrid.Surfaces().GetGrid();
        STDvector<int> neighbours;
        // The cell is checked against the grid first; for an invalid one the list stays empty and
        // the verdict stands.
        if (cell >= 0 && cell < grid.m_iCount)
            grid.GetNeighbours(cell, neighbours);
        for (const int neighbour : neighbours)
        {
            const GameObjectPtr next = PeopleHost::Get()->GetCellSurfaceObject(neighbour);
            const int32* other = next ? FindVariable<int32>(*next, HARDNESS) : nullptr;
            if (!other)
                continue;
            const float q = RangeSatisfactionInt(10, low, *other, high);
            // Each better neighbour on the same side moves the verdict half way towards its own
            // score: from 0.2, neighbours at 0.6 and 1.0 lead to 0.4 and then 0.7. The result
            // depends on their order.
            if (verdict < q && (static_cast<int64>(low) + 5 >= *other) == soft)
                verdict = (verdict + q) / 2.0f;
        }
    }
    *satisfaction = verdict;
    if (softFlag)
        *softFlag = soft;
}

void AnimalEnvironmentController::UpdateHerdSize(const GameObjectPtr& animal)
{
    float* satisfaction = animal ? FindVariable<float>(*animal, SATHERDSIZE) : nullptr;
    if (!satisfaction)
        return;
    const STDvector<uint32>* herd = FindVariable<STDvector<uint32>>(*animal, LISTHERD);
    // One is added to the size of the list, so a missing or empty list counts as a herd of one.
    const int64 members = (herd ? static_cast<int64>(herd->size()) : 0) + 1;
    const int32 n = static_cast<int32>(std::min<int64>(members, INT32_MAX));
    const int32 low = FindValueOr<int32>(*animal, MINHERDSIZE, -static_cast<int32>(kNoLimit));
    *satisfaction = RangeSatisfactionInt(2, low, n, FindValueOr<int32>(*animal, MAXHERDSIZE, static_cast<int32>(kNoLimit)));
    // 1 is half the band of 2: with a minimum of 3, a herd of 3 scores 0.5 and sets the flag,
    // while a herd of 4 does not. The sum is in 64 bits against overflow.
    WriteFlag(*animal, LOWHERDSIZE, static_cast<int64>(low) + 1 >= n);
}

void AnimalEnvironmentController::UpdateTemperature(const GameObjectPtr& animal, Judge judge)
{
    float* satisfaction = animal ? FindVariable<float>(*animal, SATTEMPERATURE) : nullptr;
    if (!satisfaction)
        return;
    GameObject& self = *animal;
    *satisfaction = 1.0f;
    bool* coldFlag = FindVariable<bool>(self, LOWTEMPERATURE);
    if (coldFlag)
        *coldFlag = false;
    if (!CAIWeatherSystemImpl::Exists())
        return;
    const float t = AIWEATHERSYSTEM()->m_fCurrentTemperature;
    const float low = FindValueOr(self, MINTEMPERATURE, -kNoLimit);
    float s = RangeSatisfaction(t, 10.0f, low, FindValueOr(self, MAXTEMPERATURE, kNoLimit));
    // 5 is half the band of 10, so any score lost on the lower slope counts as cold and the rest
    // as too warm.
    bool cold = low + 5.0f >= t;
    // Only a verdict below 1 looks at the animal's cell.
    const int32 cell = s < 1.0f ? CellOf(self) : -1;

    // Too warm: only snow under the animal keeps it comfortable, then water around it.
    if (s < 1.0f && !cold)
    {
        const STDvector<SurfaceData>* cells =
            TerrainImpl::Exists() ? &TERRAINIMPL()->m_kGroundGrid.Surfaces().GetCells() : nullptr;
        // The cell number is checked against the array, since it can be -1 or lie beyond its end.
        if (cells && cell >= 0 && static_cast<std::size_t>(cell) < cells->size())
        {
            const float snow = (*cells)[static_cast<std::size_t>(cell)].m_fSnow;
            // A score of 0.4 with snow 0.5 becomes 0.9 for a visitor and 0.2 for an animal;
            // without snow an animal drops to 0.
            s = judge == Judge::kVisitor ? s + snow : s * snow;
        }
    }
    // Tested again because a visitor's snow may already have satisfied it.
    if (s < 1.0f && !cold)
    {
        const float depth = WaterDepthUnder(self);
        const float height = FindValueOr(self, DIMENSION, NiPoint3(0.0f, 0.0f, 0.0f)).z;
        // Water half as deep as the animal is tall adds 0.25. The height test prevents a division
        // by zero.
        if (depth > 0.0f && height > 0.0f)
            s += depth / (2.0f * height);
    }
    // Snow and water are added without a cap, so a score above 1 is cut to 1 here; a score of
    // exactly 1 passes the steps below unchanged.
    if (s > 1.0f)
    {
        *satisfaction = 1.0f;
        if (coldFlag)
            *coldFlag = cold;
        return;
    }
    // A working heating or cooling unit over the animal's cell.
    if (s < 1.0f)
    {
        const int32 side = CCellPartitionSystemImpl::GetCellGrid().side;
        const bool valid = side > 0 && cell >= 0;
        // The cell number is split by the grid's side: with side 100, cell 250 is column 50 and
        // row 2. Without a side or a cell, -1 makes the search fail at once.
        if (IsInOpenUnit(cold ? HEATRADIATOR : COOLINGUNIT, valid ? cell % side : -1, valid ? cell / side : -1))
        {
            // Must follow the search, which uses the flag to choose between the two kinds of unit.
            cold = cold && judge == Judge::kVisitor;
            s = 1.0f;
        }
    }
    // Only looked for when no unit helped. The item restores the score but leaves the cold flag as
    // it was.
    if (s < 1.0f && Inventory::FindInventoryItemWithVariable(animal ? animal->GetId() : 0, cold ? WARMING : COOLING) != 0)
        s = 1.0f;
    *satisfaction = s;
    if (coldFlag)
        *coldFlag = cold;
}

// --- body heat ---

void AnimalEnvironmentController::UpdateHeat(const GameObjectPtr& animal)
{
    float* heat = animal ? FindVariable<float>(*animal, HEAT) : nullptr;
    if (!heat)
        return;
    GameObject& self = *animal;
    // A heat that is no number would never come back: it starts again from none.
    if (!std::isfinite(*heat))
        *heat = 0.0f;
    // An animal without this variable gains no heat here, but heat it already has can still be
    // cooled below.
    if (const float* satisfaction = FindVariable<float>(self, SATTEMPERATURE))
    {
        const float s = *satisfaction;
        // From 0.5 upwards the temperature suits well enough, and any heat or cold built up is
        // dropped at once instead of fading.
        if (!(s < 0.5f))
        {
            *heat = 0.0f;
            return;
        }
        // The worse the score, the faster the change: a score of 0 adds 0.005 per update, so it
        // takes about 200 updates to go from 0 to the full 1.
        const float e = (0.5f - s) * 0.01f;
        const float old = *heat;
        const bool cold = self.GetBoolVariable(LOWTEMPERATURE);
        *heat = cold ? std::max(old - e, -1.0f) : std::min(old + e, 1.0f);
        // The old value must still lie on the near side of the threshold, so an animal that stays
        // beyond it sends no second message.
        const bool crossed = cold ? old >= -0.5f && *heat < -0.5f : old <= 0.5f && *heat > 0.5f;
        if (crossed && PeopleHost::Get()->AnimalsCanDie())
            PeopleHost::Get()->AddMessage("reporter", cold ? "riskdieoffreeze" : "riskdieofsunstroke",
                                          FindValueOr(self, OBJECTNAME, WString()), self.GetId());
    }
    // Only positive heat is cooled; an animal that is cold does not lose more through water or
    // shade.
    if (!(*heat > 0.0f))
        return;
    // Water and shade cool, never below none.
    const float depth = WaterDepthUnder(self);
    if (depth > 0.0f)
    {
        // Water as deep as the animal is tall takes off 0.3 per update. Without a height there is
        // nothing to divide by, and the heat is cleared.
        const float height = FindValueOr(self, DIMENSION, NiPoint3(0.0f, 0.0f, 0.0f)).z;
        *heat = height > 0.0f ? std::max(*heat - depth * 0.3f / height, 0.0f) : 0.0f;
    }
    // The overlap query is skipped once the water has removed all heat.
    if (!CollisionSystemImpl::Exists() || !(*heat > 0.0f))
        return;
    CollisionSystemImpl::IdSet over;
    COLLISIONSYSTEM()->FindOverlappingObjects(animal, over, true, false);
    for (const uint32 id : over)
    {
        // Each overlapping roof takes off 0.01, so two take 0.02. A single one already outweighs
        // the largest gain of 0.005 per update.
        const GameObject* roof = GameObjectManager::GetInstance()->PeekObject(id);
        if (roof && roof->GetBoolVariable(ROOFING))
            *heat = std::max(*heat - 0.01f, 0.0f);
    }
}
