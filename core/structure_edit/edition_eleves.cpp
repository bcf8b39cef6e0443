/*
 * Edits the pupils of one class through a grid whose rows are a copy of that class's pupils in the
 * edited structure. Each edit checks that the shown class still exists, changes the rows and flags
 * the class EnSaisie. RecupereEleves later copies the flagged rows back into the class, cut,
 * sorted and flagged AEnregistrer. AfficheEleves gathers before it replaces the rows, and deleting
 * all or importing gathers at once. CompteEleves reads the rows for the shown class and the stored
 * pupils for the others.
 */
#include "structure_edit/edition_eleves.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "data/base/interface_utilisateur.h"
#include "data/base/textes_constants.h"
#include "data/base/utilitaires.h"
#include "structure_edit/nouveaux_index.h"
#include "text/casse.h"

namespace qlm {

namespace {

constexpr size_t LongueurMaxNom = 250;

// The class is looked up by number on each call, so a class deleted from the copy yields nullptr,
// and -1 skips the lookup. The pointer points into ClassesEtab and holds only until that vector
// changes.
const RClasse* ClasseAffichee(const EditionStructure& e, const GrilleEleves& g)
{
    const int index = g.numero < 0 ? -1 : IndexClasseEtab(e.copie, g.numero);
    return index < 0 ? nullptr : &e.copie.ClassesEtab[size_t(index)];
}

// The non-const form reuses the const lookup; the class lives in e.copie, which the caller passes
// as non-const.
RClasse* ClasseAffichee(EditionStructure& e, const GrilleEleves& g)
{
    return const_cast<RClasse*>(ClasseAffichee(std::as_const(e), g));
}

// Without this flag RecupereEleves ignores the rows, and the edit is lost when another class is
// shown.
void MarqueEdition(EditionStructure& e, const GrilleEleves& g)
{
    if (RClasse* classe = ClasseAffichee(e, g)) classe->etat_eleves = EtatEleves::EnSaisie;
}

// Always returns false, so callers can return the refusal directly.
bool Refus(const std::string& texte, Icone icone)
{
    IU().Message(TitreMessage, texte, icone, Boutons::Ok);
    return false;
}

} // namespace

void RecupereEleves(EditionStructure& e, const GrilleEleves& g)
{
    RClasse* classe = ClasseAffichee(e, g);
    // Only EnSaisie classes are copied, so showing a class that was just gathered does not mark
    // the pupils changed again.
    if (!classe || classe->etat_eleves != EtatEleves::EnSaisie) return;
    classe->eleves = g.lignes;
    for (REleve& eleve : classe->eleves) eleve.nom = GaucheCaracteres(eleve.nom, LongueurMaxNom);
    TrieParOctets(classe->eleves, [](const REleve& eleve) -> const std::string& { return eleve.nom; }, true);
    classe->etat_eleves = EtatEleves::AEnregistrer;
    e.copie.ElevesModifies = true;
}

void AfficheEleves(EditionStructure& e, GrilleEleves& g, int32_t numero)
{
    // Gathering comes first because the rows are overwritten below.
    RecupereEleves(e, g);
    const RClasse* classe = numero < 0 ? nullptr : RechercheClasseEtab(e.copie, numero);
    g.numero = classe ? numero : -1;
    g.lignes = classe ? classe->eleves : std::vector<REleve>{};
}

bool SaisitEleve(EditionStructure& e, GrilleEleves& g, size_t ligne, const std::string& saisi,
                 const std::string& avant, int32_t saisie_noms)
{
    if (!ClasseAffichee(e, g)) return false;
    std::string texte = TexteSaisi(saisi);
    if (saisie_noms == 1) FormatePrenom(texte);
    else if (saisie_noms == 2) FormateNomPrenom(texte);
    // An unchanged entry succeeds without flagging the class.
    if (texte == avant) return true;
    const bool finale = ligne >= g.lignes.size();
    // An empty entry on the trailing row adds no pupil and succeeds; on a pupil's row it is
    // refused.
    if (texte.empty()) return finale || Refus("Le nom est vide", Icone::Erreur);
    std::vector<std::string> noms;
    for (const REleve& eleve : g.lignes) noms.push_back(eleve.nom);
    if (!ValeurUniqueColonne(noms, ligne, texte))
        return Refus("Ce nom est déjà utilisé.\nDans la classe, le nom de chaque élève doit être unique. ",
                     Icone::Avertissement);
    if (finale) {
        REleve eleve;
        eleve.nom = texte;
        // The id is drawn from the edited structure e.copie.
        eleve.id = NouvelIndexEleve(e.copie);
        g.lignes.push_back(std::move(eleve));
    } else {
        g.lignes[ligne].nom = texte;
    }
    MarqueEdition(e, g);
    return true;
}

bool SupprimeEleve(EditionStructure& e, GrilleEleves& g, size_t ligne)
{
    if (ligne >= g.lignes.size() || !ClasseAffichee(e, g)) return false;
    if (IU().Message("Suppression d'un élève",
                     "Etes-vous sûr de vouloir supprimer l'élève \"" + g.lignes[ligne].nom + "\"", Icone::Question,
                     Boutons::OuiNon) != Reponse::Oui)
        return false;
    g.lignes.erase(g.lignes.begin() + long(ligne));
    MarqueEdition(e, g);
    return true;
}

bool SupprimeTousEleves(EditionStructure& e, GrilleEleves& g)
{
    const RClasse* classe = ClasseAffichee(e, g);
    if (!classe || g.lignes.empty()) return false;
    if (IU().Message("Suppression des élèves d'une classe",
                     "Suppression des élèves de " + classe->nom +
                         ".\n\nTous les élèves de cette classe seront supprimés.\nEtes vous certain de vouloir "
                         "continuer ?",
                     Icone::Avertissement, Boutons::OuiNon) != Reponse::Oui)
        return false;
    g.lignes.clear();
    MarqueEdition(e, g);
    // Gathering the empty rows empties the class at once and marks the pupils changed.
    RecupereEleves(e, g);
    return true;
}

std::vector<REleve> ElevesImportes(StructurePedagogique& s, const std::vector<REleve>& avant,
                                   const std::vector<std::string>& noms)
{
    std::unordered_map<std::string, const REleve*> anciens;  // the first pupil of each name, ignoring case
    for (const REleve& eleve : avant) anciens.emplace(CleSansCasse(eleve.nom), &eleve);
    std::vector<REleve> eleves;
    eleves.reserve(noms.size());
    for (const std::string& nom : noms) {
        const auto ancien = anciens.find(CleSansCasse(nom));
        if (ancien != anciens.end()) {
            eleves.push_back(*ancien->second);
        } else {
            eleves.emplace_back();
            eleves.back().id = NouvelIndexEleve(s);
        }
        // The name is set after the copy, so a kept pupil takes the file's spelling: "dupont"
        // replaces "Dupont".
        eleves.back().nom = nom;
    }
    return eleves;
}

void ImporteEleves(EditionStructure& e, GrilleEleves& g, const std::vector<std::string>& noms)
{
    if (!ClasseAffichee(e, g)) return;
    // The old pupils are the rows, unsaved edits included, not the stored class.
    g.lignes = ElevesImportes(e.copie, g.lignes, noms);
    MarqueEdition(e, g);
    RecupereEleves(e, g);
    // The rows are read back so they show the gathered order and the cut names; the class checked
    // above is still there.
    g.lignes = ClasseAffichee(e, g)->eleves;
}

std::string QuestionImportEleves(const EditionStructure& e, const GrilleEleves& g)
{
    const RClasse* classe = ClasseAffichee(e, g);
    return "Importation des élèves de " + (classe ? classe->nom : std::string()) +
           ".\n\nTous les élèves de cette classe seront remplacés \npar ceux du fichier d'importation.\nEtes vous "
           "certain de vouloir continuer ?";
}

ComptesEleves CompteEleves(const EditionStructure& e, const GrilleEleves& g)
{
    ComptesEleves comptes;
    const RClasse* affichee = ClasseAffichee(e, g);
    if (!affichee) return comptes;
    comptes.classe = g.lignes.size();
    for (const RClasse& classe : e.copie.ClassesEtab) {
        // The shown class counts its rows, so unsaved additions are counted: 25 rows over 24
        // stored pupils give 25.
        const size_t nombre = classe.numero == g.numero ? g.lignes.size() : classe.eleves.size();
        // The level is matched by its name string.
        if (classe.niveau == affichee->niveau) comptes.niveau += nombre;
        comptes.etablissement += nombre;
    }
    return comptes;
}

} // namespace qlm
