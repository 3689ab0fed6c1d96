#pragma once

#include "postcards/CutsceneRecords.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace lumvale {

// The applied cutscene lists as the configuration manager holds them.
class ICutsceneSource {
public:
    virtual ~ICutsceneSource() = default;
    // Changes whenever the cutscene lists are replaced.
    virtual std::uint64_t CutscenesVersion() const = 0;
    // Copies of every applied record, list after list; none before the lists were loaded.
    virtual std::optional<std::vector<CutsceneConfig>> GetCutscenes() const = 0;
};

// The applied cutscene records, held once: the queue tells records apart by identity, which the
// copies of the configuration manager do not keep. Rebuilt on the first read after the lists
// were replaced; records of the previous lists stay alive while someone holds them.
class CutsceneCatalog {
public:
    using Record = std::shared_ptr<const CutsceneConfig>;

    explicit CutsceneCatalog(const ICutsceneSource& source);
    CutsceneCatalog(const CutsceneCatalog&) = delete;
    CutsceneCatalog& operator=(const CutsceneCatalog&) = delete;

    const std::vector<Record>& Cutscenes() const;
    // The source version the records were built from.
    std::uint64_t Version() const;
    // The first record of that id; null when there is none.
    Record Find(const std::string& id) const;

private:
    void Refresh() const;

    const ICutsceneSource& source_;
    mutable std::vector<Record> records_;
    mutable std::optional<std::uint64_t> builtFrom_;
};

} // namespace lumvale
