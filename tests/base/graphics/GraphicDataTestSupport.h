#pragma once
// A cast tree written into a temporary folder for the graphic data tests, and what the
// registry writes to the console log while a test runs.
#include <cstdint>
#include <string>
#include <vector>

#include "base/gameobject/GameObjectManager.h"
#include "base/graphics/GraphicsHost.h"
#include "base/utils/Callback.h"
#include "base/utils/Types.h"

class NiObject;

namespace graphicdatatest
{
// Folders below the test's temporary folder; names use '/' and become system paths.
class CastTree
{
public:
    CastTree();
    ~CastTree();

    // The system path of a cast folder (made when missing).
    WString Folder(const std::string& cast) const;
    // The file-system path of relative ("" for the tree itself).
    std::string FsPath(const std::string& relative) const { return m_sRoot + "/" + relative; }
    // Writes a file at relative.
    void Write(const std::string& relative, const std::vector<std::uint8_t>& bytes) const;
    void Write(const std::string& relative, const std::string& bytes) const;
    // Saves a scene file with one top-level object.
    void Save(const std::string& relative, NiObject* object) const;
    // The walking character (model, clips, description) in cast/folder.
    void WriteWalker(const std::string& castFolder) const;
    // A language table (UTF-16) declaring folder/label pairs, loaded as the texts.
    void Declare(const std::vector<std::pair<std::string, std::string>>& labels) const;

    // The console records written since the tree was made.
    const std::vector<std::string>& Console() const;
    bool Logged(const std::string& part) const;

private:
    std::string m_sRoot;
};

// What the focus marks need for a graphics system to start. The data: a data path
// "focusdata" below root, the data service's root folder (set when it has no data path yet),
// with its types and the entries "focus" and "deepseavolumes" (off) of the root folder; the
// path joins the service, which scans anew. The arrow: "arrow.nif" at the root of cast folder cast, written before the
// registry is initialised.
void AddFocusData(const std::string& root);
void WriteFocusArrow(const CastTree& tree, const std::string& cast);
// Both for a test without a data tree of its own: the data below the cast tree's folder.
// The test lets the data service go at its end (DropFocusData).
void ProvideFocusMarks(const CastTree& tree, const std::string& cast);
void DropFocusData();

// A graphics system host at 50 ticks a second that records the timer handlers registered
// ("name/interval") and unregistered.
class RecordingHost : public GraphicsHost
{
public:
    float GetSecondsPerTick() const override { return 0.02f; }
    bool RegisterTimerCallback(const String& name, EventCallback* callback, int32 interval) override
    {
        registered.push_back(std::string(name.c_str()) + "/" + std::to_string(interval));
        FreeCallback(callback);
        return true;
    }
    void UnregisterTimerCallback(const String& name) override { unregistered.push_back(name.c_str()); }
    bool HasNetworkMode(uint32) const override { return false; }

    std::vector<std::string> registered;
    std::vector<std::string> unregistered;
};

// A graphics host that makes the indications' marker objects through make, as the game
// does, while it lives; they go from the object manager.
class MarkerMakingHost final : public GraphicsHost
{
public:
    using Make = void (*)(GameObjectPtr* out, const WString& name, const WString& folder, uint32 id,
                          uint32 linkedId);
    explicit MarkerMakingHost(Make make) : m_make(make) { Install(this); }
    ~MarkerMakingHost() override { Install(nullptr); }
    MarkerMakingHost(const MarkerMakingHost&) = delete;
    MarkerMakingHost& operator=(const MarkerMakingHost&) = delete;

    bool MakesIndicationObjects() const override { return true; }
    void CreateIndicationObject(GameObjectPtr* out, const WString& name, const WString& folder, uint32 id,
                                uint32 linkedId) override
    {
        m_make(out, name, folder, id, linkedId);
    }
    void DestroyIndicationObject(uint32 id) override { GameObjectManager::GetInstance()->RemoveObject(id); }

private:
    Make m_make;
};

// A 2 x 2 RGBA image: the first pixel of each row (10, 20, 30, 255), the second
// (40, 50, 60, 128).
const std::vector<std::uint8_t>& SmallPng();
// An uncompressed 24-bit TGA of one grey.
std::vector<std::uint8_t> GreyTga(std::uint16_t width, std::uint16_t height);
} // namespace graphicdatatest
