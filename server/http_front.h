// The class link over HTTPS (cpp-httplib with OpenSSL): the web page's files, the shelf's lesson
// files, and the API; every answer marked not to be framed or sniffed.
#pragma once

#include <functional>
#include <string>

#include "server/class_api.h"

namespace vellumo::server {

struct FrontFolders {
  std::string site;   // the web page
  std::string shelf;  // the lessons
};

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
  Server* server_;
};

}  // namespace vellumo::server
