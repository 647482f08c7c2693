/*
 * Turns an unset or empty D-Bus session address into "disabled:" in the environment, overwriting
 * an empty value.
 */
#include "host/video/session_bus.h"

#include <cstdlib>

namespace host {

const char* SessionBusToUse(const char* address) {
  if (address && *address) return nullptr;
  return "disabled:";
}

void LeaveOutAbsentSessionBus() {
  if (const char* to_use = SessionBusToUse(std::getenv("DBUS_SESSION_BUS_ADDRESS")))
    setenv("DBUS_SESSION_BUS_ADDRESS", to_use, 1);
}

}  // namespace host
