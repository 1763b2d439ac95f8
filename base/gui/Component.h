#pragma once
// The base of every GUI element: identity, place in the tree, a rectangle kept in screen
// pixels and relative to the parent, colours that multiply down the tree, hover, press,
// key and focus state, controllers and event callbacks. Containers, the manager and the
// widgets derive from it; drawing of texts and pictures is theirs.
#include "base/gui/GuiTypes.h"
#include "base/utils/Callback.h"
#include "base/utils/Types.h"

namespace gui
{
class Container;
class Controller;

using ComponentList = STDvector<class Component*>;
using KeyList = STDvector<uint16>;

class Component
{
public:
    Component(Container* parent, int32 typeId);
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // The virtual interface, in table order.
    virtual const WString& GetText() const;
    virtual const WString& GetTooltip() const;
    virtual void SetTooltip(const WString& text);
    virtual void ShowTooltip(int32 x, int32 y);
    virtual void SetVisible(bool visible);
    virtual void SetEnabled(bool enabled);
    virtual Component* Find(const WString& name, int32 typeId, bool create, bool report);
    virtual Component* HitTest(int32 x, int32 y);
    virtual void CollectByType(ComponentList& list, int32 typeId);
    virtual void SetPixelPos(int32 x, int32 y, bool update);
    virtual void SetPixelSize(int32 width, int32 height, bool update);
    virtual void SetPixelRect(int32 x, int32 y, int32 width, int32 height, bool update);
    virtual void SetRelPos(float x, float y, bool update);
    virtual void SetRelX(float x, bool update);
    virtual void SetRelY(float y, bool update);
    virtual void SetRelSize(float width, float height, bool update);
    virtual void SetRelWidth(float width, bool update);
    virtual void SetRelHeight(float height, bool update);
    virtual void SetRelRect(float x, float y, float width, float height, bool update);
    virtual void CopyRect(const Component* other, bool update);
    virtual void CollectScreenCorrection(int32& dx, int32& dy);
    virtual void KeepOnScreen(bool update);
    virtual void UpdatePixelRect(bool update);
    virtual void UpdatePixelPos(bool update);
    virtual void UpdatePixelSize(bool update);
    virtual void UpdateRelRect(bool update);
    virtual void OnLayoutChanged();
    virtual bool Intersects(int32 x0, int32 y0, int32 x1, int32 y1);
    virtual void UpdateColors();
    virtual void SetTextColors(const GuiColor& colour, const GuiColor& shadow);
    virtual void SetHoverTextColor(const GuiColor& colour);
    virtual void SetPressedTextColor(const GuiColor& colour);
    virtual void SetFont(const WString& fontName, int32 size);
    virtual void SetTextAlignment(const WString& horizontal, const WString& vertical, const WString& clip);
    virtual bool MatchesLink() const;
    virtual void StopModalLoop();

    // Input: x, y in screen pixels; handled when a component in front took the event.
    // Each answers whether this component took it.
    virtual bool OnMouseMove(int32 x, int32 y, bool handled);
    virtual bool OnLeftDown(int32 x, int32 y, bool handled);
    virtual bool OnLeftRepeat(int32 x, int32 y, bool handled);
    virtual bool OnLeftUp(int32 x, int32 y, bool handled);
    virtual bool OnLeftDoubleClick(int32 x, int32 y, bool handled);
    virtual bool OnMiddleDown(int32 x, int32 y, bool handled);
    virtual bool OnMiddleRepeat(int32 x, int32 y, bool handled);
    virtual bool OnMiddleUp(int32 x, int32 y, bool handled);
    virtual bool OnMiddleDoubleClick(int32 x, int32 y, bool handled);
    virtual bool OnRightDown(int32 x, int32 y, bool handled);
    virtual bool OnRightRepeat(int32 x, int32 y, bool handled);
    virtual bool OnRightUp(int32 x, int32 y, bool handled);
    virtual bool OnRightDoubleClick(int32 x, int32 y, bool handled);
    virtual bool OnMouseWheel(int32 delta, bool handled);
    // State setters: each sets its flags, then posts its event.
    virtual void MouseEnter();
    virtual void MouseEnterDone();
    virtual void MouseLeave();
    virtual void MouseLeaveDone();
    virtual void MouseOver();
    virtual void PressedMove();
    virtual void Press();
    virtual void PressOutside();
    virtual void Release();
    virtual void DoubleClick();
    virtual void RightDoubleClick();
    virtual void RightPress();
    virtual void RightPressOutside();
    virtual void RightRelease();
    virtual bool OnKeyChar(int32 character, bool handled);
    virtual bool OnKeyDown(int32 key, bool handled);
    virtual bool OnKeyRepeat(int32 key, bool handled);
    virtual bool OnKeyUp(int32 key, bool handled);
    virtual void FocusKeyDown(int32 key);
    virtual bool FocusKeyUp(int32 key);
    virtual void DropFocus();
    virtual void Activate();
    virtual void ActivateDone();
    virtual void Deactivate();
    virtual void DeactivateDone();
    virtual void BeginDrag();
    virtual void EndDrag();
    // Once per timer tick.
    virtual void Update();
    virtual void Draw();

    // Identity and tree.
    int32 GetTypeId() const { return m_iTypeId; }
    const WString& GetName() const { return m_sName; }
    void SetName(const WString& name) { m_sName = name; }
    const WString& GetOwnerName() const { return m_sOwnerName; }
    void SetOwnerName(const WString& name) { m_sOwnerName = name; }
    const WString& GetAltText() const { return m_sAltText; }
    void SetAltText(const WString& text) { m_sAltText = text; }
    bool HasTooltip() const { return m_bHasTooltip; }
    Container* GetParent() const { return m_pParent; }
    void SetParent(Container* parent, bool leaveOld, bool joinNew, bool recomputeRelative, bool recomputeColours);

    bool IsVisible() const { return m_bVisible; }
    bool IsEnabled() const { return m_bEnabled; }
    bool IsDisabled() const { return !m_bEnabled; }
    bool IsDone() const { return m_bDone; }
    void SetDone() { m_bDone = true; }
    void SetDone(bool done) { m_bDone = done; }

    // Geometry.
    int32 GetPixelX() const { return m_iPixelX; }
    int32 GetPixelY() const { return m_iPixelY; }
    int32 GetPixelWidth() const { return m_iPixelWidth; }
    int32 GetPixelHeight() const { return m_iPixelHeight; }
    float GetRelX() const { return m_fRelX; }
    float GetRelY() const { return m_fRelY; }
    float GetRelWidth() const { return m_fRelWidth; }
    float GetRelHeight() const { return m_fRelHeight; }
    void CenterOnScreen();
    // Each leaves its outputs untouched where a size is 0 (ScreenXToRelative gives 0).
    void ScreenToRelative(int32 x, int32 y, float& rx, float& ry) const;
    float ScreenXToRelative(int32 x) const;
    void PixelSizeToRelative(int32 width, int32 height, float& rw, float& rh) const;
    void Raise();

    // Colours, each value clamped to [0, 1].
    void SetColor(float r, float g, float b, float a, bool update);
    void SetSecondColor(float r, float g, float b, float a, bool update);
    void SetColors(const GuiColor& tint, const GuiColor& offset, const GuiColor& background);
    const GuiColor& GetColor() const { return m_kTint; }
    const GuiColor& GetEffectiveColor() const { return m_kEffectiveTint; }
    const GuiColor& GetOffset() const { return m_kOffset; }
    const GuiColor& GetEffectiveOffset() const { return m_kEffectiveOffset; }
    const GuiColor& GetSecondColor() const { return m_kBackground; }
    const GuiColor& GetEffectiveSecondColor() const { return m_kEffectiveBackground; }

    // Controllers, owned.
    void AddController(Controller* controller);
    void DeleteControllers();
    void UpdateControllers();
    const STDvector<Controller*>& GetControllers() const { return m_controllers; }

    // False (outputs untouched) unless made from a vector row.
    bool GetVectorSize(int32& x, int32& y) const;

    // Keys and focus.
    void AddHotKey(int32 key, Component* component);
    bool HasHotKey(int32 key) const;
    bool IsKeyDown(int32 key) const;
    void SetLeftNeighbour(Component* neighbour, Component* component);
    void SetRightNeighbour(Component* neighbour, Component* component);
    void SetUpNeighbour(Component* neighbour, Component* component);
    void SetDownNeighbour(Component* neighbour, Component* component);
    void SetFocus();
    bool IsInside() const { return m_bInside; }
    bool IsPressed() const { return m_bLeftPressed; }
    bool IsInsideAndPressed() const { return m_bInside && m_bLeftPressed; }
    bool IsActive() const { return m_bActive; }
    bool IsTopModal() const;
    bool HasFocus() const;
    bool HasFocusAndReturnDown() const;
    bool IsDragging() const { return m_bDragging; }

    // Event callbacks, owned from here on; a null callback is ignored.
    void AddEventCallback(int32 eventId, Callback<void>* callback);
    void AddEventCallback1Param(int32 eventId, Callback1Param<void, Component*>* callback);
    void RemoveEventCallbacks(int32 eventId);
    int32 GetCallbackCount() const;
    // Calls this component's callbacks for the event, then its sender callbacks.
    void FireEvent(int32 eventId);

    // Fields that owners, layouts and widgets set directly.
    bool m_bOwnedByParent = true;
    bool m_bAcceptsClicks = true;
    bool m_bRelativePosRules = true;
    bool m_bRelativeSizeRules = true;
    bool m_bBlocksHover = true;
    bool m_bFollowsParentColors = true;
    bool m_bDrawsBackground = false;
    bool m_bInheritsBackground = true;
    bool m_bArrowEntry = false;
    bool m_bAlwaysFocused = false;
    bool m_bRaiseToFront = true;
    bool m_bDraggable = true;
    bool m_bColorAnimated = false;
    bool m_bGeometryAnimated = false;
    Component* m_pFirstLink = nullptr;
    Component* m_pSecondLink = nullptr;
    Component* m_pLinkedObject = nullptr;
    int32 m_iVectorSizeX = -1;
    int32 m_iVectorSizeY = -1;
    int32 m_iVectorIndexX = -1;
    int32 m_iVectorIndexY = -1;

protected:
    struct Reference
    {
        int32 x, y, width, height;
    };
    // The parent's pixel rectangle, else the manager's screen.
    Reference GetReference() const;
    // Posts (this, eventId) to the manager's queue.
    void Post(int32 eventId);
    bool IsHit(int32 x, int32 y) { return HitTest(x, y) != nullptr; }
    void ClearInputState();

    int32 m_iTypeId;
    WString m_sName;
    WString m_sOwnerName;
    WString m_sAltText;
    WString m_sTooltip;
    bool m_bHasTooltip = false;
    Container* m_pParent = nullptr;
    bool m_bVisible = true;
    bool m_bEnabled = true;
    int32 m_iPixelX = 0;
    int32 m_iPixelY = 0;
    int32 m_iPixelWidth = 0;
    int32 m_iPixelHeight = 0;
    float m_fRelX = 0.0f;
    float m_fRelY = 0.0f;
    float m_fRelWidth = 1.0f;
    float m_fRelHeight = 1.0f;
    GuiColor m_kTint;
    GuiColor m_kEffectiveTint;
    GuiColor m_kOffset{0.0f, 0.0f, 0.0f, 0.0f};
    GuiColor m_kEffectiveOffset{0.0f, 0.0f, 0.0f, 0.0f};
    GuiColor m_kBackground;
    GuiColor m_kEffectiveBackground;
    bool m_bInside = false;
    bool m_bEnterPending = false;
    bool m_bLeavePending = false;
    bool m_bLeftPressed = false;
    bool m_bRightPressed = false;
    KeyList m_keys;
    KeyList m_keysDown;
    KeyList m_leftKeys;
    KeyList m_rightKeys;
    KeyList m_upKeys;
    KeyList m_downKeys;
    Component* m_pLeftNeighbour = nullptr;
    Component* m_pRightNeighbour = nullptr;
    Component* m_pUpNeighbour = nullptr;
    Component* m_pDownNeighbour = nullptr;
    bool m_bActivationPending = false;
    bool m_bDeactivationPending = false;
    bool m_bActive = false;
    bool m_bDragging = false;
    int32 m_iDragOffsetX = 0;
    int32 m_iDragOffsetY = 0;
    STDvector<Controller*> m_controllers;
    bool m_bDone = false;

private:
    struct CallbackEntry
    {
        int32 eventId;
        uint32 serial;
        Callback<void>* callback;
    };
    struct SenderCallbackEntry
    {
        int32 eventId;
        uint32 serial;
        Callback1Param<void, Component*>* callback;
    };
    // Neighbour of the first arrow list that holds the key and has one.
    Component* ArrowNeighbour(int32 key) const;
    bool InArrowLists(int32 key) const;

    STDvector<CallbackEntry> m_callbacks;
    STDvector<SenderCallbackEntry> m_senderCallbacks;
    // Set while FireEvent runs, so that a callback deleting the sender ends the delivery.
    bool* m_pDeletedFlag = nullptr;
};
} // namespace gui
