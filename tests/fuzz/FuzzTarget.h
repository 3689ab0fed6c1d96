#pragma once

#include "platform/core/Json.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// One entry point per loader. The fuzz preset builds each target into its own libFuzzer program;
// the ordinary build links them all into the replay test, which feeds them the corpus and every
// reproducer kept from a finding.
namespace fuzz {

using Entry = int (*)(const std::uint8_t* data, std::size_t size);

bool Register(const char* name, Entry entry);
// The registered targets, by name.
std::vector<std::pair<std::string, Entry>> Targets();

inline std::string_view Text(const std::uint8_t* data, std::size_t size)
{
    return { reinterpret_cast<const char*>(data), size };
}

// Reads the text as a record of type T through the checked reader, as the loaders read their
// files and answers; false when the text or the record does not read.
template <class T> bool ReadRecord(const std::uint8_t* data, std::size_t size, T& record)
{
    const auto json = engine::ParseJsonOrDiscarded(Text(data, size));
    if (json.is_discarded())
        return false;
    try {
        engine::GetValue(json, record);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// A scratch folder of the process, the same for every input: the loaders that read files get the
// input written there.
const std::filesystem::path& ScratchDir();
std::filesystem::path WriteScratch(const std::string& name, std::string_view bytes);

} // namespace fuzz

#ifdef LUMVALE_FUZZ_REPLAY
#define LUMVALE_FUZZ_TARGET(name)                                                                                      \
    static int name##Input(const std::uint8_t* data, std::size_t size);                                                \
    [[maybe_unused]] static const bool name##Registered = ::fuzz::Register(#name, name##Input);                        \
    static int name##Input(const std::uint8_t* data, std::size_t size)
#else
#define LUMVALE_FUZZ_TARGET(name) extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
#endif
