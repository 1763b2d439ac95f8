#pragma once
// A recording economy host for the economy's tests: it counts the money display's refreshes,
// keeps the queued notices, and answers whether an editor dialog is open as told. Installed
// while it lives.
#include <string>
#include <utility>
#include <vector>

#include "base/utils/StringConversion.h"
#include "game/economy/EconomyHost.h"

class EconomyHostDouble : public EconomyHost
{
public:
    EconomyHostDouble() { EconomyHost::Install(this); }
    ~EconomyHostDouble() override { EconomyHost::Remove(this); }
    EconomyHostDouble(const EconomyHostDouble&) = delete;
    EconomyHostDouble& operator=(const EconomyHostDouble&) = delete;

    void UpdateMoney() override { ++moneyUpdates; }
    void QueueNotice(const WString& key, const WString& text) override
    {
        notices.emplace_back(ToNarrow(key).c_str(), ToNarrow(text).c_str());
    }
    bool IsEditorDialogOpen() override { return editorOpen; }
    bool NeedsRainProtection(const GameObjectPtr& /*visitor*/) override { return rain; }

    int moneyUpdates = 0;
    std::vector<std::pair<std::string, std::string>> notices;
    bool editorOpen = false;
    bool rain = false;
};
