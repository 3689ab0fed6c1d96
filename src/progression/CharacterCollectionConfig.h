#pragma once

#include "platform/core/Event.h"
#include "platform/core/Task.h"
#include "platform/core/TaskScope.h"
#include "progression/CharacterRecords.h"
#include "progression/ICharacterBundles.h"

#include <optional>
#include <string>
#include <vector>

namespace lumvale {

// Finds a character's visual (its bundle first, then the built-in collection), tells whether its
// art can be shown and fetches bundles. Lives for the whole process.
class CharacterCollectionConfig {
public:
    CharacterCollectionConfig(
        CharacterCollectionAsset builtIn, const ICharacterConfigs& configs, ICharacterBundles& bundles);
    CharacterCollectionConfig(const CharacterCollectionConfig&) = delete;
    CharacterCollectionConfig& operator=(const CharacterCollectionConfig&) = delete;

    // A started bundle download of a contact, or of an expert, ended.
    engine::Event<std::string> CharacterDownloaded;
    engine::Event<std::string> ExpertDownloaded;

    const std::vector<CharacterAssetConfig>& Characters() const { return builtIn_.Characters; }
    const std::vector<BackgroundVisualConfig>& Backgrounds() const { return builtIn_.Backgrounds; }
    const BackgroundVisualConfig* GetBackground(const std::string& id) const;

    std::optional<CharacterAssetConfig> GetVisual(const std::string& characterId) const;
    // Built-in ids, then contacts, then experts, each once; those without a visual left out.
    std::vector<CharacterAssetConfig> GetAvailableVisuals() const;
    bool IsDownloadedOrLocal(const std::string& characterId) const;
    bool AreDownloadedOrLocal(const std::vector<std::string>& characterIds) const;
    bool IsContactLoaded(const std::string& characterId) const;
    bool IsExpertLoaded(const std::string& characterId) const;

    // Complete in every case, also after a failed download.
    engine::Task<> Download(std::string characterId);
    engine::Task<> DownloadRange(std::vector<std::string> characterIds);
    // Every contact's bundle; experts are fetched by the expert manager.
    engine::Task<> DownloadAll();

private:
    const ContactConfig* FindContact(const std::string& characterId) const;
    const ExpertConfig* FindExpert(const std::string& characterId) const;
    const CharacterAssetConfig* FindBuiltIn(const std::string& characterId) const;
    static engine::Task<> DownloadRoutine(CharacterCollectionConfig* self, std::string characterId, bool contact);
    static engine::Task<> WaitForBundle(CharacterCollectionConfig* self, std::string bundleId);

    CharacterCollectionAsset builtIn_;
    const ICharacterConfigs& configs_;
    ICharacterBundles& bundles_;
    engine::TaskScope routines_;
};

} // namespace lumvale
