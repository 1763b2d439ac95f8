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

    // The most one "put" makes: what the market holds of one type (its kMostVolume).
    static constexpr uint16 kMostObjects = 255;

    String m_sType;
    // Cut into 0..kMostObjects when read.
    uint16 m_sAmount = 0;
};
