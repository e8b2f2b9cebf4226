// A monster of the running battle: the battler answers from its database record, its place and
// picture on the battle screen, and the flash, blink, fade and burst effects it shows.
#pragma once

#include <cstdint>
#include <string>

#include "graphics/TVeloraSheet.h"
#include "party/TLcfgUnitItem.h"

namespace zan {

class TLcfMonsterItem;

class TLcfgMonsterItem : public TLcfgUnitItem {
public:
    // Flash colour white, every effect off, no hit or skill points.
    void Reset() override;

    // The database record ("Invalid Monster Chara" when the database lacks it).
    const TLcfMonsterItem& record() const;

    // --- Battler answers.
    std::string name() const override;
    int32_t maxHp() const override;
    int32_t maxSp() const override;
    int32_t baseAttack() const override;
    int32_t baseDefense() const override;
    int32_t baseSpirit() const override;
    int32_t baseAgility() const override;
    int32_t attributeRank(int32_t attributeId) const override;
    int32_t conditionRank(int32_t conditionId) const override;
    double criticalChance() const override;
    int32_t hitRate() const override;
    bool isSameSide(const TLcfgUnitItem& other) const override { return other.isMonster(); }
    bool isActor() const override { return false; }
    bool isMonster() const override { return true; }
    void chooseAutomaticAction() override;

    // --- Set-up: a fresh entry becomes the database monster at full HP and SP, its picture
    // loaded with the database hue (a picture that cannot be loaded leaves it invisible).
    void setMonster(int32_t id);
    // A fighting monster becomes another: HP cut to the new maximum, SP topped up to it, the
    // picture reloaded, then a white flash.
    void transform(int32_t id);

    // --- Effects.
    void flash(int32_t red, int32_t green, int32_t blue, int32_t frames, double strength);
    void startBlink() { blinkFrames = 20; }
    void startFade() { fadeFrames = 36; }
    void startBurst() { burstFrames = 20; }
    // One frame of every effect.
    void AgeEffects();
    // Drawn at all this frame: alive, fading or bursting.
    bool IsDrawn() const { return isAlive() || fadeFrames > 0 || burstFrames > 0; }
    // Drawn with the screen's tone and shake.
    void Draw();
    // Where a battle animation on this monster stands: 0 top, 1 centre, 2 bottom of the picture.
    // Wide, as a troop may place a monster at any integer.
    int64_t AnimationY(int32_t alignment) const;

    int32_t monsterId = 0;
    int32_t x = 0;  // centre of the picture in the 320 x 160 battle area
    int32_t y = 0;
    TVeloraSheet picture;
    int32_t flashRed = 100, flashGreen = 100, flashBlue = 100;
    double flashStrength = 0;
    int32_t flashFrames = 0;
    int32_t blinkFrames = 0;
    int32_t fadeFrames = 0;
    int32_t burstFrames = 0;

private:
    void LoadPicture();
};

}  // namespace zan
