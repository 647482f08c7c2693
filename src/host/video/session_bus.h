#pragma once

namespace host {

// Returns the session bus address to use given DBUS_SESSION_BUS_ADDRESS
// (`address`, null when unset): a set address is kept (null: nothing to
// change); without one, "disabled:". Without an address, the D-Bus library that
// SDL's video start-up calls forks a "dbus-launch --autolaunch" to find a bus,
// or to start one for the rest of the X session. A desktop session with a bus
// sets the address; the window needs no bus of its own making.
const char* SessionBusToUse(const char* address);

// Sets DBUS_SESSION_BUS_ADDRESS in this process as SessionBusToUse says. Call
// before SDL's video starts.
void LeaveOutAbsentSessionBus();

}  // namespace host
