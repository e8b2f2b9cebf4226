// The base of the nine scenes: one frame of logic, the scene's picture, and forgetting its state.
#pragma once

namespace zan {

class TLcfScene {
public:
    virtual ~TLcfScene() = default;
    // One frame of logic; a scene leaves by writing another scene number.
    virtual void Update() = 0;
    // Draws the scene's current picture on the screen board.
    virtual void Draw() = 0;
    // Forgets all scene state (a reset of the game).
    virtual void Reset() = 0;
};

// A scene whose behaviour is still to come: it does nothing and draws nothing.
class TLcfIdleScene : public TLcfScene {
public:
    void Update() override {}
    void Draw() override {}
    void Reset() override {}
};

}  // namespace zan
