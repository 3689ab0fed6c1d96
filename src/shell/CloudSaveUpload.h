/*
 * Adapts the cloud save module to the upload interface that GameSave declares, with no state of
 * its own.
 */
#pragma once

#include "services/cloudsave/CloudSave.h"
#include "shell/GameSave.h"

namespace lumvale {

// GameSave's upload side over the cloud save module.
class CloudSaveUpload final : public GameSave::ICloudUpload {
public:
    explicit CloudSaveUpload(orvani::CloudSave& cloudSave)
        : cloudSave_(cloudSave)
    { }

    engine::Task<> SaveToCloud() override;
    bool IsUploading() const override { return cloudSave_.IsUploading(); }
    engine::Event<>& CloudSaveLoadedFromServer() override;

private:
    // Not owned; it must outlive this adapter.
    orvani::CloudSave& cloudSave_;
};

} // namespace lumvale
