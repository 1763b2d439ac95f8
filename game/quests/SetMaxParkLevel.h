#pragma once
// The quest command "setmaxparklevel": the highest park level becomes a value, taken as its
// low 16 bits (-1 is 65535). No notice.
#include "base/QuestSystem/Command.h"
#include "base/utils/Types.h"

class SetMaxParkLevel : public Command
{
public:
    SetMaxParkLevel();

    bool Execute() override;
    bool LoadParameters(XMLFile& reader) override;
    bool SaveParameters(XMLFile& writer) const override;

    int16 m_sLevel = 0;
};
