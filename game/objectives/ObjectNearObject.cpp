/*
 * Measures on a timer how far the interactors are from the watched object and reports the first
 * active one that is near enough. OnUpdate does the whole test, sets the fulfilled flag and sends
 * the own event. On the way it stores the display name that GetText later puts into the text, so
 * the text depends on the last tick that found an interactor with a name.
 */
#include "game/objectives/ObjectNearObject.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/LanguageText.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/FindVariable.h"

ObjectNearObject::ObjectNearObject() : AppObjectObjective(kObjObjectNearObject, true) {}

ObjectNearObject::~ObjectNearObject() = default;

bool ObjectNearObject::Check(const Objective& event)
{
    return AcceptOwnEvent(*this, event);
}

WString ObjectNearObject::GetText() const
{
    LanguageImpl* language = LANGUAGE();
    // The folder has to be set before the lookup, because m_sText is searched in the language
    // object's current folder.
    language->SetFolder(m_sTextFolder);
    return GetTextWithParameter(language, m_sText, m_sInteractorDisplayName);
}

void ObjectNearObject::OnCreated(XMLFile& /*reader*/)
{
    // Registered with the loaded tick count, so the parameters must be read before this call.
    m_Timer.Register(this, "ObjectNearObject::Update", m_uNumUpdateTicks);
}

bool ObjectNearObject::LoadParameters(XMLFile& reader)
{
    String value;
    // Read as required: a file naming the interactor by name has the marker's absence on record.
    if (reader.Read("interactormarker", &value))
        m_sInteractorMarker = ToWide(value);
    else if (reader.Read("interactorname", &value))
        m_sInteractorName = ToWide(value);
    else
        return Fail(u"ObjectNearObject", __LINE__, u"Could not load interactor name");
    // Folder and distance are required: without either the load fails, even though the header
    // gives the distance a default.
    if (!reader.Read("interactorfolder", &value))
        return Fail(u"ObjectNearObject", __LINE__, u"Could not load m_sInteractorFolder");
    m_sInteractorFolder = ToWide(value);
    if (!reader.Read("distance", &m_fDistance))
        return Fail(u"ObjectNearObject", __LINE__, u"Could not load object m_fDistance");
    reader.Read("updateticks", &m_uNumUpdateTicks, true);
    return true;
}

bool ObjectNearObject::SaveParameters(XMLFile& writer) const
{
    // Loading fills either the marker or the name, so for a loaded objective just one of these two
    // entries is written.
    if (!m_sInteractorMarker.empty() && !XML::Write<String>("interactormarker", writer, ToNarrow(m_sInteractorMarker)))
        return Fail(u"ObjectNearObject", __LINE__, u"Could not save interactor marker");
    if (!m_sInteractorName.empty() && !XML::Write<String>("interactorname", writer, ToNarrow(m_sInteractorName)))
        return Fail(u"ObjectNearObject", __LINE__, u"Could not save interactor name");
    if (!XML::Write<String>("interactorfolder", writer, ToNarrow(m_sInteractorFolder)))
        return Fail(u"ObjectNearObject", __LINE__, u"Could not save m_sInteractorFolder");
    if (!XML::Write<float>("distance", writer, m_fDistance))
        return Fail(u"ObjectNearObject", __LINE__, u"Could not save m_fDistance");
    // The first count written is 2; below that the entry is left out and loading keeps the default
    // of 1.
    if (m_uNumUpdateTicks >= 2 && !XML::Write<uint16>("updateticks", writer, m_uNumUpdateTicks))
        return Fail(u"ObjectNearObject", __LINE__, u"Could not save m_ulNumUpdateTicks");
    return true;
}

bool ObjectNearObject::OnUpdate(const EventData& /*data*/)
{
    const STDvector<uint32> watched = GetWatchedObjects();
    GameObjectManager* manager = GameObjectManager::GetInstance();
    GameObjectPtr object;
    // Distances are taken from the first watched object only; without it there is nothing to
    // measure and the tick ends.
    if (watched.empty() || !manager->GetObject(watched.front(), &object))
        return false;
    STDvector<uint32> interactors;
    if (m_sInteractorMarker.empty())
        manager->FindObjectIds(interactors, m_sInteractorFolder, m_sInteractorName);
    else
        manager->FindObjectsByMarker(m_sInteractorFolder, m_sInteractorMarker, interactors);
    for (const uint32 id : interactors)
    {
        GameObjectPtr interactor;
        if (!manager->GetObject(id, &interactor))
            continue;
        // Stored before the activity and distance tests, so an interactor that is inactive or too
        // far away can still give the text its name.
        if (const WString* name = FindVariable<WString>(*interactor, OBJECTNAME))
            m_sInteractorDisplayName = *name;
        // The limit itself is outside: with m_fDistance 100, a distance of 99.5 passes and exactly
        // 100 does not.
        if (interactor->GetBoolVariable(ACTIVE) && m_fDistance > AppGameObject::GetDistance2D(object, interactor))
        {
            m_bFullfilled = true;
            SendOwnEvent(*this);
            // One interactor suffices; stopping here keeps it to one event per tick and leaves its
            // name in the text.
            break;
        }
    }
    return false;
}
