#pragma once
// The encyclopaedia window for one object: its language name, its description in a
// scrollable text and a live picture of it, rendered into a texture, that the player turns
// and zooms. The object info window's glossary button and the level editor's object loader
// feed it an existing object or a data object's folder and name. Nothing loads its layout
// but the build that offers it; until then it does nothing.
#include "base/utils/EventData.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiPoint3.h"
#include "game/frontend/GuiAppContainer.h"

class GameObjectPtr;
class ObjectPreview;

namespace gui
{
class Button;
class IGuiTexture;
class Picture;
class ScrollableContainer;
class Text;
} // namespace gui

class GuiGlossary : public GuiAppContainer, public Singleton<GuiGlossary>
{
public:
    static constexpr const char* kUpdateHandler = "GuiGlossary::UpdateGlossary";

    GuiGlossary();
    ~GuiGlossary() override;

    // True only with the four item keys; then the preview's offset, background and direction.
    bool ReadStyle(Config& style) override;
    bool BuildControls() override;
    void Open() override;
    void Close() override;

    void ShowEntry(const WString& name, const WString& folder);
    void ShowExistingObject(uint32 id);
    // Each tick while open: the preview turns its time on.
    bool UpdateGlossary(const EventData& event);
    // The objects the glossary made are destroyed; an existing object shown stays.
    void ClearPreview();
    void Reset();

    void OnLeft();
    void OnRight();
    void OnZoomIn();
    void OnZoomOut();

    ObjectPreview* GetPreview() const { return m_pPreview; }
    const STDvector<uint32>& GetMadeObjects() const { return m_MadeObjects; }
    const WString& GetShownName() const;

    NiPoint3 m_kObjectOffset{0.0f, 0.0f, 0.0f};
    NiColorA m_kBackground{0.0f, 0.0f, 0.0f, 0.0f};
    float m_fObjectDirection = 0.0f;
    gui::Button* m_pExit = nullptr;
    gui::Picture* m_pField = nullptr;
    gui::Text* m_pItemName = nullptr;
    gui::ScrollableContainer* m_pDescription = nullptr;
    gui::Text* m_pDescriptionText = nullptr;
    gui::Picture* m_pPreviewPicture = nullptr;

private:
    void SetDescription(const WString& text);
    void EnsurePreview();
    void CreatePreviewObject(const WString& folder, const WString& name);
    static void StartPreviewAnimation(const GameObjectPtr& object, int32 code);
    // Target height, one still render, and the picture of the new texture over the window's
    // pane, under its controls.
    void PresentPreview(const GameObjectPtr& object);
    void ReleasePicture();

    gui::Text* m_pHolder = nullptr;
    ObjectPreview* m_pPreview = nullptr;
    gui::IGuiTexture* m_pTexture = nullptr;
    STDvector<uint32> m_MadeObjects;
    bool m_bUpdateRegistered = false;
};

GuiGlossary* GUIGLOSSARY();
