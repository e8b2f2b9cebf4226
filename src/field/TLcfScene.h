// The base of the nine scenes: one frame of logic, the scene's picture, and forgetting its state.
// Every scene reaches the game through the context it is built with.
#pragma once

namespace zan {

class TGameContext;

class TLcfScene {
public:
    explicit TLcfScene(TGameContext& game) : game_(game) {}
    virtual ~TLcfScene() = default;
    TLcfScene(const TLcfScene&) = delete;
    TLcfScene& operator=(const TLcfScene&) = delete;

    // One frame of logic; a scene leaves by writing another scene number.
    virtual void Update() = 0;
    // Draws the scene's current picture on the screen board.
    virtual void Draw() = 0;
    // Forgets all scene state (a reset of the game).
    virtual void Reset() = 0;
    // Whether the next frame is drawn even when the program is behind (the field after a map
    // change, say).
    virtual bool ForceDrawNextFrame() const { return false; }

protected:
    TGameContext& game() { return game_; }

private:
    TGameContext& game_;
};

// A scene whose behaviour is still to come: it does nothing and draws nothing.
class TLcfIdleScene : public TLcfScene {
public:
    using TLcfScene::TLcfScene;
    void Update() override {}
    void Draw() override {}
    void Reset() override {}
};

}  // namespace zan
