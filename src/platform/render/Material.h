#pragma once

#include "platform/render/Color.h"
#include "platform/render/Texture.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace engine {

// How a graphic is drawn beyond its texture and colour: a name and shader keywords. An object that
// switches keywords on its own gets its own copy (Instantiate), so others sharing the original
// stay as they were. The canvas draws an image whose material has OutlineKeyword on as its
// silhouette in outlineColor, offset outlineWidth canvas units around it, behind the image.
class Material {
public:
    static constexpr std::string_view OutlineKeyword = "_USEOUTLINE_ON";

    explicit Material(std::string name);

    // A copy of the material for one object, named "<name> (Instance)".
    static std::shared_ptr<Material> Instantiate(const Material& original);

    const std::string& Name() const { return name_; }
    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;

    Color outlineColor = Color::White();
    float outlineWidth = 4;

    // The texture's shape in white with its alpha, made once per texture version.
    std::shared_ptr<Texture> Silhouette(const std::shared_ptr<Texture>& texture);

private:
    std::string name_;
    std::set<std::string, std::less<>> keywords_;
    std::weak_ptr<Texture> silhouetteOf_;
    std::uint64_t silhouetteVersion_ = 0;
    std::shared_ptr<Texture> silhouette_;
};

} // namespace engine
