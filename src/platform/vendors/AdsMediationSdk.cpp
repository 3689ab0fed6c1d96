/*
 * Runs the life of an advert as a small state machine on the frame loop: a load fills a slot per
 * format and unit, a show uses that slot up and starts a play, and the end of the play reports the
 * reward and the close. Callbacks leave through Deliver, which posts them to the loop, or from
 * inside a timer started by After. Both remember the generation they were started in, so Reset can
 * drop what is still pending by raising it. InitializeSdk has to finish first, because until then
 * loads are only recorded and banners get no callback.
 */
#include "platform/vendors/AdsMediationSdk.h"

#include <stdexcept>

namespace engine {

namespace {

// Reported to the display-failed event when a show finds no ready advert or another one is already
// playing.
constexpr int NotReadyCode = -24;

const char* Name(AdsMediationSdk::Format format)
{
    return format == AdsMediationSdk::Format::Interstitial ? "interstitial" : "rewarded";
}

} // namespace

AdsMediationSdk& AdsMediationSdk::Instance()
{
    static AdsMediationSdk sdk;
    return sdk;
}

void AdsMediationSdk::Reset()
{
    // Timers of the old generation find it changed and do nothing.
    playTimer_ = 0;
    ++generation_;
    initialized_ = false;
    initMode_ = InitMode::Delayed;
    initDelay_ = 0.5;
    synchronous_ = false;
    available_ = true;
    loadDelay_ = 1.0;
    loadFailure_.clear();
    expiry_.reset();
    displayFailure_.reset();
    playSeconds_ = 5.0;
    rewardLag_.reset();
    info_ = DefaultInfo();
    tablet_ = muted_ = verbose_ = false;
    userId_.clear();
    consent_.reset();
    debuggerShown_ = 0;
    slots_.clear();
    banners_.clear();
    playing_.reset();
}

void AdsMediationSdk::SetSdkKey(const std::string&)
{
    // The key is a credential: the record only says one was given.
    Record("sdk_key");
}

void AdsMediationSdk::SetVerboseLogging(bool enabled)
{
    verbose_ = enabled;
    Record("verbose", { { "enabled", enabled } });
}

// Both values are read when InitializeSdk is called, so a start that is already waiting keeps its
// old delay.
void AdsMediationSdk::SetInitMode(InitMode mode, double delaySeconds)
{
    initMode_ = mode;
    initDelay_ = delaySeconds;
}

void AdsMediationSdk::InitializeSdk()
{
    Record("initialize");
    if (initMode_ == InitMode::Throwing)
        throw std::runtime_error("ads mediation SDK failed to start");
    if (initMode_ == InitMode::Never)
        return;
    // The flag is set before the event fires, so a handler of Initialized can load adverts
    // straight away.
    After(initDelay_, [this] {
        initialized_ = true;
        Initialized.Invoke();
    });
}

void AdsMediationSdk::SetMuted(bool muted)
{
    muted_ = muted;
    Record("mute", { { "muted", muted } });
}

void AdsMediationSdk::SetUserId(const std::string& id)
{
    userId_ = id;
    Record("user_id", { { "id", id } });
}

void AdsMediationSdk::SetHasUserConsent(bool consent)
{
    consent_ = consent;
    Record("consent", { { "consent", consent } });
}

void AdsMediationSdk::ShowMediationDebugger()
{
    ++debuggerShown_;
    Record("debugger");
}

void AdsMediationSdk::SetLoadFailure(Format format, std::optional<int> code)
{
    // FinishLoad looks the code up, not LoadAd, so a load already under way is affected too. An
    // empty code is stored as an entry that means success.
    loadFailure_[format] = code;
}

void AdsMediationSdk::SetAdInfo(const std::string& network, const std::string& creative, double revenue)
{
    info_ = { network, creative, revenue };
}

AdsMediationSdk::Slot& AdsMediationSdk::SlotOf(Format format, const std::string& unit)
{
    // Creates an empty slot for a new key. Map references survive later insertions, but not the
    // clear in Reset.
    return slots_[{ format, unit }];
}

const AdsMediationSdk::Slot* AdsMediationSdk::FindSlot(Format format, const std::string& unit) const
{
    auto it = slots_.find({ format, unit });
    return it == slots_.end() ? nullptr : &it->second;
}

// Adds up the loads that really started, over all units of the format: two for one unit and one
// for another give 3. Calls ignored by LoadAd do not count.
int AdsMediationSdk::LoadCount(Format format) const
{
    int count = 0;
    for (const auto& [key, slot] : slots_)
        if (key.first == format)
            count += slot.loads;
    return count;
}

void AdsMediationSdk::LoadAd(Format format, const std::string& unit)
{
    Record("load", { { "format", Name(format) }, { "unit", unit } });
    if (!initialized_)
        return;
    auto& slot = SlotOf(format, unit);
    // One load per slot at a time; a second request while one is running gets no callback of its
    // own.
    if (slot.loading)
        return;
    // Must be set before After, which can run FinishLoad inside this call when synchronous with no
    // delay. Set afterwards, the flag would stay true and block later loads of this unit.
    slot.loading = true;
    ++slot.loads;
    After(loadDelay_, [this, format, unit] { FinishLoad(format, unit); });
}

void AdsMediationSdk::FinishLoad(Format format, std::string unit)
{
    auto& slot = SlotOf(format, unit);
    slot.loading = false;
    // Being unavailable wins over a code set for the format. The lookup adds an empty entry for a
    // format without one, which reads as no failure.
    std::optional<int> failure = available_ ? loadFailure_[format] : std::optional<int>(NoFillCode);
    if (failure) {
        slot.loaded = false;
        Record("load_failed", { { "format", Name(format) }, { "unit", unit }, { "code", *failure } });
        if (format == Format::Interstitial)
            InterstitialLoadFailed.Invoke(unit, *failure);
        else
            RewardedLoadFailed.Invoke(unit, *failure);
        return;
    }
    // The slot is complete before the event fires, so a handler may call IsReady or ShowAd at
    // once.
    slot.loaded = true;
    slot.loadedAt = Now();
    Record("loaded", { { "format", Name(format) }, { "unit", unit } });
    if (format == Format::Interstitial)
        InterstitialLoaded.Invoke(unit);
    else
        RewardedLoaded.Invoke(unit);
}

bool AdsMediationSdk::IsReady(Format format, const std::string& unit) const
{
    const auto* slot = FindSlot(format, unit);
    if (!slot || !slot->loaded)
        return false;
    // The age must be strictly below the expiry: loaded at 10 with an expiry of 30, the advert is
    // ready at 39.9 and no longer at 40. The current expiry is applied on each query, so changing
    // it also affects adverts already loaded.
    return !expiry_ || Now() - slot->loadedAt < *expiry_;
}

void AdsMediationSdk::ShowAd(Format format, const std::string& unit)
{
    Record("show", { { "format", Name(format) }, { "unit", unit } });
    // Has to be worked out before the loaded flag is cleared below, or no show would succeed.
    const bool ready = IsReady(format, unit) && !playing_;
    // Not being ready takes precedence; the configured display failure applies only to an advert
    // that could have been shown.
    std::optional<int> failure = ready ? displayFailure_ : std::optional<int>(NotReadyCode);
    // A show uses up the loaded advert even when it fails, so the next one needs a new LoadAd. The
    // count check keeps a show of an unknown unit from creating a slot.
    if (auto* slot = slots_.count({ format, unit }) ? &SlotOf(format, unit) : nullptr)
        slot->loaded = false;
    if (failure) {
        Deliver([this, format, unit, code = *failure] {
            if (format == Format::Interstitial)
                InterstitialDisplayFailed.Invoke(unit, code);
            else
                RewardedDisplayFailed.Invoke(unit, code);
        });
        return;
    }
    // Set before the revenue callback, so a synchronous handler already sees the advert in
    // Playing().
    playing_ = PlayingAd { format, unit, Now() + playSeconds_ };
    Deliver([this, format, unit] {
        if (format == Format::Interstitial)
            InterstitialRevenuePaid.Invoke(unit);
        else
            RewardedRevenuePaid.Invoke(unit);
    });
    const int generation = generation_;
    // Started on the loop directly because Close needs the timer's id to cancel it, and After
    // returns none. The generation check is therefore repeated here.
    playTimer_ = FrameLoop::Current().After(
        playSeconds_,
        [this, generation] {
            if (generation != generation_)
                return;
            playTimer_ = 0;
            EndPlay(true);
        },
        TimeKind::Real);
}

void AdsMediationSdk::Close()
{
    if (!playing_)
        return;
    // Zero means no timer is pending. A timer left running would call EndPlay later, when this
    // advert is gone or another one is playing.
    if (playTimer_ != 0)
        FrameLoop::Current().CancelTimer(playTimer_);
    playTimer_ = 0;
    EndPlay(false);
}

void AdsMediationSdk::Click()
{
    if (!playing_)
        return;
    Record("click", { { "unit", playing_->unit } });
    // Format and unit are copied into the callback, since the play may be over by the time it
    // runs.
    Deliver([this, format = playing_->format, unit = playing_->unit] {
        if (format == Format::Interstitial)
            InterstitialClicked.Invoke(unit);
        else
            RewardedClicked.Invoke(unit);
    });
}

// Needs an advert in playing_, which it reads without a check. A completed rewarded play reports
// the reward and then the close; with a reward lag of 2 the close goes out now and the reward 2
// seconds later. A rewarded advert closed early reports only the close, and interstitials have no
// reward.
void AdsMediationSdk::EndPlay(bool completed)
{
    const PlayingAd ad = *playing_;
    // Cleared before the callbacks, so a synchronous handler of the close can show the next
    // advert.
    playing_.reset();
    Record("hidden", { { "unit", ad.unit }, { "completed", completed } });
    if (ad.format == Format::Interstitial) {
        Deliver([this, unit = ad.unit] { InterstitialHidden.Invoke(unit); });
        return;
    }
    auto reward = [this, unit = ad.unit] { RewardedRewardReceived.Invoke(unit); };
    auto hidden = [this, unit = ad.unit] { RewardedHidden.Invoke(unit); };
    if (!completed) {
        Deliver(hidden);
    } else if (rewardLag_) {
        Deliver(hidden);
        After(*rewardLag_, reward);
    } else {
        Deliver(reward);
        Deliver(hidden);
    }
}

// Gives the same info for any known unit. A started load is enough, whether it is still running or
// has failed; a unit with neither a load nor a banner gets nothing.
std::optional<AdsMediationSdk::AdInfo> AdsMediationSdk::GetAdInfo(const std::string& unit) const
{
    for (const auto& [key, slot] : slots_)
        if (key.second == unit && slot.loads > 0)
            return info_;
    if (banners_.count(unit))
        return info_;
    return std::nullopt;
}

void AdsMediationSdk::CreateBanner(const std::string& unit, BannerPosition position)
{
    // Creating a unit again replaces its banner, which starts hidden.
    banners_[unit] = Banner { unit, position, false };
    Record("banner_create", { { "unit", unit }, { "top", position == BannerPosition::TopCenter } });
    if (!initialized_)
        return;
    Deliver([this, unit] {
        // Availability is read when the callback runs, not when the banner was created.
        if (!available_)
            BannerLoadFailed.Invoke(unit, NoFillCode);
        else
            BannerLoaded.Invoke(unit);
    });
}

void AdsMediationSdk::ShowBanner(const std::string& unit)
{
    // An unknown unit is recorded but adds no banner.
    if (auto it = banners_.find(unit); it != banners_.end())
        it->second.shown = true;
    Record("banner_show", { { "unit", unit } });
}

void AdsMediationSdk::HideBanner(const std::string& unit)
{
    if (auto it = banners_.find(unit); it != banners_.end())
        it->second.shown = false;
    Record("banner_hide", { { "unit", unit } });
}

void AdsMediationSdk::DestroyBanner(const std::string& unit)
{
    banners_.erase(unit);
    Record("banner_destroy", { { "unit", unit } });
}

double AdsMediationSdk::Now() const
{
    auto* loop = FrameLoop::TryCurrent();
    // Without a frame loop the time is 0.
    return loop ? loop->GetClock().RealtimeSinceStartup() : 0.0;
}

// Runs the callback inside the current call when synchronous, otherwise posts it to the frame
// loop. A posted callback is dropped if Reset has run in between.
template <class F> void AdsMediationSdk::Deliver(F call)
{
    if (synchronous_) {
        call();
        return;
    }
    const int generation = generation_;
    FrameLoop::Current().Post([this, generation, call = std::move(call)] {
        if (generation == generation_)
            call();
    });
}

void AdsMediationSdk::After(double seconds, std::function<void()> call)
{
    // Synchronous mode skips only waits of zero or less; a load with the default delay of 1 second
    // still goes through the loop.
    if (synchronous_ && seconds <= 0) {
        call();
        return;
    }
    const int generation = generation_;
    FrameLoop::Current().After(
        seconds,
        [this, generation, call = std::move(call)] {
            if (generation == generation_)
                call();
        },
        TimeKind::Real);
}

void AdsMediationSdk::Record(const std::string& kind, nlohmann::json fields)
{
    fields["kind"] = kind;
    records_.Append(fields);
}

} // namespace engine
