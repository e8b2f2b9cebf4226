// Chunks of the music and sound records.
#include "data/TLcfMusic.h"

namespace zan {

void TLcfMusic::DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool) {
    switch (chunkId) {
        case 1:
            d.SetString("fileName", fileName, false).ResetTo("(OFF)");
            break;
        case 2:
            d.SetInteger("fadeIn", fadeIn, 0);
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

void TLcfMusic::Assign(const TCatalogBaseItem& source) {
    // Only another music record is copied; anything else leaves this one unchanged.
    if (const auto* other = dynamic_cast<const TLcfMusic*>(&source)) {
        fileName = other->fileName;
        fadeIn = other->fadeIn;
        volume = other->volume;
        tempo = other->tempo;
        balance = other->balance;
    }
}

bool TLcfMusic::SameAs(const TLcfMusic& other) const {
    return fileName == other.fileName && fadeIn == other.fadeIn && volume == other.volume &&
           tempo == other.tempo && balance == other.balance;
}

void TLcfSound::DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool) {
    switch (chunkId) {
        case 1:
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

void TLcfSound::Assign(const TCatalogBaseItem& source) {
    if (const auto* other = dynamic_cast<const TLcfSound*>(&source)) {
        fileName = other->fileName;
        volume = other->volume;
        tempo = other->tempo;
        balance = other->balance;
    }
}

bool TLcfSound::SameAs(const TLcfSound& other) const {
    return fileName == other.fileName && volume == other.volume && tempo == other.tempo &&
           balance == other.balance;
}

}  // namespace zan
