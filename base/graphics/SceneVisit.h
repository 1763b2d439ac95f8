#pragma once
// What a walk over the graphics system's scene table does with each member: any callable
// taking the member's id and entry, borrowed for the length of the walk (a lambda's
// captures stay with its caller; nothing is copied or allocated).
#include <type_traits>

#include "base/utils/Types.h"

struct SceneEntry;

class SceneVisit
{
public:
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, SceneVisit>) SceneVisit(F&& visit)
        : m_pVisit(const_cast<void*>(static_cast<const void*>(&visit))),
          m_pCall([](void* callable, uint32 id, SceneEntry& entry)
                  { (*static_cast<std::remove_reference_t<F>*>(callable))(id, entry); })
    {
    }
    void operator()(uint32 id, SceneEntry& entry) const { m_pCall(m_pVisit, id, entry); }

private:
    void* m_pVisit;
    void (*m_pCall)(void* callable, uint32 id, SceneEntry& entry);
};
