#pragma once

#include "board/IBoardCamera.h"
#include "board/ItemAbilityServices.h"
#include "progression/IBoardPresenter.h"
#include "progression/OrderCompletionServices.h"
#include "progression/RewardFlight.h"

namespace lumvale {

// The interfaces the models call upward into views and higher subsystems. Every member starts at
// a null object that completes at once (flights arrive, sequences end), so the composed game runs
// headless; interstitials start at the game's ads manager.
// Screens replace members with their views before handing the record to GameInstaller. The
// pointed-to objects outlive the installer.
struct ViewPorts {
    ViewPorts();

    IBoardPresenter* boardPresenter;
    IBoardCamera* boardCamera;
    IBoardFlights* boardFlights;
    IItemScreens* itemScreens;
    IFlyingItemBurstFactory* flyingItemBursts;
    IItemCollectionConfig* itemCollection;
    IOrderRewardSequenceFactory* orderRewardSequences;
    IOrderRibbonSockets* orderRibbonSockets;
    IInterstitialAds* interstitialAds;
};

} // namespace lumvale
