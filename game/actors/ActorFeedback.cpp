// The feedback hooks: the sounds of animations and satisfied needs, skill progress while a
// need is served, and the need indication over an object.
#include "base/ai/AnimCodes.h"
#include "base/ai/NeedCodes.h"
#include "base/application/input/EventSystem.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/SimRandom.h"
#include "base/utils/StringConversion.h"
#include "game/actors/ActorController.h"
#include "game/actors/ActorHost.h"
#include "game/actors/ActorMotionMath.h"
#include "game/objects/ObjectsHost.h"

using actormotion::ValueOr;

namespace
{
// The key tables' "no key".
constexpr HashKey kFeedbackNoKey = HashKey(0);
constexpr NeedCode kFeedbackDisease = NeedCode(500);
// Network mode bit 1: a game shared with other players.
constexpr uint32 kFeedbackSharedGame = 1;

// The rooms where an animal is cared for: its needs are looked after there, not shown.
bool FeedbackIsCareState(const String& state)
{
    return state == "stabling" || state == "training" || state == "medicroom";
}

// The needs whose shortage is shown over an object.
bool FeedbackIsIndicatedNeed(NeedCode need)
{
    return (need >= 16 && need <= 28) || need == 30 || (need >= 200 && need <= 205) || need == 400;
}

// One half, from the simulation's own source.
bool FeedbackOddDraw()
{
    return (SimRandom::Next() & 1) != 0;
}

// The object's text variable under the need's key of that kind; null without one.
const WString* FeedbackNeedText(const GameObject& object, NeedCodes::Key kind, NeedCode need)
{
    const HashKey key = NeedCodes::GetKey(kind, need);
    return key == kFeedbackNoKey ? nullptr : FindVariable<WString>(object, key);
}

void FeedbackPlaySound(const GameObjectPtr& object, HashKey key, bool loop)
{
    if (key == kFeedbackNoKey)
        return;
    ActorHost* host = ActorHost::Get();
    if (const uint32 sound = host->FindObjectSound(object->GetId(), key))
        host->PlayObjectSound(object, sound, loop);
}

// The need a shown indication names; 0 for any other text.
NeedCode FeedbackShownNeed(const WString& indication)
{
    const auto found = NeedCodes::Find(ToNarrow(indication));
    return found == NeedCodes::s_NameMap.end() ? NeedCode(0) : found->second;
}
} // namespace

void ActorController::OnAnimationChanged(GameObjectPtr actor, AnimCode newCode, AnimCode oldCode)
{
    if (!actor)
        return;
    ActorHost* host = ActorHost::Get();
    if (AnimCodes::IsContinuous(oldCode))
        if (const HashKey key = AnimCodes::GetKey(AnimCodes::kKeySound, oldCode); key != kFeedbackNoKey)
            host->ReleaseSound(host->FindObjectSound(actor->GetId(), key));

    // Still and walking sounds of the many play for half the changes, the walk of the
    // crowd without looping; the avatar's and every other kind always.
    bool loop = AnimCodes::IsContinuous(newCode);
    bool play = true;
    const int32 kind = AnimCodes::GetKind(newCode);
    if (kind == AnimCodes::kKindOther)
        play = FeedbackOddDraw();
    else if (kind == AnimCodes::kKindGroundMove && !actor->GetBoolVariable(AVATAR))
    {
        play = FeedbackOddDraw();
        if (actor->GetBoolVariable(ACTOR))
            loop = false;
    }
    if (play)
        FeedbackPlaySound(actor, AnimCodes::GetKey(AnimCodes::kKeySound, newCode), loop);
}

bool ActorController::OnNeedSatisfied(GameObjectPtr object, int32 need)
{
    if (!object || ActorHost::Get()->IsLocationService())
        return false;
    const NeedCode code = static_cast<NeedCode>(need);
    const bool focused = CFocusSystemImpl::Exists() && FOCUSSYSTEM()->m_uiFocusId == object->GetId();
    if (focused || FeedbackIsCareState(ObjectsHost::Get()->GetCurrentStateName()))
        FeedbackPlaySound(object, NeedCodes::GetKey(NeedCodes::kKeySoundSatisfied, code), false);

    WString* indication = FindVariable<WString>(*object, INDICATIONOBJECTVISUALISATION);
    if (!indication)
        return false;
    if (const WString* satisfied = FeedbackNeedText(*object, NeedCodes::kKeyIndicationSatisfied, code))
        *indication = *satisfied;
    else if (const WString* rising = FeedbackNeedText(*object, NeedCodes::kKeyIndicationIncrease, code);
             rising && *indication == *rising)
        indication->clear();
    return false;
}

void ActorController::OnSatisfactionIncreased(GameObjectPtr object, int32 need, float amount)
{
    ActorHost* host = ActorHost::Get();
    if (!object || host->IsLocationService())
        return;
    GameObject& o = *object;

    // The skills the current animation (or its base) trains progress with the time served.
    const auto* animations = FindVariable<STDvector<AnimCode>>(o, SKILLPROGRESSANIMLIST);
    const auto* speeds = FindVariable<STDvector<float>>(o, SKILLPROGRESSSPEEDLIST);
    auto* progress = FindVariable<STDvector<float>>(o, SKILLPROGRESSLIST);
    if (animations && speeds && progress && animations->size() == speeds->size() &&
        animations->size() == progress->size())
    {
        const AnimCode current = ValueOr<AnimCode>(o, ANIMATION, AnimCode(0));
        const AnimCode base = AnimCodes::GetBase(current);
        const float seconds = EVENTSYSTEM()->GetTickInterval() * static_cast<float>(m_iInterval);
        auto* active = FindVariable<STDvector<bool>>(o, SKILLACTIVELIST);
        for (std::size_t i = 0; i < animations->size(); ++i)
        {
            const AnimCode trained = (*animations)[i];
            if (trained != current && (base == 0 || trained != base))
                continue;
            const float before = (*progress)[i];
            (*progress)[i] += (*speeds)[i] * seconds;
            if (!((*progress)[i] > 1.0f))
                continue;
            (*progress)[i] = 1.0f;
            if (!(before < 1.0f))
                continue;
            host->AddMessage("reporter", "skillupgrade", ValueOr<WString>(o, OBJECTNAME, WString()), o.GetId());
            // A shorter list of active flags only lacks the flag.
            if (active && i < active->size())
                (*active)[i] = true;
        }
    }

    if (amount > 0.0f)
        if (WString* indication = FindVariable<WString>(o, INDICATIONOBJECTVISUALISATION))
            if (const WString* rising =
                    FeedbackNeedText(o, NeedCodes::kKeyIndicationIncrease, static_cast<NeedCode>(need)))
                *indication = *rising;
}

void ActorController::UpdateNeedIndication(GameObjectPtr object)
{
    if (!object)
        return;
    ActorHost* host = ActorHost::Get();
    ObjectsHost* objects = ObjectsHost::Get();
    WString* indication = FindVariable<WString>(*object, INDICATIONOBJECTVISUALISATION);
    if (!indication || host->IsLocationService())
        return;
    const String state = objects->GetCurrentStateName();
    if (!host->IsGameStateName(state))
        return;

    const NeedCode shown = FeedbackShownNeed(*indication);
    if (FeedbackIsCareState(state))
    {
        if (shown != 0)
            indication->clear();
        return;
    }
    // The need the actor is busy satisfying stays shown.
    if (shown != 0 && NeedCodes::GetNeedOfAnimation(ValueOr<AnimCode>(*object, ANIMATION, AnimCode(0))) == shown)
        return;

    float satisfaction = 1.0f;
    const NeedCode due = SelectIndicationNeed(object, satisfaction);
    if (due != 0 && (satisfaction < 0.5f || due == kFeedbackDisease))
    {
        // In a shared game only the user's own actors show needs; a disease shows on all.
        if (due != kFeedbackDisease && HasNetworkMode(kFeedbackSharedGame))
        {
            const GameObjectPtr avatar = objects->GetCurrentUser().avatar;
            if (!objects->IsUserActor(avatar ? avatar->GetId() : 0, object->GetId()))
                return;
        }
        // A need indication gives way to another; any other indication stays.
        if (indication->empty() || shown != 0)
            *indication = ToWide(NeedCodes::GetName(due));
        return;
    }
    if (shown != 0)
        indication->clear();
}

NeedCode ActorController::SelectIndicationNeed(GameObjectPtr object, float& satisfaction)
{
    satisfaction = 1.0f;
    if (!object)
        return NeedCode(0);
    if (const String* disease = FindVariable<String>(*object, DISEASE); disease && !disease->empty())
    {
        satisfaction = 0.0f;
        return kFeedbackDisease;
    }
    NeedCode lowest = NeedCode(0);
    if (const auto* needs = FindVariable<STDvector<NeedCode>>(*object, NEEDLIST))
        for (const NeedCode need : *needs)
        {
            if (!FeedbackIsIndicatedNeed(need))
                continue;
            const float* value = FindVariable<float>(*object, NeedCodes::GetKey(NeedCodes::kKeySatisfaction, need));
            if (value && *value < satisfaction)
            {
                satisfaction = *value;
                lowest = need;
            }
        }
    return lowest;
}
