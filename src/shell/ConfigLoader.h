#pragma once

#include "platform/core/Event.h"
#include "platform/core/Log.h"
#include "platform/core/Task.h"
#include "services/storage/JSON.h"
#include "shell/IConfigFileFetcher.h"
#include "shell/WorldConfig.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <optional>
#include <string>
#include <utility>

namespace lumvale {

namespace configloader {
// Logs a refused URL, a failed fetch or a file that does not read as its record.
void LogRefusedUrl(const std::string& url);
void LogFetchFailed(const std::string& url, const std::exception* error);
void LogUnreadable(const std::string& url, const std::exception& error);
} // namespace configloader

// One configuration file with its applied value (what the game reads) and a staged value (what a
// fetch downloaded). A file's URL is its version: the loader is outdated against any other URL.
// Staging never changes the applied value; ApplyConfig moves the staged value over it.
template <class T> class ConfigLoader {
public:
    explicit ConfigLoader(IConfigFileFetcher& fetcher)
        : fetcher_(&fetcher)
    { }
    ConfigLoader(IConfigFileFetcher& fetcher, std::optional<std::string> url)
        : fetcher_(&fetcher)
        , currentUrl_(std::move(url))
    { }
    virtual ~ConfigLoader() = default;
    ConfigLoader(const ConfigLoader&) = delete;
    ConfigLoader& operator=(const ConfigLoader&) = delete;

    // Raised when a staged value is applied: the old applied value (none when there was none) and
    // the new one.
    engine::Event<const std::optional<T>&, const T&> ConfigChanged;

    // A staged value is present.
    bool ConfigIsLoaded() const { return loadedConfig_.has_value(); }
    const std::optional<T>& CurrentConfig() const { return currentConfig_; }
    const std::optional<std::string>& CurrentUrl() const { return currentUrl_; }
    const std::optional<std::string>& RemoteUrl() const { return currentRemoteUrl_; }

    // The applied value becomes the file of the applied URL, or none when it cannot be read.
    engine::Task<> Load()
    {
        auto value = co_await LoadConfigFromUrl(currentUrl_);
        currentConfig_ = std::move(value);
        OnAppliedValueChanged();
    }

    bool IsOutdated(const std::optional<std::string>& url) const
    {
        return url && !url->empty() && (!currentUrl_ || *currentUrl_ != *url);
    }

    // Stages the URL: the staged URL is set first, then the staged value becomes its file. True
    // when a staged value is present.
    engine::Task<bool> LoadRemoteConfig(std::string url)
    {
        currentRemoteUrl_ = url;
        loadedConfig_.reset();
        auto value = co_await LoadConfigFromUrl(std::optional<std::string>(url));
        // A later stage of another URL owns the slot now.
        if (currentRemoteUrl_ == url)
            loadedConfig_ = std::move(value);
        co_return currentRemoteUrl_ == url&& loadedConfig_.has_value();
    }

    virtual bool ApplyConfig()
    {
        if (!loadedConfig_)
            return false;
        auto old = std::move(currentConfig_);
        currentConfig_ = std::move(loadedConfig_);
        currentUrl_ = std::move(currentRemoteUrl_);
        ClearRemoteValues();
        OnAppliedValueChanged();
        ConfigChanged.Invoke(old, *currentConfig_);
        return true;
    }

    void ClearRemoteValues()
    {
        loadedConfig_.reset();
        currentRemoteUrl_.reset();
    }

    // None for no URL, a refused URL, a fetch that failed or a file that does not read as T.
    engine::Task<std::optional<T>> LoadConfigFromUrl(std::optional<std::string> url)
    {
        if (!url || url->empty())
            co_return std::nullopt;
        if (!IsAcceptedConfigUrl(*url)) {
            configloader::LogRefusedUrl(*url);
            co_return std::nullopt;
        }
        std::optional<std::filesystem::path> path;
        std::exception_ptr failure;
        try {
            auto fetched = co_await fetcher_->DownloadFile(*url);
            path = std::move(fetched);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            try {
                std::rethrow_exception(failure);
            } catch (const std::exception& error) {
                configloader::LogFetchFailed(*url, &error);
            } catch (...) {
                configloader::LogFetchFailed(*url, nullptr);
            }
            co_return std::nullopt;
        }
        if (!path) {
            configloader::LogFetchFailed(*url, nullptr);
            co_return std::nullopt;
        }
        const auto json = orvani::JSON::DeserializeFromFile<std::optional<nlohmann::json>>(*path, std::nullopt);
        if (!json || json->is_null())
            co_return std::nullopt;
        try {
            T value = json->template get<T>();
            Prepare(value);
            co_return std::optional<T>(std::move(value));
        } catch (const std::exception& error) {
            configloader::LogUnreadable(*url, error);
            co_return std::nullopt;
        }
    }

protected:
    // Puts a freshly read value in the order its readers rely on; throws when it is unusable.
    virtual void Prepare(T& /*value*/) { }
    // The applied value was replaced (by Load or ApplyConfig); drop what was built from the old one.
    virtual void OnAppliedValueChanged() { }

private:
    IConfigFileFetcher* fetcher_;
    std::optional<T> loadedConfig_;
    std::optional<std::string> currentRemoteUrl_;
    std::optional<T> currentConfig_;
    std::optional<std::string> currentUrl_;
};

} // namespace lumvale
