#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lumvale {

// Display names from the localization terms ("<category>/<id>") in the current language; a term
// without a translation gives the id itself.
class LocalizationHelper {
public:
    static constexpr const char* Items = "Items";
    static constexpr const char* Lines = "Lines";
    static constexpr const char* Orders = "Orders";
    static constexpr const char* Postcards = "Postcards";
    static constexpr const char* Characters = "Characters";

    static std::string GetTranslation(const std::string& category, const std::string& id);
    static std::string GetItemName(const std::string& id) { return GetTranslation(Items, id); }
    static std::string GetLineName(const std::string& id) { return GetTranslation(Lines, id); }
    static std::string GetOrderName(const std::string& id) { return GetTranslation(Orders, id); }
    static std::string GetPostcardName(const std::string& id) { return GetTranslation(Postcards, id); }
    static std::string GetCharacterName(const std::string& id);
    static std::string GetCharacterDescription(const std::string& id);
    // The text of a whole term ("Native/explainer_title_1") in a language of the table, or in the
    // current one when none is given; none when the term or its text there is missing or empty.
    static std::optional<std::string> FindTerm(
        const std::string& term, const std::optional<std::string>& language = {});
    // The table's language for a language-region code: the code itself, else one of the same
    // language ("en" or "en-GB" finds "en-US"); none when the table has neither.
    static std::optional<std::string> TableLanguage(const std::string& code);

    // The language names are looked up in ("en-US"); the table's first language stands in for one
    // it does not have. Starts as the device's locale.
    static void SetLanguage(std::string language);
    static const std::string& Language();

    // "localization/Terms.json" in the content folder, read on first use.
    static std::filesystem::path DefaultTable();
    // Replaces the terms with those of the table; an unreadable table leaves none (logged).
    static void LoadTable(const std::filesystem::path& file);
};

} // namespace lumvale
