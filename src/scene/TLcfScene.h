// The base of the nine scenes: one frame of logic, the scene's picture, and forgetting its state;
// and what every scene offers: the paced frame step, fades, a flash and the screen transitions.
// Every scene reaches the game through the context it is built with.
#pragma once

#include <utility>

#include "graphics/TVeloraBoard.h"

namespace zan {

class TGameContext;

class TLcfScene {
public:
    explicit TLcfScene(TGameContext& game);
    virtual ~TLcfScene() = default;
    TLcfScene(const TLcfScene&) = delete;
    TLcfScene& operator=(const TLcfScene&) = delete;

    // One frame of logic; a scene leaves by writing another scene number.
    virtual void Update() = 0;
    // Draws the scene's current picture on the screen board.
    virtual void Draw() = 0;
    // Forgets all scene state (a reset of the game); subclasses call the base first.
    virtual void Reset();
    // Whether the next frame is drawn even when the program is behind (the field after a map
    // change, say).
    virtual bool ForceDrawNextFrame() const { return false; }
    // Where the zoom transition aims on the field: the hero's screen position.
    virtual std::pair<int, int> HeroScreenPosition() const { return {160, 120}; }

    // One paced frame: drawn and shown unless the program is behind, then the frame wait.
    void FrameStep();
    // speed: brightness units per frame.
    void FadeIn(double speed);
    void FadeOut(double speed);
    // A white flash of 20 frames.
    void Flash();
    // Brings the scene's picture onto the screen with transition `type`.
    void ShowScreen(int type);
    // Takes the scene's picture off the screen to black with transition `type`.
    void EraseScreen(int type);
    void RunTransition(bool show, int type);

    // The screen as it was before a transition, and as it will be after it.
    TVeloraBoard oldPicture{320, 240};
    TVeloraBoard newPicture{320, 240};

protected:
    TGameContext& game() { return game_; }
    const TGameContext& game() const { return game_; }

private:
    // The shown picture, without waiting.
    void DrawAndPresent();
    void CrossFade();
    void ClearInput();

    TGameContext& game_;
};

}  // namespace zan
