/*
 * Builds a small school structure in memory and saves it with EnregistreStructure. It then clears
 * G.Structure and reloads it from the files, so that G.Structure holds only what was written and
 * read back, then loads the pupils. FichiersStructure returns the written structure files sorted
 * by name, for byte comparisons.
 */
#include "support/ecole_structure.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "data/base/globales.h"
#include "data/files/copie_structure.h"
#include "data/files/fichier_structure.h"
#include "support/dossier_temporaire.h"

namespace qlm::test {

namespace {

RClasse Classe(const std::string& nom, const std::string& niveau, int32_t numero, std::vector<std::string> eleves)
{
    RClasse classe;
    classe.nom = classe.abrege = nom;
    classe.niveau = niveau;
    classe.numero = numero;
    classe.etat_eleves = EtatEleves::AEnregistrer;
    // Pupil ids start after ten times the class number: class 3 gives 31, and class 7 gives 71 and
    // 72.
    int32_t id = numero * 10;
    for (const std::string& eleve : eleves) classe.eleves.emplace_back("", eleve, ++id, 0, 1);
    return classe;
}

} // namespace

void EcritEcoleStructure()
{
    InitDossiers(G.PrefQlm, SousDossierDonnees);
    StructurePedagogique s;
    s.Disciplines = {RDiscipline("Maths", "MAT", 1), RDiscipline("Physique", "PHY", 2),
                     RDiscipline("Professeur principal", "PP", 3), RDiscipline("Sans discipline", "SD", 4)};
    s.Niveaux = {"5ème", "4ème"};
    s.ClassesEtab = {Classe("4C", "4ème", 3, {"DURAND Jean"}), Classe("5B", "5ème", 7, {"ŒUVRE Zoé", "BÉRANGER Ægir"})};
    s.Professeurs = {RProf("DUPONT Hélène", "DUP", "-", "-", "-", 1, 0, 1),
                     RProf("MARTIN Loïc", "MAR", "-", "-", "-", 2, 0, 1)};
    s.Professeurs[0].services = {{3, 1, 3}, {7, 1}};
    s.Professeurs[1].services = {{7, 2}};
    // The maxima match the highest ids given above: teachers 1 and 2, and pupil 72 of class 5B.
    s.IdProfMax = 2;
    s.IdEleveMax = 72;
    s.Salles = {RSalle("Préau"), RSalle("CDI")};
    s.Salles[0].index = 1;
    s.Salles[1].index = 2;
    if (!EnregistreStructure(s)) throw std::runtime_error("école d'essai non écrite");
    // Emptied so that the reload cannot keep anything from the in-memory structure.
    G.Structure = StructurePedagogique();
    if (!ChargeStructurePedagogique()) throw std::runtime_error("école d'essai illisible");
    ChargeElevesClasses(G.Structure);
}

std::vector<std::pair<std::string, std::string>> FichiersStructure()
{
    std::vector<std::pair<std::string, std::string>> fichiers;
    for (const auto& entree : std::filesystem::directory_iterator(G.PrefQlm.dossier_donnees)) {
        const std::string nom = entree.path().filename().string();
        if (nom == "Etab.cfg" || entree.path().extension() == ".cla")
            fichiers.emplace_back(nom, LitOctets(entree.path().string()));
    }
    // Sorting by name makes the result independent of the directory's listing order.
    std::sort(fichiers.begin(), fichiers.end());
    return fichiers;
}

} // namespace qlm::test
