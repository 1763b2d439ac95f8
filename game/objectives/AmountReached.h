#pragma once
// A count of the location's objects of one sort (carrying a variable, with a name or kind,
// or a marker) at or above a target, below it with "negation". Counted once a day, a little
// after the day event (the check delay, in AI ticks at the clock's speed), and again at the
// next poll after an object was activated.
#include "game/objectives/DayChange.h"

class GameObjectPtr;

class AmountReached : public DayChange
{
public:
    AmountReached();

    bool IsFulfilled() override;
    // The target, then the counted objects' name (plural above 1).
    WString GetText() const override;
    bool LoadParameters(XMLFile& reader) override;

private:
    void Count();
    bool Qualifies(const GameObjectPtr& object) const;
    WString TargetName() const;

    uint32 m_uTarget = 0;
    String m_sSpecialType;
    String m_sObjectName;
    String m_sObjectKind = "all";
    WString m_sObjectMarker;
    WString m_sObjectFolder;
    // The first marked object's OBJECTNAME at load.
    WString m_sTargetName;
    bool m_bNegation = false;
    // Inactive objects count too.
    bool m_bNonActive = false;
};
