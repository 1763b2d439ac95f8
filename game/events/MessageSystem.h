#pragma once
// The message queue of the news list. So far its block in the user's profile: written and
// read empty ("messagesystem"), with object ids given as the file's numbers.
#include <map>

#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class XMLFile;

class MessageSystem : public Singleton<MessageSystem>
{
public:
    // numbers: object id -> number in the file.
    bool Save(XMLFile& file, const std::map<uint32, uint32>& numbers);
    // ids: number in the file -> object id. False without the block.
    bool Load(XMLFile& file, const std::map<uint32, uint32>& ids);
};

MessageSystem* MESSAGESYSTEM();
