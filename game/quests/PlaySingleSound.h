#pragma once
// The quest command "playsound": plays one sound of a folder as speech; with
// "uselanguageversion" the folder lies below "speech\<language>".
#include "base/QuestSystem/Command.h"
#include "base/utils/Types.h"

class PlaySingleSound : public Command
{
public:
    PlaySingleSound();

    bool Execute() override;
    // "name" and "folder" are required; nothing is saved.
    bool LoadParameters(XMLFile& reader) override;

    WString m_sName;
    WString m_sFolder;
    bool m_bUseLanguageVersion = false;
};
