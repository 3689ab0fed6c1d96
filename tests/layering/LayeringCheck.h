#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace layering {

// The include rules of a source tree: the layer order that ARCHITECTURE.md gives and the target
// graph the CMake files declare. Read from the tree itself, so a planted tree can be checked too.
class LayeringCheck {
public:
    struct Target {
        std::string name;
        std::filesystem::path folder; // relative to the root, e.g. "src/services/core"
        std::set<std::string> deps; // in-tree targets only
    };

    // Reads ARCHITECTURE.md (or docs/ARCHITECTURE.md) and every CMakeLists.txt under src/ and
    // tests/support; throws std::runtime_error when the layer order is not found.
    explicit LayeringCheck(std::filesystem::path root);

    // One line per include that goes up the layer order or outside the including target's
    // dependencies, and per declared dependency that the target's own files never include.
    std::vector<std::string> Violations() const;

    const std::vector<std::string>& LayerOrder() const { return layers_; }
    const std::map<std::string, Target>& Targets() const { return targets_; }

private:
    void ReadLayerOrder();
    void ReadTargets();
    void ReadTarget(const std::filesystem::path& cmakeFile);
    // The target that owns a file of the tree; empty for none.
    std::string OwnerOf(const std::filesystem::path& relative) const;
    std::set<std::string> Reachable(const std::set<std::string>& from) const;
    std::filesystem::path Resolve(const std::filesystem::path& includer, const std::string& include) const;
    int Rank(const std::filesystem::path& relative) const;

    std::filesystem::path root_;
    std::vector<std::string> layers_;
    std::map<std::string, Target> targets_;
    std::map<std::string, std::set<std::string>> testDeps_;
};

} // namespace layering
