// Whether a request's Accept-Encoding lets its answer come gzipped. Every browser asks for gzip;
// one that names it with q=0 refuses it, and a `*` stands for it when gzip is not named.
#pragma once

#include <string_view>

namespace vellumo::server {

// `header` is the Accept-Encoding header's value ("" when there is none).
bool AcceptsGzip(std::string_view header);

}  // namespace vellumo::server
