#pragma once

namespace orvani {

class BaseApplication;

// Starts the platform services as the game's application object does: an object "Application" in
// the active scene with a BaseApplication, whose creation runs SDK::Init and logs each of its steps.
// Needs a current frame loop and scene manager.
BaseApplication& StartServices();

} // namespace orvani
