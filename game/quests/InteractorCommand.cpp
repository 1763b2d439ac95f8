/*
 * Holds the interactor's address for derived commands: LoadInteractor fills it, SaveInteractor
 * writes it under the same keys, and FindInteractor turns it into an object anew at each call. A
 * derived class has to call these helpers from its own methods; nothing here does so.
 */
#include "game/quests/InteractorCommand.h"

#include "base/gameobject/GameObjectManager.h"
#include "game/quests/QuestCommandTags.h"

InteractorCommand::InteractorCommand(int32 type) : AppObjectCommand(type) {}

void InteractorCommand::LoadInteractor(XMLFile& reader)
{
    // The results are ignored because a missing key is no failure.
    ReadQuestWideText(reader, "interactormarker", m_sInteractorMarker);
    ReadQuestWideText(reader, "interactorname", m_sInteractorName);
    ReadQuestWideText(reader, "interactorfolder", m_sInteractorFolder);
}

// The source is the name under which a failure is recorded, so the derived command passes its own.
bool InteractorCommand::SaveInteractor(XMLFile& writer, const char16_t* source) const
{
    if (!WriteQuestWideText(writer, "interactormarker", m_sInteractorMarker))
        return QuestCommandFailed(source, __LINE__, u"Could not save interactor marker");
    if (!WriteQuestWideText(writer, "interactorname", m_sInteractorName))
        return QuestCommandFailed(source, __LINE__, u"Could not save interactor name");
    if (!WriteQuestWideText(writer, "interactorfolder", m_sInteractorFolder))
        return QuestCommandFailed(source, __LINE__, u"Could not save interactor folder");
    return true;
}

GameObjectPtr InteractorCommand::FindInteractor() const
{
    GameObjectPtr interactor;
    if (m_sInteractorFolder.empty())
        return interactor;
    GameObjectManager* objects = GameObjectManager::GetInstance();
    // The marker wins: when both are given and the marker matches nothing, the name is not tried
    // and the pointer stays empty.
    if (!m_sInteractorMarker.empty())
        objects->FindObjectByMarker(&interactor, m_sInteractorFolder, m_sInteractorMarker);
    else if (!m_sInteractorName.empty())
        objects->FindObject(&interactor, m_sInteractorFolder, m_sInteractorName);
    return interactor;
}
