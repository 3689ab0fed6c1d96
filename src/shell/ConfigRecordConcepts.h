#pragma once

#include <nlohmann/json.hpp>

#include <concepts>
#include <cstdint>
#include <string>

// What each configuration loader needs of its file's root record. A record of a higher layer that
// stops fitting fails here, at the loader it is handed to, with the requirement it breaks named.
namespace lumvale {

// Read from the file's JSON by the record's own from_json.
template <class T>
concept ConfigFileRecord = std::default_initializable<T> && requires(const nlohmann::json& json)
{
    {
        json.get<T>()
        } -> std::same_as<T>;
};

template <class T>
concept ItemsFileRecord = ConfigFileRecord<T> && requires(const T& file)
{
    {
        file.Id
        } -> std::convertible_to<std::int32_t>;
    {
        file.Items.begin()->Id
        } -> std::convertible_to<std::string>;
    file.Lines;
};

template <class T>
concept LevelsFileRecord = ConfigFileRecord<T> && requires(const T& file)
{
    {
        file.Id
        } -> std::convertible_to<std::int32_t>;
    {
        file.Levels.begin()->Level
        } -> std::convertible_to<std::int32_t>;
};

template <class T>
concept ExpertsFileRecord = ConfigFileRecord<T> && requires(const T& file)
{
    {
        file.Id
        } -> std::convertible_to<std::int32_t>;
    file.Experts.begin();
};

template <class T>
concept ContactsFileRecord = ConfigFileRecord<T> && requires(const T& file)
{
    file.Contacts.begin();
};

template <class T>
concept PostcardPreviewsFileRecord = ConfigFileRecord<T> && requires(const T& file)
{
    {
        file.Id
        } -> std::convertible_to<std::int32_t>;
    {
        file.Postcards.begin()->Id
        } -> std::convertible_to<std::string>;
    {
        file.Postcards.begin()->Position
        } -> std::convertible_to<std::int32_t>;
};

template <class T>
concept StartingGridFileRecord = ConfigFileRecord<T> && requires(const T& file)
{
    {
        file.Id
        } -> std::convertible_to<std::int32_t>;
    {
        file.StartingGrid.begin()->Position
        } -> std::convertible_to<std::int32_t>;
};

template <class T>
concept PostcardFileRecord = ConfigFileRecord<T> && requires(const T& file)
{
    file.Postcard;
};

template <class T>
concept CutscenesFileRecord = ConfigFileRecord<T> && requires(const T& file)
{
    file.Values.begin();
};

} // namespace lumvale
