/*
 * Polls for a finished postcard and opens its completion screen from the lobby. Initialize has to
 * run before Update can act; until then Update returns at once. While the pushed screen is on top,
 * TopLobby gives null, so the polling doesn't open a second one.
 */
#include "game/PostcardCompleteOpener.h"

#include "hud/MetagameScreen.h"
#include "postcards/MetagameCompleteScreen.h"
#include "postcards/PostcardSceneHost.h"
#include "progression/Postcard.h"
#include "progression/PostcardAlbum.h"
#include "screenkit/INavigation.h"

namespace lumvale {

namespace {

// Gives null for an empty stack, a null top entry or a top screen of another type, so a lobby
// lower in the stack doesn't count.
MetagameScreen* TopLobby(INavigation& navigation)
{
    const auto& stack = navigation.Stack();
    return stack.empty() || !stack.back() ? nullptr : dynamic_cast<MetagameScreen*>(&*stack.back());
}

} // namespace

void PostcardCompleteOpener::Initialize(INavigation& navigation, PostcardAlbum& album, PostcardSceneHost& scene)
{
    navigation_ = &navigation;
    album_ = &album;
    scene_ = &scene;
    resumed_ = navigation.ScreenResumed.Subscribe([this](UIScreenWithoutIntent* screen) {
        if (dynamic_cast<MetagameScreen*>(screen))
            scene_->Show();
    });
}

void PostcardCompleteOpener::Update()
{
    if (!navigation_)
        return;
    auto* lobby = TopLobby(*navigation_);
    if (!lobby || !lobby->IsLoaded() || scene_->IsRevealing())
        return;
    const auto& postcard = album_->CurrentPostcard();
    if (!postcard || postcard->Data().CompleteTime != 0
        || album_->GetPostcardStatus(postcard->Id()) != PostcardStatus::Passed)
        return;
    navigation_->Push<MetagameCompleteScreen>(MetagameCompleteScreenIntent { postcard->Id() }, true);
}

} // namespace lumvale
