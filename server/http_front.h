// The class link over HTTPS: connections taken on a few threads that wait on none of them, each
// held to deadlines and bounds (a whole request's headers within seconds, their size, a body's
// pace, the bodies held at once, the connections open at once), and the answers of the API made
// on workers of their own. Plain HTTP to the port is told where the HTTPS page is.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "server/class_api.h"
#include "server/front_answers.h"

namespace vellumo::server {

// Serves until `Stop` is called from another thread; false when it could not listen.
class HttpFront {
 public:
  HttpFront(const std::string& certificate, const std::string& key, ClassApi& api,
            const FrontFolders& folders);
  ~HttpFront();
  HttpFront(const HttpFront&) = delete;
  HttpFront& operator=(const HttpFront&) = delete;
  bool Valid() const;
  // Binds to `address`:`port` (0: a free port) and serves; `listening` gets the port once it is
  // bound.
  bool Serve(const std::string& address, int port, const std::function<void(int)>& listening);
  void Stop();

 private:
  struct Server;
  std::unique_ptr<Server> server_;
};

}  // namespace vellumo::server
