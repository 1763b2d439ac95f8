#pragma once
// The scene object of an actor resource (kind 6): a clone of the registry entry's actor
// manager, whose model it places and animates. Levels of bone detail, bends, named parts,
// limbs by reference and the skinning shader choice come with the animation requests.
#include "base/graphics/GraphicObject.h"

class NiCharacterAnimator;

class GraphicObjectKFM : public GraphicObject
{
public:
    GraphicObjectKFM(const WString& folder, const WString& name);
    ~GraphicObjectKFM() override;

    bool Build(GraphicDataEntry* entry, const WString& normalMapName) override;
    void Update(float time, NiCamera* camera) override;
    // Runs the actor manager to time (scaled by the object's time scale).
    void AdvanceAnimation(float time) override;
    NiCharacterAnimator* GetActorManager() const;

    NiRefPtr<NiCharacterAnimator> m_spActorManager;
};
