#pragma once
// The generator of airplane names. So far its block in the user's profile: written and
// read empty ("randomairplanenamedata").
class XMLFile;

bool SaveAirplaneNameData(XMLFile& file);
// False without the block.
bool LoadAirplaneNameData(XMLFile& file);
