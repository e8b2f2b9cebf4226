// The name entry: an actor's name picked character by character from a grid of two pages, with
// the actor's face beside the name typed so far.
#pragma once

#include <cstdint>

#include "graphics/TVeloraSheet.h"
#include "scene/TLcfScene.h"
#include "scenes/TLcfNameWindows.h"
#include "ui/window/TLcfTextBoxWindow.h"

namespace zan {

class TLcfNameScene : public TLcfScene {
public:
    explicit TLcfNameScene(TGameContext& game);

    void Update() override;
    void Draw() override;
    void Reset() override;

    // What the command hands over; the scene starts on its next update.
    int32_t actor = 0;
    int32_t page = 0;
    // The name starts as the actor's current one (else empty).
    bool startWithName = false;
    bool started = false;
    TVeloraSheet face;

    TLcfTextBoxWindow faceWindow;
    TLcfNameViewWindow nameView;
    TLcfNameInputWindow grid;

private:
    void Start();
    void Finish();
    void MoveCursor();
    void Sound(int kind);
};

}  // namespace zan
