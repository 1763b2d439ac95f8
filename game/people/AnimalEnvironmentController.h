#pragma once
// How an animal judges its surroundings ("animalenvironment"): cleanness, plants, free space
// and hilliness of its area, the hardness of its ground, the size of its herd and the
// temperature, each as a satisfaction 0..1 in the animal's own variables, and the body heat
// or cold it builds up while the temperature does not suit it. A judgement runs only for an
// animal that carries its satisfaction variable. The animals' controller reads the results;
// the area survey, the cells' ground objects and "animalscandie" come through PeopleHost.
#include "base/ai/AIController.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Types.h"
#include "game/people/PeopleHost.h"

// 1 inside [low, high], falling linearly to 0 across a band of width (at most high - low)
// centred on each end, 0 outside; a value that is no number is outside.
float RangeSatisfaction(float value, float width, float low, float high);
// The same on whole numbers, the half band rounded down; a band of 0 or 1 is a plain range.
float RangeSatisfactionInt(int32 width, int32 low, int32 value, int32 high);

// One judgement on the area survey, shared with the visitors: which satisfaction and minimum,
// which total to ask for, and whether it counts against (dirt: 1 less the weighted total,
// not below 0).
struct SurveyRule
{
    HashKey satisfaction;
    HashKey minimum;
    bool PeopleHost::AreaSurvey::*ask;
    float PeopleHost::AreaSurvey::*total;
    bool against;
};
// Only for an object with the satisfaction: 1, and with its minimum the weighted total
// within range against it (0 when the survey fails).
void JudgeSurveyed(const GameObjectPtr& object, const SurveyRule& rule, float weight, float range);

class AnimalEnvironmentController : public AIController
{
public:
    // The weights and survey ranges present in the parameters; true.
    bool Initialize() override;
    // Every judgement, then the heat.
    void OnUpdate(GameObjectPtr animal) override;

    void UpdateCleanness(const GameObjectPtr& animal) const;
    void UpdatePlants(const GameObjectPtr& animal) const;
    void UpdateFreeSpace(const GameObjectPtr& animal) const;
    void UpdateHillyness(const GameObjectPtr& animal) const;
    static void UpdateGround(const GameObjectPtr& animal);
    static void UpdateHerdSize(const GameObjectPtr& animal);
    // An animal's snow scales a hot verdict and a unit over it ends its cold; a visitor's snow
    // adds to the verdict (enough of it satisfies at once) and a unit leaves its cold as it was.
    enum class Judge
    {
        kAnimal,
        kVisitor,
    };
    static void UpdateTemperature(const GameObjectPtr& object, Judge judge = Judge::kAnimal);
    // The risk messages go once per crossing of -0.5 or 0.5, and not while animals cannot die.
    static void UpdateHeat(const GameObjectPtr& animal);

private:
    float m_fWeightCleanness = 1.0f;
    float m_fWeightPlants = 1.0f;
    float m_fWeightFreeSpace = 1.0f;
    float m_fWeightHillyness = 1.0f;
    float m_fRangeCleanness = 0.0f;
    float m_fRangePlants = 0.0f;
    float m_fRangeFreeSpace = 0.0f;
    float m_fRangeHillyness = 0.0f;
};
