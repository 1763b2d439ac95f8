/*
 * Reads and writes the on-load flag shared by commands, then hands the same tag to the virtual
 * parameter methods, which succeed without doing anything unless a derived class overrides them.
 */
#include "base/QuestSystem/Command.h"

#include "base/utils/ErrorLog.h"
#include "base/utils/XMLFile.h"

Command::Command(int32 type) : m_iType(type) {}

Command::~Command() = default;

bool Command::Load(XMLFile* reader)
{
    if (!reader)
        return false;
    bool onLoad = false;
    // A missing tag leaves the flag as it was, which is false for a new command.
    if (reader->Read("onload", &onLoad, true))
        m_bExecuteOnLoad = onLoad;
    return LoadParameters(*reader);
}

bool Command::Save(XMLFile* writer) const
{
    if (!writer)
        return false;
    if (!XML::Write<bool>("onload", *writer, m_bExecuteOnLoad))
    {
        ErrorAt(u"Command", __LINE__)->Console(u"Could not save command m_bExecuteOnLoad");
        return false;
    }
    return SaveParameters(*writer);
}

void Command::OnCreated(XMLFile& /*reader*/) {}

bool Command::LoadParameters(XMLFile& /*reader*/)
{
    return true;
}

bool Command::SaveParameters(XMLFile& /*writer*/) const
{
    return true;
}
