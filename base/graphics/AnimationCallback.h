#pragma once
// The receiver of an animated graphic object's actor-manager events: sequences becoming
// current and leaving, layered sequences reaching their end, foot-contact text keys. It
// keeps the object's sequences loaded while they are used and unloads them after.
#include <cstdint>

#include "engine/animation/NiAnimatorListener.h"

class GraphicObjectKFM;

class AnimationCallback : public NiAnimatorListener
{
public:
    explicit AnimationCallback(GraphicObjectKFM& owner) : m_rOwner(owner) {}

    void OnActivated(NiCharacterAnimator* animator, std::int32_t code, float currentTime, float eventTime) override;
    void OnDeactivated(NiCharacterAnimator* animator, std::int32_t code, float currentTime, float eventTime) override;
    void OnTextKey(NiCharacterAnimator* animator, std::int32_t code, const char* key, float currentTime,
                   float eventTime) override;
    void OnEnd(NiCharacterAnimator* animator, std::int32_t code, float currentTime, float eventTime) override;

private:
    GraphicObjectKFM& m_rOwner;
};
