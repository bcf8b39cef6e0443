/*
 * Takes file rights away from the test for the object's life, in one of two ways. As root, it
 * hands folders to another user id and switches to it, keeping root as the saved id. As any other
 * user, it removes permission bits. The destructor calls RedevientProprietaire, which undoes
 * whichever of the two was done.
 */
#include "support/autre_utilisateur.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace qlm::test {

namespace fs = std::filesystem;

namespace {
constexpr uid_t Personne = 65534;  // "nobody"
}

AutreUtilisateur::AutreUtilisateur(const std::string& racine, const std::vector<std::string>& cedes,
                                   const std::string& lecture_seule, const std::vector<std::string>& illisibles)
    : lecture_seule_(lecture_seule), illisibles_(illisibles)
{
    // Without root, only the mode bits can deny access, and the process keeps its own identity.
    if (geteuid() != 0) {
        if (!lecture_seule_.empty())
            fs::permissions(lecture_seule_, fs::perms::owner_write, fs::perm_options::remove);
        for (const std::string& fichier : illisibles) fs::permissions(fichier, fs::perms::none);
        return;
    }
    // The other user needs to traverse `racine` to reach the handed-over folders inside it.
    fs::permissions(racine, fs::perms::group_exec | fs::perms::others_exec, fs::perm_options::add);
    for (const std::string& dossier : cedes) {
        // The folder itself is changed here, because the recursive iterator yields only what is
        // below it.
        if (chown(dossier.c_str(), Personne, Personne) != 0) throw std::runtime_error("chown " + dossier);
        // lchown changes a link itself rather than its target, so nothing outside the folder
        // changes owner.
        for (const auto& entree : fs::recursive_directory_iterator(dossier))
            if (lchown(entree.path().c_str(), Personne, Personne) != 0)
                throw std::runtime_error("chown " + entree.path().string());
    }
    for (const std::string& fichier : illisibles) {
        // Owned by root with mode 600, the file cannot be read by the other user after the switch.
        if (chown(fichier.c_str(), 0, 0) != 0) throw std::runtime_error("chown " + fichier);
        fs::permissions(fichier, fs::perms::owner_read | fs::perms::owner_write);
    }
    // The saved identity stays root's, to come back.
    if (setresuid(Personne, Personne, 0) != 0) throw std::runtime_error("setresuid");
    // Tells RedevientProprietaire to restore the identity rather than the mode bits.
    change_utilisateur_ = true;
}

AutreUtilisateur::~AutreUtilisateur() { RedevientProprietaire(); }

void AutreUtilisateur::RedevientProprietaire() const
{
    if (change_utilisateur_) {
        // Stopping at once is the only choice here: later tests would otherwise run without root's
        // rights.
        if (setresuid(0, 0, 0) != 0) std::abort();
        return;
    }
    std::error_code ec;  // a file gone since has no rights to get back
    if (!lecture_seule_.empty()) fs::permissions(lecture_seule_, fs::perms::owner_write, fs::perm_options::add, ec);
    for (const std::string& fichier : illisibles_)
        fs::permissions(fichier, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
}

} // namespace qlm::test
