/*
 * Keeps a material's keyword set and builds a white silhouette texture on demand. The silhouette
 * is cached beside a weak reference to its source and the source's version, so it is rebuilt when
 * a different texture is passed or that version changes.
 */
#include "platform/render/Material.h"

namespace engine {

Material::Material(std::string name)
    : name_(std::move(name))
{ }

std::shared_ptr<Material> Material::Instantiate(const Material& original)
{
    // Copying also takes over the cached silhouette, so both materials share that texture until
    // one rebuilds its own.
    auto copy = std::make_shared<Material>(original);
    copy->name_ = original.name_ + " (Instance)";
    return copy;
}

void Material::EnableKeyword(std::string_view keyword)
{
    keywords_.emplace(keyword);
}

void Material::DisableKeyword(std::string_view keyword)
{
    if (const auto it = keywords_.find(keyword); it != keywords_.end())
        keywords_.erase(it);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const
{
    return keywords_.contains(keyword);
}

std::shared_ptr<Texture> Material::Silhouette(const std::shared_ptr<Texture>& texture)
{
    if (!texture)
        return nullptr;
    if (silhouette_ && silhouetteOf_.lock() == texture && silhouetteVersion_ == texture->Version())
        return silhouette_;
    std::vector<std::uint32_t> pixels = texture->Pixels();
    // Alpha sits in the low byte: 0x12345680 becomes 0xffffff80, white with the same alpha.
    for (auto& pixel : pixels)
        pixel |= 0xffffff00u;
    silhouette_ = std::make_shared<Texture>(
        texture->Name() + " silhouette", texture->Width(), texture->Height(), std::move(pixels));
    silhouetteOf_ = texture;
    silhouetteVersion_ = texture->Version();
    return silhouette_;
}

} // namespace engine
