#pragma once

#include <string>

namespace lumvale {

// The app's page in the store.
class OpenStoreExtension {
public:
    // "market://details?id=<bundle id>" of the running app.
    static std::string StoreUrl();
    // Hands the store page to the system's URL opener.
    static void OpenStore();
};

} // namespace lumvale
