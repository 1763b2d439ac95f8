#pragma once
// Whether a developer window is open: the least the test environment's toggle needs of the
// browser and editor windows until they draw.
class DevWindowState
{
public:
    bool IsOpen() const { return m_bOpen; }
    void Open() { m_bOpen = true; }
    void Close() { m_bOpen = false; }

private:
    bool m_bOpen = false;
};
