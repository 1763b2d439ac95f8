#pragma once
// The AI system: the controllers by name.
#include <map>
#include <memory>

#include "base/ai/AIController.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class AISystemImpl : public Singleton<AISystemImpl>
{
public:
    // Takes ownership of controller; a name given again replaces the older one.
    void AddController(const String& name, AIController* controller);
    AIController* FindController(const String& name) const;
    // Drops every controller.
    void Release();

    bool m_bInitialized = false;
    bool m_bNoNPC = false;

private:
    std::map<String, std::unique_ptr<AIController>> m_controllers;
};

AISystemImpl* AISYSTEM();
