#pragma once

#include "platform/net/JsonHttp.h"
#include "services/server/GameServer.h"
#include "shell/MergeInitCallResponse.h"

#include <memory>
#include <string>

namespace lumvale {

// The game's game-server session: its init answer is read as MergeInitCallResponse and each attempt
// is reported with the game's payload.
class LumvaleServer : public orvani::GameServer {
public:
    // Init makes the HTTP client over the transport.
    explicit LumvaleServer(std::shared_ptr<engine::IWebTransport> transport);

    // The analytics report of one attempt.
    static void MergeLogInitCall(const std::string& analyticsEvent,
        const orvani::network::ResponseMessage<MergeInitCallResponse, orvani::GameServerErrorResponse>& response,
        int retryCount);

protected:
    engine::Task<InitAttempt> SendInitCall(
        std::string path, nlohmann::json request, bool firstInit, int attempt) override;
};

} // namespace lumvale
