#pragma once
// The one way a lower library calls a higher one. The lower library declares a host class,
// derived from HostDoor of itself, whose virtual methods hold what happens with no higher
// library around (a neutral answer, a recorded call); the game or the application installs
// its own host once at start-up, and tests install doubles. Get never returns null.
template <class Host>
class HostDoor
{
public:
    // The installed host, else the library's default.
    static Host* Get() { return s_pInstalled ? s_pInstalled : &Default(); }
    // Null goes back to the default; the caller keeps ownership.
    static void Install(Host* host) { s_pInstalled = host; }
    // Back to the default only while host is still the one installed: another may have
    // taken its place since.
    static void Remove(const Host* host)
    {
        if (s_pInstalled == host)
            s_pInstalled = nullptr;
    }

protected:
    HostDoor() = default;
    ~HostDoor() = default;

private:
    static Host& Default()
    {
        static Host s_default;
        return s_default;
    }
    static inline Host* s_pInstalled = nullptr;
};
