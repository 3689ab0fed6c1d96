#pragma once

namespace lumvale {

// Opens the album over the lobby; answered by whoever composes the album screen.
class IAlbumOpener {
public:
    virtual ~IAlbumOpener() = default;
    virtual void OpenAlbum() = 0;
};

} // namespace lumvale
