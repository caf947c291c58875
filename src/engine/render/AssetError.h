#pragma once
// A file the game ships with (a font) is missing or unreadable; the message names the file.
#include <stdexcept>

namespace engine {

class AssetError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
