/*
 * Composes the print job titles and the explanatory messages for each display kind, so every
 * printed document and warning is worded the same way. The two request kinds read as appointment
 * requests; every other kind reads as effective appointments.
 */
#include "documents/textes_impression.h"

namespace qlm {

namespace {
// True only for the two request kinds, so any other kind, present or future, falls on the
// effective-appointments wording.
bool Demandes(GenreAffichage genre)
{
    return genre == GenreAffichage::DemandesParents || genre == GenreAffichage::DemandesProfesseurs;
}
const char* Objet(GenreAffichage genre) { return Demandes(genre) ? " (demandes de rendez-vous)" : " (rendez-vous effectifs)"; }
} // namespace

std::string TitreFiche(GenreAffichage genre, const std::string& nom)
{
    // A parents' sheet puts the name in brackets; a teacher's sheet shows it bare, for example
    // "Quelmo - nom (rendez-vous effectifs)".
    if (GenreParents(genre)) return "Quelmo - Parents [" + nom + "]" + Objet(genre);
    return "Quelmo - " + nom + Objet(genre);
}

std::string TitreListing(GenreAffichage genre, const std::string& nom_classe)
{
    // Example: class name "3A" for the parents' effective appointments gives "Quelmo - Listing
    // parents 3A (rendez-vous effectifs)".
    if (GenreParents(genre)) return "Quelmo - Listing parents " + nom_classe + Objet(genre);
    // The teachers' listing covers the whole meeting, so the class name is ignored.
    return std::string("Quelmo - Listing professeurs") + Objet(genre);
}

const char* MessagePersonneInchangee(GenreAffichage genre)
{
    switch (genre) {
    case GenreAffichage::DemandesParents:
        // The embedded \n splits the message into two lines where it is shown.
        return "Les demandes de rendez-vous pour cet élève n'ont pas été \nmodifiées depuis le dernier placement complet.";
    case GenreAffichage::DemandesProfesseurs:
        return "Les demandes de rendez-vous pour cet enseignant n'ont pas été \nmodifiées depuis le dernier placement "
               "complet.";
    case GenreAffichage::RdvParents:
        return "Les rendez-vous effectifs pour cet élève n'ont pas été \nmodifiés depuis le dernier placement complet.";
    // The default branch takes the teachers' effective appointments and any kind not listed above.
    default:
        return "Les rendez-vous effectifs pour cet enseignant n'ont pas été \nmodifiés depuis le dernier placement "
               "complet.";
    }
}

const char* MessageAucunModifie(GenreAffichage genre, bool classe)
{
    // Within a class only pupils are concerned, so the text depends on requests versus effective
    // appointments, not on parents versus teachers.
    if (classe)
        return Demandes(genre) ? "Il n'y a aucun élève dans cette classe dont les demandes de \nrendez-vous ont été "
                                 "modifiées depuis le dernier placement complet."
                               : "Il n'y a aucun élève dans cette classe dont les rendez-vous effectifs \nont été "
                                 "modifiés depuis le dernier placement complet.";
    switch (genre) {
    case GenreAffichage::DemandesParents:
        return "Il n'y a aucun élève de la réunion dont les demandes de \nrendez-vous ont été modifiées depuis le "
               "dernier placement complet.";
    case GenreAffichage::RdvParents:
        return "Il n'y a aucun élève de la réunion dont les rendez-vous effectifs \n ont été modifiés depuis le "
               "dernier placement complet.";
    case GenreAffichage::DemandesProfesseurs:
        return "Il n'y a aucun enseignant de la réunion dont les demandes de \nrendez-vous ont été modifiées depuis "
               "le dernier placement complet.";
    // The default branch takes the teachers' effective appointments and any kind not listed above.
    default:
        return "Il n'y a aucun enseignant de la réunion dont les rendez-vous effectifs \n ont été modifiés depuis le "
               "dernier placement complet.";
    }
}

} // namespace qlm
