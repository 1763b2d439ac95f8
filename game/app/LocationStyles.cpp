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
#include "game/users/UserManager.h"

namespace
{
// The objects the manager's index holds for the marker, by ascending id.
STDvector<GameObjectPtr> StyledObjects(HashKey marker)
{
    STDvector<GameObjectPtr> objects;
    if (!GameObjectManager::Exists())
        return objects;
    GameObjectManager& manager = *GameObjectManager::GetInstance();
    const auto found = manager.m_HashKeyIndex.find(marker);
    if (found == manager.m_HashKeyIndex.end())
        return objects;
    for (const auto& [id, object] : found->second)
        if (object)
            objects.push_back(object);
    std::sort(objects.begin(), objects.end(),
              [](const GameObjectPtr& a, const GameObjectPtr& b) { return a->GetId() < b->GetId(); });
    return objects;
}

bool HasLooks(GameObject& object)
{
    return object.HasVariable<STDvector<String>>(GRAPHICARRAY) &&
           !object.GetVariable<STDvector<String>>(GRAPHICARRAY).empty() && object.HasVariable<String>(MORPHSTATE);
}

// The object shows the style when it is one of its looks; its graphic is rebuilt and, when
// in the scene, put in again. True when its look changed.
bool ApplyStyleToObject(const GameObjectPtr& object, const String& style)
{
    if (style.empty() || !HasLooks(*object))
        return false;
    const STDvector<String>& looks = object->GetVariable<STDvector<String>>(GRAPHICARRAY);
    String& morph = object->GetVariable<String>(MORPHSTATE);
    if (morph == style || std::find(looks.begin(), looks.end(), style) == looks.end())
        return false;
    morph = style;
    if (object->InitGraphic() && GraphicSystemImpl::Exists() && GRAPHICSYSTEM()->IsInScene(object))
    {
        GRAPHICSYSTEM()->RemoveObject(object->GetId());
        GRAPHICSYSTEM()->AddObject(object);
    }
    return true;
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
    std::map<int32, String> styles;
    for (const GameObjectPtr& object : StyledObjects(marker))
    {
        if (!object->HasVariable<uint32>(number) || !HasLooks(*object))
            continue;
        int32 player = -1;
        if (!playerOf(object->GetVariable<uint32>(number), player))
            continue;
        auto found = styles.find(player);
        if (found == styles.end())
        {
            GameObjectPtr avatar;
            USERMANAGER()->GetAvatarByPlayernumber(avatar, player);
            found = styles.emplace(player, AvatarStyle(avatar)).first;
        }
        ApplyStyleToObject(object, found->second);
    }
}

String HomePortName(const GameObjectPtr& avatar)
{
    return avatar && avatar->HasVariable<String>(HOMEPORTNAME) ? avatar->GetVariable<String>(HOMEPORTNAME)
                                                                  : String();
}

GameObjectPtr HomePort(const GameObjectPtr& avatar)
{
    const String name = HomePortName(avatar);
    return name.empty() ? GameObjectPtr() : PortController::GetPortObject(name);
}

String PortText(const GameObjectPtr& port, HashKey key)
{
    return port && port->HasVariable<String>(key) ? port->GetVariable<String>(key) : String();
}
} // namespace

bool ApplyStyle(const String& style, HashKey marker)
{
    if (style.empty())
        return false;
    bool changed = false;
    for (const GameObjectPtr& object : StyledObjects(marker))
        changed |= ApplyStyleToObject(object, style);
    return changed;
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
        PortController::GetClimateName(climate, avatar->GetVariable<String>(HOMEPORTNAME));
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
