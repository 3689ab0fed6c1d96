/*
 * Answers text lookups from one process-wide table of terms, filled from JSON on the first lookup
 * or by an explicit LoadTable. Lookups pass through Loaded, which triggers that first read, then
 * choose a text by the current language and fall back to the table's first language.
 * GetTranslation ends in the id when nothing fits, while FindTerm ends in no value, so callers can
 * tell a missing text apart. The table is shared and has no locking.
 */
#include "shell/LocalizationHelper.h"

#include "platform/core/Log.h"
#include "platform/device/AppInfo.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/Resources.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace lumvale {

namespace {

struct Table {
    bool loaded = false;
    std::vector<std::string> languages;
    // term -> language -> text
    std::map<std::string, std::map<std::string, std::string>> terms;
    // Empty until set or first asked for; loading another table leaves it alone.
    std::optional<std::string> language;
};

Table& Terms()
{
    static Table table;
    return table;
}

// LoadTable itself uses Terms, not this function, so the first load does not call itself again.
Table& Loaded()
{
    auto& table = Terms();
    if (!table.loaded)
        LocalizationHelper::LoadTable(LocalizationHelper::DefaultTable());
    return table;
}

} // namespace

std::filesystem::path LocalizationHelper::DefaultTable()
{
    return engine::Resources::DefaultContentDir() / "localization" / "Terms.json";
}

void LocalizationHelper::LoadTable(const std::filesystem::path& file)
{
    auto& table = Terms();
    // Set before the read, so an unreadable file is tried and logged once, not at every lookup.
    table.loaded = true;
    table.languages.clear();
    table.terms.clear();
    const bool read = engine::AtomicFile::Read(file, [&](std::string_view bytes) {
        // The false argument makes malformed JSON come back as a discarded value instead of an
        // exception.
        const auto j = nlohmann::json::parse(bytes, nullptr, false);
        if (j.is_discarded() || !j.is_object())
            return false;
        try {
            table.languages = j.at("languages").get<std::vector<std::string>>();
            table.terms = j.at("terms").get<std::map<std::string, std::map<std::string, std::string>>>();
            return true;
        } catch (const std::exception&) {
            // The languages may already be filled when reading the terms throws; clearing both
            // avoids a half-loaded table.
            table.languages.clear();
            table.terms.clear();
            return false;
        }
    });
    if (!read)
        engine::Log::Error("Localization table " + file.string() + " unreadable; names show their ids");
}

void LocalizationHelper::SetLanguage(std::string language)
{
    Terms().language = std::move(language);
}

const std::string& LocalizationHelper::Language()
{
    auto& table = Terms();
    if (!table.language)
        table.language = engine::AppInfo::Current().SystemLocale();
    return *table.language;
}

std::string LocalizationHelper::GetTranslation(const std::string& category, const std::string& id)
{
    const auto& table = Loaded();
    const auto term = table.terms.find(category + "/" + id);
    if (term == table.terms.end())
        return id;
    const auto& texts = term->second;
    auto text = texts.find(Language());
    // With languages starting at "en-US" and the current one "fr-FR", a term lacking French gives
    // the English text. A French text that exists but is empty gives the id instead.
    if (text == texts.end() && !table.languages.empty())
        text = texts.find(table.languages.front());
    if (text == texts.end() || text->second.empty())
        return id;
    return text->second;
}

std::optional<std::string> LocalizationHelper::FindTerm(
    const std::string& term, const std::optional<std::string>& language)
{
    const auto& table = Loaded();
    const auto found = table.terms.find(term);
    if (found == table.terms.end())
        return std::nullopt;
    const auto& texts = found->second;
    auto text = texts.find(language.value_or(Language()));
    // Only the current language may fall back to the first one; a caller naming a language gets a
    // text in that language or none.
    if (text == texts.end() && !language && !table.languages.empty())
        text = texts.find(table.languages.front());
    if (text == texts.end() || text->second.empty())
        return std::nullopt;
    return text->second;
}

std::optional<std::string> LocalizationHelper::TableLanguage(const std::string& code)
{
    const auto& table = Loaded();
    const auto languagePart = [](const std::string& text) { return text.substr(0, text.find('-')); };
    // Exact codes get a full pass first: in a table listing "en-US" then "en-GB", the code "en-GB"
    // finds itself, although "en-US" shares its language part and comes earlier.
    for (const auto& language : table.languages)
        if (language == code)
            return language;
    for (const auto& language : table.languages)
        if (languagePart(language) == languagePart(code))
            return language;
    return std::nullopt;
}

// GetTranslation hands back the key it was given when nothing is found, so "mia" without a text
// yields "mia_name". The comparison detects that and returns the bare "mia".
std::string LocalizationHelper::GetCharacterName(const std::string& id)
{
    const auto name = GetTranslation(Characters, id + "_name");
    return name == id + "_name" ? id : name;
}

std::string LocalizationHelper::GetCharacterDescription(const std::string& id)
{
    const auto description = GetTranslation(Characters, id + "_description");
    return description == id + "_description" ? id : description;
}

} // namespace lumvale
