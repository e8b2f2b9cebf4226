// Map events at run time.
#include "field/TLcfgEventItem.h"

#include <algorithm>

#include "context/TGameContext.h"
#include "core/TRandom.h"
#include "data/EDataErrors.h"
#include "data/TLcfMap.h"
#include "field/TLcfgMap.h"
#include "field/TLcfgParty.h"
#include "party/TLcfgPartyInfo.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgSystem.h"

namespace zan {

// clang-format off
void TLcfgEventItem::DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool forReading) {
    switch (chunkId) {
        case 101: d.SetByte("startRequested", startRequested, 0); break;
        case 102: d.SetInteger("routeIndex", routeIndex, 0); break;
        case 103: d.SetByte("startedByDecisionKey", startedByDecisionKey, 0); break;
        case 108: d.SetRecord("parallelInterpreter", ParallelRecord()); break;
        // A number handled above hides the same number in TLcfgCharacter, since only unlisted
        // chunks are passed down to it.
        default: TLcfgCharacter::DescribeChunk(chunkId, d, forReading); break;
    }
}
// clang-format on

TCatalogBaseItem& TLcfgEventItem::ParallelRecord() {
    if (!parallelInterpreter && Attached()) {
        parallelInterpreter = game().state().links().NewParallelScripter();
    }
    if (parallelInterpreter) return parallelInterpreter->Record();
    // Kept by the event once made, because the caller is handed a reference that must outlive this
    // call.
    if (!idleRecord_) idleRecord_ = std::make_unique<TLcfgIdleScripterRecord>();
    return *idleRecord_;
}

void TLcfgEventItem::LinkDefinition() {
    definition = Attached() ? game().map().events.FindById(id) : nullptr;
}

void TLcfgEventItem::Reset() {
    TLcfgCharacter::Reset();
    startRequested = 0;
    routeIndex = 0;
    startedByDecisionKey = 0;
    // With no current page, SelectPage below takes the page it finds as a new one and copies all
    // its settings.
    currentPage = nullptr;
    if (parallelInterpreter) parallelInterpreter->Clear();
    LinkDefinition();
    if (!definition) return;
    x = ClampCell(definition->x);
    y = ClampCell(definition->y);
    mapId = game().state().party.mapId;
    // Called only after the cell and the map id are set, since the cell index compares both with
    // what it recorded.
    mapState().CharacterMoved(*this);
    SelectPage();
}

void TLcfgEventItem::LoadFromStream(TReadStream& stream) {
    TLcfgCharacter::LoadFromStream(stream);
    Relink();
}

void TLcfgEventItem::Relink() {
    LinkDefinition();
    // The loaded values belong to the page the conditions choose now.
    currentPage = ChoosePage();
    // The page was just made current, so SelectPage returns early and leaves the loaded direction,
    // wait and route position alone. It acts only when no page qualifies.
    SelectPage();
}

const TLcfEventPageItem* TLcfgEventItem::ChoosePage() {
    if (!definition) return nullptr;
    // The last page whose conditions hold wins. If pages 1 and 2 of three qualify, page 3 is tried
    // first and fails, and page 2 is returned.
    for (int32_t i = definition->pages.Count() - 1; i >= 0; --i) {
        const TLcfEventPageItem* page = definition->pages.ItemAt(i);
        if (PageQualifies(*page)) return page;
    }
    return nullptr;
}

bool TLcfgEventItem::PageQualifies(const TLcfEventPageItem& page) {
    const TLcfEventCondition& c = page.condition;
    const TLcfgSystem& system = game().state().system;
    const TLcfgPartyInfo& party = game().state().partyInfo;
    // Each flag bit switches on one test and all of those must hold, so a page without flags
    // qualifies at once. The variable must be at least its value, and the timer at most its
    // seconds: for 10, a timer at 10 passes and one at 11 fails.
    if ((c.flags & ecSwitchA) && !system.Switch(c.switchA)) return false;
    if ((c.flags & ecSwitchB) && !system.Switch(c.switchB)) return false;
    if ((c.flags & ecVariable) && system.Variable(c.variableId) < c.variableValue) return false;
    if ((c.flags & ecItem) && !party.isOwned(c.itemId)) return false;
    if ((c.flags & ecActor) && !party.hasMember(c.actorId)) return false;
    if ((c.flags & ecTimer) && party.timerSeconds() > c.timerSeconds) return false;
    return true;
}

void TLcfgEventItem::SelectPage() {
    if (!definition) return;
    const TLcfEventPageItem* chosen = ChoosePage();
    // Without a page the event stays in the list but does nothing: FrameUpdate, Start and
    // DecideNextAction all stop at a null currentPage.
    if (!chosen) {
        startRequested = 0;
        frozen = 0;
        currentPage = nullptr;
        through = 1;
        return;
    }
    // Pages are chosen again whenever conditions may have changed. An unchanged page must not
    // disturb the event's direction, route progress or parallel run.
    if (chosen == currentPage) return;
    const TLcfEventPageItem* old = currentPage;
    const TLcfEventPageItem& p = *chosen;
    currentPage = chosen;
    startRequested = 0;
    frozen = 0;
    spriteName = p.graphicFile;
    spriteIndex = std::clamp(p.graphicIndex, 0, kMaxSpriteIndex);
    const uint8_t pageDirection = p.direction <= 3 ? p.direction : 2;
    // The page's direction is taken only if it differs from the old page in direction or pattern.
    // Otherwise the event keeps the way it has turned since, and an event in mid-step keeps it
    // too.
    if (!Sliding() && (!old || old->direction != p.direction || old->pattern != p.pattern)) {
        direction = facing = pageDirection;
    }
    if (p.animationType == 4 || p.animationType == 5) pattern = std::clamp(p.pattern, 0, 3);
    transparency = p.transparent ? 3 : 0;
    moveFrequency = std::clamp(p.moveFrequency, 1, 8);
    layer = p.layer;
    noOverlap = p.noOverlap;
    animationType = p.animationType;
    moveSpeed = std::clamp(p.moveSpeed, 1, 6);
    directionFixed = (p.animationType == 2 || p.animationType == 3 || p.animationType == 4);
    if (directionFixed) facing = pageDirection;
    const int32_t w = WaitOf(moveFrequency);
    if (p.moveType == 1) {
        // Next(4) gives 0 to 3, so the wait is three to six fifths of w: for w = 10 it is 6, 8, 10
        // or 12 frames.
        waitFrames = (3 + game().random().Next(4)) * w / 5;
    } else if (p.moveType == 6) {
        waitFrames = w / 2;
    } else {
        waitFrames = w;
    }
    // A page with the same route as the last one carries on at the command it had reached.
    if (!old || !p.moveRoute.SameAs(old->moveRoute)) routeIndex = 0;
    // Also undoes the 1 that was set while no page qualified.
    through = routeThrough;
    // Drops the old page's commands. The idle interpreter then gets the new page's script in
    // FrameUpdate, if that page is parallel.
    if (parallelInterpreter) parallelInterpreter->Clear();
}

void TLcfgEventItem::Start() {
    if (!active || startRequested || !currentPage) return;
    if (currentPage->script.Count() <= 1) return;  // only the end line
    startRequested = 1;
    // Holds back the event's own movement in DecideNextAction until FinishRun releases it.
    frozen = 1;
    const int32_t t = currentPage->trigger;
    if (t == 3 || t == 4 || directionFixed || animationType == 5) return;
    // FaceHero changes direction, but only the facing should turn to the hero. The direction of
    // travel is put back, so that the facing can be worked out from it again in FinishRun.
    const uint8_t kept = direction;
    FaceHero();
    facing = direction;
    direction = kept;
}

void TLcfgEventItem::FinishRun() {
    UpdateFacing();
    frozen = 0;
}

void TLcfgEventItem::Move(int32_t d) {
    TLcfgCharacter::Move(d);
    // Still standing after the base class's move means that the step was blocked, and only then
    // can the event have bumped into the hero.
    if (Sliding() || !currentPage) return;
    if (game().state().links().InterpreterRunning()) return;
    int32_t fx = x, fy = y;
    // Finds the cell in front: 0 is up, 1 right, 2 down, 3 left, and 4 to 7 are the diagonals
    // up-right, down-right, down-left and up-left.
    if (direction == 0 || direction == 4 || direction == 7) --fy;
    if (direction == 2 || direction == 5 || direction == 6) ++fy;
    if (direction == 1 || direction == 4 || direction == 5) ++fx;
    if (direction == 3 || direction == 6 || direction == 7) --fx;
    const TLcfgCharacter& hero = game().state().party;
    TLcfgMap& map = mapState();
    // Wrapping lets a touch work across the edge of a looping map: on one 20 cells wide, an event
    // at column 19 going right looks at column 20, which is column 0.
    if (map.WrapX(fx) == hero.x && map.WrapY(fy) == hero.y && layer == 1 &&
        currentPage->trigger == 2) {
        stopCount = 0;
        Start();
        startedByDecisionKey = 0;
    }
}

void TLcfgEventItem::DecideNextAction() {
    if (!currentPage) return;
    // The forced route goes first. If it sets off a step, the Sliding test below ends the turn
    // before the page's own movement is considered.
    RunRoute(forcedRoute, forcedRouteIndex, true);
    if (currentPage->trigger == 3) {
        Start();
        startedByDecisionKey = 0;
    }
    if (Sliding()) return;
    TLcfgFieldLinks& links = game().state().links();
    const TLcfgCharacter& hero = game().state().party;
    // The interpreter is asked last: most events stand nowhere near the hero.
    if (hero.x == x && hero.y == y && layer != 1 && currentPage->trigger == 2 &&
        !hero.forcedRouteActive && !links.InterpreterRunning()) {
        stopCount = 0;
        Start();
        startedByDecisionKey = 0;
    }
    const int32_t type = currentPage->moveType;
    if (frozen || forcedRouteActive || type == 0 || stopCount < waitFrames) return;
    if (links.InterpreterRunning() && !game().state().system.messageEventsMove) return;
    const uint8_t oldDirection = direction;
    const uint8_t oldFacing = facing;
    const int32_t w = WaitOf(moveFrequency);
    TRandom& random = game().random();
    switch (type) {
        case 1: {
            // Out of ten draws, two turn left, two turn right, one turns around, three go straight
            // on and two stand still.
            const int r = random.Next(10);
            if (r <= 1)
                TurnLeft();
            else if (r <= 3)
                TurnRight();
            else if (r == 4)
                TurnAround();
            else if (r >= 8) {
                // Standing still puts the count back to a random point below the wait, so the next
                // decision comes after only part of a full wait.
                stopCount = random.Next(waitFrames);
                return;
            }
            Move(direction);
            break;
        }
        case 2:
        case 3:
            if (type == 2 && direction != 0 && direction != 2) direction = 2;
            if (type == 3 && direction != 1 && direction != 3) direction = 1;
            Move(direction);
            // A blocked pacing event pushes on for 20 more frames before it turns back: with w =
            // 10, it turns once stopCount reaches 30.
            if (!Sliding() && stopCount >= w + 20) {
                TurnAround();
                Move(direction);
            }
            break;
        case 4:
        case 5: {
            // Off screen r is 0, so the event wanders at random. On screen, one draw in ten is
            // random, one goes straight on, and eight turn toward or away from the hero.
            const int r = IsOnScreen() ? random.Next(10) : 0;
            if (r == 0) {
                FaceRandom();
            } else if (r != 1) {
                if (type == 4)
                    FaceHero();
                else
                    FaceAwayFromHero();
            }
            Move(direction);
            break;
        }
        case 6:
            RunRoute(currentPage->moveRoute, routeIndex, false);
            // A custom route manages its own steps, so the handling of blocked steps below is
            // skipped.
            return;
        default:
            return;
    }
    if (!Sliding()) {
        // After a blocked step the old direction comes back and stopCount stays, so the event
        // tries again without being seen to spin. Once it has started its run or been stuck for w
        // + 60 frames, it keeps the new direction and waits afresh.
        if (startRequested || stopCount >= w + 60) {
            stopCount = 0;
        } else {
            direction = oldDirection;
            if (!directionFixed) facing = oldFacing;
        }
    } else {
        waitFrames = type == 1 ? (3 + random.Next(4)) * w / 5 : w;
    }
}

void TLcfgEventItem::UpdateFacing() {
    // With animation type 5 the facing never follows the direction.
    if (currentPage && currentPage->animationType != 5) TLcfgCharacter::UpdateFacing();
}

void TLcfgEventItem::FrameUpdate() {
    if (!active || !currentPage) return;
    if (currentPage->trigger == 4 && !updatedThisFrame) {
        if (!parallelInterpreter) {
            parallelInterpreter = game().state().links().NewParallelScripter();
        }
        if (parallelInterpreter) {
            if (parallelInterpreter->IsIdle()) parallelInterpreter->Start(currentPage->script, id);
            const int32_t loads = mapState().loadCount;
            parallelInterpreter->Step();
            // A map load in the step replaced every event, this one too.
            if (mapState().loadCount != loads) return;
        }
    }
    // The parallel step may have changed a condition and left this event without a page.
    if (!currentPage) return;
    TLcfgCharacter::FrameUpdate();
}

void TLcfgEvent::LoadFromStream(TReadStream& stream) {
    if (!game_ || game_->state().party.mapSaveCount != game_->map().saveCount) {
        // The map was edited since the save: its events start afresh from their pages, as the
        // map load made them (the map record's own reset has emptied the list by now).
        TLcfgEvent discard;
        discard.TCatalog::LoadFromStream(stream);
        Clear();
        if (!game_) return;
        const TLcfEvent& unitEvents = game_->map().events;
        for (int32_t i = 0; i < unitEvents.Count(); ++i) Add(unitEvents.ItemAt(i)->id);
        return;
    }
    TCatalog::LoadFromStream(stream);
}

TLcfgEventItem& TLcfgEvent::Add(int32_t id) {
    TLcfgEventItem& e = FindOrCreate(id);
    // The game must be set before Reset, which looks up the map event and chooses the page through
    // it.
    e.Attach(*game_);
    e.Reset();
    return e;
}

void TLcfgEvent::RefreshPages() {
    for (int32_t i = 0; i < Count(); ++i) ItemAt(i)->SelectPage();
}

}  // namespace zan
