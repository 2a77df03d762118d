/*
 * Gathers the names and addresses this machine goes by: the loopback ones first, then its host
 * name, then the addresses of its running network interfaces. A step that fails only shortens the
 * list, which keeps at least the three loopback entries.
 */
#include "server/machine_names.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <unistd.h>

#include <algorithm>
#include <climits>

namespace vellumo::server {
namespace {

void AddOnce(std::vector<std::string>& names, std::string name) {
  if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) {
    names.push_back(std::move(name));
  }
}

}  // namespace

std::vector<std::string> MachineNames() {
  std::vector<std::string> names = {"localhost", "127.0.0.1", "::1"};
  char host[HOST_NAME_MAX + 1] = {};
  // One byte is held back because a name cut short may come without its ending zero.
  if (gethostname(host, sizeof host - 1) == 0 && host[0] != '\0') {
    const std::string name(host);
    AddOnce(names, name);
    // "desk" also gives "desk.local", the form used by multicast DNS; a name that already has a
    // dot is left as it is.
    if (name.find('.') == std::string::npos) AddOnce(names, name + ".local");
  }
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) return names;
  for (const ifaddrs* at = interfaces; at != nullptr; at = at->ifa_next) {
    // An interface may have no address at all, so the pointer is tested before its family is read.
    if (at->ifa_addr == nullptr || (at->ifa_flags & IFF_UP) == 0 ||
        (at->ifa_flags & IFF_LOOPBACK) != 0) {
      continue;
    }
    char text[INET6_ADDRSTRLEN] = {};
    if (at->ifa_addr->sa_family == AF_INET) {
      const auto* address = reinterpret_cast<const sockaddr_in*>(at->ifa_addr);
      inet_ntop(AF_INET, &address->sin_addr, text, sizeof text);
    } else if (at->ifa_addr->sa_family == AF_INET6) {
      const auto* address = reinterpret_cast<const sockaddr_in6*>(at->ifa_addr);
      // A link-local address holds only on its own link, and needs its interface named.
      if (IN6_IS_ADDR_LINKLOCAL(&address->sin6_addr)) continue;
      inet_ntop(AF_INET6, &address->sin6_addr, text, sizeof text);
    }
    // For other address families the text is still empty, and AddOnce drops it.
    AddOnce(names, text);
  }
  freeifaddrs(interfaces);
  return names;
}

}  // namespace vellumo::server
