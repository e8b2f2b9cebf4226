// Chunks of the music and sound records.
#include "data/TLcfMusic.h"

namespace zan {

void TLcfAudioRecord::DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool) {
    switch (chunkId) {
        case 1:
            // The reset value is spelled out because the initial file name is "(OFF)", the mark
            // for silence, and not an empty string.
            d.SetString("fileName", fileName, false).ResetTo("(OFF)");
            break;
        case 3:
            d.SetInteger("volume", volume, 100);
            break;
        case 4:
            d.SetInteger("tempo", tempo, 100);
            break;
        case 5:
            d.SetInteger("balance", balance, 50);
            break;
    }
}

// Copies the four shared members only; each Assign checks the type first and adds what its own
// class holds.
void TLcfAudioRecord::CopyShared(const TLcfAudioRecord& other) {
    fileName = other.fileName;
    volume = other.volume;
    tempo = other.tempo;
    balance = other.balance;
}

bool TLcfAudioRecord::SharedSameAs(const TLcfAudioRecord& other) const {
    return fileName == other.fileName && volume == other.volume && tempo == other.tempo &&
           balance == other.balance;
}

void TLcfMusic::DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool forReading) {
    // Chunk 2 exists for music alone. Other ids go on to the shared record, which has no case for
    // 2, so a sound ignores that chunk.
    if (chunkId == 2) {
        d.SetInteger("fadeIn", fadeIn, 0);
    } else {
        TLcfAudioRecord::DescribeChunk(chunkId, d, forReading);
    }
}

void TLcfMusic::Assign(const TCatalogBaseItem& source) {
    if (const auto* other = dynamic_cast<const TLcfMusic*>(&source)) {
        CopyShared(*other);
        fadeIn = other->fadeIn;
    }
}

bool TLcfMusic::SameAs(const TLcfMusic& other) const {
    return SharedSameAs(other) && fadeIn == other.fadeIn;
}

void TLcfSound::Assign(const TCatalogBaseItem& source) {
    // Music and sounds are siblings under one base, so the cast gives null for a music record and
    // nothing is copied.
    if (const auto* other = dynamic_cast<const TLcfSound*>(&source)) CopyShared(*other);
}

bool TLcfSound::SameAs(const TLcfSound& other) const {
    return SharedSameAs(other);
}

}  // namespace zan
