#pragma once
// A test run as a user other than the one who wrote the files: a backup folder that it may
// only read, a lock file that it may not read.
#include <string>
#include <sys/types.h>
#include <vector>

namespace qlm::test {

// For the life of the object, this process may not write in the folder `lecture_seule` (none
// when ""), nor read the files `illisibles`. Root reads and writes anywhere: the process then
// runs as another user ("nobody"), the folders `cedes` and all they hold handed over to it,
// `racine`, the temporary folder above them, opened to it, and `illisibles` left to root with
// mode 600 (a lock left by another account); any other user takes the write rights off
// `lecture_seule` and every right off `illisibles`.
class AutreUtilisateur {
public:
    AutreUtilisateur(const std::string& racine, const std::vector<std::string>& cedes,
                     const std::string& lecture_seule, const std::vector<std::string>& illisibles = {});
    ~AutreUtilisateur();
    // The rights of the files' owner again (root's, or the rights given back to
    // `lecture_seule` and `illisibles`): at the end, or in a child process that plays another
    // program writing there.
    void RedevientProprietaire() const;
    AutreUtilisateur(const AutreUtilisateur&) = delete;
    AutreUtilisateur& operator=(const AutreUtilisateur&) = delete;

private:
    std::string lecture_seule_;
    std::vector<std::string> illisibles_;
    bool change_utilisateur_ = false;
};

} // namespace qlm::test
