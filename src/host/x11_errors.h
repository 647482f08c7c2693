#pragma once

namespace host {

// Makes X errors about a window that no longer exists harmless: SDL may send
// its wake-up event to its window just after destroying it, and the X
// library's default answer to the error is to end the process. Other errors
// go to the handler that was there before. Does nothing without X11.
void ToleratePassingWindows();

}  // namespace host
