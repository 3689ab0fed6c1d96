#pragma once

#include <memory>

namespace engine {
class IWebTransport;
}

namespace lumvale {

// Installs the platform services' modules into the facade before its start-up runs; they live for
// the process and send through the given transport.
void InstallServiceModules(std::shared_ptr<engine::IWebTransport> transport);

} // namespace lumvale
