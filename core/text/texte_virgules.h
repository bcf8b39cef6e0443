#pragma once
// Comma text: several lines kept in one string.
#include <string>
#include <string_view>
#include <vector>

namespace qlm {

// Lines joined by commas; a line holding a blank (any character up to the space), a comma
// or a double quote is enclosed in double quotes with inner quotes doubled; an empty line
// is written "".
std::string JoinTexteVirgules(const std::vector<std::string>& lignes);

// The reverse: the lines of a comma text. Outside quotes, a comma or a blank separates
// lines; a quoted line runs to its closing quote, doubled quotes standing for one.
std::vector<std::string> DecoupeTexteVirgules(std::string_view texte);

} // namespace qlm
