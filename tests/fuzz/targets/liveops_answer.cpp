#include "FuzzTarget.h"

#include "services/liveops/LiveOpsHttpClient.h"
#include "services/liveops/LiveOpsRecords.h"

// A live-ops answer: the first byte picks the status code and the record, the rest is the body.
LUMVALE_FUZZ_TARGET(liveops_answer)
{
    fuzz::ScratchDir();
    if (size < 1)
        return 0;
    static constexpr long codes[] = { 200, 204, 400, 500 };
    orvani::liveops::network::HttpAnswer answer;
    answer.sent = true;
    answer.verb = "POST";
    answer.url = "http://127.0.0.1/api/v1/fuzz";
    answer.httpStatusCode = codes[data[0] % 4];
    answer.text = std::string(fuzz::Text(data + 1, size - 1));
    if (data[0] & 4)
        orvani::liveops::network::detail::ReadAnswer<orvani::liveops::Catalog, orvani::liveops::ErrorResponse>(
            nullptr, answer);
    else
        orvani::liveops::network::detail::ReadAnswer<orvani::liveops::InitCallResponse, orvani::liveops::ErrorResponse>(
            nullptr, answer);
    return 0;
}
