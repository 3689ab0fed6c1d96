#pragma once

#include <string>

namespace engine {

// The system clipboard as the game sees it: text kept here, which a window backend mirrors.
class Clipboard {
public:
    static Clipboard& Current();

    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

private:
    std::string text_;
};

} // namespace engine
