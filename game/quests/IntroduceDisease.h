#pragma once
// The quest command "introducedisease": one active animal of a kind, drawn at random, gets
// a disease.
#include "game/quests/AppObjectCommand.h"

class IntroduceDisease : public AppObjectCommand
{
public:
    IntroduceDisease();

    bool Execute() override;
    bool LoadParameters(XMLFile& reader) override;
    bool SaveParameters(XMLFile& writer) const override;

    // The disease's name.
    String m_sParamterValue = "0";
    // The KIND of the animals to draw from.
    String m_sObjectKind;
};
