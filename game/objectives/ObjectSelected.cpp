/*
 * Finds out by polling whether the focused object is the marked one. IsFulfilled goes from the
 * focus system's id through the object manager to the object's variables, while Check refuses
 * every event. GetText resolves the display name on its first call and keeps it in mutable fields,
 * so later calls only format the label.
 */
#include "game/objectives/ObjectSelected.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/utils/LanguageText.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "game/objects/FindVariable.h"

ObjectSelected::ObjectSelected() : AppObjectObjective(kObjObjectSelected, false) {}

ObjectSelected::~ObjectSelected() = default;

bool ObjectSelected::IsFulfilled()
{
    // Without a marker nothing can match, not even a focused object whose own marker is empty. The
    // Exists test has to come before FOCUSSYSTEM() is used.
    if (m_sObjectMarker.empty() || !CFocusSystemImpl::Exists())
        return false;
    GameObjectPtr focused;
    if (!GameObjectManager::GetInstance()->GetObject(FOCUSSYSTEM()->m_uiFocusId, &focused))
        return false;
    const WString* marker = FindVariable<WString>(*focused, OBJECTMARKER);
    if (!marker || !focused->GetBoolVariable(ACTIVE) || *marker != m_sObjectMarker)
        return false;
    m_bFullfilled = true;
    return true;
}

bool ObjectSelected::Check(const Objective& /*event*/)
{
    return false;
}

WString ObjectSelected::GetText() const
{
    LanguageImpl* language = LANGUAGE();
    if (!m_bDisplayNameResolved)
    {
        if (const GameObjectPtr marked = FindFirstMarked(m_sObjectFolder, m_sObjectMarker))
        {
            if (m_sObjectName.empty())
            {
                const WString* name = FindVariable<WString>(*marked, OBJECTNAME);
                m_sObjectDisplayName = name ? *name : WString();
            }
            else
            {
                language->SetFolder(m_sObjectFolder);
                m_sObjectDisplayName = language->GetEntry(m_sObjectName).textual;
            }
        }
        // Set even when no marked object was found: the search is not repeated, and the display
        // name then stays empty.
        m_bDisplayNameResolved = true;
    }
    language->SetFolder(m_sTextFolder);
    return GetTextWithParameter(language, m_sText, m_sObjectDisplayName);
}

bool ObjectSelected::LoadParameters(XMLFile& reader)
{
    String name;
    // The name is optional and is read only when a marker is present, as GetText uses it only for
    // a marked object. Loading succeeds either way.
    if (!m_sObjectMarker.empty() && reader.Read("objectname", &name, true))
        m_sObjectName = ToWide(name);
    return true;
}
