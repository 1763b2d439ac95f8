#pragma once
// The object information window's test ground: the sample layout "objectinfo", a host that
// knows which objects lie in which airplane and the location's name, objects made by id with
// their variables, and the window's visible parts read back by name.
#include <map>
#include <set>
#include <string>

#include "../../support/TestSupport.h"
#include "HudFixture.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/gui/LifeBar.h"
#include "base/gui/Picture.h"
#include "base/gui/Radiobutton.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/Text.h"
#include "game/hud/GuiObjectInfo.h"
#include "game/hud/GuiTradeShopInfo.h"

namespace hudtest
{
class ObjectInfoHost : public RecordingHudHost
{
public:
    bool GetAirplaneOfObject(const GameObjectPtr& object, GameObjectPtr& out) override
    {
        const auto found = airplaneOf.find(object->GetId());
        if (found == airplaneOf.end())
            return false;
        GameObjectManager::GetInstance()->GetObject(found->second, &out);
        return bool(out);
    }
    bool IsAirplaneObject(const GameObjectPtr& object) override { return airplaneOf.count(object->GetId()) > 0; }
    String GetLocationName() override { return location; }

    std::map<uint32, uint32> airplaneOf;
    String location;
};

class ObjectInfoFixture : public HudFixture
{
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        HudHost::Remove(&hud);
        HudHost::Install(&objects);
        application.cast = {Sys(SKYROUTE_BINARY_DIR "/data/cast")};
        UseSampleLayout();
    }
    void TearDown() override
    {
        HudHost::Remove(&objects);
        HudHost::Install(&hud);
        HudFixture::TearDown();
    }
    void UseSampleLayout()
    {
        WriteRaw("init/menu/objectinfo.txt",
                 testsupport::ReadFile(std::string(SKYROUTE_SOURCE_DIR) + "/data/init/menu/objectinfo.txt"));
        IndexMenus();
    }
    GameObjectPtr Object(uint32 id, const char16_t* folder = u"building")
    {
        GameObjectPtr object(new GameObject(u"thing", folder, false));
        object->SetId(id);
        GameObjectManager::GetInstance()->AddObject(object);
        return object;
    }
    // The window of that kind, loaded from the layout and opened on the selected object.
    GuiBaseObjectInfo* OpenOn(uint32 focus, GuiBaseObjectInfo* window = nullptr)
    {
        window = window ? window : GUIOBJECTINFO();
        FOCUSSYSTEM()->m_uiFocusId = focus;
        window->LoadGuiLayer(true);
        window->Open();
        return window;
    }
    static bool Shown(const gui::Component* part) { return part && part->IsVisible(); }
    gui::Component* Part(GuiBaseObjectInfo* window, const char16_t* name, int32 type)
    {
        return window->Find(name, type, false, false);
    }
    // The status icons that show, by name.
    std::set<std::string> ShownIcons(GuiBaseObjectInfo* window)
    {
        std::set<std::string> shown;
        for (const char16_t* name : {u"male", u"female", u"pregnant", u"sterilized", u"pubescent", u"infantil", u"open",
                                     u"close", u"bloom", u"mellow", u"satisfaction", u"satwork", u"filllevel"})
            if (Shown(Part(window, name, gui::Picture::TYPE)))
                shown.insert(guitest::Narrow(name));
        return shown;
    }
    // The tab buttons that show, by name.
    std::set<std::string> ShownTabs(GuiBaseObjectInfo* window)
    {
        std::set<std::string> shown;
        for (gui::Radiobutton* tab : window->m_kTabs)
            if (tab->IsVisible())
            {
                const std::string name = guitest::Narrow(tab->GetName());
                shown.insert(name.substr(0, name.rfind('_')));
            }
        return shown;
    }
    std::string CheckedTab(GuiBaseObjectInfo* window)
    {
        for (gui::Radiobutton* tab : window->m_kTabs)
            if (tab->IsChecked())
            {
                const std::string name = guitest::Narrow(tab->GetName());
                return name.substr(0, name.rfind('_'));
            }
        return "";
    }
    // Every run of blanks and line breaks as one blank: the text's wrapping breaks lines anew.
    static std::string Flat(const std::string& text)
    {
        std::string flat;
        for (char c : text)
        {
            const bool blank = c == ' ' || c == '\n';
            if (!blank)
                flat += c;
            else if (!flat.empty() && flat.back() != ' ')
                flat += ' ';
        }
        while (!flat.empty() && flat.back() == ' ')
            flat.pop_back();
        return flat;
    }
    // The text of the text area's page, flattened; empty without one.
    std::string PageText(GuiBaseObjectInfo* window)
    {
        for (gui::Component* child : window->m_pText->GetChildren())
            if (auto* text = dynamic_cast<gui::Text*>(child))
                return Flat(guitest::Narrow(text->GetText()));
        return "";
    }
    std::string Name(GuiBaseObjectInfo* window) { return Flat(guitest::Narrow(window->m_pName->GetText())); }
    // The visible rows of the two-column table as "label=value", then the three-column's as
    // "a|b|c".
    std::vector<std::string> ShownRows(GuiBaseObjectInfo* window)
    {
        std::vector<std::string> rows;
        for (const TwoColumnRow& row : window->m_kTwoColumnRows)
            if (row.label->IsVisible())
                rows.push_back(guitest::Narrow(row.label->GetText()) + "=" + guitest::Narrow(row.value->GetText()));
        for (const ThreeColumnRow& row : window->m_kThreeColumnRows)
            if (row.texts[0]->IsVisible())
                rows.push_back(guitest::Narrow(row.texts[0]->GetText()) + "|" + guitest::Narrow(row.texts[1]->GetText()) +
                               "|" + guitest::Narrow(row.texts[2]->GetText()));
        return rows;
    }

    ObjectInfoHost objects;
};
} // namespace hudtest
