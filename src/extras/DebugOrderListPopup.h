#pragma once

#include "extras/DebugMenuServices.h"
#include "screenkit/EmptyIntent.h"
#include "screenkit/ScreenTemplate.h"
#include "screenkit/UIScreen.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Label;
}

namespace lumvale {

struct OrderConfig;

// A read-only listing of the random orders of every postcard reached so far, one colour per
// expert: done in italics, missed struck through ("--"), open plain.
class DebugOrderListPopup : public UIScreen<EmptyIntent> {
public:
    enum class Formatting : std::int32_t { Normal = 0, Italic = 1, Strikethrough = 2 };

    static constexpr std::array<const char*, 7> colors { "#00ffffff", "#ffa500ff", "#ff0000ff", "#0000ffff",
        "#ff00ffff", "#a52a2aff", "#008000ff" };

    static std::shared_ptr<const ScreenTemplate> Template();

    void Initialize(DebugMenuServices services) { services_ = std::move(services); }

    engine::Label* label = nullptr;

    static std::string GetRequiredItemList(const OrderConfig& order);
    static std::string GetFormattedLine(Formatting formatting, const std::string& line);

protected:
    void OnScreenLoading() override;

private:
    std::string BuildText() const;

    DebugMenuServices services_;
};

} // namespace lumvale
