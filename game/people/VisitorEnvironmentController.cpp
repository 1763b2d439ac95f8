/*
 * Turns what surrounds a visitor into satisfaction values stored in the visitor's own variables.
 * Initialize reads the weights and ranges, and each update then judges animals, decoration,
 * cleanness and plants with them, while the temperature goes to the animals' controller with the
 * visitor named as judge. The four judging methods are const, so their results live in the visitor
 * and the controller keeps only its settings.
 */
#include "game/people/VisitorEnvironmentController.h"

#include <algorithm>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/objects/FindVariable.h"
#include "game/people/AnimalEnvironmentController.h"
#include "game/people/PeopleHost.h"
#include "game/people/VisitorAIController.h"

namespace
{
using VisitorSurvey = PeopleHost::AreaSurvey;
} // namespace

bool VisitorEnvironmentController::Initialize()
{
    // Pairs each parameter name with the member it fills, so one loop can treat them alike. A new
    // setting needs a row here and a member with a default in the header.
    const struct
    {
        const char* name;
        float VisitorEnvironmentController::*member;
    } parameters[] = {
        {"weightcleanness", &VisitorEnvironmentController::m_fWeightCleanness},
        {"weightanimalworld", &VisitorEnvironmentController::m_fWeightAnimalWorld},
        {"weightdecoration", &VisitorEnvironmentController::m_fWeightDecoration},
        {"weightplants", &VisitorEnvironmentController::m_fWeightPlants},
        {"rangecleanness", &VisitorEnvironmentController::m_fRangeCleanness},
        {"rangeanimalworld", &VisitorEnvironmentController::m_fRangeAnimalWorld},
        {"rangedecoration", &VisitorEnvironmentController::m_fRangeDecoration},
        {"rangeplants", &VisitorEnvironmentController::m_fRangePlants},
    };
    // A parameter that is absent leaves its member at the header's default of 1.
    for (const auto& parameter : parameters)
        if (m_Parameters.HasValue<float>(parameter.name))
            this->*parameter.member = m_Parameters.GetValue<float>(parameter.name, nullptr, this->*parameter.member);
    return true;
}

void VisitorEnvironmentController::OnUpdate(GameObjectPtr visitor)
{
    if (!visitor)
        return;
    UpdateAnimalWorld(visitor);
    UpdateDecoration(visitor);
    UpdateCleanness(visitor);
    UpdatePlants(visitor);
    AnimalEnvironmentController::UpdateTemperature(visitor, AnimalEnvironmentController::Judge::kVisitor);
}

void VisitorEnvironmentController::UpdateAnimalWorld(const GameObjectPtr& visitor) const
{
    if (!visitor)
        return;
    // Early in a visit little is asked; by its end the visitor must have seen its share.
    float diversity = 1.0f;
    // With no wanted number, or with zero, diversity stays 1 and the division by it is never
    // reached.
    const uint32* wanted = FindVariable<uint32>(*visitor, MINNUMWATCHEDSPECIES);
    if (wanted && *wanted != 0)
    {
        const auto* seen = FindVariable<STDvector<String>>(*visitor, WATCHEDSPECIESLIST);
        const float share = static_cast<float>(seen ? seen->size() : 0) / static_cast<float>(*wanted);
        // Species seen make up for time passed: with 4 wanted, 1 seen and a progress of 0.5, 1 -
        // 0.5 + 0.25 gives 0.75. A visitor ahead of its time is capped at 1.
        diversity = std::min(1.0f, 1.0f - VisitorAIController::GetVisitProgress(visitor) + share);
    }
    // Stays at the full 1 when the survey returns false, so the visitor is not marked down for an
    // area that could not be judged.
    float world = 1.0f;
    VisitorSurvey survey;
    survey.askAnimals = true;
    if (PeopleHost::Get()->SurveyArea(visitor, m_fRangeAnimalWorld, survey))
        world = std::min(1.0f, m_fWeightAnimalWorld * survey.animals);
    // Skipped for a visitor without them: the store's shared default must stay as it is.
    if (float* satisfaction = FindVariable<float>(*visitor, SATANIMALDIVERSITY))
        *satisfaction = diversity;
    // A world of 0.5 with a diversity of 0.75 stores 0.375, so many animals of too few species
    // still count for less.
    if (float* animals = FindVariable<float>(*visitor, ANIMALWORLD))
        *animals = world * diversity;
}

void VisitorEnvironmentController::UpdateDecoration(const GameObjectPtr& visitor) const
{
    JudgeSurveyed(visitor,
                  {SATDECORATION, MINDECORATION, &VisitorSurvey::askDecoration, &VisitorSurvey::decoration, false},
                  m_fWeightDecoration, m_fRangeDecoration);
}

void VisitorEnvironmentController::UpdateCleanness(const GameObjectPtr& visitor) const
{
    // Cleanness is judged by its opposite, the dirt found, and this is the one call of the three
    // that passes true as the last value.
    JudgeSurveyed(visitor, {SATCLEANNESS, MINCLEANNESS, &VisitorSurvey::askDirt, &VisitorSurvey::dirt, true},
                  m_fWeightCleanness, m_fRangeCleanness);
}

void VisitorEnvironmentController::UpdatePlants(const GameObjectPtr& visitor) const
{
    JudgeSurveyed(visitor, {SATPLANTS, MINPLANTS, &VisitorSurvey::askPlants, &VisitorSurvey::plants, false},
                  m_fWeightPlants, m_fRangePlants);
}
