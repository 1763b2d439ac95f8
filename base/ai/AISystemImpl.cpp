#include "base/ai/AISystemImpl.h"

AISystemImpl* AISYSTEM()
{
    return AISystemImpl::Instance();
}

void AISystemImpl::AddController(const String& name, AIController* controller)
{
    m_controllers[name].reset(controller);
}

AIController* AISystemImpl::FindController(const String& name) const
{
    auto found = m_controllers.find(name);
    return found == m_controllers.end() ? nullptr : found->second.get();
}

void AISystemImpl::Release()
{
    m_controllers.clear();
}
