/*
 * Writes one configured value into a variable of the chosen game objects when a dialog choice
 * runs, and builds the row text that announces it. The object description yields the ids, the
 * datatype string selects the C++ type and the hash key string selects the variable. Running the
 * entry ends by marking the choice dialog for a restart or closing it, after the answer text has
 * been handed over. Language lookups share one object whose current folder is mutable state, so
 * each group of lookups here sets the folder first.
 */
#include "game/dialogs/DialogEntrySetParameter.h"

#include <algorithm>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyCache.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectVariableText.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/LanguageText.h"
#include "base/utils/StringConversion.h"
#include "game/dialogs/DialogEntryTargets.h"
#include "game/dialogs/GuiDialogText.h"
#include "game/dialogs/GuiMultipleChoiceDialog.h"
#include "game/hud/GuiRadarMap.h"

void DialogEntrySetParameter::Execute()
{
    RunBaseStep();
    GuiMultipleChoiceDialog* dialog = GUIMULTIPLECHOICEDIALOG();
    const STDvector<uint32> ids = DialogEntryTargets::Find(m_Object);
    // A number of 0 means no limit: with 5 ids found, 0 gives 5 and 2 gives 2.
    const std::size_t limit = m_Object.m_uNumber > 0 ? m_Object.m_uNumber : ids.size();
    if (limit == 0)
        ErrorAt(u"DialogEntrySetParameter", __LINE__)
            ->ConsoleFormat(u"ObjectSetParameter::Execute - 0 objects found for command with settings folder='#', "
                            u"name='#' hashkey='#' with #",
                            m_Object.m_sFolder, m_Object.m_sName, ToWide(m_sParameterHashKeyString),
                            WString(u"no vector data"));
    // A default key means not resolved yet. The lookup happens on the first run, so changing the
    // string after that has no effect.
    if (m_ValueKey == HashKey())
        m_ValueKey = HashKeyCache::GetKey(m_sParameterHashKeyString);
    GameObjectManager* objects = GameObjectManager::GetInstance();
    // The minimum keeps the index inside the vector when the number exceeds what was found: number
    // 5 with 2 ids makes 2 passes.
    for (std::size_t i = 0; i < std::min(limit, ids.size()); ++i)
    {
        GameObjectPtr object;
        if (objects->GetObject(ids[i], &object) && object)
            WriteValue(object);
    }
    if (!GetText().empty())
        GUIDIALOGTEXT()->ShowText(GetText(), dialog->m_sTextFolder);
    if (GetRestart())
    {
        dialog->m_bRestartPending = true;
        dialog->HideAllRows();
    }
    else
        dialog->Close();
}

void DialogEntrySetParameter::WriteValue(const GameObjectPtr& object)
{
    // The tag argument only carries the type T, which selects the conversion from text. A datatype
    // that matches none of the names leaves the object unchanged.
    DialogEntryTargets::VisitType(m_sParameterDatatype, [&]<class T>(DialogValueType<T>) {
        SetVariableFromString<T>(m_ValueKey, m_sParameterValue, object);
    });
    // Notified after the write, so the map can read the new value from the object.
    if (m_ValueKey == QUESTHIGHLIGHT)
        GUIRADARMAP()->OnQuestHighlightChanged(object);
    if (m_ValueKey != OBJECTNAME)
        return;
    // A name given here is a chosen one: the next location load would otherwise give the
    // object its data entry's name back.
    if (object->HasVariable<bool>(OBJECTNAMEUSERDEFINED))
        object->GetVariable<bool>(OBJECTNAMEUSERDEFINED) = true;
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(u"objectname");
    if (!language->HasEntry(ToWide(m_sParameterValue)))
        return;
    // The entry keeps the text: later objects and runs write it as it is.
    m_sParameterValue = ToNarrow(language->GetEntry(ToWide(m_sParameterValue)).textual);
    SetVariableFromString<WString>(OBJECTNAME, m_sParameterValue, object);
}

WString DialogEntrySetParameter::DescribeObjects() const
{
    // Only the number 1 is singular; 0, meaning all, takes the plural even if a single object
    // matches.
    const bool plural = m_Object.m_uNumber != 1;
    LanguageImpl* language = LANGUAGE();
    const auto text = [plural](const LanguageEntry& entry) { return plural ? entry.textualplural : entry.textual; };
    if (m_Object.m_sMarker.empty())
    {
        language->SetFolder(m_Object.m_sFolder);
        return text(language->GetEntry(m_Object.m_sName));
    }
    // Kind wins over marker when both are set, the same precedence the target search uses.
    if (!m_Object.m_sKind.empty())
    {
        language->SetFolder(u"kind");
        return text(language->GetEntry(ToWide(m_Object.m_sKind)));
    }
    STDvector<uint32> ids;
    GameObjectManager* objects = GameObjectManager::GetInstance();
    objects->FindObjectsByMarker(m_Object.m_sFolder, m_Object.m_sMarker, ids);
    GameObjectPtr first;
    // With no object to name, the raw marker text stands in for the description.
    if (ids.empty() || !objects->GetObject(ids.front(), &first) || !first)
        return m_Object.m_sMarker;
    // One object is called by its own name variable, empty if it has none; several share the
    // plural text of the first one's data entry.
    if (!plural)
        return first->HasVariable<WString>(OBJECTNAME) ? first->GetVariable<WString>(OBJECTNAME) : WString();
    language->SetFolder(m_Object.m_sFolder);
    return text(language->GetEntry(first->GetName()));
}

WString DialogEntrySetParameter::GetLocalizedButtonText() const
{
    if (GetButtonText().empty())
        return WString();
    // Must come before the folder is set below, because describing the objects switches the shared
    // language object to other folders.
    const WString description = DescribeObjects();
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(GUIMULTIPLECHOICEDIALOG()->m_sTextFolder);
    const WString parameter = language->GetEntry(ToWide(m_sParameterHashKeyString)).textual;
    return GetTextWithParameter(language, GetButtonText(), parameter, description, ToWide(m_sParameterValue));
}
