// The panorama: the parallax picture behind the lower tile layer, its position and auto-scroll.
#pragma once

#include <cstdint>

#include "data/TCatalogBaseItem.h"
#include "graphics/TVeloraSheet.h"

namespace zan {

class TGameContext;
class TVeloraBoard;

class TLcfgPanorama : public TCatalogBaseItem {
public:
    int32_t panoramaX = 0;  // 1/32 pixel
    int32_t panoramaY = 0;
    int32_t panoramaWidth = 0;  // pixels
    int32_t panoramaHeight = 0;
    // The picture with its left 16 columns and top 16 rows repeated past its edges.
    TVeloraSheet sheet;

    void Attach(TGameContext& game) { game_ = &game; }
    void DescribeChunk(int32_t, TCatalogVarData&, bool) override {}

    void LoadPicture();
    void SyncToCamera();
    // One field frame of auto-scroll.
    void Step();
    // The camera moved by n (1/16 pixel) on one axis.
    void FollowX(int32_t n);
    void FollowY(int32_t n);
    void DrawCell(TVeloraBoard& board, int32_t sx, int32_t sy, int32_t shakeX, int32_t shakeY);

private:
    TGameContext* game_ = nullptr;
};

}  // namespace zan
