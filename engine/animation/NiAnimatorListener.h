#pragma once
// What a character animator reports to its caller: a sequence became current, stopped
// being current, reached a text key, reached its "end" key. Times are scene seconds: the
// animator's current time and the predicted time of the event.
#include <cstdint>

class NiCharacterAnimator;

class NiAnimatorListener
{
public:
    virtual ~NiAnimatorListener() = default;
    virtual void OnActivated(NiCharacterAnimator* animator, std::int32_t code, float currentTime, float eventTime) = 0;
    virtual void OnDeactivated(NiCharacterAnimator* animator, std::int32_t code, float currentTime,
                               float eventTime) = 0;
    virtual void OnTextKey(NiCharacterAnimator* animator, std::int32_t code, const char* key, float currentTime,
                           float eventTime) = 0;
    virtual void OnEnd(NiCharacterAnimator* animator, std::int32_t code, float currentTime, float eventTime) = 0;
};
