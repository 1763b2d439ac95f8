/*
 * Opens, replaces and closes the playback and record files a connection owns, clearing each
 * pointer on closing so that a repeated Close does nothing.
 */
#include "game/online/NetConnection.h"

#include "platform/win32/Win32.h"

NetConnection::~NetConnection()
{
    Close();
}

void NetConnection::SetPlaybackFile(std::FILE* file)
{
    // Handing in the file already held must not close it.
    if (m_pPlayback && m_pPlayback != file)
        std::fclose(m_pPlayback);
    m_pPlayback = file;
}

bool NetConnection::OpenRecordFile(const WString& path)
{
    if (m_pRecord)
        std::fclose(m_pRecord);
    m_pRecord = win32::OpenFile(path, "wb");
    return m_pRecord != nullptr;
}

void NetConnection::Close()
{
    SetPlaybackFile(nullptr);
    if (m_pRecord)
        std::fclose(m_pRecord);
    m_pRecord = nullptr;
}
