#pragma once

#include <functional>
#include <string>

namespace orvani {

// The store's review flow and the rate-us dialog.
class NativeReviewRequest {
public:
    static void RequestReview();
    // The dialog's result ("yes", "no", "rated", "remind", "declined", "closed") goes to onComplete.
    static void RequestAndroidReview(const std::string& rateUsTitle, const std::string& rateUsMessage,
        const std::string& yesButton, const std::string& laterButton, const std::string& noButton,
        const std::string& androidStoreUrl, std::function<void(const std::string&)> onComplete);
};

} // namespace orvani
