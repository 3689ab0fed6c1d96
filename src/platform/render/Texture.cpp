/*
 * Holds images in memory as packed 32-bit pixels and moves them to and from image files through
 * SDL_image. Both loaders end in FromSurface, which brings whatever layout was decoded into the
 * one pixel format used here. LoadPng first reads the dimensions from the header, so an oversized
 * image is refused before it is decoded. Edits raise a version number, by which a renderer can
 * tell that its uploaded copy is out of date.
 */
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
    // Forces the buffer to width times height, cutting extra pixels or padding with transparent
    // ones, because Pixel and SavePng index it without checking its length.
    pixels_.resize(static_cast<std::size_t>(width_) * height_, 0);
}

void Texture::SetPixel(int x, int y, std::uint32_t rgba)
{
    // Writes outside the image are ignored and leave the version alone, so they cause no new
    // upload.
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    pixels_[static_cast<std::size_t>(y) * width_ + x] = rgba;
    ++version_;
}

namespace {

// Takes the surface; null (logged under what) when it cannot be converted.
std::shared_ptr<Texture> FromSurface(SDL_Surface* loaded, std::string name, const std::string& what)
{
    // RGBA8888 is a packed format: read as a 32-bit integer, a pixel is 0xRRGGBBAA whatever the
    // machine's byte order.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::Error(fmt::format("Texture: cannot convert '{}': {}", what, SDL_GetError()));
        return nullptr;
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(rgba->w) * rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may be larger than its width times 4.
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row
            = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch);
        std::copy(row, row + rgba->w, pixels.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w);
    }
    SDL_UnlockSurface(rgba);
    auto texture = std::make_shared<Texture>(std::move(name), rgba->w, rgba->h, std::move(pixels));
    SDL_FreeSurface(rgba);
    return texture;
}

std::uint32_t BigEndian32(std::string_view bytes, std::size_t at)
{
    std::uint32_t value = 0;
    // The first byte ends up highest: 00 00 01 00 gives 256. Casting to unsigned first keeps a
    // byte of 0x80 or more from being sign-extended over the others.
    for (std::size_t i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

} // namespace

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& file)
{
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) {
        Log::Error(fmt::format("Texture: cannot load '{}': {}", file.string(), IMG_GetError()));
        return nullptr;
    }
    return FromSurface(loaded, file.stem().string(), file.string());
}

std::optional<std::pair<std::uint32_t, std::uint32_t>> Texture::PngSize(std::string_view bytes)
{
    static constexpr std::string_view Signature = "\x89PNG\r\n\x1a\n";
    // After the 8 signature bytes come a 4-byte chunk length and the type at 12, then width at 16
    // and height at 20, so 24 bytes are the least that can be read.
    if (bytes.size() < 24 || bytes.substr(0, 8) != Signature || bytes.substr(12, 4) != "IHDR")
        return std::nullopt;
    return std::pair { BigEndian32(bytes, 16), BigEndian32(bytes, 20) };
}

std::shared_ptr<Texture> Texture::LoadPng(std::string name, std::string_view bytes, std::uint32_t maxSide)
{
    const auto size = PngSize(bytes);
    if (!size) {
        Log::Error(fmt::format("Texture: '{}' is not a PNG image", name));
        return nullptr;
    }
    if (size->first == 0 || size->second == 0 || size->first > maxSide || size->second > maxSide) {
        Log::Error(fmt::format(
            "Texture: '{}' is {}x{}, outside 1-{} a side; it is not loaded", name, size->first, size->second, maxSide));
        return nullptr;
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = source ? IMG_LoadPNG_RW(source) : nullptr;
    // The PNG loader leaves the stream open, so it is closed here whether or not decoding worked.
    // The surface has its own pixels by then and no longer needs bytes.
    if (source)
        SDL_RWclose(source);
    if (!loaded) {
        Log::Error(fmt::format("Texture: cannot load '{}': {}", name, IMG_GetError()));
        return nullptr;
    }
    // A copy for the error message, since name itself is moved from in the same call.
    const auto what = name;
    return FromSurface(loaded, std::move(name), what);
}

bool Texture::SavePng(const std::filesystem::path& file) const
{
    // The surface borrows the pixels without copying them, and SDL needs a non-const pointer
    // although saving only reads. Freeing the surface leaves the borrowed buffer in place.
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
