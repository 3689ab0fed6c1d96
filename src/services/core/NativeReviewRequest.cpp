/*
 * Forwards review requests to the Android device, either as the store's own flow or as a
 * three-button dialog whose raw result string goes to the caller.
 */
#include "services/core/NativeReviewRequest.h"

#include "platform/vendors/AndroidDevice.h"

namespace orvani {

void NativeReviewRequest::RequestReview()
{
    engine::AndroidDevice::Instance().RequestReview();
}

void NativeReviewRequest::RequestAndroidReview(const std::string& rateUsTitle, const std::string& rateUsMessage,
    const std::string& yesButton, const std::string& laterButton, const std::string& noButton,
    const std::string& androidStoreUrl, std::function<void(const std::string&)> onComplete)
{
    // The buttons go in the order yes, later, no, followed by the store address. An empty
    // onComplete is allowed, and the result is then dropped.
    engine::AndroidDevice::Instance().ShowDialog(
        { rateUsTitle, rateUsMessage, { yesButton, laterButton, noButton }, androidStoreUrl },
        [onComplete = std::move(onComplete)](const std::string& result) {
            if (onComplete)
                onComplete(result);
        });
}

} // namespace orvani
