/*
 * Enters and at once leaves one XML tag; a failed enter skips the leave.
 */
#include "game/airline/AirplaneNameData.h"

#include "base/utils/XMLFile.h"

bool SaveAirplaneNameData(XMLFile& file)
{
    return file.EnterTag("randomairplanenamedata") && file.LeaveTag();
}

bool LoadAirplaneNameData(XMLFile& file)
{
    return file.EnterTag("randomairplanenamedata", true) && file.LeaveTag();
}
