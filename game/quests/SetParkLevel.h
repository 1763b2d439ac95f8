#pragma once
// The quest command "setparklevel": the statistics' park level becomes a value, and the player
// is told of the new level.
#include "base/QuestSystem/Command.h"
#include "base/utils/Types.h"

class SetParkLevel : public Command
{
public:
    SetParkLevel();

    bool Execute() override;
    bool LoadParameters(XMLFile& reader) override;
    bool SaveParameters(XMLFile& writer) const override;

    int16 m_sLevel = 0;
};
