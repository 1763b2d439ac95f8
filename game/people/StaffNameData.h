#pragma once
// The generator of staff names. So far its block in the user's profile: written and read
// empty ("randomstaffnamedata").
class XMLFile;

bool SaveStaffNameData(XMLFile& file);
// False without the block.
bool LoadStaffNameData(XMLFile& file);
