#pragma once
// The quest command "marketoperation": puts objects of the addressed folder and name on the
// second-hand market ("put"), takes every one of them off ("takeaway") or clears it ("all").
#include "game/quests/AppObjectCommand.h"

class MarketOperation : public AppObjectCommand
{
public:
    MarketOperation();

    bool Execute() override;
    bool LoadParameters(XMLFile& reader) override;
    bool SaveParameters(XMLFile& writer) const override;

    String m_sType;
    // Only its low 8 bits count.
    uint16 m_sAmount = 0;
};
