#include "game/app/LocationStyles.h"

#include <algorithm>
#include <map>

#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/utils/StringConversion.h"
#include "game/airline/PortController.h"
#include "game/objects/FindVariable.h"
#include "game/users/UserManager.h"

namespace
{
// The objects the manager's index holds for the marker, in the index's own order; empty
// without the manager or the marker's index.
const GameObjectTable* StyledObjects(HashKey marker)
{
    if (!GameObjectManager::Exists())
        return nullptr;
    GameObjectManager& manager = *GameObjectManager::GetInstance();
    const auto found = manager.m_HashKeyIndex.find(marker);
    return found == manager.m_HashKeyIndex.end() ? nullptr : &found->second;
}

// True when the object has looks, a current one, and would change to the style.
bool WouldShow(GameObject& object, const String& style)
{
    // The current look first: an object that already shows the style needs no more.
    const String* morph = FindVariable<String>(object, MORPHSTATE);
    if (style.empty() || !morph || *morph == style)
        return false;
    const STDvector<String>* looks = FindVariable<STDvector<String>>(object, GRAPHICARRAY);
    return looks && std::find(looks->begin(), looks->end(), style) != looks->end();
}

// A look to show; the index keeps the object alive for the step.
struct StyleChange
{
    uint32 m_uId;
    GameObject* m_pObject;
    const String* m_pStyle;
    bool operator<(const StyleChange& other) const { return m_uId < other.m_uId; }
};

// The changes in ascending id order: the look is set, the graphic rebuilt and, when in the
// scene, put in again. Deciding first and sorting only what changes keeps a walk that
// changes nothing cheap. True when there was any.
bool ShowStyles(STDvector<StyleChange>& changes)
{
    std::sort(changes.begin(), changes.end());
    for (const StyleChange& change : changes)
    {
        GameObject& object = *change.m_pObject;
        object.GetVariable<String>(MORPHSTATE) = *change.m_pStyle;
        if (!object.InitGraphic() || !GraphicSystemImpl::Exists())
            continue;
        const GameObjectPtr held(&object);
        if (GRAPHICSYSTEM()->IsInScene(held))
        {
            GRAPHICSYSTEM()->RemoveObject(change.m_uId);
            GRAPHICSYSTEM()->AddObject(held);
        }
    }
    return !changes.empty();
}

String AvatarStyle(const GameObjectPtr& avatar)
{
    return avatar ? ToNarrow(avatar->GetName()) : String();
}

// Each object with the marker and its number variable shows the name of the avatar that
// the number leads to; each avatar is looked up once.
template <class PlayerOf>
void ApplyPlayerStyle(HashKey marker, HashKey number, PlayerOf playerOf)
{
    const GameObjectTable* objects = StyledObjects(marker);
    if (!objects)
        return;
    std::map<int32, String> styles;
    STDvector<StyleChange> changes;
    for (const auto& [id, held] : *objects)
    {
        GameObject* object = held.Get();
        const uint32* value = object ? FindVariable<uint32>(*object, number) : nullptr;
        int32 player = -1;
        if (!value || !playerOf(*value, player))
            continue;
        auto found = styles.find(player);
        if (found == styles.end())
        {
            GameObjectPtr avatar;
            USERMANAGER()->GetAvatarByPlayernumber(avatar, player);
            found = styles.emplace(player, AvatarStyle(avatar)).first;
        }
        if (WouldShow(*object, found->second))
            changes.push_back({id, object, &found->second});
    }
    ShowStyles(changes);
}

String HomePortName(const GameObjectPtr& avatar)
{
    return avatar && avatar->HasVariable<String>(HOMEPORTNAME) ? avatar->GetVariable<String>(HOMEPORTNAME)
                                                                  : String();
}

GameObjectPtr HomePort(const GameObjectPtr& avatar)
{
    const String name = HomePortName(avatar);
    GameObjectPtr port;
    if (!name.empty() && PortController::GetPortId(name))
        GameObjectManager::GetInstance()->GetObject(PortController::GetPortId(name), &port);
    return port;
}

String PortText(const GameObjectPtr& port, HashKey key)
{
    return port && port->HasVariable<String>(key) ? port->GetVariable<String>(key) : String();
}
} // namespace

bool ApplyStyle(const String& style, HashKey marker)
{
    const GameObjectTable* objects = StyledObjects(marker);
    if (style.empty() || !objects)
        return false;
    STDvector<StyleChange> changes;
    for (const auto& [id, held] : *objects)
        if (GameObject* object = held.Get(); object && WouldShow(*object, style))
            changes.push_back({id, object, &style});
    return ShowStyles(changes);
}

void ApplyEventStyle(const String& eventName)
{
    GameObjectPtr avatar;
    USERMANAGER()->GetCurrentUserAvatar(avatar);
    if (!avatar)
        return;
    const int64 now = AITIME()->GetCount();
    const bool hasLastEvent = avatar->HasVariable<int64>(LASTEVENTTIME) && avatar->HasVariable<String>(LASTEVENTNAME);

    String style = "default";
    if (!eventName.empty())
        style = eventName;
    else if (hasLastEvent &&
             avatar->GetVariable<int64>(LASTEVENTTIME) + 60 * CALENDARLOGIC()->GetTicksPerMinute() >= now)
        style = avatar->GetVariable<String>(LASTEVENTNAME);
    else if (const GameObjectPtr port = HomePort(avatar);
             port && port->HasVariable<STDvector<String>>(PORTEVENTLIST) &&
             !port->GetVariable<STDvector<String>>(PORTEVENTLIST).empty())
        style = port->GetVariable<STDvector<String>>(PORTEVENTLIST).back();

    const bool changed = ApplyStyle(style, EVENTINDIVIDUALSTYLE);
    if ((changed || !eventName.empty()) && hasLastEvent &&
        (avatar->GetVariable<String>(LASTEVENTNAME) != style || !eventName.empty()))
    {
        avatar->GetVariable<String>(LASTEVENTNAME) = style;
        avatar->GetVariable<int64>(LASTEVENTTIME) = now;
    }
}

void ApplyLocationStyles(const GameObjectPtr& avatar)
{
    ApplyStyle(AvatarStyle(avatar), AVATARINDIVIDUALSTYLE);

    ApplyPlayerStyle(PLAYERINDIVIDUALSTYLE, PLAYEROWNED, [](uint32 owner, int32& player) {
        player = static_cast<int32>(owner);
        return true;
    });

    String climate = "tropic";
    if (avatar && avatar->HasVariable<String>(HOMEPORTNAME))
        climate = PortController::GetClimateName(avatar->GetVariable<String>(HOMEPORTNAME));
    ApplyStyle(climate, CLIMATEINDIVIDUALSTYLE);

    const GameObjectPtr port = HomePort(avatar);
    ApplyStyle(PortText(port, BANNER), BANNERINDIVIDUALSTYLE);
    ApplyStyle(ToLowerAZ(std::string_view(PortText(port, CONTINENTNAME))), CONTINENTINDIVIDUALSTYLE);

    ApplyEventStyle(String());

    STDvector<int32> ranking;
    USERMANAGER()->GetPlayerRanking(ranking);
    if (ranking.empty())
        return;
    ApplyPlayerStyle(PLAYERRANKINGSTYLE, PLAYERRANK, [&](uint32 place, int32& player) {
        if (place >= ranking.size())
            return false;
        player = ranking[place];
        return true;
    });
}
