#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// A CPU-side RGBA image. Backends upload it on first use and re-upload when Version() changes.
class Texture {
public:
    Texture(std::string name, int width, int height);
    Texture(std::string name, int width, int height, std::vector<std::uint32_t> pixels);

    // Loads a PNG (or any format SDL2_image reads). Logs and returns null on failure.
    static std::shared_ptr<Texture> Load(const std::filesystem::path& file);
    // Width and height from a PNG's header; none for bytes that do not begin as a PNG.
    static std::optional<std::pair<std::uint32_t, std::uint32_t>> PngSize(std::string_view bytes);
    // Decodes PNG bytes, refusing by the header an image larger than maxSide either way. Logs and
    // returns null on failure.
    static std::shared_ptr<Texture> LoadPng(std::string name, std::string_view bytes, std::uint32_t maxSide);
    // Writes the pixels as PNG. Logs and returns false on failure.
    bool SavePng(const std::filesystem::path& file) const;

    const std::string& Name() const { return name_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Row-major pixels, 0xRRGGBBAA.
    const std::vector<std::uint32_t>& Pixels() const { return pixels_; }
    std::uint32_t Pixel(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    void SetPixel(int x, int y, std::uint32_t rgba);
    // Writable pixels for bulk edits; Apply() publishes them to the backends.
    std::span<std::uint32_t> MutablePixels() { return pixels_; }
    void Apply() { ++version_; }
    std::uint64_t Version() const { return version_; }

private:
    std::string name_;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
    std::uint64_t version_ = 1;
};

} // namespace engine
