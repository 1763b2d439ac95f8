#pragma once
// An average satisfaction at or above a target share (below it with "negation"), judged each
// day: of the one marked object, of the objects of a sort with one name or kind, or the
// statistics' overall value of visitors, animals or plants.
#include "game/objectives/DayChange.h"

class SatisfactionReached : public DayChange
{
public:
    SatisfactionReached();

    bool IsFulfilled() override;
    // The judged objects' name, then the target in percent.
    WString GetText() const override;
    bool LoadParameters(XMLFile& reader) override;
    // The camera jumps to the marked object while it is active.
    void ShowTarget() override;

private:
    // False when this sort is never judged: the check flag then stays set.
    bool ReadCurrent();
    WString TargetName() const;

    float m_fCurrent = 0.0f;
    float m_fTarget = 0.0f;
    String m_sSpecialType = "visitors";
    String m_sObjectKind = "all";
    WString m_sObjectName;
    bool m_bObjectNameGiven = false;
    bool m_bNegation = false;
    WString m_sObjectMarker;
    WString m_sObjectFolder;
};
