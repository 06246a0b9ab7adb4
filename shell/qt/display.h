#pragma once

namespace ostrel {

// Whether Qt will find somewhere to show the windows: an X server that answers on DISPLAY, or a
// platform that the environment names (QT_QPA_PLATFORM other than X11, a Wayland display). Asked
// before Qt starts, so that where there is none the user reads only the program's own word.
bool DisplayCanBeHad();

// The program's word where no window can be shown: what is missing and how to get a window.
extern const char kNoDisplayMessage[];

}  // namespace ostrel
