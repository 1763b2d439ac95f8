#include "engine/main/NiLiveList.h"

#include "engine/main/NiCriticalSection.h"

// The lists live for the whole process (objects held by static objects may die late), so
// the lock is never destroyed either.
NiLiveList::NiLiveList() : m_pkLock(new NiCriticalSection) {}

void NiLiveList::Append(Link& link, void* owner)
{
    NiCriticalSection::Scoped lock(*m_pkLock);
    link.m_pvOwner = owner;
    link.m_pkPrevious = m_pkTail;
    link.m_pkNext = nullptr;
    if (m_pkTail)
        m_pkTail->m_pkNext = &link;
    else
        m_pkHead = &link;
    m_pkTail = &link;
}

void NiLiveList::Remove(Link& link)
{
    NiCriticalSection::Scoped lock(*m_pkLock);
    if (link.m_pkPrevious)
        link.m_pkPrevious->m_pkNext = link.m_pkNext;
    else if (m_pkHead == &link)
        m_pkHead = link.m_pkNext;
    if (link.m_pkNext)
        link.m_pkNext->m_pkPrevious = link.m_pkPrevious;
    else if (m_pkTail == &link)
        m_pkTail = link.m_pkPrevious;
    link.m_pkPrevious = link.m_pkNext = nullptr;
}
