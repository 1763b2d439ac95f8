/*
 * Turns clicks reported by the GUI into a quest condition that may also depend on where the avatar
 * is. Check latches a matching click in m_bFullfilled, and IsFulfilled either reports that latch
 * or, with a check switched on, spends it and tests the surroundings. Load reads the two switches
 * before the checks' parameters, because they decide which further tags have to be present. The
 * near check looks its objects up afresh each time, so nothing about them is held between
 * evaluations.
 */
#include "game/objectives/GuiPressButton.h"

#include <typeinfo>

#include "base/QuestSystem/QuestCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/LanguageText.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "game/objectives/AppObjectObjective.h"
#include "game/objectives/LocationPortals.h"
#include "game/objectives/ObjectivesHost.h"
#include "game/objects/AppGameObject.h"

GuiPressButton::GuiPressButton(const String& buttonName, const String& buttonFolder)
    : Objective(kObjGuiPressButton), m_sButtonName(buttonName), m_sButtonFolder(buttonFolder)
{
}

GuiPressButton::~GuiPressButton() = default;

// Without checks the latch stays set, so the answer remains true once clicked. With a check on,
// one click can give true for one evaluation only: the next call gives false until another click
// arrives.
bool GuiPressButton::IsFulfilled()
{
    if (!m_bCheckStateAndLocation && !m_bCheckAvatarNearObject)
        return m_bFullfilled;
    if (!m_bFullfilled)
        return false;
    // The click is used up: one made while a check fails does not wait for it to hold.
    m_bFullfilled = false;
    if (m_bCheckAvatarNearObject && !IsAvatarNear())
        return false;
    return !m_bCheckStateAndLocation || IsAtLocation();
}

bool GuiPressButton::Check(const Objective& event)
{
    // Every waiting button hears each click: the exact type is compared rather than cast to.
    if (typeid(event) != typeid(GuiPressButton))
        return false;
    const auto* click = static_cast<const GuiPressButton*>(&event);
    // Name and folder must both match; a button of the same name in another folder does not count.
    if (click->m_sButtonName != m_sButtonName || click->m_sButtonFolder != m_sButtonFolder)
        return false;
    m_bFullfilled = true;
    return true;
}

bool GuiPressButton::Load(XMLFile* reader)
{
    if (!reader)
        return false;
    if (!LoadCommon(reader))
        return AppObjectObjective::Fail(u"GuiPressButton", __LINE__, u"Could not load basic objective data");
    if (!reader->Read("buttonname", &m_sButtonName))
        return AppObjectObjective::Fail(u"GuiPressButton", __LINE__, u"Could not load button name");
    if (!reader->Read("buttonfolder", &m_sButtonFolder))
        return AppObjectObjective::Fail(u"GuiPressButton", __LINE__, u"Could not load button layer");
    // The results of these two reads are ignored, so a quest without the tags still loads, and
    // both switches start as false.
    reader->Read("checkstateandlocation", &m_bCheckStateAndLocation, true);
    reader->Read("checkavatarnearobject", &m_bCheckAvatarNearObject, true);
    if (m_bCheckStateAndLocation && !LoadLocationCheck(*reader))
        return false;
    return !m_bCheckAvatarNearObject || LoadNearCheck(*reader);
}

bool GuiPressButton::Save(XMLFile* writer) const
{
    if (!SaveCommon(writer))
        return AppObjectObjective::Fail(u"GuiPressButton", __LINE__, u"Could not save basic objective data");
    if (!XML::Write<String>("buttonname", *writer, m_sButtonName))
        return AppObjectObjective::Fail(u"GuiPressButton", __LINE__, u"Could not save button name");
    if (!XML::Write<String>("buttonfolder", *writer, m_sButtonFolder))
        return AppObjectObjective::Fail(u"GuiPressButton", __LINE__, u"Could not save button layer");
    return true;
}

WString GuiPressButton::GetText() const
{
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(ToWide(m_sButtonFolder));
    // The hint is copied out before the language object is switched to the label's folder; both
    // lookups go through the same object and its current folder.
    const WString hint = language->GetEntry(ToWide(m_sButtonName)).hint;
    language->SetFolder(m_sTextFolder);
    return GetTextWithParameter(language, m_sText, hint);
}

bool GuiPressButton::IsAvatarNear() const
{
    GameObjectManager* manager = GameObjectManager::GetInstance();
    GameObjectPtr avatar;
    if (!manager->GetObject(ObjectivesHost::Get()->GetCurrentUserAvatarId(), &avatar))
        return false;
    STDvector<uint32> ids;
    // A marker takes precedence over a name, matching LoadNearCheck, which reads the name only
    // when no marker is given.
    if (!m_sInteractorMarker.empty())
        manager->FindObjectsByMarker(m_sInteractorFolder, m_sInteractorMarker, ids);
    else
        manager->FindObjectIds(ids, m_sInteractorFolder, m_sInteractorName);
    for (const uint32 id : ids)
    {
        GameObjectPtr object;
        // Strictly nearer: with m_fDistance 5 an active object at 4.9 counts and one at 5 does
        // not. One such object is enough.
        if (manager->GetObject(id, &object) && object->GetBoolVariable(ACTIVE) &&
            AppGameObject::GetDistance2D(object, avatar) < m_fDistance)
            return true;
    }
    return false;
}

bool GuiPressButton::IsAtLocation() const
{
    WString location;
    // An empty location passes without asking for the player's place, so it also passes where
    // GetPlayerLocation would return false.
    return m_sLocation.empty() || (GetPlayerLocation(location) && location == m_sLocation);
}

bool GuiPressButton::LoadLocationCheck(XMLFile& reader)
{
    if (!reader.Read("state", &m_sState))
        return AppObjectObjective::Fail(u"GuiPressButton", __LINE__, u"Could not load state");
    String location;
    if (reader.Read("location", &location, true))
        m_sLocation = ToWide(location);
    return true;
}

bool GuiPressButton::LoadNearCheck(XMLFile& reader)
{
    String value;
    if (reader.Read("interactormarker", &value, true))
        m_sInteractorMarker = ToWide(value);
    else if (reader.Read("interactorname", &value))
        m_sInteractorName = ToWide(value);
    else
        return AppObjectObjective::Fail(u"GuiPressButton", __LINE__, u"Could not load interactor name");
    if (!reader.Read("interactorfolder", &value))
        return AppObjectObjective::Fail(u"GuiPressButton", __LINE__, u"Could not load m_sInteractorFolder");
    m_sInteractorFolder = ToWide(value);
    if (!reader.Read("distance", &m_fDistance))
        return AppObjectObjective::Fail(u"GuiPressButton", __LINE__, u"Could not load object m_fDistance");
    return true;
}
