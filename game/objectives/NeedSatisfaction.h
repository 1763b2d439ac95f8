#pragma once
// The need objectives: whether every visitor, every animal or every plant of a kind has one
// need satisfied at least to a target level, judged each day. Their shared part: the need
// and its satisfaction variable, the target, and the need's display name.
#include "base/gameobject/HashKey.h"
#include "game/objectives/DayChange.h"

class NeedSatisfaction : public DayChange
{
public:
    // extra: the need names of this class that are no need code, with their variables.
    struct ExtraNeed
    {
        const char* name;
        const char* variable;
    };

protected:
    NeedSatisfaction(int32 subType, const ExtraNeed* extras, std::size_t extraCount);

    // "need" and "value", with the class's records of a missing one.
    bool LoadNeed(XMLFile& reader, const char16_t* needMissing, const char16_t* valueMissing);
    // The satisfaction variable of the need: its code's, or an extra name's.
    HashKey SatisfactionKey() const;
    // The need's text in the language folder "need".
    WString NeedName() const;

    float m_fTarget = 0.0f;
    String m_sNeed = "none";

private:
    const ExtraNeed* m_pExtras;
    std::size_t m_uExtraCount;
};
