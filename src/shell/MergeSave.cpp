#include "shell/MergeSave.h"

namespace lumvale {

namespace {
MergeSave::ICloudKeyStore*& InstalledStore()
{
    static MergeSave::ICloudKeyStore* store = nullptr;
    return store;
}
} // namespace

void MergeSave::SetCloudKeyStore(ICloudKeyStore* store)
{
    InstalledStore() = store;
}

MergeSave::ICloudKeyStore* MergeSave::CloudStore(const std::string& key)
{
    auto* store = InstalledStore();
    if (!store)
        engine::Log::Error("No cloud key store installed; cloud key \"" + key + "\" not reached");
    return store;
}

} // namespace lumvale
