/*
 * Forwards both calls to the cloud save module, handing back its event itself.
 */
#include "shell/CloudSaveUpload.h"

namespace lumvale {

engine::Task<> CloudSaveUpload::SaveToCloud()
{
    return cloudSave_.SaveToCloud();
}

engine::Event<>& CloudSaveUpload::CloudSaveLoadedFromServer()
{
    return cloudSave_.CloudSaveLoadedFromServer;
}

} // namespace lumvale
