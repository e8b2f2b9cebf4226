// Save files: the signature, then the fifteen top-level chunks 100 to 114 in order, each the
// encoding of one state object; reading skips ids it does not know.
#include <cstdio>
#include <filesystem>

#include "context/TGameContext.h"
#include "data/EDataErrors.h"
#include "data/StreamUtils.h"
#include "data/TLcfMap.h"
#include "field/TLcfgCommonEvent.h"
#include "field/TLcfgMap.h"
#include "field/TLcfgPanorama.h"
#include "field/TLcfgParty.h"
#include "field/TLcfgShip.h"
#include "field/TLcfgTeleport.h"
#include "party/TLcfgPartyInfo.h"
#include "party/TLcfgPlayerItem.h"
#include "platform/IPlatform.h"
#include "platform/TFileSystem.h"
#include "script/TLcfgScripter.h"
#include "state/TLcfgPicture.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgSaveHeader.h"
#include "state/TLcfgScreen.h"
#include "state/TLcfgSystem.h"

namespace zan {
namespace {

// Moves the game state to and from save files and undoes a step that fails. Save fills the header
// from the party, encodes the whole state and replaces the slot's file; Load reads the file
// completely before LoadFromBytes touches the state. LoadHeader walks the same chunk list but
// stops at chunk 100, so the save screens can list a slot without loading its game. It does so
// into the state's own header, which Save and LoadFromBytes also use.
constexpr std::string_view kSaveSignature = "LcfSaveData";
constexpr int32_t kFirstChunk = 100;
constexpr int32_t kLastChunk = 114;

}  // namespace

std::string TLcfgSaveData::SavePath(int slot) const {
    char name[32];
    // At least two digits: slot 3 gives Save03.lsd, slot 12 gives Save12.lsd and slot 100 gives
    // Save100.lsd. The folder is put in front as it stands, with no separator added.
    std::snprintf(name, sizeof name, "Save%.2d.lsd", slot);
    return game_.saveFolder() + name;
}

std::string TLcfgSaveData::SaveToBytes() {
    TWriteStream out;
    WriteVarString(out, kSaveSignature);
    TWriteStream scratch;
    for (int32_t id = kFirstChunk; id <= kLastChunk; ++id) {
        // One buffer serves every chunk, so it must be emptied first or each chunk would repeat
        // the ones before it.
        scratch.Clear();
        switch (id) {
            case 100:
                header.SaveToStream(scratch);
                break;
            case 101:
                system.SaveToStream(scratch);
                break;
            case 102:
                screen.SaveToStream(scratch);
                break;
            case 103:
                pictures.SaveToStream(scratch);
                break;
            // The chunk ids do not follow the order of the parts in TParts: the party comes before
            // the actors here, and the loader relies on that.
            case 104:
                party.SaveToStream(scratch);
                break;
            case 105:
                boat.SaveToStream(scratch);
                break;
            case 106:
                ship.SaveToStream(scratch);
                break;
            case 107:
                airship.SaveToStream(scratch);
                break;
            case 108:
                actors.SaveToStream(scratch);
                break;
            case 109:
                partyInfo.SaveToStream(scratch);
                break;
            case 110:
                teleports.SaveToStream(scratch);
                break;
            case 111:
                map.SaveToStream(scratch);
                break;
            case 112:
                panorama.SaveToStream(scratch);
                break;
            case 113:
                scripter.SaveToStream(scratch);
                break;
            case 114:
                commonEvents.SaveToStream(scratch);
                break;
        }
        WriteVarInt(out, static_cast<uint32_t>(id));
        // The length goes before the data but is known only after encoding, which is why each part
        // is written to the scratch buffer first.
        WriteVarInt(out, static_cast<uint32_t>(scratch.Size()));
        out.WriteBytes(scratch.Bytes().data(), scratch.Size());
    }
    return out.Release();
}

void TLcfgSaveData::LoadFromBytes(std::string_view bytes) {
    // What the game was, so that a file that fails half-way leaves it as it was.
    const std::string before = SaveToBytes();
    // Used twice: for the new bytes and, if those fail, for the copy of the old state.
    const auto read = [this](std::string_view data) {
        // Chunks may be missing from a file, so the old game's values are cleared before any is
        // read.
        ResetAll();
        TReadStream in(data);
        CheckSignature(in, kSaveSignature);
        while (!in.AtEnd()) {
            const int32_t id = static_cast<int32_t>(ReadVarInt(in));
            const uint32_t length = ReadVarInt(in);
            const std::size_t start = in.Position();
            // Checked here because substr would quietly shorten an overlong chunk instead of
            // reporting a cut-off file.
            if (length > in.Remaining()) throw EStreamReadError();
            // The part reads from a stream that ends with its chunk, so a bad length inside it
            // cannot run on into the next chunk.
            TReadStream chunk(data.substr(start, length));
            switch (id) {
                case 100:
                    header.LoadFromStream(chunk);
                    break;
                case 101:
                    system.LoadFromStream(chunk);
                    break;
                case 102:
                    screen.LoadFromStream(chunk);
                    break;
                case 103:
                    pictures.LoadFromStream(chunk);
                    break;
                case 104:
                    party.LoadFromStream(chunk);
                    break;
                case 105:
                    boat.LoadFromStream(chunk);
                    break;
                case 106:
                    ship.LoadFromStream(chunk);
                    break;
                case 107:
                    airship.LoadFromStream(chunk);
                    break;
                case 108:
                    actors.LoadFromStream(chunk);
                    break;
                case 109:
                    partyInfo.LoadFromStream(chunk);
                    break;
                case 110:
                    teleports.LoadFromStream(chunk);
                    break;
                case 111:
                    map.LoadFromStream(chunk);
                    break;
                case 112:
                    panorama.LoadFromStream(chunk);
                    break;
                case 113:
                    // Chunk 104 came first: the party's map is loaded, with its save counter.
                    scripter.LoadSaved(chunk, party.mapSaveCount == game_.map().saveCount);
                    break;
                case 114:
                    commonEvents.LoadFromStream(chunk);
                    break;
                default:
                    break;  // screen and pictures keep no state yet; others are unknown
            }
            // The main stream has stood at the chunk's start all along, so this step alone moves
            // it on, however much the part consumed. With a start of 40 and a length of 10 it goes
            // to 50, which is also how unknown ids are passed over.
            in.Seek(start + length);
        }
        // The map was loaded with chunk 104, which comes before the actors and the party's
        // members: the hero's graphic is taken again from the leader that was read.
        if (party.Attached() && party.mapId != 0) party.RefreshHeroGraphic();
    };
    try {
        read(bytes);
    } catch (...) {
        // The reset has already wiped the old state, so it is rebuilt from its own encoding; the
        // caller still gets the original error.
        read(before);
        throw;
    }
}

void TLcfgSaveData::Save(int slot) {
    // A save that fails leaves the header as it was.
    TLcfgSaveHeader before;
    before.Assign(header);
    try {
        // Clears what an earlier save or LoadHeader left: a party of two sets faces 0 and 1, and
        // old faces must not stay in 2 and 3.
        header.Reset();
        header.saveTime = game_.platform().LocalDateTime();
        // The header takes at most four faces, whatever the party's size.
        for (int32_t i = 0; i < partyInfo.memberCount() && i < 4; ++i) {
            const TLcfgPlayerItem& actor = actors.actorById(partyInfo.members[i]);
            // The first member is the leader. With an empty party the loop does not run and the
            // leader fields keep their reset values.
            if (i == 0) {
                header.leaderName = actor.name();
                header.leaderLevel = actor.level;
                header.leaderHp = actor.hp;
            }
            const TGraphicRef face = actor.face();
            header.SetFace(i, face.name, face.index);
        }
        // The header has to be complete by now, since it is encoded as chunk 100. Encoding
        // finishes before the file is replaced, so a failure there leaves the old save in place.
        ReplaceFileAtomically(SavePath(slot), SaveToBytes());
    } catch (...) {
        header.Assign(before);
        throw;
    }
}

bool TLcfgSaveData::Load(int slot) {
    const std::string path = SavePath(slot);
    std::error_code ec;
    // With the error code, a failed lookup also gives false instead of throwing. False means there
    // is no such file; a damaged one raises an exception further on.
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    const std::string bytes = ReadWholeFile(path);
    ReadNamingFile(path, [&] { LoadFromBytes(bytes); });
    return true;
}

bool TLcfgSaveData::LoadHeader(int slot) {
    // Done before anything can fail, so that a false result leaves an empty header and not that of
    // the slot read before.
    header.Reset();
    const std::string path = SavePath(slot);
    // The save screens read every slot's header: what a player killed while saving left of this
    // slot goes now.
    RemoveUnfinishedWrites(path);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    try {
        const std::string bytes = ReadWholeFile(path);
        TReadStream in(bytes);
        CheckSignature(in, kSaveSignature);
        while (!in.AtEnd()) {
            const int32_t id = static_cast<int32_t>(ReadVarInt(in));
            const uint32_t length = ReadVarInt(in);
            // A cut-off file counts as no header here, where LoadFromBytes would throw.
            if (length > in.Remaining()) return false;
            if (id == 100) {
                TReadStream chunk(std::string_view(bytes).substr(in.Position(), length));
                header.LoadFromStream(chunk);
                // The remaining chunks are not looked at, so damage behind the header goes
                // unnoticed until the slot is loaded.
                return true;
            }
            in.Skip(length);
        }
    } catch (const std::exception&) {
        // Reading may have stopped with the header half filled. The error is swallowed so that one
        // damaged file does not keep the other slots from being listed.
        header.Reset();
    }
    // Also reached when the file is well formed but has no chunk 100.
    header.Reset();
    return false;
}

}  // namespace zan
