#pragma once
// How a visitor judges its surroundings ("visitorenvironment"): the animals it sees and the
// species it has seen against those it wants, the decoration, plants and cleanness round it
// and the temperature, each as a satisfaction 0..1 in the visitor's own variables, by the
// animals' range rule. The visitors' controller weighs the results into its satisfaction.
#include "base/ai/AIController.h"
#include "base/gameobject/GameObjectPtr.h"

class VisitorEnvironmentController : public AIController
{
public:
    // The weights and survey ranges present in the parameters; true.
    bool Initialize() override;
    void OnUpdate(GameObjectPtr visitor) override;

    // SATANIMALDIVERSITY from the species seen against MINNUMWATCHEDSPECIES as the visit
    // passes, and ANIMALWORLD from the animals round it, times that.
    void UpdateAnimalWorld(const GameObjectPtr& visitor) const;
    void UpdateDecoration(const GameObjectPtr& visitor) const;
    void UpdateCleanness(const GameObjectPtr& visitor) const;
    void UpdatePlants(const GameObjectPtr& visitor) const;

private:
    float m_fWeightCleanness = 1.0f;
    float m_fWeightAnimalWorld = 1.0f;
    float m_fWeightDecoration = 1.0f;
    float m_fWeightPlants = 1.0f;
    float m_fRangeCleanness = 1.0f;
    float m_fRangeAnimalWorld = 1.0f;
    float m_fRangeDecoration = 1.0f;
    float m_fRangePlants = 1.0f;
};
