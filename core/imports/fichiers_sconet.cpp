#include "imports/fichiers_sconet.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

#include "data/base/interface_utilisateur.h"
#include "data/base/modification_fichier.h"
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

// The loaded file. None after a box titled "Quelmo" with the error icon when the file is not
// XML (always) or is missing (only with messages).
std::optional<DocumentXML> ChargeFichierXML(const std::string& chemin, bool avec_messages)
{
    std::error_code erreur;
    if (!fs::exists(chemin, erreur)) {
        if (avec_messages) BoiteErreur("Le fichier " + chemin + " n'existe pas");
        return std::nullopt;
    }
    try {
        return DocumentXML(chemin);
    } catch (const ErreurAnalyseXML&) {
        BoiteErreur("Le fichier  " + chemin + "\nne semble pas être un fichier XML");
    } catch (const std::exception& autre) {
        BoiteErreur(autre.what());
    }
    return std::nullopt;
}

// The latest run of exactly four digits in the text, 0 when none.
int DerniereAnnee(const std::string& texte)
{
    int annee = 0;
    for (size_t i = 0; i < texte.size();) {
        size_t fin = i;
        while (fin < texte.size() && std::isdigit(static_cast<unsigned char>(texte[fin]))) ++fin;
        if (fin - i == 4) annee = std::max(annee, std::stoi(texte.substr(i, 4)));
        i = fin == i ? i + 1 : fin;
    }
    return annee;
}

// One export found by the scan, and what makes it newer than another of its kind.
struct ExportTrouve {
    std::string chemin;
    int annee = 0;
    std::optional<ModificationFichier> modifie;  // none: the oldest

    bool PlusRecentQue(const ExportTrouve& autre) const
    {
        if (annee != autre.annee) return annee > autre.annee;
        return ModifieAvant(autre.modifie, modifie);
    }
};

// The school year an export is for: the one it states (PARAMETRES / ANNEE_SCOLAIRE, its
// attribute ANNEE or its text), else the latest four-digit year of the file's name; 0 when
// neither gives one.
int AnneeExport(const std::string& chemin, const ElementXML& racine)
{
    const ElementXML annee = racine.Enfant("PARAMETRES").Enfant("ANNEE_SCOLAIRE");
    const int declaree = DerniereAnnee(annee.Attribut("ANNEE").value_or(annee.Texte()));
    return declaree != 0 ? declaree : DerniereAnnee(fs::path(chemin).filename().string());
}

} // namespace

std::string NomFichierAffiche(const std::string& chemin) { return fs::path(chemin).filename().string(); }

std::optional<std::string> RacineFichierXML(const std::string& chemin, bool avec_messages)
{
    const std::optional<DocumentXML> document = ChargeFichierXML(chemin, avec_messages);
    if (!document) return std::nullopt;
    return document->Racine().NomLocal();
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

int LignePourRacine(const std::string& racine)
{
    for (int ligne = 0; ligne < NombreLignesSconet; ++ligne)
        if (racine == RacinesSconet[ligne]) return ligne;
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

    std::array<std::optional<ExportTrouve>, NombreLignesSconet> retenus;
    for (const fs::path& fichier : fichiers) {
        const std::optional<DocumentXML> document = ChargeFichierXML(fichier.string(), false);
        if (!document) continue;
        const int ligne = LignePourRacine(document->Racine().NomLocal());
        if (ligne < 0) continue;
        ExportTrouve trouve{fichier.string(), AnneeExport(fichier.string(), document->Racine()),
                            LitModificationFichier(fichier.string())};
        std::optional<ExportTrouve>& retenu = retenus[size_t(ligne)];
        if (!retenu || trouve.PlusRecentQue(*retenu)) retenu = std::move(trouve);
    }
    for (int ligne = 0; ligne < NombreLignesSconet; ++ligne)
        chemins[size_t(ligne)] = retenus[size_t(ligne)] ? retenus[size_t(ligne)]->chemin : std::string();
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
