#pragma once

#include "progression/PostcardRecords.h"

#include <string>
#include <vector>

namespace lumvale {

// What a player in the middle of a postcard is owed when the postcard's file changes: for every
// started story order, the items the new file gives for the tasks already passed beyond what the
// old file gave (a multiset difference), and every expert the new file gives for them. Lowered or
// removed rewards are not taken back.
struct PostcardUpdateGifts {
    std::vector<std::string> Items;
    std::vector<std::string> Experts;
};

PostcardUpdateGifts GetPostcardUpdateGifts(
    const PostcardData& saved, const PostcardResponse& localConfig, const PostcardResponse& remoteConfig);

} // namespace lumvale
