/*
 * Small helpers for state changes that tolerate a missing load bar, AI system or controller, so
 * that callers can run their sequence without checks of their own.
 */
#include "game/app/StateSupport.h"

#include "base/ai/AIController.h"
#include "base/ai/AISystemImpl.h"
#include "base/gui/LoadBar.h"
#include "base/gui/Manager.h"
#include "base/utils/ErrorImpl.h"
#include "base/utils/StringConversion.h"
#include "game/app/Game.h"

gui::LoadBar* GetStateLoadBar(const char16_t* source)
{
    gui::LoadBar* bar = gui::Manager::Exists() ? GUIMANAGER()->GetLoadBar() : nullptr;
    if (bar)
        return bar;
    ErrorAt(source, __LINE__)->Error(u"Could not get Loadbar, App will quit");
    if (Game* game = GetGame())
        game->RequestQuit(false, false, false);
    return nullptr;
}

void StepStateLoadBar(gui::LoadBar* bar, const char16_t* text)
{
    if (bar)
        bar->Step(text);
}

void SetDirectActorEnabled(bool enabled)
{
    if (!AISystemImpl::Exists())
        return;
    if (AIController* controller = AISYSTEM()->FindController("directactor"))
        controller->SetEnabled(enabled);
}

WString WithLocationExtension(const WString& location)
{
    // Only the text after the last dot counts: "map" and "map.txt" get ".loc" appended, while
    // "map.LOC" stays as it is. The test is for containing "loc", so "map.local" stays too.
    const std::size_t dot = location.rfind(u'.');
    const WString extension = dot == WString::npos ? WString() : ToLowerAZ(location.substr(dot + 1));
    return extension.find(u"loc") == WString::npos ? location + u".loc" : location;
}
