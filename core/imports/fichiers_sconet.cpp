#include "imports/fichiers_sconet.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "data/base/interface_utilisateur.h"
#include "data/base/textes_constants.h"
#include "imports/document_xml.h"
#include "text/casse.h"

namespace qlm {

namespace fs = std::filesystem;

namespace {

void BoiteErreur(const std::string& texte) { IU().Message(TitreMessage, texte, Icone::Erreur, Boutons::Ok); }

bool EstFichierXML(const fs::directory_entry& entree)
{
    std::error_code erreur;
    return entree.is_regular_file(erreur) && EgalSansCasse(entree.path().extension().string(), ".xml");
}

} // namespace

std::string NomFichierAffiche(const std::string& chemin) { return fs::path(chemin).filename().string(); }

std::optional<std::string> RacineFichierXML(const std::string& chemin, bool avec_messages)
{
    std::error_code erreur;
    if (!fs::exists(chemin, erreur)) {
        if (avec_messages) BoiteErreur("Le fichier " + chemin + " n'existe pas");
        return std::nullopt;
    }
    try {
        return DocumentXML(chemin).Racine().NomLocal();
    } catch (const ErreurAnalyseXML&) {
        BoiteErreur("Le fichier  " + chemin + "\nne semble pas être un fichier XML");
    } catch (const std::exception& autre) {
        BoiteErreur(autre.what());
    }
    return std::nullopt;
}

bool VerifieFichierXML(const std::string& chemin, int ligne, bool avec_messages)
{
    const std::optional<std::string> racine = RacineFichierXML(chemin, avec_messages);
    if (!racine) return false;
    if (*racine == RacinesSconet[ligne]) return true;
    if (avec_messages)
        BoiteErreur("Le fichier  " + chemin + "\nne correspond pas au fichier attendu.\nLa racine " +
                    RacinesSconet[ligne] + " n'existe pas.");
    return false;
}

int LigneLibrePourRacine(const CheminsSconet& chemins, const std::string& racine)
{
    for (int ligne = 0; ligne < NombreLignesSconet; ++ligne)
        if (chemins[size_t(ligne)].empty() && racine == RacinesSconet[ligne]) return ligne;
    return -1;
}

void RechercheFichiersSconet(const std::string& dossier, CheminsSconet& chemins)
{
    SablierActif sablier;
    std::vector<fs::path> fichiers;
    std::error_code erreur;
    for (fs::directory_iterator it(dossier, erreur), fin; !erreur && it != fin; it.increment(erreur))
        if (EstFichierXML(*it)) fichiers.push_back(it->path());
    std::sort(fichiers.begin(), fichiers.end(), [](const fs::path& a, const fs::path& b) {
        return a.filename().string() < b.filename().string();
    });

    chemins.fill(std::string());
    for (const fs::path& fichier : fichiers) {
        if (std::none_of(chemins.begin(), chemins.end(), [](const std::string& c) { return c.empty(); })) break;
        const std::optional<std::string> racine = RacineFichierXML(fichier.string(), false);
        if (!racine) continue;
        const int ligne = LigneLibrePourRacine(chemins, *racine);
        if (ligne >= 0) chemins[size_t(ligne)] = fichier.string();
    }
}

ChoixImport MajChoixImportSconet(const CheminsSconet& chemins, ChoixImport& coches)
{
    auto rempli = [&chemins](LigneSconet ligne) { return !NomFichierAffiche(chemins[ligne]).empty(); };
    ChoixImport permis;
    permis.classes_eleves = rempli(LigneEleves) && rempli(LigneSTS);
    permis.professeurs = rempli(LigneSTS);
    permis.disciplines = rempli(LigneNomenclatures);
    permis.profs_principaux = rempli(LigneSTS);
    coches.classes_eleves = coches.classes_eleves && permis.classes_eleves;
    coches.professeurs = coches.professeurs && permis.professeurs;
    coches.disciplines = coches.disciplines && permis.disciplines;
    coches.profs_principaux = coches.profs_principaux && permis.profs_principaux;
    return permis;
}

std::string ConseilFichiersChoisis(const CheminsSconet& chemins)
{
    return NomFichierAffiche(chemins[LigneNomenclatures]) + "\n" + NomFichierAffiche(chemins[LigneEleves]) + "\n" +
           NomFichierAffiche(chemins[LigneSTS]);
}

} // namespace qlm
