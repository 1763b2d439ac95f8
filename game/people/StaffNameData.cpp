/*
 * Writes and reads an empty profile block; success needs the tag both entered and left.
 */
#include "game/people/StaffNameData.h"

#include "base/utils/XMLFile.h"

bool SaveStaffNameData(XMLFile& file)
{
    return file.EnterTag("randomstaffnamedata") && file.LeaveTag();
}

bool LoadStaffNameData(XMLFile& file)
{
    return file.EnterTag("randomstaffnamedata", true) && file.LeaveTag();
}
