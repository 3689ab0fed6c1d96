/*
 * Checks the quoted includes of a source tree against two rules read from the tree itself: a chain
 * of layers and the dependencies declared in CMake. The constructor fills the tables, layers first
 * and then targets, whose dependency names are pruned once all targets are known. Violations walks
 * the sources and leaves those tables unchanged. For each include it resolves the header to a path
 * in the tree, finds the target owning each side, compares their layer ranks, and then tests the
 * header's owner against what the includer can reach. Paths relative to the root link these steps.
 */
#include "LayeringCheck.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace layering {

namespace {

std::string ReadFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Splits on any white space, line ends included, so a list spread over several lines of a CMake
// file reads like one on a single line.
std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// "$<TARGET_NAME_IF_EXISTS:platform_device>" names platform_device.
std::string TargetWord(std::string word)
{
    // The length drops the prefix and the closing ">": for platform_device the word has 40
    // characters, and 40 - 24 - 1 leaves 15. Any other word, such as fmt::fmt, comes back
    // unchanged.
    const std::string conditional = "$<TARGET_NAME_IF_EXISTS:";
    if (word.starts_with(conditional) && word.ends_with(">"))
        word = word.substr(conditional.size(), word.size() - conditional.size() - 1);
    return word;
}

bool IsSource(const fs::path& file)
{
    const auto extension = file.extension();
    return extension == ".h" || extension == ".cpp";
}

} // namespace

LayeringCheck::LayeringCheck(fs::path root)
    : root_(std::move(root))
{
    ReadLayerOrder();
    ReadTargets();
}

// The chain line of src/README.md's layer section: "platform ← services ← … ← app".
void LayeringCheck::ReadLayerOrder()
{
    std::istringstream in(ReadFile(root_ / "src" / "README.md"));
    for (std::string line; std::getline(in, line);) {
        const auto words = Words(line);
        if (words.size() < 3 || words[0] != "platform" || words[1] != "←")
            continue;
        // Names sit at the even positions with arrows between them. "platform ← mid ← high" gives
        // platform, mid and high, and their indexes 0, 1 and 2 are the numbers Rank returns.
        for (std::size_t i = 0; i < words.size(); i += 2)
            layers_.push_back(words[i]);
        return;
    }
    throw std::runtime_error("src/README.md has no layer order line starting \"platform ←\"");
}

void LayeringCheck::ReadTargets()
{
    for (const auto& top : { root_ / "src", root_ / "tests" / "support" }) {
        if (!fs::exists(top))
            continue;
        if (fs::exists(top / "CMakeLists.txt"))
            ReadTarget(top / "CMakeLists.txt");
        for (const auto& entry : fs::recursive_directory_iterator(top))
            if (entry.path().filename() == "CMakeLists.txt")
                ReadTarget(entry.path());
    }
    // Only in-tree targets are dependencies worth checking.
    for (auto& [name, target] : targets_)
        std::erase_if(target.deps, [this](const std::string& dep) { return !targets_.contains(dep); });
    // Both prunings wait until every file is read. A target may name one whose CMakeLists.txt
    // comes later in the walk, and an earlier pass would drop that dependency.
    for (auto& [name, deps] : testDeps_)
        std::erase_if(deps, [this](const std::string& dep) { return !targets_.contains(dep); });
}

// lumvale_library(name DEPS … TEST_DEPS …), or add_executable/add_library(name …) with
// target_link_libraries(name PUBLIC|PRIVATE …).
void LayeringCheck::ReadTarget(const fs::path& cmakeFile)
{
    if (targets_.contains(cmakeFile.string()))
        return;
    const auto text = ReadFile(cmakeFile);
    const auto folder = fs::relative(cmakeFile.parent_path(), root_);
    static const std::regex library(R"(lumvale_library\s*\(([^)]*)\))");
    static const std::regex declared(R"(add_(?:executable|library)\s*\(\s*([A-Za-z0-9_]+))");
    static const std::regex links(R"(target_link_libraries\s*\(([^)]*)\))");
    std::smatch match;
    if (std::regex_search(text, match, library)) {
        const auto words = Words(match[1]);
        Target target { words.at(0), folder, {} };
        std::set<std::string>* into = &target.deps;
        std::set<std::string> testDeps;
        // A keyword switches the set that the following words go into; words before any keyword
        // count as DEPS. An empty argument list has already thrown std::out_of_range at
        // words.at(0).
        for (std::size_t i = 1; i < words.size(); ++i) {
            if (words[i] == "DEPS")
                into = &target.deps;
            else if (words[i] == "TEST_DEPS")
                into = &testDeps;
            else
                into->insert(TargetWord(words[i]));
        }
        // Targets declared with lumvale_library get an entry here even when their test list is
        // empty. The add_library and add_executable form makes none, so a reader has to look
        // before calling at().
        testDeps_[target.name] = testDeps;
        targets_[target.name] = target;
        return;
    }
    if (!std::regex_search(text, match, declared))
        return;
    // The first declared name is the file's target. Link lists for another name are passed over,
    // and several lists for this one add up in the set.
    Target target { match[1], folder, {} };
    for (auto it = std::sregex_iterator(text.begin(), text.end(), links); it != std::sregex_iterator(); ++it) {
        const auto words = Words((*it)[1]);
        if (words.empty() || words[0] != target.name)
            continue;
        for (std::size_t i = 1; i < words.size(); ++i)
            if (words[i] != "PUBLIC" && words[i] != "PRIVATE" && words[i] != "INTERFACE")
                target.deps.insert(TargetWord(words[i]));
    }
    targets_[target.name] = target;
}

// The target whose folder is the nearest one above the file; a test folder belongs to the
// library it mirrors.
std::string LayeringCheck::OwnerOf(const fs::path& relative) const
{
    auto path = relative;
    const auto first = path.begin();
    // tests/mid/ModelTest.cpp is looked up as src/mid/ModelTest.cpp and so belongs to mid.
    // tests/support is left as it is because it has a target of its own.
    if (first != path.end() && *first == "tests" && std::next(first) != path.end() && *std::next(first) != "support") {
        fs::path mirrored = "src";
        for (auto it = std::next(first); it != path.end(); ++it)
            mirrored /= *it;
        path = mirrored;
    }
    std::string owner;
    std::size_t longest = 0;
    for (const auto& [name, target] : targets_) {
        const auto folder = target.folder.string();
        const auto file = path.string();
        // The added slash keeps src/mid from claiming src/middle/A.h. Among folders that do match,
        // the longest wins, so a nested target takes its files from the one around it.
        if (file.starts_with(folder + "/") && folder.size() > longest) {
            owner = name;
            longest = folder.size();
        }
    }
    return owner;
}

std::set<std::string> LayeringCheck::Reachable(const std::set<std::string>& from) const
{
    std::set<std::string> seen;
    std::vector<std::string> pending(from.begin(), from.end());
    while (!pending.empty()) {
        const auto name = pending.back();
        pending.pop_back();
        // A name already seen is not expanded again, which ends the walk when dependencies form a
        // cycle. The starting names are part of the result.
        if (!seen.insert(name).second)
            continue;
        if (const auto it = targets_.find(name); it != targets_.end())
            pending.insert(pending.end(), it->second.deps.begin(), it->second.deps.end());
    }
    return seen;
}

// As the compiler looks: beside the includer, then below src/ and tests/. Empty when the file is
// not in the tree (a system or package header).
fs::path LayeringCheck::Resolve(const fs::path& includer, const std::string& include) const
{
    for (const auto& base : { includer.parent_path(), root_ / "src", root_ / "tests" }) {
        const auto candidate = base / include;
        // Both sides are made canonical so that "../" in an include or a symbolic link in the root
        // still gives a plain path below the root, which OwnerOf can match by prefix.
        if (fs::is_regular_file(candidate))
            return fs::relative(fs::weakly_canonical(candidate), fs::weakly_canonical(root_));
    }
    return {};
}

// The file's place in the layer order: the first folder below src/ (or its test mirror).
int LayeringCheck::Rank(const fs::path& relative) const
{
    auto it = relative.begin();
    // A path of fewer than two parts has no layer. It gets -1, as does a folder missing from the
    // chain, such as support.
    if (it == relative.end() || std::next(it) == relative.end())
        return -1;
    const auto layer = std::next(it)->string();
    const auto found = std::find(layers_.begin(), layers_.end(), layer);
    return found == layers_.end() ? -1 : static_cast<int>(found - layers_.begin());
}

std::vector<std::string> LayeringCheck::Violations() const
{
    static const std::regex includeLine(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<std::string> violations;
    std::map<std::string, std::set<std::string>> used;
    for (const auto& top : { root_ / "src", root_ / "tests" }) {
        if (!fs::exists(top))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(top)) {
            if (!entry.is_regular_file() || !IsSource(entry.path()))
                continue;
            const auto file = fs::relative(entry.path(), root_);
            const auto owner = OwnerOf(file);
            if (owner.empty())
                continue;
            const bool test = *file.begin() == "tests";
            auto allowed = Reachable({ owner });
            if (test) {
                // A test may use what its library reaches, plus its TEST_DEPS and the support
                // library with everything those reach in turn.
                auto extra = testDeps_.contains(owner) ? testDeps_.at(owner) : std::set<std::string> {};
                extra.insert("lumvale_test_support");
                for (const auto& name : Reachable(extra))
                    allowed.insert(name);
            }
            std::istringstream in(ReadFile(entry.path()));
            for (std::string line; std::getline(in, line);) {
                std::smatch match;
                if (!std::regex_search(line, match, includeLine))
                    continue;
                const auto header = Resolve(entry.path(), match[1]);
                if (header.empty())
                    continue;
                const auto headerOwner = OwnerOf(header);
                if (headerOwner.empty() || headerOwner == owner) {
                    continue;
                }
                // Test includes do not count as use, so a dependency needed only by tests is still
                // reported under DEPS. The use is noted before the checks below, so a forbidden
                // include does not also make its dependency look unused.
                if (!test)
                    used[owner].insert(headerOwner);
                const auto where = file.string() + ": \"" + match[1].str() + "\"";
                const int from = Rank(file);
                const int to = Rank(header);
                // An unranked includer skips the upward test, and an unranked header can never
                // pass it, since -1 is below every rank; both still face the dependency test. The
                // else keeps it to one line per include.
                if (from >= 0 && to > from)
                    violations.push_back(where + " goes up from " + layers_[static_cast<std::size_t>(from)] + " to "
                        + layers_[static_cast<std::size_t>(to)]);
                else if (!allowed.contains(headerOwner))
                    violations.push_back(where + " is in " + headerOwner + ", outside the dependencies of " + owner);
            }
        }
    }
    // Runs after the whole walk, when the record of used targets is complete. Only direct
    // dependencies are compared, and targets outside src, such as the test support library, are
    // left out.
    for (const auto& [name, target] : targets_) {
        if (!target.folder.string().starts_with("src"))
            continue;
        for (const auto& dep : target.deps)
            if (!used[name].contains(dep))
                violations.push_back(target.folder.string() + "/CMakeLists.txt: " + name + " declares " + dep
                    + ", which none of its files includes");
    }
    return violations;
}

} // namespace layering
