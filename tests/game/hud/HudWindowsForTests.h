#pragma once
// The notice window, the instruction panel and the radar map made usable for the tests of code that hands them
// notices and icons, without layout tables: their controls are made in code as the layouts
// would make them, and the notice keys the test names get settings. A test without the GUI
// manager gets one.
#include <initializer_list>
#include <string>
#include <vector>

#include "base/gui/Button.h"
#include "base/gui/Manager.h"
#include "base/gui/Picture.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/Text.h"
#include "game/events/NoticeSystem.h"
#include "game/hud/GuiInstructionPanel.h"
#include "game/hud/GuiNotice.h"
#include "game/hud/GuiRadarMap.h"

namespace hudtest
{
// The window's controls by kind, then its build; a missing table only leaves a debug record.
inline void BuildFromControls(GuiAppContainer* window, std::initializer_list<const char16_t*> pictures,
                              std::initializer_list<const char16_t*> texts,
                              std::initializer_list<const char16_t*> buttons)
{
    if (window->m_bInitialised)
        return;
    for (const char16_t* name : pictures)
        (new gui::Picture(window, gui::Picture::TYPE))->SetName(name);
    for (const char16_t* name : texts)
        (new gui::Text(window))->SetName(name);
    for (const char16_t* name : buttons)
        (new gui::Button(window, gui::Button::TYPE))->SetName(name);
    window->LoadGuiLayer(false);
}

inline GuiRadarMap* UsableRadarMap()
{
    if (!gui::Manager::Exists())
        GUIMANAGER()->Initialize(u"Verdana", 800, 600);
    GuiRadarMap* map = GUIRADARMAP();
    BuildFromControls(map,
                      {u"radarmap", u"radarmapfov", u"icon", u"sun", u"cloudysun", u"clouds", u"lightrain", u"lightsnow",
                       u"rain", u"snow", u"storm"},
                      {u"temperature", u"date", u"datelabel"},
                      {u"mainmenu", u"redo", u"undo", u"screenshot", u"hideindication", u"showindication", u"left",
                       u"right", u"zoomin", u"zoomout", u"pause_off", u"pause_on", u"play_off", u"play_on", u"fast_off",
                       u"fast_on", u"faster_off", u"faster_on"});
    return map;
}

inline GuiInstructionPanel* UsableInstructionPanel()
{
    if (!gui::Manager::Exists())
        GUIMANAGER()->Initialize(u"Verdana", 800, 600);
    GuiInstructionPanel* panel = GUIINSTRUCTIONPANEL();
    if (!panel->m_bInitialised)
        (new gui::ScrollableContainer(panel, gui::ScrollableContainer::TYPE))->SetName(u"content");
    BuildFromControls(panel, {u"instructionpanel"}, {},
                      {u"close", u"buy", u"sell", u"continue", u"speaker", u"skip"});
    return panel;
}

inline GuiNotice* UsableNoticeWindow(std::initializer_list<const char*> keys)
{
    if (!gui::Manager::Exists())
        GUIMANAGER()->Initialize(u"Verdana", 800, 600);
    GuiNotice* window = GUINOTICE();
    BuildFromControls(window, {u"noticeback"}, {u"notice"}, {u"exit"});
    for (const char* key : keys)
        if (!NOTICESYSTEM()->GetSettings(key))
        {
            NoticeSettings settings;
            settings.m_sName = key;
            NOTICESYSTEM()->m_settings.push_back(settings);
        }
    return window;
}

// The keys of the shown notice and the waiting ones, in their order.
inline std::vector<std::string> NoticeKeys()
{
    std::vector<std::string> keys;
    if (!GuiNotice::Exists())
        return keys;
    if (!GUINOTICE()->GetCurrentKey().empty())
        keys.push_back(GUINOTICE()->GetCurrentKey().c_str());
    for (const NoticeData& notice : GUINOTICE()->GetQueue())
        keys.push_back(notice.m_sKey.c_str());
    return keys;
}
} // namespace hudtest
