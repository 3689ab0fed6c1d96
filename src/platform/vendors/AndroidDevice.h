#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// An error thrown by a call into an Android class, as the engine's Java bridge raises it.
class AndroidJavaException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How a device plugin that answers later through a receiver object replies to one request.
struct PluginReply {
    enum class Kind { Answer, Error, Silent };

    Kind kind = Kind::Answer;
    std::string text;
    double delaySeconds = 0; // real time before the reply arrives

    static PluginReply Answer(std::string text, double delaySeconds = 0);
    static PluginReply Error(std::string text, double delaySeconds = 0);
    static PluginReply Silent();
};

// The Android phone the game runs on: the system classes and the game's own plugins, as they
// answer over the engine's Java bridge. The desktop build answers as a typical phone would; tests
// script each answer (late, missing, malformed). Replies arrive through the frame loop on the main
// thread, addressed by name to a receiver object, as plugins call back into the engine.
class AndroidDevice {
public:
    static AndroidDevice& Instance();

    AndroidDevice();
    // Back to a fresh phone: default answers, no receivers, pending replies dropped.
    void Reset();

    // Receiver objects: what a plugin calls by object name and method name.
    using Receiver = std::function<void(std::string_view method, std::string_view text)>;
    class ReceiverRegistration {
    public:
        ReceiverRegistration() = default;
        ReceiverRegistration(ReceiverRegistration&& other) noexcept;
        ReceiverRegistration& operator=(ReceiverRegistration&& other) noexcept;
        ~ReceiverRegistration();
        void Reset();

    private:
        friend class AndroidDevice;
        ReceiverRegistration(AndroidDevice* device, std::string name, std::uint64_t id);
        AndroidDevice* device_ = nullptr;
        std::string name_;
        std::uint64_t id_ = 0;
    };
    [[nodiscard]] ReceiverRegistration RegisterReceiver(std::string objectName, Receiver receiver);
    // Delivers a message at once; a message to an object that does not exist is dropped with a warning.
    bool SendMessage(std::string_view objectName, std::string_view method, std::string_view text);
    int ReceiverCount(std::string_view objectName) const;

    // com.orvani.idfaplugin.IDFAPlugin: "<id>;<limited ad tracking as true/false>".
    std::optional<std::string> cachedIdfa;
    PluginReply idfaReply;
    int idfaRequests = 0;
    std::optional<std::string> GetCachedIDFA() const { return cachedIdfa; }
    // Answers later with OnSuccess(text) or OnError(text) on "IDFAPluginAndroidCallback".
    void GetIDFA();

    // com.orvani.setappidplugin.SetAppIdPlugin.
    std::optional<std::string> cachedSetAppId;
    PluginReply setAppIdReply;
    int setAppIdRequests = 0;
    std::optional<std::string> GetCachedSetAppId() const { return cachedSetAppId; }
    // Answers later with OnCompleted(text) on "SetAppIdPluginAndroidCallback".
    void GetSetAppId();

    // com.orvani.languageCode.LanguageCode; no locale makes getDefaultLocale throw.
    std::optional<std::string> defaultLocale;
    std::string GetDefaultLocale() const;

    // com.orvani.inappreview.InAppReview.
    int reviewRequests = 0;
    void RequestReview();

    // The native dialog plugin. A shown dialog is answered with dialogReply: Answer closes it with
    // that result ("yes", "no", "rated", "remind", "declined", "closed"), Silent leaves it open,
    // Error makes the call throw.
    struct Dialog {
        std::string title;
        std::string message;
        std::vector<std::string> buttons;
        std::string storeUrl;
    };
    PluginReply dialogReply;
    std::vector<Dialog> shownDialogs;
    void ShowDialog(Dialog dialog, std::function<void(std::string result)> onResult);

    // android.view.HapticFeedbackConstants and the player view's performHapticFeedback.
    static constexpr int LONG_PRESS = 0;
    static constexpr int VIRTUAL_KEY = 1;
    static constexpr int KEYBOARD_TAP = 3;
    bool hasPlayerView = true;
    std::vector<int> hapticPulses;
    int GetHapticConstant(std::string_view name) const;
    bool PerformHapticFeedback(int constant);

    // com.orvani.StartupTimeApplication: milliseconds since the process was created, which was
    // processCreatedBeforeEngine seconds before the engine's clock started.
    double processCreatedBeforeEngine = 0.4;
    bool startupTimeFails = false;
    std::int64_t TimeSinceOnCreate(std::string_view caller) const;

    // com.orvani.CrossPromoAppCheck.
    std::set<std::string> installedPackages;
    bool CheckInstalled(std::string_view bundleId) const;

    // The activity, its package manager and android.net.Uri / android.content.Intent.
    struct Intent {
        std::string action;
        std::string data;
        std::vector<std::string> categories;
        int flags = 0;
    };
    // The app's own package: the engine's bundle id.
    std::string packageName;
    std::int64_t versionCode = 1;
    bool activityFails = false;
    std::vector<Intent> startedActivities;
    std::string GetPackageName() const;
    // PackageManager.getPackageInfo(name, flags).versionCode; an unknown package throws.
    std::int64_t GetPackageVersionCode(std::string_view name, int flags) const;
    static std::string UriFromParts(std::string_view scheme, std::string_view ssp, std::string_view fragment);
    void StartActivity(Intent intent);

    // The screen and the device.
    float screenWidth = 1080;
    float screenHeight = 2400;
    float screenDpi = 420;
    std::string deviceModel = "Pixel 7";
    std::string deviceUniqueIdentifier = "3f2a9c1e5b7d4e60a8c2f1d3b5e7a901";

private:
    void Deliver(const PluginReply& reply, std::string objectName, std::string successMethod);
    void Later(double seconds, std::function<void()> action);
    void Unregister(const std::string& name, std::uint64_t id);

    struct Entry {
        std::uint64_t id;
        Receiver receiver;
    };
    std::map<std::string, std::vector<Entry>, std::less<>> receivers_;
    std::uint64_t nextReceiverId_ = 1;
    // Replies scheduled before a Reset belong to the old phone and are dropped.
    std::shared_ptr<int> generation_;
};

} // namespace engine
