#pragma once

#include <string_view>

namespace engine {

enum class NetworkReachability { NotReachable, ViaCarrier, ViaLocalArea };

std::string_view ToString(NetworkReachability reachability);

// The device's network reachability. The desktop reports the local network; a test or a backend
// sets what it wants the game to see.
class Reachability {
public:
    static Reachability& Current();

    NetworkReachability Get() const { return value_; }
    void Set(NetworkReachability value) { value_ = value; }
    bool IsReachable() const { return value_ != NetworkReachability::NotReachable; }

private:
    NetworkReachability value_ = NetworkReachability::ViaLocalArea;
};

} // namespace engine
