#pragma once
// The base of every command class: an action a quest runs when it starts, is fulfilled or
// is aborted, loaded from its tag in a quest file. The quest writes the command's "type"
// around Save; the classes and their creators belong to the game.
#include "base/utils/Types.h"

class XMLFile;

class Command
{
public:
    explicit Command(int32 type);
    virtual ~Command();
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    int32 GetType() const { return m_iType; }

    virtual bool Execute() = 0;
    // "onload" (optional), then LoadParameters; false without a reader.
    virtual bool Load(XMLFile* reader);
    // "onload", then SaveParameters; false without a writer.
    virtual bool Save(XMLFile* writer) const;
    virtual void OnCreated(XMLFile& reader);
    virtual bool LoadParameters(XMLFile& reader);
    virtual bool SaveParameters(XMLFile& writer) const;

    // A quest restricted to its on-load pre-commands runs only those with this set.
    bool m_bExecuteOnLoad = false;

private:
    int32 m_iType;
};
