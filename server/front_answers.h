// What the class link answers each request with, apart from the connections it comes on: the web
// page's files (its text and WebAssembly gzipped to a browser that takes gzip), the shelf's lesson
// files (for its teachers and pupils alone), and the API. Every answer carries the security
// headers.
#pragma once

#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <string>
#include <variant>

#include "server/class_api.h"
#include "server/file_part_body.h"
#include "server/gzipped_files.h"
#include "server/shared_bytes_body.h"

namespace vellumo::server {

struct FrontFolders {
  std::string site;   // the web page
  std::string shelf;  // the lessons
};

using FrontRequest = boost::beast::http::request<boost::beast::http::string_body>;
using TextAnswer = boost::beast::http::response<boost::beast::http::string_body>;
using FileAnswer = boost::beast::http::response<FilePartBody>;
using GzippedAnswer = boost::beast::http::response<SharedBytesBody>;
using FrontAnswer = std::variant<TextAnswer, FileAnswer, GzippedAnswer>;

class FrontAnswers {
 public:
  FrontAnswers(ClassApi& api, FrontFolders folders);
  // Whether the request goes to the API, whose answers may wait on the store or a password's hash
  // and so are made away from the connections' threads.
  static bool ForApi(const FrontRequest& request);
  // `request`'s body is moved into the API's request: a take is not held twice.
  FrontAnswer ApiAnswerTo(FrontRequest& request, const std::string& client) const;
  // The site's or the shelf's files; quick, made where the request was read (but for a site's
  // file's first compression).
  FrontAnswer FileAnswerTo(const FrontRequest& request) const;
  // An answer with a short text, for refusals made before a request is whole.
  TextAnswer Refusal(unsigned status, const std::string& text) const;

 private:
  template <class Answer>
  void Mark(Answer& answer) const;
  GzippedAnswer GzippedAnswerTo(const FrontRequest& request, const char* type,
                                std::shared_ptr<const std::string> gzipped) const;

  ClassApi& api_;
  FrontFolders folders_;
  std::string policy_;
  mutable GzippedFiles gzipped_;
};

}  // namespace vellumo::server
