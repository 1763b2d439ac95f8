#pragma once
// The airplane windows on the head-up display's test ground: the sample layouts of the
// airplane list and its rows, the message box, the sample texts, a recording host for the rooms
// and airlines made as the game makes them: player 0 (the human, user id 1, quest level 2) and
// player 1 ("valdane", user id 2), each an avatar, and airplanes of a user id.
#include "../hud/HudFixture.h"

#include <string>

#include "RecordingAirplaneWindowsHost.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Text.h"
#include "game/airplanewindows/GuiAirplaneList.h"
#include "game/airplanewindows/GuiAirplaneListEntry.h"
#include "game/users/UserManager.h"

namespace airplanewindowstest
{
class AirplaneListFixture : public hudtest::HudFixture
{
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        application.cast = {frontendtest::Sys(SKYROUTE_BINARY_DIR "/data/cast")};
        for (const char* layout : {"airplanelist", "airplanelistentry", "messagebox"})
            SampleLayout(layout);
        WriteRaw("text/en.txt", testsupport::ReadFile(SKYROUTE_SOURCE_DIR "/data/text/en.txt"));
        ASSERT_TRUE(LANGUAGE()->LoadLanguage(u"en", {frontendtest::Sys(m_folder + "/text")}, false));
        GameObjectManager::GetInstance()->AddIndexKey(AIRPLANE);
        GameObjectManager::GetInstance()->AddIndexKey(AVATAR);
        USERMANAGER();
        Avatar(800, u"player", 0, 1);
        Avatar(801, u"Valdane", 1, 2);
        list = GUIAIRPLANELIST();
        list->LoadGuiLayer(true);
    }
    void SampleLayout(const std::string& name)
    {
        WriteRaw("init/menu/" + name + ".txt",
                 testsupport::ReadFile(std::string(SKYROUTE_SOURCE_DIR) + "/data/init/menu/" + name + ".txt"));
        IndexMenus();
    }
    template <class Fill = void (*)(GameObject&)>
    static GameObjectPtr AddObject(uint32 id, const WString& name, const WString& folder, Fill fill = [](GameObject&) {})
    {
        GameObjectPtr object(new GameObject(name, folder, false));
        object->SetId(id);
        fill(*object);
        GameObjectManager::GetInstance()->AddObject(object);
        return object;
    }
    static GameObjectPtr Avatar(uint32 id, const WString& name, int32 player, uint32 userId)
    {
        return AddObject(id, name, u"avatar", [&](GameObject& avatar) {
            avatar.AddVariable<bool>("avatar", true);
            avatar.AddVariable<int32>("playernumber", player);
            avatar.AddVariable<uint32>("userid", userId);
            avatar.AddVariable<uint32>("questlevel", 2);
        });
    }
    // An airplane of the user, condition 0.5 and worth 1000 unless the fill says otherwise.
    template <class Fill = void (*)(GameObject&)>
    static GameObjectPtr Airplane(uint32 id, const WString& name, uint32 userId, Fill fill = [](GameObject&) {})
    {
        return AddObject(id, u"a486dx2", u"airplane", [&](GameObject& airplane) {
            airplane.AddVariable<bool>("airplane", true);
            airplane.AddVariable<uint32>("userid", userId);
            airplane.AddVariable<int32>("playernumber", userId == 2 ? 1 : 0);
            airplane.AddVariable<WString>("objectname", name);
            airplane.AddVariable<float>("maintenancecondition", 0.5f);
            airplane.AddVariable<int32>("worth", 1000);
            fill(airplane);
        });
    }
    void OpenList()
    {
        list->Open();
        Tick(30);
        ASSERT_TRUE(list->IsOpen());
    }
    // The rows' names in order, the selected one marked "*".
    std::string Rows() const
    {
        std::string rows;
        for (GuiObjectListEntry* row : list->GetEntries())
        {
            const auto* entry = static_cast<const GuiAirplaneListEntry*>(row);
            rows += (rows.empty() ? "" : " ") + guitest::Narrow(entry->m_pNameText->GetText());
            if (row == list->GetSelectedEntry())
                rows += "*";
        }
        return rows;
    }
    GuiAirplaneListEntry* Row(size_t index) const
    {
        return static_cast<GuiAirplaneListEntry*>(list->GetEntries().at(index));
    }

    RecordingAirplaneWindowsHost rooms;
    GuiAirplaneList* list = nullptr;
};
} // namespace airplanewindowstest
