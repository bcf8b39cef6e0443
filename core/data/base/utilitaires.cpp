/*
 * Formats imported names, and saves files with an error box on failure. EnregistreLignes writes
 * one file. EnregistreFichiers first checks that every path is absolute and in one folder, then
 * opens one ChangementDossier, adds each file's bytes and the deletions to it, installs the
 * change, and validates it only after the install succeeds.
 */
#include "data/base/utilitaires.h"

#include <filesystem>

#include "data/base/interface_utilisateur.h"
#include "data/base/textes_constants.h"
#include "data/files/changement_dossier.h"
#include "data/files/fichier_lignes.h"
#include "text/casse.h"

namespace qlm {

void FormatePrenom(std::string& texte)
{
    std::u32string c = VersPointsCode(texte);
    if (c.empty()) return;
    // Walks from the last character down to index 1. A character that follows a space or a hyphen
    // gets a capital, and the first space met marks everything before it as surname, which is put
    // in capitals. For example, "dupont jean-luc" becomes "DUPONT Jean-Luc", and "de la fontaine
    // jean" becomes "DE LA FONTAINE Jean".
    bool partie_nom = false;  // reached the surname, walking backwards
    for (size_t i = c.size() - 1; i > 0; --i) {
        const char32_t avant = c[i - 1];
        if (avant == U' ' || avant == U'-') {
            c[i] = MajusculeCaractere(c[i]);
            if (avant == U' ') partie_nom = true;
        } else {
            c[i] = partie_nom ? MajusculeCaractere(c[i]) : MinusculeCaractere(c[i]);
        }
    }
    // A hyphen alone never sets `partie_nom`, so "jean-luc" with no space falls to the
    // all-capitals branch and gives "JEAN-LUC"; the changes made in `c` are then thrown away.
    if (partie_nom) {
        c[0] = MajusculeCaractere(c[0]);
        texte = DepuisPointsCode(c);
    } else {
        texte = Majuscules(texte);  // a single word: all in capitals
    }
}

void FormateNomPrenom(std::string& texte)
{
    std::u32string c = VersPointsCode(texte);
    size_t i = 0;
    // The first loop puts in capitals everything up to the first space. The second loop starts
    // just after that space, so its first character follows a space and gets a capital. With no
    // space at all, `i` passes the end and the second loop does not run.
    for (; i < c.size() && c[i] != U' '; ++i) c[i] = MajusculeCaractere(c[i]);
    for (++i; i < c.size(); ++i) {
        const char32_t avant = c[i - 1];
        c[i] = (avant == U' ' || avant == U'-') ? MajusculeCaractere(c[i]) : MinusculeCaractere(c[i]);
    }
    texte = DepuisPointsCode(c);
}

namespace {

// `conserve`: the former file is in place (else the change could not be undone either).
void SignaleEnregistrementImpossible(const std::string& chemin, bool conserve = true)
{
    IU().Message(TitreErreur,
                 "Impossible d'enregistrer le fichier " + chemin + ".\n" +
                     (conserve ? "Le fichier précédent est conservé." : TexteChangementInacheve),
                 Icone::Erreur, Boutons::Ok);
}

// A relative path would land in the current directory: the program never writes there.
bool CheminAbsolu(const std::string& chemin) { return std::filesystem::path(chemin).is_absolute(); }

} // namespace

std::string FormateNomImport(const std::string& nom, int saisie_noms_import)
{
    std::string resultat = Elague(nom);
    if (saisie_noms_import == 1) FormatePrenom(resultat);
    else if (saisie_noms_import == 2) FormateNomPrenom(resultat);
    return resultat;
}

bool EnregistreLignes(const ListeLignes& lignes, const std::string& chemin)
{
    // A relative path is refused before anything is written.
    if (CheminAbsolu(chemin) && lignes.Sauve(chemin)) return true;
    SignaleEnregistrementImpossible(chemin);
    return false;
}

bool EnregistreFichiers(const std::vector<FichierAEnregistrer>& fichiers, const std::vector<std::string>& a_supprimer)
{
    namespace fs = std::filesystem;
    // An empty list succeeds without opening any change of the folder.
    if (fichiers.empty()) return true;
    const fs::path dossier = fs::path(fichiers.front().chemin).parent_path();
    for (const FichierAEnregistrer& fichier : fichiers) {
        // Every file must lie in the same folder as the first one, because one ChangementDossier
        // covers a single folder.
        if (!CheminAbsolu(fichier.chemin) || fs::path(fichier.chemin).parent_path() != dossier) {
            SignaleEnregistrementImpossible(fichier.chemin);
            return false;
        }
    }
    ChangementDossier changement(dossier.string());
    // A true result from Ouvre, and from AjouteOctets below, is treated as a failure.
    if (changement.Ouvre()) {
        SignaleEnregistrementImpossible(fichiers.front().chemin);
        return false;
    }
    for (const FichierAEnregistrer& fichier : fichiers) {
        if (changement.AjouteOctets(fs::path(fichier.chemin).filename().string(), fichier.lignes.Octets())) {
            SignaleEnregistrementImpossible(fichier.chemin);
            return false;
        }
    }
    for (const std::string& chemin : a_supprimer)
        if (fs::path(chemin).parent_path() == dossier) changement.Supprime(fs::path(chemin).filename().string());
    if (const auto echec = changement.Installe()) {
        // The box says that the former file is kept only when Installe reports that the change was
        // not left unfinished.
        SignaleEnregistrementImpossible((dossier / echec->fichier).string(), !echec->inacheve);
        return false;
    }
    // Reached only after every file was added and the install succeeded.
    changement.Valide();
    return true;
}

} // namespace qlm
