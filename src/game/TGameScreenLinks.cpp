// The field's answer to the screen effects.
#include "game/TGameScreenLinks.h"

#include "field/TLcfgCharacter.h"
#include "script/TCharacterReference.h"
#include "script/commands/MapCommands.h"

namespace zan {

// Flashes the character that a reference names, passing colour, strength and length on unchanged.
// A reference that resolves to no character is ignored without an error.
void TGameScreenLinks::FlashCharacter(int32_t reference, int32_t red, int32_t green, int32_t blue,
                                      int32_t strength, int32_t frames) {
    if (TLcfgCharacter* c = CharacterByReference(game_, reference, 0)) {
        c->SetFlash(red, green, blue, strength, frames);
    }
}

}  // namespace zan
