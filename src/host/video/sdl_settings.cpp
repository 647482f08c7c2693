/*
 * Applies every hint and environment change SDL's video needs before it starts, in one call shared
 * by the project's windows. The driver hint is set only when VideoDriversToProbe leaves a driver
 * out.
 */
#include "host/video/sdl_settings.h"

#include "host/video/compose_table.h"
#include "host/video/session_bus.h"
#include "host/video/video_drivers.h"

namespace host {

void ApplySdlSettings(SDL_bool (*set_hint)(const char*, const char*),
                      const std::vector<std::string>& built_in_drivers) {
  set_hint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  set_hint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const std::string probe = VideoDriversToProbe(built_in_drivers);
  if (!probe.empty()) set_hint(SDL_HINT_VIDEODRIVER, probe.c_str());
  LeaveOutAbsentSessionBus();
  UseShortComposeTable();
}

}  // namespace host
