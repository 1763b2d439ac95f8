/*
 * Polls the camera's view centre and raises the objective's own event when it lies near a watched
 * object. OnCreated registers the timer, whose handler does the looking; the result then goes out
 * through SendOwnEvent, so the handler does not set the flag itself. The handler also refreshes
 * the display name that GetText shows.
 */
#include "game/objectives/LookAtNearObject.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/LanguageText.h"
#include "base/utils/XMLFile.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/DirectCameraControllerImpl.h"
#include "game/objects/AppGameObject.h"

LookAtNearObject::LookAtNearObject() : AppObjectObjective(kObjLookAtNearObject, true) {}

LookAtNearObject::~LookAtNearObject() = default;

bool LookAtNearObject::Check(const Objective& event)
{
    return AcceptOwnEvent(*this, event);
}

WString LookAtNearObject::GetText() const
{
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(m_sTextFolder);
    return GetTextWithParameter(language, m_sText, m_sObjectDisplayName);
}

void LookAtNearObject::OnCreated(XMLFile& /*reader*/)
{
    // The tick count is handed over here, so the parameters have to be loaded before.
    m_Timer.Register(this, "LookAtNearObject::Update", m_uNumUpdateTicks);
}

bool LookAtNearObject::LoadParameters(XMLFile& reader)
{
    if (!reader.Read("distance", &m_fDistance))
        return Fail(u"LookAtNearObject", __LINE__, u"Could not load object m_fDistance");
    reader.Read("updateticks", &m_uNumUpdateTicks, true);
    return true;
}

bool LookAtNearObject::SaveParameters(XMLFile& writer) const
{
    if (!XML::Write<float>("distance", writer, m_fDistance))
        return false;
    // A count of 0 or 1 is left out and saving still succeeds; 5 is written. Loading tolerates the
    // missing tag, and the member starts as 1.
    return m_uNumUpdateTicks <= 1 || XML::Write<uint16>("updateticks", writer, m_uNumUpdateTicks);
}

bool LookAtNearObject::OnUpdate(const EventData& /*data*/)
{
    GameObjectManager* manager = GameObjectManager::GetInstance();
    for (const uint32 id : GetWatchedObjects())
    {
        GameObjectPtr object;
        if (!manager->GetObject(id, &object))
            continue;
        // Done before the activity test, so an inactive object can supply the name too.
        if (object->HasVariable<WString>(OBJECTNAME))
            m_sObjectDisplayName = object->GetVariable<WString>(OBJECTNAME);
        if (!object->GetBoolVariable(ACTIVE) || !DirectCameraControllerImpl::Exists())
            continue;
        NiPoint3 point;
        bool found = false;
        DIRECTCAMERACONTROLLER()->GetViewCenter(point, found);
        // The loop goes on after a hit, so two near objects send two events in one look.
        if (found && AppGameObject::GetDistance2D(object, point) < m_fDistance)
            SendOwnEvent(*this);
    }
    return false;
}
