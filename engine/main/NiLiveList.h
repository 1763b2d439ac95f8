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
    Link* GetHead() const { return m_pkHead; }
    NiCriticalSection& GetLock() const { return *m_pkLock; }

private:
    Link* m_pkHead = nullptr;
    Link* m_pkTail = nullptr;
    NiCriticalSection* m_pkLock;
};
