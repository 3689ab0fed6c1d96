#include "FuzzTarget.h"

#include "services/cloudsave/CloudSaveCalls.h"
#include "services/cloudsave/CloudSaveProgress.h"
#include "services/server/GameServerRecords.h"
#include "services/server/HttpClient.h"
#include "services/server/RewardRecords.h"

#include <exception>

namespace {

template <class T> void Read(const orvani::network::HttpAnswer& answer)
{
    const auto message = orvani::network::detail::ReadAnswer<T, orvani::GameServerErrorResponse>(answer);
    if constexpr (requires(const T& record) { nlohmann::json(record); }) {
        if (message.Data)
            nlohmann::json(*message.Data).dump();
    }
}

} // namespace

// A game-server answer: the first byte picks the status code and the record it is read as, the
// rest is the body. A downloaded save document is also parsed as such.
LUMVALE_FUZZ_TARGET(gameserver_answer)
{
    fuzz::ScratchDir();
    if (size < 1)
        return 0;
    static constexpr long codes[] = { 200, 204, 422, 500 };
    orvani::network::HttpAnswer answer;
    answer.sent = true;
    answer.verb = "POST";
    answer.url = "http://127.0.0.1/api/v4/fuzz";
    answer.httpStatusCode = codes[data[0] % 4];
    answer.text = std::string(fuzz::Text(data + 1, size - 1));
    switch ((data[0] / 4) % 4) {
    case 0:
        Read<orvani::gameserver::InitCallResponse>(answer);
        break;
    case 1:
        Read<orvani::UnconsumedResponse>(answer);
        break;
    case 2:
        Read<orvani::LoadCallResponse>(answer);
        break;
    default:
        try {
            orvani::CloudSaveProgressWithData::Parse(answer.text);
        } catch (const std::exception&) { }
    }
    return 0;
}
