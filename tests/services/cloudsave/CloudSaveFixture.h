/*
 * Prepares a clean process state for cloud save tests and supplies the encodings needed to play
 * the server's part. HmacHex signs text, while B64 and UnB64 wrap and unwrap save documents. The
 * fixture resets the process-wide device, IDFA and SDK state around each test, so nothing carries
 * over to the next one.
 */
#pragma once

#include "platform/scene/SceneManager.h"
#include "platform/vendors/AndroidDevice.h"
#include "services/cloudsave/CloudSave.h"
#include "services/core/IDFAHelper.h"
#include "services/core/SDK.h"
#include "services/server/GameServer.h"
#include "support/DevelopmentServerConfig.h"
#include "support/ProcessFixture.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>

namespace cloudsavetest {

// HMAC-SHA256 in lowercase hex. Each byte takes two digits, leading zero included, so the 32 bytes
// always give 64 characters.
inline std::string HmacHex(const std::string& key, const std::string& text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
        text.size(), digest, &length);
    std::string hex;
    for (unsigned int i = 0; i < length; ++i)
        hex += fmt::format("{:02x}", digest[i]);
    return hex;
}

inline std::string B64(const std::string& bytes)
{
    // Every started group of three bytes takes four characters, so 4 bytes need 4 * ((4 + 2) / 3)
    // = 8. EVP_EncodeBlock also writes a closing zero, which falls on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    out.resize(static_cast<std::size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()))));
    return out;
}

// Expects well-formed base64 whose length is a multiple of four.
inline std::string UnB64(const std::string& text)
{
    std::string out(3 * (text.size() / 4), '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    // EVP_DecodeBlock counts padding as zero bytes: "QQ==" decodes to 3 bytes, and taking off 2
    // for the padding leaves the single "A".
    std::size_t pad = text.ends_with("==") ? 2 : text.ends_with("=") ? 1 : 0;
    out.resize(static_cast<std::size_t>(n) - pad);
    return out;
}

// A fresh process with a facade that has not started; frames of 50 ms.
class CloudSaveFixture : public testsupport::ProcessFixture {
protected:
    CloudSaveFixture()
        : ProcessFixture(0.05, 120)
    {
        // These objects belong to the process, not to the fixture, so a test run earlier may have
        // changed them.
        engine::AndroidDevice::Instance().Reset();
        orvani::IDFAHelper::Reset();
        orvani::SDK::Settings().DebugLogsEnabled = true;
    }
    ~CloudSaveFixture() override { orvani::SDK::Reset(); }

    static orvani::GameServerConfig Config(std::string url, std::string key)
    {
        return testsupport::DevelopmentServerConfig(std::move(url), std::move(key));
    }

    engine::SceneManager scenes { loop };
};

} // namespace cloudsavetest
