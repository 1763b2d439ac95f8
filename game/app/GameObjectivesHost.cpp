#include "game/app/GameObjectivesHost.h"

#include "game/frontend/GuiDayChange.h"
#include "game/hud/GuiAvatarStatusQuestlist.h"
#include "game/objectives/ObjectivesHost.h"

namespace
{
class GameObjectivesHost : public ObjectivesHost
{
public:
    // --- the calendar and clock objectives ---
    void RefreshQuestList() override { GUIAVATARSTATUSQUESTLIST()->RefreshEntries(); }
    bool IsLoadScreenShown() override { return GUIDAYCHANGE()->IsShown(); }
    void ShowLoadScreen(const WString& label, const WString& folder, int64 from, int64 to) override
    {
        GuiDayChange* window = GUIDAYCHANGE();
        window->SetText(label, folder);
        window->SetNight(from, to);
        window->SetProgress(0.0f);
        window->Open();
    }
};
} // namespace

ObjectivesHost* GetGameObjectivesHost()
{
    static GameObjectivesHost s_host;
    return &s_host;
}
