/*
 * Checks a list that makes one cell per model under a parent and rebinds the cells it has on a
 * refresh. NameCell notes each binding, so the tests can tell a first binding from a later one.
 * Destroyed objects leave the hierarchy with the next frame, so children are counted after
 * RunFrames(1).
 */
#include "screenkit/ListViewCell.h"
#include "screenkit/SimpleListView.h"

#include "support/LoopFixture.h"

#include "platform/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace lumvale {
namespace {

// Records what each binding saw.
class NameCell : public ListViewCell<std::string> {
public:
    std::vector<std::pair<std::string, bool>> bindings;

protected:
    // The text is copied, so earlier entries stay as they were when the cell is bound again.
    void ModelUpdated() override { bindings.emplace_back(*Model(), InitialModelUpdate()); }
};

class ListViewTest : public testsupport::LoopFixture {
protected:
    engine::SceneManager scenes { loop };
    // Declared before the list, which takes its transform.
    engine::GameObject& content = engine::GameObject::Create("Content");
    SimpleListView<NameCell, std::string> list { content.GetTransform(),
        [](engine::Transform& parent) -> NameCell& {
            return engine::GameObject::Create("Cell", &parent).AddComponent<NameCell>();
        } };
};

TEST_F(ListViewTest, CellsBindInOrderAndSeeTheirFirstBindingOnce)
{
    engine::GameObject::Create("Header", &content.GetTransform());
    list.SetItems({ "a", "b", "c" });
    ASSERT_EQ(list.Cells().size(), 3u);
    EXPECT_EQ(list.Cells()[2]->Index(), 2);
    EXPECT_EQ(list.Cells()[0]->bindings, (std::vector<std::pair<std::string, bool>> { { "a", true } }));
    RunFrames(1);
    EXPECT_EQ(content.GetTransform().ChildCount(), 3u) << "Clear destroyed the header, which is no cell";

    // Two models for three cells: the first two are bound again, now not as a first binding.
    list.RefreshItems({ "x", "y" });
    EXPECT_EQ(list.Cells()[0]->bindings.back(), (std::pair<std::string, bool> { "x", false }));
    EXPECT_EQ(*list.Cells()[2]->Model(), "c") << "surplus cells keep their models";

    // More models than cells: the cells that exist are bound, then it fails.
    EXPECT_THROW(list.RefreshItems({ "p", "q", "r", "s" }), std::out_of_range);
    // The third cell got its model before the missing fourth cell made the call throw.
    EXPECT_EQ(*list.Cells()[2]->Model(), "r");

    list.SetItems({});
    EXPECT_TRUE(list.Cells().empty());
    RunFrames(1);
    EXPECT_EQ(content.GetTransform().ChildCount(), 0u);
}

TEST_F(ListViewTest, ACellWithoutModelHasNoneAndAnotherTypeIsAnError)
{
    auto& cell = engine::GameObject::Create("Loose").AddComponent<NameCell>();
    EXPECT_EQ(cell.Model(), nullptr);
    // The base call accepts a value of any type. The number stays stored after the throw, so the
    // next read as text fails as well.
    EXPECT_THROW(cell.ListViewCellBase::SetModel(0, 42), std::bad_any_cast);
    EXPECT_THROW(cell.Model(), std::bad_any_cast);
}

} // namespace
} // namespace lumvale
