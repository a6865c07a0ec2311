// The null backend: windows, cursors and input kept in memory, with no
// display and no GL, shown by a presenter that composes the windows'
// surfaces in software. The core's own tests run on it as well as on SDL,
// and a program that needs no display (one that loads bitmaps, say) can
// run on it. It emits what a real backend emits: a shown window gains the
// keyboard focus at the next pump.
#pragma once

namespace ziru::platform::null {

// Installs the null backend and its presenter.
void Install();

}  // namespace ziru::platform::null
