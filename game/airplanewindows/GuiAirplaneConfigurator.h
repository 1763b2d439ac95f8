#pragma once
// The button bar of the airplane scenes: the showroom of new airplanes ("airplaneeditor"),
// the graveyard's market of used ones and the cabin editor. It owns the airplane the scene
// shows: the airplane list hands it the selected airplane, which it brings into the hall
// (new) or hangs on the scene's mount (owned and used). Its buttons buy the shown airplane,
// sell the last one placed and open the airplane list; in the cabin editor buy is the cabin
// part list's. What the list offers and renews after a purchase is the list's (its presets).
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "game/frontend/GuiAppContainer.h"

namespace gui
{
class Button;
}

class GuiAirplaneConfigurator : public GuiAppContainer, public Singleton<GuiAirplaneConfigurator>
{
public:
    GuiAirplaneConfigurator();

    bool BuildControls() override;
    // Opens; in the cabin editor its own two buttons show, elsewhere placement shows sell or buy.
    void Show() override;
    // Closes and takes the shown airplane out of the scene.
    void Hide() override;

    // The list's selection of mode 0 owned, 1 new or 2 used; id 0 changes nothing.
    void PlaceAirplane(uint32 id, int32 listMode);
    // Off its mount or back to the list's offers (an assembled one), switched off.
    void RemoveShownAirplane();
    // The shown airplane becomes the current user's; every refusal leaves the game as it was.
    void BuyShownAirplane();
    // An owned copy of the shown model; the model stays shown.
    void BuyNewAirplane();

    void OnSellClicked();
    void OnBuyClicked();
    void OnAirplaneListClicked();
    // The cabin editor's and customize buttons do nothing here.
    void OnIgnoredClick() {}

    // Set by the airplane part list after it placed an airplane it assembled.
    bool m_bFromPartList = false;
    // A part row was pressed since the shown airplane was placed: it is refitted.
    bool m_bPending = false;
    int32 m_iListMode = 1;
    uint32 m_uShownAirplaneId = 0;
    // Kept when the airplane leaves the scene: selling acts on it.
    uint32 m_uLastSelectedId = 0;
    bool m_bMounted = false;
    gui::Button* m_pSellButton = nullptr;
    gui::Button* m_pBuyButton = nullptr;
    gui::Button* m_pCabinEditorButton = nullptr;
    gui::Button* m_pCustomizeButton = nullptr;
    gui::Button* m_pAirplaneListButton = nullptr;

private:
    // The checks of a purchase that change nothing: the airplane the shown object belongs to
    // and the buyer; false when either is missing.
    bool FindPurchase(GameObjectPtr& airplane, GameObjectPtr& avatar) const;
    // The steps both purchases share once every check passed: paid, owned, named, sent to the
    // world map and no longer an offer.
    void CompletePurchase(const GameObjectPtr& airplane, const GameObjectPtr& avatar, bool used);
};

GuiAirplaneConfigurator* GUIAIRPLANECONFIGURATOR();
