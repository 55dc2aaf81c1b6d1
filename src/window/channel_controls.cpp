/*
 * Maps a channel to its row of form controls and layout colours. The table is rebuilt from the
 * form on each call, so it always holds the current widget pointers, and the row is returned by
 * value.
 */
#include "window/channel_controls.h"

#include <array>
#include <cstddef>

#include "ui_main_window.h"

namespace tessarine {

ChannelControls ControlsOf(Ui::TfrmMain& ui, Channel channel) {
    const std::array<ChannelControls, 4> table{{
        {ui.seNoiseR,
         ui.bR,
         ui.seMinR,
         ui.seMaxR,
         ui.seFR,
         ui.tbR,
         ui.edR,
         ui.BarR,
         ui.pnR,
         clRed,
         clWhite,
         {clMaroon, clRed, clRed}},
        {ui.seNoiseY,
         ui.bY,
         ui.seMinY,
         ui.seMaxY,
         ui.seFY,
         ui.tbY,
         ui.edY,
         ui.BarY,
         ui.pnY,
         clYellow,
         clBlack,
         {0x00026A68, clYellow, clYellow}},
        {ui.seNoiseG,
         ui.bG,
         ui.seMinG,
         ui.seMaxG,
         ui.seFG,
         ui.tbG,
         ui.edG,
         ui.BarG,
         ui.pnG,
         clLime,
         clBlack,
         {0x00036B05, clLime, clLime}},
        {ui.seNoiseB,
         ui.bB,
         ui.seMinB,
         ui.seMaxB,
         ui.seFB,
         ui.tbB,
         ui.edB,
         ui.BarB,
         ui.pnB,
         clBlue,
         clWhite,
         {clNavy, 0x00FED3A5, clNavy}},
    }};
    // Indexes by the channel's numeric value, so the rows, listed R, Y, G, B, must follow the
    // order of Channel's values.
    return table[static_cast<std::size_t>(channel)];
}

}  // namespace tessarine
