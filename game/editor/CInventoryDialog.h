#pragma once
// The inventory dialog: the items of the object selected in the game, split into those
// equipped on it and the others, equipped and unequipped by a click. The inventory itself is
// the objects' own (game/objects' Inventory); the dialog only shows it and calls it.
#include "game/editor/CDialog.h"
#include "game/editor/DialogTemplates.h"

class CInventoryDialog final : public CDialogOf<CInventoryDialog>
{
public:
    static constexpr int kTemplate = kTemplateInventory;
    static constexpr int kEquippedList = 1101;
    static constexpr int kUnequip = 1097;
    static constexpr int kItemList = 1102;
    static constexpr int kEquip = 1099;
    static constexpr int kLock = 1109;
    static constexpr uintptr_t kTimer = 6;

    // Whose inventory an object shows: its own, or its user's avatar's when the avatar is
    // another object; then the object is the holder the items go on (0: the owner).
    struct OwnerAndHolder
    {
        uint32 owner = 0;
        uint32 holder = 0;
    };
    static OwnerAndHolder FindOwner(uint32 objectId);

    intptr_t OnInitDialog(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnDestroy(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnClose(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnTimer(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnCommand(uintptr_t wParam, intptr_t lParam) override;

    uint32 m_nShownObjectId = 0;
    int m_nEquippedCount = 0;
    int m_nUnequippedCount = 0;

private:
    void Rebuild(bool forced);
};
