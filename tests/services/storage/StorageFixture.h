#pragma once

#include "platform/device/Paths.h"
#include "services/storage/JSON.h"
#include "support/LogCapture.h"
#include "support/LoopFixture.h"
#include "support/TempDir.h"

namespace storagetest {

// A fresh data folder, a manual clock with its frame loop and a log capture; the move switch is
// off unless a test turns it on.
class StorageFixture : public testsupport::LoopFixture {
protected:
    StorageFixture()
    {
        orvani::JSON::SetMoveSwitchSource([this] { return moveSwitch; });
    }
    ~StorageFixture() override { orvani::JSON::SetMoveSwitchSource({}); }

    bool moveSwitch = false;
    testsupport::TempDir data;
    engine::Paths::ScopedDataDir scopedData { data.Path() };
    testsupport::LogCapture log;
};

} // namespace storagetest
