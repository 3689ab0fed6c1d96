#include "services/liveops/LiveOpsLanguageCode.h"

#include "services/core/LanguageCode.h"

namespace orvani::liveops {

std::string LanguageCode::Get()
{
    return orvani::LanguageCode::Get();
}

} // namespace orvani::liveops
