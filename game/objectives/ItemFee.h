#pragma once
// A shop marked "objectmarker" asks at least "value" for the item "name". Asked at every
// evaluation of the quest. The fee found is kept across the marked shops, so one shop asking
// enough fulfils it whatever the others offer.
#include "base/QuestSystem/Objective.h"
#include "base/utils/Types.h"

class ItemFee : public Objective
{
public:
    ItemFee();
    ~ItemFee() override;

    bool IsFulfilled() override;
    // It takes no events.
    bool Check(const Objective& event) override;
    // The label with the item's text (folder "item") and the fee.
    WString GetText() const override;
    // "value", "name", the marker, else the shop's name, and the folder; nothing of its own
    // is saved.
    bool LoadParameters(XMLFile& reader) override;

    WString m_sObjectMarker;
    uint32 m_ulMinFee = 0;
    String c_sName;
    WString m_sObjectFolder;
    // The shop's name; it plays no part in the check.
    WString m_sObjectName;
};
