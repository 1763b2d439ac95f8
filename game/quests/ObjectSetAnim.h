#pragma once
// The quest command "setanimationobject": starts an animation on objects (the focused one,
// those of a kind, the marked or named ones), blended in where they stand or as an
// interaction towards an interactor; with a flag named, only on objects whose flag is true.
#include "base/gameobject/HashKey.h"
#include "game/quests/InteractorCommand.h"

class ObjectSetAnim : public InteractorCommand
{
public:
    ObjectSetAnim();

    // False when no object is focused where the focus is asked for, when a marker or name
    // finds nothing, or when a target is gone by its turn.
    bool Execute() override;
    bool LoadParameters(XMLFile& reader) override;
    bool SaveParameters(XMLFile& writer) const override;

    String m_sInteractorNodeName;
    String m_sAnimName;
    bool m_bBlend = false;
    String m_sObjectKind;
    bool m_bCheckHashKey = false;
    String m_sParameterHashKeyString;
    // Unresolved (no key) until the first run that checks it.
    HashKey m_HashKey;

private:
    // The ids to animate; false when the rule that applies finds none it must find.
    bool CollectTargets(STDvector<uint32>& ids) const;
};
