#pragma once
// The base of the quest commands that act on game objects a quest file names: by the
// OBJECTMARKER they carry (every folder when the folder is empty), else by name within a
// folder, and at most a number of them. Each class runs the lookup in its own Execute.
#include "base/QuestSystem/Command.h"
#include "base/utils/Types.h"

class AppObjectCommand : public Command
{
public:
    explicit AppObjectCommand(int32 type);

    // "onload", the class's parameters, then the four addressing keys, all optional; a tag
    // with a marker ignores its name. False when the class's parameters do not load.
    bool Load(XMLFile* reader) override;
    // "onload" and the class's parameters, then the marker and name when set, the folder
    // always, the number when set.
    bool Save(XMLFile* writer) const override;

    WString m_sObjectMarker;
    WString m_sObjectName;
    WString m_sObjectFolder;
    // The most objects to act on; 0: all found.
    uint32 m_ulObjectNumber = 0;

protected:
    // Every object the addressing keys find now, before the number's limit: by marker in
    // ascending id, else by name in the folder, also in ascending id so runs repeat.
    STDvector<uint32> FindAddressedIds() const;
    // Those of them to act on: the first ones up to the number.
    STDvector<uint32> FindLimitedIds() const;
    // How many of count found objects to act on.
    std::size_t TargetLimit(std::size_t count) const;
    // The objects of the folder whose KIND is kind, in ascending id.
    STDvector<uint32> FindIdsOfKind(const String& kind) const;
};
