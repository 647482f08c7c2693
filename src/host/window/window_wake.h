#pragma once

namespace host {

// Starts, once a process, the watcher that turns WakeWindow() into an SDL
// event (SDL_USEREVENT), so that a window waiting for events wakes up. Call it
// once SDL's video is up, before the window first waits. Returns whether
// WakeWindow() wakes the window (false when no pipe or thread could be made).
bool ArmWindowWake();

// Wakes the window's wait for events; safe to call from a signal handler.
// Does nothing before ArmWindowWake().
void WakeWindow();

}  // namespace host
