// spriteatlas <pictures.json> <atlas folder>: draws every picture the list describes into one atlas,
// "sprites.rgba" (raw, read at start-up without decoding: "RGBA", width and height, then each pixel
// as a 32-bit 0xRRGGBBAA, all little-endian), and writes "sprites.json", each sprite name to its
// [x, y, width, height] in it
// (y down from the top edge). A line of items becomes one picture a level, each drawn larger and
// richer than the one before.
// spriteatlas --sheet <pictures.json> <sheet.png>: one picture of them all, each with its name.

#include "Painter.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int AtlasWidth = 1024;

struct Entry {
    std::string group; // the line or section it is shown under on the sheet
    std::vector<std::string> names;
    json description;
    int size = 0;
};

json ReadJson(const fs::path& file)
{
    std::ifstream in(file);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    return json::parse(in);
}

std::string Named(std::string pattern, int level)
{
    const auto at = pattern.find("{n}");
    if (at != std::string::npos)
        pattern.replace(at, 3, std::to_string(level));
    return pattern;
}

// Level by level the backdrop widens, the glyph grows, a gold ring, a second glyph and a sparkle
// come in, so the top of a line looks worth the merges.
json LevelPicture(const json& line, int level, int levels)
{
    const float t = levels > 1 ? static_cast<float>(level - 1) / static_cast<float>(levels - 1) : 1.0f;
    const bool producer = line.value("kind", "") == "producer";
    const auto code = line.at("glyph");
    json picture;
    if (producer)
        picture["tile"] = line.at("colour");
    else {
        picture["disc"] = line.at("colour");
        picture["disc_size"] = 0.36f + 0.1f * t;
    }
    if (t >= 0.5f && levels > 2)
        picture["ring"] = "#ffd54f";
    json glyphs = json::array();
    const float size = producer ? 0.6f + 0.16f * t : 0.44f + 0.38f * t;
    if (t >= 0.65f && levels > 2)
        glyphs.push_back({ { "code", code }, { "x", 0.34f }, { "y", 0.4f }, { "size", size * 0.55f } });
    glyphs.push_back({ { "code", code }, { "x", 0.5f }, { "y", 0.5f }, { "size", size } });
    if (line.contains("product"))
        glyphs.push_back({ { "code", line.at("product") }, { "x", 0.24f }, { "y", 0.76f }, { "size", 0.32f } });
    if (level == levels && levels > 2)
        glyphs.push_back({ { "code", "2728" }, { "x", 0.2f }, { "y", 0.2f }, { "size", 0.3f } });
    picture["glyphs"] = glyphs;
    if (line.value("badge", true))
        picture["badge"] = level;
    return picture;
}

std::vector<Entry> Entries(const json& list)
{
    std::vector<Entry> entries;
    const int itemSize = list.at("item_size").get<int>();
    for (const auto& line : list.at("lines")) {
        const int levels = line.at("levels").get<int>();
        for (int level = 1; level <= levels; ++level) {
            Entry entry { line.at("line").get<std::string>(), {}, LevelPicture(line, level, levels), itemSize };
            for (const auto& pattern : line.at("names"))
                entry.names.push_back(Named(pattern.get<std::string>(), level));
            entries.push_back(std::move(entry));
        }
    }
    for (const auto& picture : list.at("pictures"))
        entries.push_back({ picture.at("group").get<std::string>(), picture.at("names").get<std::vector<std::string>>(),
            picture, picture.value("size", itemSize) });
    return entries;
}

void WriteRaw(const art::Canvas& canvas, const fs::path& file)
{
    std::vector<unsigned char> bytes { 'R', 'G', 'B', 'A' };
    const auto put = [&](std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<unsigned char>(value >> shift));
    };
    put(static_cast<std::uint32_t>(canvas.width));
    put(static_cast<std::uint32_t>(canvas.height));
    for (const auto pixel : canvas.pixels)
        put(pixel);
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

// Shelves left to right, top to bottom, the largest pictures first; a smaller picture stacks
// under the one before it while the shelf has room, so no rows are left half empty.
void WriteAtlas(const std::vector<Entry>& entries, const art::Painter& painter, const fs::path& folder)
{
    struct Placed {
        int x, y;
    };
    std::vector<std::size_t> order(entries.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(
        order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return entries[a].size > entries[b].size; });
    std::vector<Placed> places(entries.size());
    int x = 0, y = 0, shelf = 0;
    int columnX = 0, columnY = 0, columnWidth = 0;
    for (const auto i : order) {
        const int size = entries[i].size;
        if (size <= columnWidth && columnY + size <= y + shelf) {
            places[i] = { columnX, columnY };
            columnY += size;
            continue;
        }
        if (x + size > AtlasWidth) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        places[i] = { x, y };
        columnX = x;
        columnY = y + size;
        columnWidth = size;
        x += size;
        shelf = std::max(shelf, size);
    }
    art::Canvas atlas(AtlasWidth, y + shelf);
    json index = json::object();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& entry = entries[i];
        atlas.Blit(painter.Picture(entry.description, entry.size, entry.size), places[i].x, places[i].y);
        for (const auto& name : entry.names) {
            if (index.contains(name))
                throw std::runtime_error("the sprite name " + name + " is given twice");
            index[name] = { places[i].x, places[i].y, entry.size, entry.size };
        }
    }
    WriteRaw(atlas, folder / "sprites.rgba");
    std::ofstream out(folder / "sprites.json");
    out << index.dump(1) << '\n';
    if (!out)
        throw std::runtime_error("cannot write " + (folder / "sprites.json").string());
}

// One row a group, each picture at one size with its first name under it.
void WriteSheet(const std::vector<Entry>& entries, const art::Painter& painter, const fs::path& file)
{
    constexpr int Cell = 112, Label = 150, Caption = 18, Columns = 8;
    std::vector<std::vector<const Entry*>> rows;
    for (const auto& entry : entries) {
        if (rows.empty() || rows.back().front()->group != entry.group || rows.back().size() == Columns)
            rows.push_back({});
        rows.back().push_back(&entry);
    }
    const int rowHeight = Cell + Caption + 8;
    art::Canvas sheet(Label + Columns * (Cell + 8), static_cast<int>(rows.size()) * rowHeight + 8);
    art::FillGradient(sheet, 0, sheet.height, 0xfaf6eeff, 0xfaf6eeff);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int top = static_cast<int>(r) * rowHeight + 8;
        painter.Text(sheet, rows[r].front()->group, 8, static_cast<float>(top + Cell / 2), 16, 0x3a2f2aff);
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const auto& entry = *rows[r][c];
            const int left = Label + static_cast<int>(c) * (Cell + 8);
            sheet.Blit(painter.Picture(entry.description, Cell, Cell), left, top);
            const auto& name = entry.names.front();
            int px = 13;
            while (px > 8 && painter.TextWidth(name, px) > Cell + 6)
                --px;
            painter.Text(sheet, name, static_cast<float>(left) + (Cell - painter.TextWidth(name, px)) / 2,
                static_cast<float>(top + Cell + Caption - 4), px, 0x3a2f2aff);
        }
    }
    art::SavePng(sheet, file);
}

} // namespace

int main(int argc, char** argv)
{
    const bool sheet = argc == 4 && std::string(argv[1]) == "--sheet";
    if (argc != 3 && !sheet) {
        std::fprintf(stderr,
            "usage: spriteatlas <pictures.json> <atlas folder>\n"
            "       spriteatlas --sheet <pictures.json> <sheet.png>\n");
        return 2;
    }
    try {
        const art::Painter painter(art::EmojiFontPath(), art::TextFontPath());
        const auto entries = Entries(ReadJson(argv[sheet ? 2 : 1]));
        if (sheet)
            WriteSheet(entries, painter, argv[3]);
        else
            WriteAtlas(entries, painter, argv[2]);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "spriteatlas: %s\n", error.what());
        return 1;
    }
}
