/*
 * Imports the school structure from Sconet and STSWeb XML exports: divisions with their pupils,
 * groups, subjects, teachers, their services and main teachers. Each step goes through Etape,
 * which checks that the file exists, checks its root and the path to its container element, then
 * runs a body that works on a copy of the structure. The copy is handed to Valide or
 * ValideAvecClasses only at the end of a body that ran through, so a failed step leaves s_ as it
 * was. RecherchesSconet maps export codes and ids to the copy's records for the services and
 * main-teacher steps. ImporteSconet runs the chosen steps in a fixed order inside LanceImport and
 * stops at the first failure.
 */
#include "imports/import_sconet.h"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "data/base/globales.h"
#include "data/base/utilitaires.h"
#include "data/files/fichier_structure.h"
#include "imports/document_xml.h"
#include "structure_edit/nouveaux_index.h"
#include "structure_edit/services_profs.h"
#include "text/casse.h"

namespace qlm {

namespace {

namespace fs = std::filesystem;

// Window title handed to LanceImport through the SourceImport built in ImporteSconet.
const char* const TitreImportSconet = "Importation depuis Sconet - STSWeb";

// What an importer reads and how it reports: root, path of the container element from the
// root, the end of the path message, its word in the messages, the end mark of its memo
// error line and the label of its count line.
struct FamilleSconet {
    const char* racine;
    // Element names walked one by one from the root by Atteint; the first missing one stops the
    // step with message_chemin.
    std::vector<const char*> chemin;
    const char* message_chemin;
    const char* mot;
    // Appended right after the file path in the memo error line written by Etape.
    const char* fin;
    // Followed in the memo by the count, or 0 when the step gave none, then " - Terminé -".
    const char* libelle_compte;
};

// Subjects come from BEE_NOMENCLATURES and pupils from BEE_ELEVES; every other family reads
// STS_EDT. Divisions and Services share one path and differ only in their wording.
const FamilleSconet Matieres{"BEE_NOMENCLATURES", {"DONNEES", "MATIERES"}, "<MATIERES> n'existe pas.",
                             "matières", ".", "Matières importées : "};
const FamilleSconet Divisions{"STS_EDT", {"DONNEES", "STRUCTURE", "DIVISIONS"},
                              "<STRUCTURE><DIVISIONS> n'existe pas.", "divisions", ".", "Divisions importées : "};
// GROUPES itself may be missing: the file then has no groups.
const FamilleSconet Groupes{"STS_EDT", {"DONNEES", "STRUCTURE"}, "<STRUCTURE><GROUPES> n'existe pas.",
                            "groupes", ".", "Groupes importés : "};
// The pupils' container is ELEVES; LitEleves then walks a second path, DONNEES then STRUCTURES,
// from the same root.
const FamilleSconet Eleves{"BEE_ELEVES", {"DONNEES", "ELEVES"}, "<ELEVES> n'existe pas.", "élèves", ". ",
                           "Elèves importés : "};
const FamilleSconet Enseignants{"STS_EDT", {"DONNEES", "INDIVIDUS"}, "<INDIVIDUS> n'existe pas.", "enseignants",
                                ". ", "Enseignants importés : "};
const FamilleSconet Services{"STS_EDT", {"DONNEES", "STRUCTURE", "DIVISIONS"},
                             "<STRUCTURE><DIVISIONS> n'existe pas.", "services", ". ", "Services importés : "};
const FamilleSconet ProfsPrincipaux{"STS_EDT", {"DONNEES", "INDIVIDUS"}, "<INDIVIDUS> n'existe pas.",
                                    "professeurs principaux", ". ", "Professeurs principaux ajoutés : "};

// The element at the end of the path, or the file's path error.
ElementXML Atteint(const ElementXML& racine, const std::vector<const char*>& chemin, const std::string& fichier,
                   const char* message)
{
    // An empty path returns the root itself. Each name replaces the element by its child, so with
    // {"DONNEES", "ELEVES"} a missing DONNEES already throws, using the ELEVES message.
    ElementXML element = racine;
    for (const char* nom : chemin) {
        element = element.Enfant(nom);
        if (!element) throw ErreurQuelmo("Le fichier " + fichier + " est incorrect, " + message);
    }
    return element;
}

// Every code and text read is trimmed.
std::string Attribut(const ElementXML& element, const char* nom) { return ElagueImport(element.AttributRequis(nom)); }
// Attribut and Valeur use the required accessors. Texte is used where the callers accept an empty
// value and supply a fallback, as LIBELLE_LONG falling back to the code.
std::string Valeur(const ElementXML& element, const char* nom) { return ElagueImport(element.ValeurEnfantRequise(nom)); }
std::string Texte(const ElementXML& element, const char* nom) { return ElagueImport(element.TexteEnfant(nom)); }

// ---- Lookups, exact comparisons, made once over the structure: each finds the first
// record of its list with the key, as a scan of the list does.

class RecherchesSconet {
public:
    // The maps hold pointers into the structure's vectors, so an instance is valid only until one
    // of those vectors reallocates; the steps build it after their last AjouteDiscipline.
    explicit RecherchesSconet(StructurePedagogique& s)
        : profs_(IndexParCle(s.Professeurs, [](const RProf& p) { return p.id_sconet; })),
          disciplines_(IndexParCle(s.Disciplines, [](const RDiscipline& d) { return d.code_sconet; })),
          classes_(IndexParCle(s.ClassesEtab, [](const RClasse& c) { return c.code_str; })),
          groupes_(IndexParCle(s.Groupes, [](const RClasse& g) { return g.code_str; }))
    {
    }

    // Null when no teacher has this Sconet id; the pointer lets the caller add services to that
    // teacher in place.
    RProf* ChercheProfParId(const std::string& id) const { return Cherche(profs_, id); }
    // The subject's index, -1 when none.
    int32_t ChercheDisciplineParCode(const std::string& code) const
    {
        const RDiscipline* discipline = Cherche(disciplines_, code);
        return discipline ? discipline->index : -1;
    }
    // The class's number, -1 when none.
    int32_t NumeroClasseCode(const std::string& code) const
    {
        const RClasse* classe = Cherche(classes_, code);
        return classe ? classe->numero : -1;
    }
    // The group's number (0 for imported groups), -1 when none.
    int32_t ChercheGroupeParCode(const std::string& code) const
    {
        const RClasse* groupe = Cherche(groupes_, code);
        return groupe ? groupe->numero : -1;
    }

private:
    std::unordered_map<std::string, RProf*> profs_;
    std::unordered_map<std::string, RDiscipline*> disciplines_;
    std::unordered_map<std::string, RClasse*> classes_;
    std::unordered_map<std::string, RClasse*> groupes_;
};

// Private base: only StructureModifiee is made public, while s_, Memo, Boite, Valide and the other
// helpers are used from inside the steps.
class ImportSconet : EtapeImport {
public:
    ImportSconet(StructurePedagogique& s, const ContexteImportSconet& contexte)
        : EtapeImport(s, contexte.memo), c_(contexte)
    {
    }

    using EtapeImport::StructureModifiee;
    // Divisions and pupils form one step: both are read into one copy, which is validated only
    // once both files were read.
    bool DivisionsEtEleves();
    // Pupils read by the last pupils import but placed in no class.
    size_t ElevesHorsClasse() const { return eleves_hors_classe_; }
    bool ImporteGroupesSconet();
    bool ImporteMatieresSconet();
    bool ImporteEnseignantsSconet();
    bool ImporteServicesSconet();
    bool ImporteProfsPrincipauxSconet();

private:
    // What an importer does with its container element (and the root, for a second path):
    // its count, or none when the structure could not be written.
    using Corps = std::function<std::optional<size_t>(const ElementXML& conteneur, const ElementXML& racine)>;
    // The shape every importer shares: file, root and path checked, `corps` run, any error
    // reported in the memo and a box, the count line written. True when `corps` succeeded.
    bool Etape(const FamilleSconet& famille, const std::string& chemin, const Corps& corps);

    // The divisions or the groups of a DIVISIONS or GROUPES element into `liste` of the copy.
    size_t LitClasses(StructurePedagogique& copie, const ElementXML& conteneur,
                      std::vector<RClasse> StructurePedagogique::*liste) const;
    // The pupils of ELEVES placed in the copy's classes through STRUCTURES; the number placed.
    // The pupils read but placed in no class are counted, with the division codes unknown.
    size_t LitEleves(StructurePedagogique& copie, const ElementXML& eleves, const ElementXML& racine);
    // The services of a SERVICES element given in each of the classes; the number added.
    static size_t AjouteServices(const RecherchesSconet& recherches, const ElementXML& services,
                                 const std::vector<int32_t>& classes);
    size_t ImporteServicesDivisionSconet(const RecherchesSconet& recherches, const ElementXML& services,
                                         const std::string& code) const;
    size_t ImporteServicesGroupeSconet(const RecherchesSconet& recherches, const ElementXML& services,
                                       const std::vector<std::string>& divisions, const std::string& code) const;

    const std::string& Fichier(LigneSconet ligne) const { return c_.chemins[ligne]; }
    // The last act of most bodies. When Valide refuses the copy there is no count, so Etape
    // returns false while still writing a count line of 0.
    std::optional<size_t> Compte(StructurePedagogique& copie, size_t nombre)
    {
        if (!Valide(copie)) return std::nullopt;
        return nombre;
    }

    // Held by reference: the context given to the constructor must outlive the importer, as it
    // does in ImporteSconet.
    const ContexteImportSconet& c_;
    size_t eleves_hors_classe_ = 0;
};

bool ImportSconet::Etape(const FamilleSconet& famille, const std::string& chemin, const Corps& corps)
{
    // Shared start of the memo error line and the box, e.g. "Erreur dans l'importation des élèves.
    // ".
    const std::string debut = std::string("Erreur dans l'importation des ") + famille.mot + ". ";
    std::optional<size_t> compte;
    std::string erreur;
    try {
        std::error_code absent;
        // Existence is tested first so that a missing file gets its own message. With the
        // error_code overload, a failure yields a status that exists() reports as absent, and
        // nothing is thrown.
        if (!fs::exists(fs::symlink_status(chemin, absent)))
            throw ErreurQuelmo("Le fichier " + chemin + " n'existe pas");
        const DocumentXML document(chemin);
        const ElementXML racine = document.Racine();
        // The root is checked before any path is walked, so an export of the wrong kind, such as
        // BEE_ELEVES given where STS_EDT is expected, fails here with its own message.
        if (racine.NomLocal() != famille.racine)
            throw ErreurQuelmo("Le fichier " + chemin + " est incorrect, la racine " + famille.racine +
                               " n'existe pas.");
        compte = corps(Atteint(racine, famille.chemin, chemin, famille.message_chemin), racine);
    } catch (const ErreurDonneeAbsente&) {
        erreur = "Vérifiez le fichier " + chemin + ".\nDes données obligatoires sont absentes du fichier.";
    } catch (const std::exception& autre) {
        erreur = autre.what();
    }
    // An error means the body never returned, so compte stays empty. The memo line names the file
    // and the box carries the detail.
    if (!erreur.empty()) {
        Memo(debut + "Vérifiez le fichier " + chemin + famille.fin);
        Boite(debut + "\n" + erreur);
    }
    // Written in every case, so a failed step still shows e.g. "Divisions importées : 0 - Terminé
    // -".
    Memo(famille.libelle_compte + std::to_string(compte.value_or(0)) + " - Terminé -");
    return compte.has_value();
}

// ---- Divisions, pupils, groups

size_t ImportSconet::LitClasses(StructurePedagogique& copie, const ElementXML& conteneur,
                                std::vector<RClasse> StructurePedagogique::*liste) const
{
    // Only divisions are numbered; comparing the member pointer tells the two lists apart without
    // another parameter.
    const bool divisions = liste == &StructurePedagogique::ClassesEtab;
    std::vector<RClasse>& classes = copie.*liste;
    const std::vector<ElementXML> enfants = conteneur.Enfants();
    // The list is cleared before NomsPris is built over it, so names are checked only against
    // those accepted in this call.
    classes.clear();
    classes.reserve(enfants.size() + 1);
    std::unordered_set<std::string> codes;
    NomsPris noms(classes, NomsPris::Exacte);
    // Numbers follow file order among accepted divisions (1, 2, 3…). They are set before
    // TrieParAbrege reorders the list, so after sorting they need not ascend.
    int32_t numero = 1;
    for (const ElementXML& enfant : enfants) {
        const std::string code = Attribut(enfant, "CODE");
        // Skipped when empty or already accepted: for codes "3A", "", "3A" only the first element
        // is kept.
        if (code.empty() || codes.count(code) != 0) continue;
        std::string libelle = Texte(enfant, "LIBELLE_LONG");
        if (libelle.empty()) libelle = code;
        const std::string nom = NomDisponible(libelle, code, noms);
        if (nom.empty()) continue;
        // The code is recorded only after a name was found, so a later element with the same code
        // is still tried if the first found no free name.
        codes.insert(code);
        RClasse classe;
        classe.nom = nom;
        classe.abrege = classe.code_str = code;
        classe.libelle_long = libelle;
        // Groups all get 0.
        classe.numero = divisions ? numero++ : 0;
        classes.push_back(std::move(classe));
    }
    TrieParAbrege(classes);
    return classes.size();
}

size_t ImportSconet::LitEleves(StructurePedagogique& copie, const ElementXML& eleves, const ElementXML& racine)
{
    const std::vector<ElementXML> enfants = eleves.Enfants();
    std::vector<REleve> eleves_importes;
    eleves_importes.reserve(enfants.size() + 1);
    for (const ElementXML& enfant : enfants) {
        if (!Texte(enfant, "CODE_MOTIF_SORTIE").empty()) continue;  // left the school
        // NOM is preferred and NOM_DE_FAMILLE is tried only when NOM is absent. With neither, the
        // whole step fails as missing data rather than skipping the pupil.
        std::optional<std::string> nom = enfant.ValeurEnfant("NOM");
        if (!nom) nom = enfant.ValeurEnfant("NOM_DE_FAMILLE");
        if (!nom) throw ErreurDonneeAbsente("Elément NOM absent.");
        const std::string complet =
            FormateNomImport(ElagueImport(*nom) + " " + Valeur(enfant, "PRENOM"), c_.saisie_noms_import);
        if (complet.empty()) continue;
        REleve eleve;
        eleve.nom = complet;
        eleve.id_sconet = Attribut(enfant, "ELEVE_ID");
        eleve.id = NouvelIndexEleve(copie);
        eleves_importes.push_back(std::move(eleve));
    }

    // STRUCTURES is reached only after all pupils are read, so a file without it fails the step
    // even when ELEVES was complete.
    const ElementXML structures = Atteint(racine, {"DONNEES", "STRUCTURES"}, Fichier(LigneEleves),
                                          "<STRUCTURES> n'existe pas.");
    // Both maps point into vectors whose size no longer changes here: eleves_importes is complete,
    // and only each class's pupils list grows, never ClassesEtab itself.
    const auto eleve_sconet = IndexParCle(eleves_importes, [](const REleve& e) { return e.id_sconet; });
    const auto classe_code = IndexParCle(copie.ClassesEtab, [](const RClasse& c) { return c.code_str; });
    // Sconet id -> the division joined: the classes were read empty, so a pupil is in a class
    // exactly when he joined it here.
    std::map<std::string, const RClasse*> division_de;
    std::set<std::string> divisions_inconnues;
    size_t places = 0;
    for (const ElementXML& structure : structures.Enfants()) {
        const std::string id = Attribut(structure, "ELEVE_ID");
        // The lookup gives the first imported pupil with this id, so a pupil whose ELEVE_ID
        // repeats an earlier one is never placed and counts as outside any class.
        const REleve* eleve = Cherche(eleve_sconet, id);
        if (!eleve) continue;  // unknown, left or nameless
        for (const ElementXML& appartenance : structure.Enfants()) {
            // Only memberships whose type is "D" are read; any other type is passed over.
            if (Valeur(appartenance, "TYPE_STRUCTURE") != "D") continue;
            const std::string code = Valeur(appartenance, "CODE_STRUCTURE");
            RClasse* classe = Cherche(classe_code, code);
            // Unknown codes go into a set, so each is listed once and in sorted order.
            if (!classe && !code.empty()) divisions_inconnues.insert(code);
            if (!classe) continue;
            // The first division found wins: a pupil given 3A then 4B stays in 3A, and a memo line
            // reports 4B as refused.
            const auto deja = division_de.find(id);
            if (deja != division_de.end()) {
                if (deja->second != classe)  // the same division named twice places him once
                    Memo("   Elève " + eleve->nom + " : déjà en " + deja->second->abrege + ", non ajouté en " +
                         classe->abrege + ". ");
                continue;
            }
            // A copy of the imported pupil goes into the class. division_de then holds one entry
            // per placed pupil, which the count below relies on.
            classe->eleves.push_back(*eleve);
            division_de[id] = classe;
            ++places;
        }
    }
    // Every key of division_de is an imported pupil's id, so the difference cannot go below zero:
    // 120 read and 117 placed gives 3.
    eleves_hors_classe_ = eleves_importes.size() - division_de.size();
    if (eleves_hors_classe_ != 0) {
        // With 3 unplaced and unknown codes 3Z and 4Y, the line ends ": 3. Divisions inconnues :
        // 3Z, 4Y. "; the separator becomes a comma after the first code.
        std::string ligne = "   Elèves non placés dans une classe : " + std::to_string(eleves_hors_classe_) + ".";
        const char* separateur = " Divisions inconnues : ";
        for (const std::string& code : divisions_inconnues) {
            ligne += separateur + code;
            separateur = ", ";
        }
        Memo(ligne + (divisions_inconnues.empty() ? " " : ". "));
    }
    // Every division is sorted and marked for saving, including those that got no pupils, since
    // all were rebuilt empty.
    for (RClasse& classe : copie.ClassesEtab) {
        TrieParNom(classe.eleves);
        classe.etat_eleves = EtatEleves::AEnregistrer;
    }
    copie.ElevesModifies = true;
    return places;
}

bool ImportSconet::DivisionsEtEleves()
{
    // All work is done on this copy; every return before ValideAvecClasses leaves s_ untouched.
    StructurePedagogique copie = s_;
    const bool divisions_lues =
        Etape(Divisions, Fichier(LigneSTS), [&](const ElementXML& divisions, const ElementXML&) {
            copie.ClassesModifiees = true;
            // A plain count, not Compte: the copy is validated only once the pupils are in too.
            return std::optional<size_t>(LitClasses(copie, divisions, &StructurePedagogique::ClassesEtab));
        });
    if (!divisions_lues) return false;
    if (copie.ClassesEtab.empty()) {
        SourceVide("Aucune division lue", Fichier(LigneSTS));
        return false;
    }
    size_t places = 0;
    // This body reads the copy's divisions, which is why the divisions file must be read first.
    const bool eleves_lus = Etape(Eleves, Fichier(LigneEleves), [&](const ElementXML& eleves, const ElementXML& racine) {
        places = LitEleves(copie, eleves, racine);
        return std::optional<size_t>(places);
    });
    if (!eleves_lus) {
        Memo("Divisions et élèves non importés : structure conservée. ");
        return false;
    }
    // A pupils file that places nobody is refused as empty even when pupils were read, since every
    // class would stay empty.
    if (places == 0) {
        SourceVide("Aucun élève lu", Fichier(LigneEleves));
        return false;
    }
    // Services are cleared because they refer to class numbers, and the divisions were just
    // renumbered from 1.
    EffaceServices(copie);
    return ValideAvecClasses(copie);
}

bool ImportSconet::ImporteGroupesSconet()
{
    return Etape(Groupes, Fichier(LigneSTS), [&](const ElementXML& structure, const ElementXML&) {
        // Each later step takes its own copy of s_ inside its body and validates it through
        // Compte.
        StructurePedagogique copie = s_;
        copie.GroupesModifies = true;
        // GroupesModifies is set before reading, so the validated copy carries the flag even when
        // no group is read.
        return Compte(copie, LitClasses(copie, structure.Enfant("GROUPES"), &StructurePedagogique::Groupes));
    });
}

// ---- Subjects

bool ImportSconet::ImporteMatieresSconet()
{
    return Etape(Matieres, Fichier(LigneNomenclatures), [&](const ElementXML& matieres, const ElementXML&) {
        StructurePedagogique copie = s_;
        const std::vector<ElementXML> enfants = matieres.Enfants();
        copie.Disciplines.clear();
        copie.Disciplines.reserve(enfants.size() + 3);
        NomsPris noms(copie.Disciplines, NomsPris::SansCasse);
        int32_t n = 0;
        for (const ElementXML& matiere : enfants) {
            const std::string code = Attribut(matiere, "CODE_MATIERE");
            const std::string gestion = Texte(matiere, "CODE_GESTION");
            const std::string libelle = Texte(matiere, "LIBELLE_LONG");
            // The name is LIBELLE_EDITION, else LIBELLE_LONG, else CODE_GESTION; a subject with
            // all three empty is skipped.
            std::string nom = Texte(matiere, "LIBELLE_EDITION");
            if (nom.empty()) nom = libelle;
            if (nom.empty()) nom = gestion;
            if (nom.empty()) continue;
            // Clashes are checked without case against subjects already kept, with the management
            // code as fallback; an empty answer drops the subject.
            nom = NomDisponible(nom, gestion, noms);
            if (nom.empty()) continue;
            // Indexes count the kept subjects from 1: with 40 kept, the two added below take 41
            // and 42, and the count returned is 42.
            RDiscipline discipline(nom, gestion, ++n);
            discipline.libelle_long = libelle;
            discipline.code_gep = gestion;
            discipline.code_sconet = code;
            copie.Disciplines.push_back(std::move(discipline));
        }
        AjouteDiscipline(copie, NomProfPrincipal, "PP", ++n);
        AjouteDiscipline(copie, NomSansDiscipline, "SD", ++n);
        copie.DisciplinesModifiees = true;
        // Services are cleared because they refer to subject indexes (AjouteServices passes an
        // index to AjouteServiceProf), and the subjects were just renumbered.
        EffaceServices(copie);
        return Compte(copie, copie.Disciplines.size());
    });
}

// ---- Teachers

bool ImportSconet::ImporteEnseignantsSconet()
{
    return Etape(Enseignants, Fichier(LigneSTS), [&](const ElementXML& individus, const ElementXML&) {
        StructurePedagogique copie = s_;
        const std::vector<ElementXML> enfants = individus.Enfants();
        copie.Professeurs.clear();
        copie.Professeurs.reserve(enfants.size() + 1);
        copie.ProfesseursModifies = true;
        NomsPris noms(copie.Professeurs, NomsPris::SansCasse);
        for (const ElementXML& individu : enfants) {
            // NOM_USAGE is required; PRENOM is optional and is added after one space.
            std::string nom = Valeur(individu, "NOM_USAGE");
            if (const std::optional<std::string> prenom = individu.ValeurEnfant("PRENOM"))
                nom += " " + ElagueImport(*prenom);
            const std::string identifiant = Attribut(individu, "ID");
            nom = FormateNomImport(nom, c_.saisie_noms_import);
            if (nom.empty()) continue;
            // Clashes are checked without case against the teachers already kept, with the Sconet
            // id as fallback.
            nom = NomDisponible(nom, identifiant, noms);
            if (nom.empty()) continue;
            RProf prof;
            prof.nom = nom;
            prof.abrege = GaucheCaracteres(nom, 3);
            prof.id_sconet = identifiant;
            prof.civilite = CiviliteSconet(Texte(individu, "CIVILITE"));
            prof.id = NouvelIndexProf(copie);
            copie.Professeurs.push_back(std::move(prof));
        }
        TrieParNom(copie.Professeurs);
        return Compte(copie, copie.Professeurs.size());
    });
}

// ---- Services

size_t ImportSconet::AjouteServices(const RecherchesSconet& recherches, const ElementXML& services,
                                    const std::vector<int32_t>& classes)
{
    size_t ajoutes = 0;
    for (const ElementXML& service : services.Enfants()) {
        const int32_t discipline = recherches.ChercheDisciplineParCode(Attribut(service, "CODE_MATIERE"));
        const ElementXML enseignants = service.Enfant("ENSEIGNANTS");
        // A service is skipped when its subject code is unknown or it has no ENSEIGNANTS; teachers
        // with unknown ids are skipped one by one.
        if (!enseignants || discipline == -1) continue;
        for (const ElementXML& enseignant : enseignants.Enfants()) {
            RProf* prof = recherches.ChercheProfParId(Attribut(enseignant, "ID"));
            if (!prof) continue;
            // Each known teacher gets the service in each class given, and only the calls where
            // AjouteServiceProf returns true are counted.
            for (int32_t classe : classes)
                if (AjouteServiceProf(*prof, classe, discipline)) ++ajoutes;
        }
    }
    return ajoutes;
}

size_t ImportSconet::ImporteServicesDivisionSconet(const RecherchesSconet& recherches, const ElementXML& services,
                                                   const std::string& code) const
{
    const int32_t classe = recherches.NumeroClasseCode(code);
    // An unknown division code adds nothing.
    return classe == -1 ? 0 : AjouteServices(recherches, services, {classe});
}

size_t ImportSconet::ImporteServicesGroupeSconet(const RecherchesSconet& recherches, const ElementXML& services,
                                                 const std::vector<std::string>& divisions,
                                                 const std::string& code) const
{
    // A group's services go to the group's known divisions, not to the group: group AB in 3A and
    // 3B, with 3B unknown, gives its teachers services in 3A only.
    if (recherches.ChercheGroupeParCode(code) == -1) return 0;  // group not imported
    std::vector<int32_t> classes;
    for (const std::string& division : divisions) {
        const int32_t classe = recherches.NumeroClasseCode(division);
        if (classe != -1) classes.push_back(classe);
    }
    return AjouteServices(recherches, services, classes);
}

bool ImportSconet::ImporteServicesSconet()
{
    // Refused before any file is opened, so no count line is written for this step.
    if (!ServicesImportables()) return false;
    return Etape(Services, Fichier(LigneSTS), [&](const ElementXML& divisions, const ElementXML& racine) {
        StructurePedagogique copie = s_;
        // SD and PP are added first, with indexes from DiscNouvelIndex, which depend on whether
        // meetings exist. RecherchesSconet is built after them because its subject map points into
        // Disciplines.
        AjouteDiscipline(copie, NomSansDiscipline, "SD", DiscNouvelIndex(copie, c_.reunions_existent));
        AjouteDiscipline(copie, NomProfPrincipal, "PP", DiscNouvelIndex(copie, c_.reunions_existent));
        copie.DisciplinesModifiees = true;
        const RecherchesSconet recherches(copie);
        size_t ajoutes = 0;
        for (const ElementXML& division : divisions.Enfants()) {
            const std::string code = Attribut(division, "CODE");
            if (const ElementXML services = division.Enfant("SERVICES"))
                ajoutes += ImporteServicesDivisionSconet(recherches, services, code);
        }
        // Reached from the root because the container handed to this body is DIVISIONS.
        const ElementXML groupes = racine.Enfant("DONNEES").Enfant("STRUCTURE").Enfant("GROUPES");
        for (const ElementXML& groupe : groupes.Enfants()) {
            const std::string code = Attribut(groupe, "CODE");
            const ElementXML appartenance = groupe.Enfant("DIVISIONS_APPARTENANCE");
            // A group without DIVISIONS_APPARTENANCE is passed over whole, its services included;
            // empty division codes are left out of the list.
            if (!appartenance) continue;
            std::vector<std::string> codes;
            for (const ElementXML& division : appartenance.Enfants()) {
                std::string code_division = Attribut(division, "CODE");
                if (!code_division.empty()) codes.push_back(std::move(code_division));
            }
            if (const ElementXML services = groupe.Enfant("SERVICES"))
                ajoutes += ImporteServicesGroupeSconet(recherches, services, codes, code);
        }
        // Teachers are marked changed only when a service was added. Services are then sorted and
        // checked on the copy before Compte validates it.
        if (ajoutes != 0) copie.ProfesseursModifies = true;
        TrieServicesProfs(copie);
        VerifieServices(copie);
        return Compte(copie, ajoutes);
    });
}

// ---- Main teachers

bool ImportSconet::ImporteProfsPrincipauxSconet()
{
    // Checked on s_ before the file is opened: without classes no main teacher can be placed, and
    // no count line is written.
    if (s_.ClassesEtab.empty()) {
        Memo("Importation des professeurs principaux : non effectuée. La configuration actuelle est insuffisante "
             "pour permettre l'importation des professeurs principaux (absence des classes).");
        return false;
    }
    return Etape(ProfsPrincipaux, Fichier(LigneSTS), [&](const ElementXML& individus, const ElementXML&) {
        StructurePedagogique copie = s_;
        // PP is added only when missing, so existing main-teacher services keep their subject
        // index; its index is read after any addition.
        if (IndexProfPrincipal(copie) == -1) {
            AjouteDiscipline(copie, NomProfPrincipal, "PP", DiscNouvelIndex(copie, c_.reunions_existent));
            copie.DisciplinesModifiees = true;
        }
        const int32_t pp = IndexProfPrincipal(copie);
        const RecherchesSconet recherches(copie);
        size_t ajoutes = 0;
        for (const ElementXML& individu : individus.Enfants()) {
            const ElementXML divisions = individu.Enfant("PROFS_PRINC");
            if (!divisions) continue;
            RProf* prof = recherches.ChercheProfParId(Attribut(individu, "ID"));
            if (!prof) continue;
            for (const ElementXML& division : divisions.Enfants()) {
                const std::string code = Texte(division, "CODE_STRUCTURE");
                const int32_t classe = code.empty() ? -1 : recherches.NumeroClasseCode(code);
                // A division without CODE_STRUCTURE or with an unknown code is passed over. pp
                // stays -1 only if IndexProfPrincipal still finds no PP after the addition, and
                // then nothing is added.
                if (classe == -1 || pp == -1) continue;
                if (AjouteServiceProf(*prof, classe, pp)) ++ajoutes;
                // Set for each known division reached, whether or not AjouteServiceProf returned
                // true.
                copie.ProfesseursModifies = true;
            }
        }
        return Compte(copie, ajoutes);
    });
}

} // namespace

// Only the first character is read: empty, "1" or "." give 2; "2" or "M" give 1; anything else
// gives 0, so "Mme" gives 1.
int CiviliteSconet(const std::string& texte)
{
    if (texte.empty()) return 2;
    switch (texte[0]) {
    case '1':
    case '.': return 2;
    case '2':
    case 'M': return 1;
    default: return 0;
    }
}

bool ImporteSconet(StructurePedagogique& s, const ContexteImportSconet& contexte, const ChoixImport& choix)
{
    const SourceImport source{TitreImportSconet, "Sconet ou STSWeb", "Procédure d'importation depuis Sconet - STSWeb : ",
                              "Importation depuis SCONET - STSWeb réalisée.  ", "SCONET - STSWeb"};
    // The steps are passed to LanceImport as a callable, which fills bilan and returns whether
    // every chosen step succeeded.
    return LanceImport(source, contexte.reunions_existent, contexte.memo, [&](BilanImport& bilan) {
        ImportSconet import(s, contexte);
        bool ok = true;
        if (choix.classes_eleves) {
            // Steps run in a fixed order, and each ok && skips the rest after a failure: a failed
            // pupils step means no groups, subjects, teachers, services or main teachers.
            ok = import.DivisionsEtEleves();
            // The remark is set only when divisions and pupils succeeded and some pupils were left
            // outside any class.
            if (ok && import.ElevesHorsClasse() != 0)
                bilan.remarque = "Des élèves n'ont été placés dans aucune classe : voir le compte rendu.";
            ok = ok && import.ImporteGroupesSconet();
        }
        if (choix.disciplines) ok = ok && import.ImporteMatieresSconet();
        // Services run only after teachers succeeded, since they are matched to teachers by Sconet
        // id.
        if (choix.professeurs) ok = ok && import.ImporteEnseignantsSconet() && import.ImporteServicesSconet();
        if (choix.profs_principaux) ok = ok && import.ImporteProfsPrincipauxSconet();
        // Reported even after a failure, so steps that succeeded before it still count as changes.
        bilan.structure_modifiee = import.StructureModifiee();
        return ok;
    });
}

} // namespace qlm
