#include "platform/render/Texture.h"

#include "platform/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

namespace engine {

Texture::Texture(std::string name, int width, int height)
    : Texture(std::move(name), width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, 0))
{ }

Texture::Texture(std::string name, int width, int height, std::vector<std::uint32_t> pixels)
    : name_(std::move(name))
    , width_(width)
    , height_(height)
    , pixels_(std::move(pixels))
{
    pixels_.resize(static_cast<std::size_t>(width_) * height_, 0);
}

void Texture::SetPixel(int x, int y, std::uint32_t rgba)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    pixels_[static_cast<std::size_t>(y) * width_ + x] = rgba;
    ++version_;
}

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& file)
{
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) {
        Log::Error(fmt::format("Texture: cannot load '{}': {}", file.string(), IMG_GetError()));
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::Error(fmt::format("Texture: cannot convert '{}': {}", file.string(), SDL_GetError()));
        return nullptr;
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(rgba->w) * rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row
            = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch);
        std::copy(row, row + rgba->w, pixels.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w);
    }
    SDL_UnlockSurface(rgba);
    auto texture = std::make_shared<Texture>(file.stem().string(), rgba->w, rgba->h, std::move(pixels));
    SDL_FreeSurface(rgba);
    return texture;
}

bool Texture::SavePng(const std::filesystem::path& file) const
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(pixels_.data()), width_, height_, 32, width_ * 4, SDL_PIXELFORMAT_RGBA8888);
    if (!surface) {
        Log::Error(fmt::format("Texture: cannot wrap '{}' for saving: {}", name_, SDL_GetError()));
        return false;
    }
    const bool saved = IMG_SavePNG(surface, file.string().c_str()) == 0;
    if (!saved)
        Log::Error(fmt::format("Texture: cannot save '{}': {}", file.string(), IMG_GetError()));
    SDL_FreeSurface(surface);
    return saved;
}

} // namespace engine
