// A pregnant animal's birth: its young (or eggs) beside it, their textures, and the messages.
#include <set>

#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/MTRand.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorMotionMath.h"
#include "game/economy/Statistic.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/FindVariable.h"
#include "game/people/AnimalAIController.h"
#include "game/people/PeopleFrame.h"
#include "game/people/PeopleHost.h"
#include "game/people/PeopleServices.h"

namespace
{
const char16_t* const kBirthSource = u"Source\\AnimalAIController";
// More young than any litter has: a damaged count would fill the location.
constexpr int32 kMostYoung = 16;

// MINBIRTH plus a draw up to MAXBIRTH; a range below its start counts as none.
int32 DrawLitter(const GameObject& mother)
{
    // MINBIRTH 2 and MAXBIRTH 5 give a range of 3, a draw of 0 to 3 and so 2 to 5 young. A missing
    // variable counts as 0.
    const int32 fewest = FindValueOr<int32>(mother, MINBIRTH, 0);
    // Subtracted in 64 bits, as two extreme int32 values could overflow.
    const int64 range = static_cast<int64>(FindValueOr<int32>(mother, MAXBIRTH, 0)) - fewest;
    if (range < 0)
        ErrorAt(kBirthSource, __LINE__)
            ->DebugFormat(u"MAXBIRTH below MINBIRTH (#) of #: no more than MINBIRTH young", fewest,
                          mother.GetName());
    int64 count = fewest;
    // The range is cut to kMostYoung before the cast. The sum can still be too large: 10 plus a
    // draw of up to 16 may reach 26, which the cap below brings back to 16.
    if (range > 0)
        count += MTRAND()->RandIntMax(static_cast<uint32>(range < kMostYoung ? range : kMostYoung));
    if (count > kMostYoung)
    {
        ErrorAt(kBirthSource, __LINE__)
            ->DebugFormat(u"birth count of # capped at #", mother.GetName(), kMostYoung);
        count = kMostYoung;
    }
    return static_cast<int32>(count);
}

// The mother's texture, or with CHANCETEXTURECHANGE any of her list.
int32 DrawTexture(const GameObject& mother)
{
    const STDvector<String>* textures = FindVariable<STDvector<String>>(mother, TEXTURELIST);
    // -1 stands for no texture choice: the mother has no list or no index.
    int32 index = textures ? FindValueOr<int32>(mother, TEXTUREINDEX, -1) : -1;
    // The comparison is strict, so a chance of 0 never changes the texture. The empty test must
    // come before size() - 1, which would wrap around for an empty list. The draw covers the whole
    // list and may hit the mother's own texture again.
    if (const float* chance = FindVariable<float>(mother, CHANCETEXTURECHANGE))
        if (MTRAND()->RandExcTo(1.0) < *chance && textures && !textures->empty())
            index = static_cast<int32>(MTRAND()->RandIntMax(static_cast<uint32>(textures->size() - 1)));
    return index;
}

// A uniform value in [-half, half]; 0 for a half that is no positive number.
float DrawOffset(float half)
{
    return half > 0.0f ? static_cast<float>(MTRAND()->RandRange(-half, half)) : 0.0f;
}
} // namespace

void AnimalAIController::GiveBirth(const GameObjectPtr& mother)
{
    if (!mother)
        return;
    const GameObject& self = *mother;
    // A missing or empty list means no young, yet the gestation still ends below; otherwise the
    // animal would stay pregnant.
    const STDvector<String>* successors = FindVariable<STDvector<String>>(self, SUCCESSORLIST);
    if (successors && !successors->empty())
    {
        // Drawn once per birth, so the whole litter comes from the same entry.
        const String name = (*successors)[MTRAND()->RandIntMax(static_cast<uint32>(successors->size() - 1))];
        BearYoung(mother, ToWide(name));
    }
    EndGestation(mother);
    Stop(mother);
    SetAIStateTarget(mother, PeopleFrame::kStateOutdoors);
}

void AnimalAIController::BearYoung(const GameObjectPtr& mother, const WString& name)
{
    const GameObject& self = *mother;
    // The young's entry is looked up in the mother's own folder.
    const WString& folder = self.GetFolder();
    if (!Config::Exists(name, folder))
    {
        ErrorAt(kBirthSource, __LINE__)
            ->DebugFormat(u"# of # names no entry #", u"successorlist", self.GetName(), name);
        return;
    }
    Config entry(name, folder);
    // Taken from the data entry, because no young exists yet whose size could be asked; it is
    // needed to choose the spot.
    const NiPoint3 size = entry.HasValue<NiPoint3>("dimension")
                              ? entry.GetValue<NiPoint3>("dimension", nullptr, NiPoint3::ZERO)
                              : NiPoint3::ZERO;
    const NiPoint3 home = FindValueOr(self, TRANSLATION, NiPoint3::ZERO);
    const NiPoint3 body = FindValueOr(self, DIMENSION, NiPoint3::ZERO);

    const int32 count = DrawLitter(self);
    // Zero, or a negative MINBIRTH, ends here before any message is sent.
    if (count <= 0)
        return;
    const bool wild = self.GetBoolVariable(ENVIRONMENTANIMAL);
    // One message for the whole litter, sent before the first young is made.
    if (!wild)
        PeopleHost::Get()->AddMessage("reporter", "offspring", FindValueOr(self, OBJECTNAME, WString()),
                                      mother->GetId());
    for (int32 n = 0; n < count; ++n)
    {
        // Drawn for each young, so a litter can have mixed textures.
        const int32 texture = DrawTexture(self);
        // The room is the difference in size: a mother 2.0 wide with young 0.5 wide gives an
        // offset within 1.5 either way. Young as large as the mother or larger get no offset on
        // that axis. The height stays hers.
        NiPoint3 spot(home.x + DrawOffset(body.x - size.x), home.y + DrawOffset(body.y - size.y), home.z);
        // The mother is no obstacle to her own young.
        std::set<uint32> around = FindObjectsAround(spot, size.y);
        around.erase(mother->GetId());
        // There is no second draw: if anything else is near, the young is put at the mother's own
        // position.
        if (!around.empty())
            spot = home;
        const float rotation = static_cast<float>(MTRAND()->RandExcTo(actormotion::kPi));

        GameObjectPtr young;
        AppGameObject::CreateObject(young, name, folder, spot, rotation, true, 0, 0, 0);
        // A failed creation ends the whole litter, not just this young; those made before it stay.
        if (!young)
            return;
        AppGameObject::SetDisplayName(young, true);
        if (young->GetBoolVariable(ACTOR))
            SetGravityMode(young, true);
        // The index drawn from the mother is used only if the young has a texture list too;
        // otherwise it is set to -1.
        if (int32* index = FindVariable<int32>(*young, TEXTUREINDEX))
            *index = young->HasVariable<STDvector<String>>(TEXTURELIST) ? texture : -1;
        // The young takes over whether the mother is indoors. If so, the building is looked up by
        // the young's own id, which is why it has to be created first.
        if (bool* indoor = FindVariable<bool>(*young, INDOOR))
        {
            *indoor = self.GetBoolVariable(INDOOR);
            if (*indoor)
                SetInteractorId(young,
                                ObjectLinkManager::GetInstance()->FindLinkedObject(young->GetId(), BUILDING));
        }
        // This asks the young, not the mother as above: a wild young is neither announced nor
        // counted.
        if (young->GetBoolVariable(ENVIRONMENTANIMAL))
            continue;
        // An egg is announced but not counted as a birth here; other young are counted, provided
        // the statistic exists.
        if (IsUnhatched(young))
            PeopleHost::Get()->AddMessage("reporter", "egg", FindValueOr(*young, OBJECTNAME, WString()),
                                          young->GetId());
        else if (Statistic::Exists())
            STATISTIC()->CountBirth(young);
    }
}
