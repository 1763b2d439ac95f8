#pragma once
// The world map's airport windows on the head-up display's test ground: the sample layouts
// (and their pictures) of the label, the airport list, its rows and the information window,
// the sample texts they read, and airports made as the game makes them: data objects with
// PORT, a continent and a country, each linked to its marker on the map.
#include "../hud/HudFixture.h"

#include <string>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "engine/main/NiPoint3.h"

namespace airporttest
{
using frontendtest::Sys;

class AirportWindowsFixture : public hudtest::HudFixture
{
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        application.cast = {Sys(SKYROUTE_BINARY_DIR "/data/cast")};
        for (const char* layout : {"piemenu", "airportlist", "airportlistentry", "airportinfo"})
            SampleLayout(layout);
        // The sample texts: the folders these windows read, the ports' names among them.
        WriteRaw("text/en.txt", testsupport::ReadFile(SKYROUTE_SOURCE_DIR "/data/text/en.txt"));
        ASSERT_TRUE(LANGUAGE()->LoadLanguage(u"en", {Sys(m_folder + "/text")}, false));
    }
    void SampleLayout(const std::string& name)
    {
        WriteRaw("init/menu/" + name + ".txt",
                 testsupport::ReadFile(std::string(SKYROUTE_SOURCE_DIR) + "/data/init/menu/" + name + ".txt"));
        IndexMenus();
    }
    // The linked object joins the object's links: its first when it has none.
    static void LinkFirst(uint32 object, uint32 linked) { ObjectLinkManager::GetInstance()->AddLink(linked, object); }
    // An object of the manager, given its variables first (the manager indexes what it holds
    // when it is added).
    template <class Fill = void (*)(GameObject&)>
    static GameObjectPtr AddObject(uint32 id, const WString& name, const WString& folder, Fill fill = [](GameObject&) {})
    {
        GameObjectPtr object(new GameObject(name, folder, false));
        object->SetId(id);
        object->AddVariable<NiPoint3>("translation", NiPoint3(float(id), 2.0f * float(id), 0.0f));
        fill(*object);
        GameObjectManager::GetInstance()->AddObject(object);
        return object;
    }
    // An airport (data object, folder "port") and its marker of id + 100, each the other's
    // first link, as the world map links them.
    static GameObjectPtr AddPort(uint32 id, const char* code, const char* continent, const char* country = nullptr)
    {
        GameObjectPtr port = AddObject(id, ToWide(String(code)), u"port", [&](GameObject& object) {
            object.AddVariable<bool>("port", true);
            if (continent)
                object.AddVariable<String>("continentname", continent);
            if (country)
                object.AddVariable<String>("countryname", country);
        });
        AddObject(id + 100, ToWide(String(code)) + u"marker", u"location\\worldmap\\airport",
                  [](GameObject& marker) { marker.AddVariable<bool>("graphic", true); });
        ObjectLinkManager::GetInstance()->AddLink(id + 100, id);
        ObjectLinkManager::GetInstance()->AddLink(id, id + 100);
        return port;
    }
    static void Focus(uint32 id) { FOCUSSYSTEM()->m_uiFocusId = id; }
    // How many times the handler of that name was registered.
    size_t Registrations(const std::string& name) const
    {
        size_t n = 0;
        for (const auto& handler : host.handlers)
            n += handler.name == name;
        return n;
    }
};
} // namespace airporttest
