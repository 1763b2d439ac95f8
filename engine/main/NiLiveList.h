#pragma once
// A process-wide list of every live object of a family (textures, blit sources), oldest
// first, linked through a member of each object. Objects join in their constructor and
// leave in their destructor, possibly on a loading thread, so both take the list's lock;
// walkers take it too.
class NiCriticalSection;

class NiLiveList
{
public:
    struct Link
    {
        void* m_pvOwner = nullptr;
        Link* m_pkPrevious = nullptr;
        Link* m_pkNext = nullptr;
    };

    NiLiveList();
    NiLiveList(const NiLiveList&) = delete;
    NiLiveList& operator=(const NiLiveList&) = delete;

    void Append(Link& link, void* owner);
    void Remove(Link& link);
    // The owner of the first object, and of the one after link; null at the end.
    void* GetHeadOwner() const { return m_pkHead ? m_pkHead->m_pvOwner : nullptr; }
    static void* GetNextOwner(const Link& link) { return link.m_pkNext ? link.m_pkNext->m_pvOwner : nullptr; }
    NiCriticalSection& GetLock() const { return *m_pkLock; }

private:
    Link* m_pkHead = nullptr;
    Link* m_pkTail = nullptr;
    NiCriticalSection* m_pkLock;
};
