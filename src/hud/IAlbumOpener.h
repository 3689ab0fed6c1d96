#pragma once

namespace lumvale {

// The album, a screen above the HUD, as the lobby's and the game screen's album buttons open it;
// the composition root implements it over the navigation.
class IAlbumOpener {
public:
    virtual ~IAlbumOpener() = default;
    virtual void OpenAlbum() = 0;
};

} // namespace lumvale
