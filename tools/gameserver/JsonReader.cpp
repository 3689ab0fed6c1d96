#include "gameserver/JsonReader.h"

#include "gameserver/RequestContext.h"

#include "platform/core/Json.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace gameserver {

namespace {

using Json = nlohmann::ordered_json;

// Looking at the clock for every value would cost more than the values.
constexpr std::size_t ValuesBetweenTimeChecks = 4096;

class Builder {
public:
    explicit Builder(std::size_t maxValues)
        : maxValues_(maxValues)
    { }

    bool null() { return Add(Json(nullptr)) != nullptr; }
    bool boolean(bool value) { return Add(Json(value)) != nullptr; }
    bool number_integer(Json::number_integer_t value) { return Add(Json(value)) != nullptr; }
    bool number_unsigned(Json::number_unsigned_t value) { return Add(Json(value)) != nullptr; }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return Add(Json(value)) != nullptr; }
    bool string(Json::string_t& value) { return Add(Json(std::move(value))) != nullptr; }
    bool binary(Json::binary_t& value) { return Add(Json::binary(std::move(value))) != nullptr; }
    bool start_object(std::size_t) { return Open(Json::object()); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool key(Json::string_t& name)
    {
        frames_.back().key = std::move(name);
        return true;
    }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&)
    {
        outcome_ = JsonOutcome::Malformed;
        return false;
    }

    JsonRead Result(bool parsed) &&
    {
        if (!parsed)
            return JsonRead { outcome_, Json() };
        return JsonRead { JsonOutcome::Read, std::move(root_) };
    }

private:
    struct Frame {
        Json* container;
        std::unordered_map<std::string, std::size_t> index;
        std::string key;
    };

    // Places the value in the open container; a pointer to it, or null when refused. The pointer
    // stays good while the value is open, since its container grows only after it closed.
    Json* Add(Json value)
    {
        if (++count_ > maxValues_) {
            outcome_ = JsonOutcome::TooLarge;
            return nullptr;
        }
        if (count_ % ValuesBetweenTimeChecks == 0)
            CheckTime();
        if (frames_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Frame& frame = frames_.back();
        if (frame.container->is_array()) {
            auto& elements = frame.container->get_ref<Json::array_t&>();
            elements.push_back(std::move(value));
            return &elements.back();
        }
        Json::object_t::Container& members = frame.container->get_ref<Json::object_t&>();
        const auto [found, added] = frame.index.try_emplace(frame.key, members.size());
        if (!added) {
            members[found->second].second = std::move(value);
            return &members[found->second].second;
        }
        members.emplace_back(std::move(frame.key), std::move(value));
        return &members.back().second;
    }

    bool Open(Json container)
    {
        if (frames_.size() >= static_cast<std::size_t>(engine::MaxJsonDepth)) {
            outcome_ = JsonOutcome::Malformed;
            return false;
        }
        Json* placed = Add(std::move(container));
        if (placed == nullptr)
            return false;
        frames_.push_back(Frame { placed, {}, {} });
        return true;
    }

    bool Close()
    {
        frames_.pop_back();
        return true;
    }

    const std::size_t maxValues_;
    std::size_t count_ = 0;
    JsonOutcome outcome_ = JsonOutcome::Malformed;
    Json root_;
    std::vector<Frame> frames_;
};

} // namespace

JsonRead ReadJson(std::string_view text, std::size_t maxValues)
{
    Builder builder(maxValues);
    const bool parsed = Json::sax_parse(text, &builder);
    return std::move(builder).Result(parsed);
}

} // namespace gameserver
