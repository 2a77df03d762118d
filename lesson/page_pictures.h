// Which picture in a lesson's page folder shows which page: "1.jpg", and as lesson packs name
// them, "01.jpg", "001.png", "p1.jpg", "page1.png".
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vellumo {

// The page a file shows, by its name: the first number in it, for a picture in a format a page
// comes in (.jpg .jpeg .png .gif .bmp .webp, in any case); nullopt for any other file and for a
// number that is no page (0, or more digits than a book has pages).
std::optional<int> PageOfPictureName(std::string_view name);

// Each page's picture among the names of a page folder (in the order they were found). When two
// names give one page, the plain one of today ("1.jpg") wins, then the one found first.
std::map<int, std::string> PagePictureNames(const std::vector<std::string>& names);

}  // namespace vellumo
