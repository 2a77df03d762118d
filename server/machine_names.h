// The names and addresses this machine is reached by on the school's network: its host name (and
// the same under .local, as phones find it), loopback, and the address of each network interface
// that is up. A certificate made here is for all of them, so a device that trusts it finds it
// valid whichever of them it was given.
#pragma once

#include <string>
#include <vector>

namespace vellumo::server {

// Loopback first, then the host names, then the interfaces' addresses; none twice.
std::vector<std::string> MachineNames();

}  // namespace vellumo::server
