// The names a player reads in the running game: every object's name, every airline's name
// and every value of the news are texts of the language file, never the "[label]" that a
// missing entry gives.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/LanguageImpl.h"
#include "game/airline/AirlineHost.h"
#include "game/economy/MarketplaceController.h"
#include "game/events/MessageSystem.h"
#include "tests/e2e/airline_path/AirlinePath.h"

namespace airlinepath
{
namespace
{
bool Bracketed(const WString& text)
{
    return !text.empty() && text.front() == u'[';
}

// Lines of what is wrong, sorted and each once: a message names many objects alike.
std::string Listed(const std::set<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += "\n  " + line;
    return text;
}

std::set<std::string> BracketedObjectNames()
{
    std::set<std::string> found;
    for (const auto& [id, object] : GameObjectManager::GetInstance()->m_Objects)
        if (object && object->HasVariable<WString>(OBJECTNAME) && Bracketed(object->GetVariable<WString>(OBJECTNAME)))
            found.insert(Narrow(object->GetFolder() + u"\\" + object->GetName()) + " is named " +
                         Narrow(object->GetVariable<WString>(OBJECTNAME)));
    return found;
}

std::set<std::string> UnnamedAirlines()
{
    std::set<std::string> found;
    for (int32 player = 0; player < AirlineHost::Get()->GetNumPlayers(); ++player)
    {
        const GameObjectPtr avatar = AvatarOf(player);
        if (!avatar)
            continue;
        const WString name = avatar->HasVariable<WString>(OBJECTNAME) ? avatar->GetVariable<WString>(OBJECTNAME)
                                                                       : WString();
        if (name.empty() || Bracketed(name))
            found.insert("airline " + std::to_string(player) + " (" + Narrow(avatar->GetName()) + ") is named \"" +
                         Narrow(name) + "\"");
    }
    return found;
}

// The market's airplanes carry an airline's airplane names, chosen once: a location's load
// would give them their type's name again.
std::set<std::string> UnnamedMarketAirplanes()
{
    std::set<std::string> found;
    STDvector<uint32> ids;
    if (MARKETPLACE())
        MARKETPLACE()->GetMarketItems(ids, AIRPLANE);
    for (const uint32 id : ids)
        if (GameObject* airplane = GameObjectManager::GetInstance()->PeekObject(id))
            if (!airplane->GetBoolVariable(OBJECTNAMEUSERDEFINED))
                found.insert("market airplane " + std::to_string(id) + " (" +
                             Narrow(airplane->GetVariable<WString>(OBJECTNAME)) + ")");
    return found;
}

// A value that is a fallback, and a label the news folder lacks (its text would be one).
std::set<std::string> BracketedNews()
{
    std::set<std::string> found;
    LanguageImpl* language = LANGUAGE();
    const WString folder = language->GetFolderName();
    const bool hasNews = language->SetFolder(u"message");
    for (const MessageSystem::tMessage& message : MESSAGESYSTEM()->GetMessages())
    {
        for (const WString& value : message.m_Parameters)
            if (Bracketed(value))
                found.insert("news " + Narrow(message.m_sLabel) + " carries " + Narrow(value));
        if (!hasNews || !language->HasEntry(message.m_sLabel))
            found.insert("news " + Narrow(message.m_sLabel) + " has no text");
    }
    language->SetFolder(folder);
    return found;
}
} // namespace

void CheckNoBracketedNames(Path& /*path*/)
{
    const std::set<std::string> objects = BracketedObjectNames();
    EXPECT_TRUE(objects.empty()) << objects.size() << " objects:" << Listed(objects);
    const std::set<std::string> airlines = UnnamedAirlines();
    EXPECT_TRUE(airlines.empty()) << Listed(airlines);
    const std::set<std::string> market = UnnamedMarketAirplanes();
    EXPECT_TRUE(market.empty()) << Listed(market);
    // The news of a few days names airlines, airplanes and airports.
    EXPECT_FALSE(MESSAGESYSTEM()->GetMessages().empty());
    const std::set<std::string> news = BracketedNews();
    EXPECT_TRUE(news.empty()) << Listed(news);
}
} // namespace airlinepath
