#pragma once

namespace lumvale {

// The cloud upload as the models request it; GameSave implements it.
class IGameSave {
public:
    virtual ~IGameSave() = default;
    // Starts one upload of the changed cloud keys.
    virtual void SaveToCloud() = 0;
};

} // namespace lumvale
