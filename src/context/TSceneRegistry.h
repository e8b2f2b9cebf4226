// The nine scene objects by number, registered by their owner (the main window); empty entries
// stand for scenes a test did not build.
#pragma once

#include <array>

namespace zan {

class TLcfScene;

class TSceneRegistry {
public:
    void SetScene(int number, TLcfScene* scene) {
        scenes_.at(static_cast<std::size_t>(number)) = scene;
    }
    TLcfScene* scene(int number) const {
        if (number < 0 || number >= static_cast<int>(scenes_.size())) return nullptr;
        return scenes_[static_cast<std::size_t>(number)];
    }

private:
    std::array<TLcfScene*, 9> scenes_{};
};

}  // namespace zan
