#pragma once
// The objectives about the link network of the first watched object, asked at every check
// so that they follow the links. A quest need not name the object; without any, neither
// is ever fulfilled.
#include "base/gameobject/HashKey.h"
#include "game/objectives/AppObjectObjective.h"

// The first watched object lies on a closed ring of at least three linked objects that all
// have the bool variable "hashkey" set.

class IsRing : public AppObjectObjective
{
public:
    IsRing();
    ~IsRing() override;

    bool IsFulfilled() override;
    bool Check(const Objective& event) override;
    WString GetText() const override;
    bool LoadParameters(XMLFile& reader) override;
    bool SaveParameters(XMLFile& writer) const override;

    HashKey m_HashKey;
    String m_sHashKey;
};

// Some object reachable from the first watched object through its links is an active GATE.
// "hashkey" is kept with the objective; the test looks at GATE only.

class ContainsGate : public AppObjectObjective
{
public:
    ContainsGate();
    ~ContainsGate() override;

    bool IsFulfilled() override;
    bool Check(const Objective& event) override;
    WString GetText() const override;
    bool LoadParameters(XMLFile& reader) override;
    bool SaveParameters(XMLFile& writer) const override;

    HashKey m_HashKey;
    String m_sHashKey;
};
