#pragma once

#include "platform/core/Event.h"
#include "platform/scene/Component.h"

namespace lumvale {

class INavigation;
class PostcardAlbum;
class PostcardSceneHost;

// Opens the party of the current postcard once it is passed and its finish is not stamped yet:
// when the lobby is on top, loaded and its scene has no reveal to play. When the lobby comes back
// on top the scene follows the postcard the party moved on to.
class PostcardCompleteOpener : public engine::Component {
public:
    void Initialize(INavigation& navigation, PostcardAlbum& album, PostcardSceneHost& scene);

protected:
    void Update() override;

private:
    INavigation* navigation_ = nullptr;
    PostcardAlbum* album_ = nullptr;
    PostcardSceneHost* scene_ = nullptr;
    engine::Subscription resumed_;
};

} // namespace lumvale
