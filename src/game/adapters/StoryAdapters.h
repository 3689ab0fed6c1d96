#pragma once

#include "game/GameRecords.h"
#include "postcards/CutsceneCatalog.h"

namespace lumvale {

// The applied cutscene lists as the story reads them; an entry that does not read is left out
// with an error line.
class GameCutsceneSource final : public ICutsceneSource {
public:
    explicit GameCutsceneSource(const GameConfigLoadManager& manager)
        : manager_(manager)
    { }
    std::uint64_t CutscenesVersion() const override { return manager_.CutscenesVersion(); }
    std::optional<std::vector<CutsceneConfig>> GetCutscenes() const override;

private:
    const GameConfigLoadManager& manager_;
};

} // namespace lumvale
