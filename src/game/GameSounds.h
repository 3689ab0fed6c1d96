#pragma once

namespace lumvale {

class SoundEffectLibrary;
class SoundManager;

// Loads the built-in sound effects the first time and installs them for the view templates, for
// the life of the process; null (logged) when they cannot be read, and the game plays silent.
const SoundEffectLibrary* InstallBuiltInSounds();

// The scene's sound manager over the installed effects' mixer; it owns the sound switch.
SoundManager& BuildSoundManager(const SoundEffectLibrary* sounds);

} // namespace lumvale
