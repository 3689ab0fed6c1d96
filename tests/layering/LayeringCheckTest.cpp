/*
 * Runs LayeringCheck on a small tree written to a temporary folder, then on the project's own
 * tree. The fixture plants a tree that keeps all the rules, and one test expects no violations
 * from it. Another swaps in one bad file at a time, expects exactly one message, and puts the old
 * text back. Each call of the fixture's Violations builds a new checker, so it sees the files as
 * they are at that moment.
 */
#include "LayeringCheck.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

// Replaces any earlier content. The stream is a temporary that closes at the end of the statement,
// so the text is written out before a check reads it.
void Write(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// Three layers, two of them with two targets: low ← mid ← high.
class PlantedTree : public ::testing::Test {
protected:
    PlantedTree()
    {
        Write(root / "src/README.md", "Layers:\n\n    platform ← mid ← high\n");
        // fmt::fmt names no target of the tree and has to be ignored, or this line would be
        // reported as an unused dependency.
        Write(root / "src/platform/core/CMakeLists.txt", "lumvale_library(platform_core DEPS fmt::fmt)\n");
        Write(root / "src/platform/core/Clock.h", "#pragma once\n#include <chrono>\n");
        Write(root / "src/platform/net/CMakeLists.txt", "lumvale_library(platform_net DEPS platform_core)\n");
        Write(root / "src/platform/net/Web.h", "#pragma once\n#include \"platform/core/Clock.h\"\n");
        Write(root / "src/mid/CMakeLists.txt", "lumvale_library(mid DEPS platform_net)\n");
        Write(root / "src/mid/Model.h", "#pragma once\n#include \"platform/net/Web.h\"\n");
        // mid declares only platform_net, so the direct include of Clock.h is allowed through
        // platform_net's own dependency on platform_core.
        Write(root / "src/mid/Model.cpp", "#include \"mid/Model.h\"\n#include \"platform/core/Clock.h\"\n");
        Write(root / "src/high/CMakeLists.txt",
            "add_executable(high main.cpp)\ntarget_link_libraries(high PRIVATE mid)\n");
        Write(root / "src/high/main.cpp", "#include \"mid/Model.h\"\n");
        Write(root / "tests/mid/ModelTest.cpp", "#include \"mid/Model.h\"\n#include \"support/TempDir.h\"\n");
        Write(root / "tests/support/CMakeLists.txt",
            "add_library(lumvale_test_support STATIC x.cpp)\ntarget_link_libraries(lumvale_test_support PUBLIC "
            "platform_core $<TARGET_NAME_IF_EXISTS:platform_net>)\n");
        Write(root / "tests/support/TempDir.h", "#pragma once\n");
    }

    std::vector<std::string> Violations() const { return layering::LayeringCheck(root).Violations(); }

    // Declared before root, which is initialised from it; both are ready when the constructor body
    // writes the files.
    testsupport::TempDir tree;
    fs::path root = tree.Path();
};

TEST_F(PlantedTree, ASoundTreePasses)
{
    EXPECT_EQ(Violations(), std::vector<std::string> {});
}

TEST_F(PlantedTree, EachWrongIncludeOrDependencyIsNamed)
{
    struct Case {
        const char* name;
        fs::path file;
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        { "upward", "src/mid/Model.cpp", "#include \"high/Screen.h\"\n",
            "src/mid/Model.cpp: \"high/Screen.h\" goes up from mid to high" },
        { "upward from a test", "tests/mid/ModelTest.cpp", "#include \"high/Screen.h\"\n",
            "tests/mid/ModelTest.cpp: \"high/Screen.h\" goes up from mid to high" },
        { "sideways below", "src/platform/core/Clock.h", "#include \"platform/net/Web.h\"\n",
            "src/platform/core/Clock.h: \"platform/net/Web.h\" is in platform_net, outside the dependencies of "
            "platform_core" },
        { "unused dependency", "src/platform/net/Web.h", "#pragma once\n",
            "src/platform/net/CMakeLists.txt: platform_net declares platform_core, which none of its files includes" },
    };
    for (const auto& planted : cases) {
        SCOPED_TRACE(planted.name);
        // The header must exist for the upward cases, because an include that resolves to no file
        // of the tree is skipped.
        Write(root / "src/high/Screen.h", "#pragma once\n");
        const auto original = [&] {
            std::ifstream in(root / planted.file);
            return std::string(std::istreambuf_iterator<char>(in), {});
        }();
        // In the sideways case both files have rank 0, so the upward rule stays silent and the
        // dependency rule gives the message.
        Write(root / planted.file, planted.text);
        EXPECT_EQ(Violations(), std::vector<std::string> { planted.expected });
        // Without the old text, the next case would also report this one's violation.
        Write(root / planted.file, original);
    }
}

TEST(LayeringCheckTest, TheTreeKeepsItsLayers)
{
    const layering::LayeringCheck check(LUMVALE_SOURCE_DIR);
    EXPECT_EQ(check.LayerOrder().front(), "platform");
    EXPECT_EQ(check.LayerOrder().back(), "app");
    // Each violation becomes a failure of its own, so one run lists them all.
    for (const auto& violation : check.Violations())
        ADD_FAILURE() << violation;
}

} // namespace
