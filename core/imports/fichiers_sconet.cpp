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

// A "*.xml" entry that is no folder: a pipe or a link to nothing is taken, to be refused by
// its reading with a message that names it.
bool EstFichierXML(const fs::directory_entry& entree)
{
    std::error_code erreur;
    return !entree.is_directory(erreur) && EgalSansCasse(entree.path().extension().string(), ".xml");
}

// Nothing at all under the name, not even a link.
bool Absent(const std::string& chemin)
{
    std::error_code erreur;
    return !fs::exists(fs::symlink_status(chemin, erreur));
}

// The loaded file. None after a box titled "Quelmo" with the error icon saying why it does not
// load (not XML, no regular file...).
std::optional<DocumentXML> ChargeFichierXML(const std::string& chemin)
{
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
    if (Absent(chemin)) {
        if (avec_messages) BoiteErreur("Le fichier " + chemin + " n'existe pas");
        return std::nullopt;
    }
    const std::optional<DocumentXML> document = ChargeFichierXML(chemin);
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

bool RechercheFichiersSconet(const std::string& dossier, CheminsSconet& chemins)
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
    bool tous_lus = true;
    for (const fs::path& fichier : fichiers) {
        if (Absent(fichier.string())) continue;  // gone since the listing
        const std::optional<DocumentXML> document = ChargeFichierXML(fichier.string());
        if (!document) {
            tous_lus = false;
            continue;
        }
        const int ligne = LignePourRacine(document->Racine().NomLocal());
        if (ligne < 0) continue;
        ExportTrouve trouve{fichier.string(), AnneeExport(fichier.string(), document->Racine()),
                            LitModificationFichier(fichier.string())};
        std::optional<ExportTrouve>& retenu = retenus[size_t(ligne)];
        if (!retenu || trouve.PlusRecentQue(*retenu)) retenu = std::move(trouve);
    }
    for (int ligne = 0; ligne < NombreLignesSconet; ++ligne)
        chemins[size_t(ligne)] = retenus[size_t(ligne)] ? retenus[size_t(ligne)]->chemin : std::string();
    return tous_lus;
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
