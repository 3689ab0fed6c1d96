/*
 * Supplies the random source and the postcard album that story tests build on. ScriptedRandom
 * replays queued draws and notes the bounds of each range draw. AlbumFixture collects preview
 * entries, loads an album over them, and finds or completes its story orders; a test adds its
 * previews first and loads the album after.
 */
#pragma once

#include "OrderTestSupport.h"
#include "progression/PostcardAlbum.h"
#include "progression/RandomOrderSpawner.h"

#include <deque>
#include <memory>
#include <string>

namespace storytest {

using namespace lumvale;

// Draws given in advance; a draw beyond them fails the test.
class ScriptedRandom final : public IOrderRandom {
public:
    float Value() override
    {
        if (values.empty()) {
            ADD_FAILURE() << "unexpected unit draw";
            return 0;
        }
        const auto value = values.front();
        values.pop_front();
        return value;
    }
    int Range(int minInclusive, int maxExclusive) override
    {
        // Noted before the queue is looked at, so an unexpected draw leaves its bounds behind as
        // well.
        ranges.push_back({ minInclusive, maxExclusive });
        if (indices.empty()) {
            ADD_FAILURE() << "unexpected range draw";
            return minInclusive;
        }
        const auto index = indices.front();
        indices.pop_front();
        EXPECT_GE(index, minInclusive);
        EXPECT_LT(index, maxExclusive);
        return index;
    }
    // Unit draws and range draws have separate queues, so a test need not know how the two kinds
    // interleave.
    std::deque<float> values;
    std::deque<int> indices;
    std::vector<std::pair<int, int>> ranges;
};

// An album over postcards held in memory, with recording collaborators.
class AlbumFixture : public ordertest::PostcardFixture {
protected:
    void AddPreview(std::string id, int position)
    {
        PostcardPreviewConfig entry;
        entry.Id = std::move(id);
        entry.Position = position;
        entry.UnlockLevel = 1;
        configs.previews.push_back(std::move(entry));
        // The id is read back from the stored entry because the parameter has been moved from.
        downloader.builtIn.insert(configs.previews.back().Id);
    }
    std::unique_ptr<PostcardAlbum> LoadAlbum()
    {
        auto album = NewAlbum();
        album->Load();
        return album;
    }
    // Marks the story order completed as the album's completion does.
    static void Complete(PostcardAlbum& album, const std::string& orderId)
    {
        for (const auto& order : album.CurrentPostcard()->StoryOrders())
            if (order->Id() == orderId)
                order->Data().TaskIndex = order->TaskCount();
        album.CurrentPostcard()->Data().CompletedOrderIds.push_back(orderId);
    }
    // Null when the current postcard has no such order. The tests dereference the result directly,
    // so the id has to exist.
    static std::shared_ptr<Order> StoryOrder(PostcardAlbum& album, const std::string& orderId)
    {
        for (const auto& order : album.CurrentPostcard()->StoryOrders())
            if (order->Id() == orderId)
                return order;
        return nullptr;
    }
};

} // namespace storytest
