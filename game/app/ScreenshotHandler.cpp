#include "game/app/ScreenshotHandler.h"

#include "base/application/Application.h"
#include "base/utils/CallRecord.h"
#include "engine/main/NiTexture.h"

ScreenshotHandler* SCREENSHOTHANDLER()
{
    return ScreenshotHandler::Instance();
}

bool ScreenshotHandler::Initialize(NiDX9Renderer*)
{
    CallRecord::Add("ScreenshotHandler::Initialize");
    return true;
}

void ScreenshotHandler::TakeScreenshot()
{
    if (m_iCountdown > 0)
        return;
    m_bPending = true;
    m_bThumbnail = true;
    m_bLevelShot = false;
    const Application* application = GetApplication();
    m_sFirstName = application ? application->m_sName : WString();
    m_sSecondName.clear();
    m_iCountdown = kTotalFrames;
}

void ScreenshotHandler::Tick()
{
    if (!m_bThumbnail)
    {
        m_iCountdown = 0;
        return;
    }
    if (m_iCountdown >= kTotalFrames)
    {
        --m_iCountdown;
        return;
    }
    const int32 last = m_iCountdown--;
    if (last > 1)
        return;
    m_sFirstName.clear();
    m_sSecondName.clear();
    m_bPending = m_bThumbnail = m_bLevelShot = false;
    m_iCountdown = 0;
}

void ScreenshotHandler::Release()
{
    CallRecord::Add("ScreenshotHandler::Release");
    m_spThumbnail = nullptr;
}
