#pragma once

#include "platform/core/Cancellation.h"
#include "platform/core/Task.h"
#include "platform/scene/Component.h"
#include "platform/scene/VectorMath.h"
#include "progression/Reward.h"
#include "screenkit/ScreenTemplate.h"
#include "screenkit/UIScreen.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Animation;
class Animator;
class Image;
class Label;
class Transform;
} // namespace engine

namespace lumvale {

class INavigation;
class ItemCollectionConfig;
class PlayerModel;
class PostcardAlbum;
struct PostcardAssetConfig;

// One entry of the party's reward: the icon and amount of a resource, an item or a refresh.
class MetagameRewardEntry : public engine::Component {
public:
    std::string rewardType;
    std::string itemId;
    std::int32_t amount = 0;
    engine::Animation* clips = nullptr;

    void Reveal();
    void Claim();
};

struct MetagameCompleteScreenIntent {
    std::string CompletedPostcardId;
};

// The party of a finished postcard: pays its reward once, turns the scene into a dated polaroid,
// stamps the finish time and moves the story on. One routine paced by the screen's animator; the
// screen closes itself at the end.
class MetagameCompleteScreen : public UIScreen<MetagameCompleteScreenIntent> {
public:
    using ArtLookup = std::function<std::shared_ptr<const PostcardAssetConfig>(const std::string& postcardId)>;

    static constexpr std::string_view MetagameCompleteInputString = "metagame_complete";
    static constexpr std::string_view ContinueTrigger = "Continue";
    static constexpr std::string_view NextPostcardIsAvailableBool = "NextPostcardIsAvailable";
    static constexpr std::string_view RewardsState = "Rewards";
    static constexpr std::string_view FlashState = "Flash";
    static constexpr std::string_view PhotoAddedToAlbumState = "PhotoAddedToAlbum";
    // A wait for a state or for the flight gives up after this much game time, so the screen
    // always closes and gives the input back.
    static constexpr double WaitTimeoutSeconds = 10;

    static std::shared_ptr<const ScreenTemplate> Template();

    void Initialize(const Reward::Factory& rewardFactory, ArtLookup art, PostcardAlbum& album, PlayerModel& player,
        const ItemCollectionConfig& collection);

    // Template parts.
    engine::Transform* topRewardContainer = nullptr;
    engine::Transform* bottomRewardContainer = nullptr;
    engine::Image* polaroidPartyImage = nullptr;
    engine::Label* polaroidPostcardName = nullptr;
    engine::Label* polaroidCompleteDate = nullptr;
    engine::Label* postcardName = nullptr;
    engine::Label* nextPostcardName = nullptr;

    // Settings.
    double delayBetweenItemsDuration = 0.25;
    std::int32_t itemsPerContainer = 2;
    double delayBeforeCloseDuration = 1;

    const std::vector<MetagameRewardEntry*>& Entries() const { return entries_; }
    // Where each flying burst started, in the bursts' order.
    const std::vector<engine::Vector3>& FlightStarts() const { return flightStarts_; }

    // "M/d/yyyy" of a unix time in the clock's local time.
    static std::string ShortLocalDate(std::int64_t unixSeconds);

protected:
    void OnScreenLoaded() override;
    // The graph goes on from the open state to the party's own states.
    engine::Task<> StartOpenAnimation() override;
    engine::Task<> SkipOpenAnimation() override;

private:
    engine::Task<> Sequence();
    engine::Task<> WaitForState(std::string_view state, engine::CancellationToken token);
    engine::Task<> ShowRewards(std::shared_ptr<Reward> reward, engine::CancellationToken token);
    void ShowPolaroid();

    const Reward::Factory* rewardFactory_ = nullptr;
    ArtLookup art_;
    const ItemCollectionConfig* collection_ = nullptr;
    PostcardAlbum* album_ = nullptr;
    PlayerModel* player_ = nullptr;
    engine::Animator* animator_ = nullptr;
    std::vector<MetagameRewardEntry*> entries_;
    std::vector<engine::Vector3> flightStarts_;
    bool itemsFlightComplete = false;
};

} // namespace lumvale
