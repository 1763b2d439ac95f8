#pragma once
// The quest command "copyairplane": the airplane the multiple-choice dialog shows, else the
// one selected in the airplane list, is copied, and the list names and selects the copy.
#include "base/QuestSystem/Command.h"
#include "base/utils/Types.h"

class SystemCopyAirplane : public Command
{
public:
    SystemCopyAirplane();

    // Always false; nothing happens without an airplane to copy.
    bool Execute() override;
    // Both parameters are required and kept, though the copy consults neither; nothing is saved.
    bool LoadParameters(XMLFile& reader) override;

    int32 m_iPlayerNumber = 0;
    bool m_bAddToNewPlanes = false;
};
