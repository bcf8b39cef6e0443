#pragma once
// Exceptions of the core: they carry the program's French message.
#include <stdexcept>
#include <string>

namespace qlm {

class ErreurQuelmo : public std::runtime_error {
public:
    explicit ErreurQuelmo(const std::string& message) : std::runtime_error(message) {}
};

// A data file that cannot be read as it stands: the message names the file and the line.
class ErreurFichier : public ErreurQuelmo {
public:
    ErreurFichier(const std::string& message, std::string chemin, int ligne)
        : ErreurQuelmo(message), chemin_(std::move(chemin)), ligne_(ligne) {}
    const std::string& chemin() const { return chemin_; }
    int ligne() const { return ligne_; }

private:
    std::string chemin_;
    int ligne_;
};

} // namespace qlm
