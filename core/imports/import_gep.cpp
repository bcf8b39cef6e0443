/*
 * Imports a GEP export, a folder of dBase tables, into the pedagogical structure. ImporteGEP runs
 * the ticked steps of one ImportGEP inside LanceImport, in a fixed order, and stops at the first
 * failure. Each step copies the current structure, rebuilds one category in the copy and commits
 * it through Valide or ValideAvecClasses, so the next step starts from what the last one wrote.
 * TableGEP reads a whole table and finds the columns listed in the context once; ProfsGEP finds
 * teachers by GEP identifier. VerifieFichiersGEP and CategoriesPermises report which files exist
 * and which categories they allow.
 */
#include "imports/import_gep.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "data/base/erreurs.h"
#include "data/base/globales.h"
#include "data/base/interface_utilisateur.h"
#include "data/base/utilitaires.h"
#include "data/files/fichier_structure.h"
#include "imports/lecteur_dbf.h"
#include "structure_edit/nouveaux_index.h"
#include "structure_edit/services_profs.h"
#include "text/casse.h"

namespace qlm {

namespace {

// Becomes the title of the boxes LanceImport shows for this source.
const char* const TitreImportGEP = "Importation depuis GEP";

// The files reported present or absent, in this order; no step reads the three named here by
// literal.
const char* const FichiersAttendusGEP[] = {NomFichierDivisionsGEP, NomFichierElevesGEP, NomFichierProfsGEP,
                                           NomFichierMatieresGEP,  NomFichierServicesGEP, "F_GPD.DBF",
                                           "F_PRG.DBF",            "F_SAL.DBF"};

// Only the first entry of that name counts; a name missing from the list is reported as absent.
bool Present(const std::vector<F_dbf>& fichiers, const char* nom)
{
    for (const F_dbf& fichier : fichiers)
        if (fichier.nom == nom) return fichier.present;
    return false;
}

// The rows of a table that hold each value of a column (trimmed), in table order.
using LignesParValeur = std::unordered_map<std::string, std::vector<size_t>>;

// Returns a static empty list for a value no row holds, so callers can loop without checking; the
// reference stays valid because it is static.
const std::vector<size_t>& LignesDe(const LignesParValeur& lignes, const std::string& valeur)
{
    static const std::vector<size_t> aucune;
    const auto trouvees = lignes.find(valeur);
    return trouvees == lignes.end() ? aucune : trouvees->second;
}

// One table of the export, read whole, with the columns of QlmGep.chp located in it once.
class TableGEP {
public:
    // champs_ is a copy, so marking each entry present or absent leaves the context's list as it
    // was; a negative column from Colonne means absent.
    TableGEP(TableDBF table, const std::vector<champGEP>& champs) : table_(std::move(table)), champs_(champs)
    {
        for (champGEP& champ : champs_) {
            colonnes_.push_back(table_.Colonne(champ.nom));
            champ.present = colonnes_.back() >= 0;
        }
    }
    // An entry beyond the list is treated as absent, not as an error.
    bool Present(size_t entree) const { return entree < champs_.size() && champs_[entree].present; }
    // at() throws std::out_of_range for an unknown entry, which the steps' catch blocks handle
    // like any other read error.
    const std::string& Nom(size_t entree) const { return champs_.at(entree).nom; }
    size_t NombreLignes() const { return table_.lignes.size(); }
    // The value of the entry's column in a row; a missing column is the field-not-found error.
    const std::string& Valeur(size_t ligne, size_t entree) const
    {
        // A missing column throws ErreurQuelmo naming the field; each step catches it, shows its
        // box and reports zero imported.
        const int colonne = entree < colonnes_.size() ? colonnes_[entree] : -1;
        if (colonne < 0)
            throw ErreurQuelmo("Champ " + (entree < champs_.size() ? champs_[entree].nom : std::string()) +
                               " non trouvé.");
        return table_.lignes[ligne][size_t(colonne)];
    }
    // The value when the column exists, else the empty text.
    std::string ValeurSiPresente(size_t ligne, size_t entree) const
    {
        // For optional columns such as a long label: a table without that column gives "" for
        // every row.
        return Present(entree) ? Valeur(ligne, entree) : std::string();
    }
    // The rows grouped by the trimmed value of the entry's column: the table read once for
    // all the classes.
    LignesParValeur Groupe(size_t entree) const
    {
        LignesParValeur lignes;
        // The keys go through ElagueImport, as class codes do at import, so a row holding "3A "
        // still matches class "3A". Rows 0 and 4 holding "3A" give {"3A": [0, 4]}.
        for (size_t l = 0; l < NombreLignes(); ++l) lignes[ElagueImport(Valeur(l, entree))].push_back(l);
        return lignes;
    }

private:
    TableDBF table_;
    std::vector<champGEP> champs_;
    std::vector<int> colonnes_;  // position of each entry's column, -1 when absent
};

// The teachers by their GEP identifier, as IdProfIdentifiantGEP then RechercheProfEtab find
// them, for the lookups of a step.
class ProfsGEP {
public:
    // Both indexes point into the Professeurs of the given structure, so they must not outlive it,
    // and no teacher may be added while they are in use.
    explicit ProfsGEP(StructurePedagogique& s)
        : par_identifiant_(IndexParCle(s.Professeurs, [](const RProf& p) { return p.id_gep; })),
          par_id_(IndexParCle(s.Professeurs, [](const RProf& p) { return p.id; }))
    {
    }
    // Two lookups: the identifier gives the first teacher that holds it, then its id gives the
    // first teacher with that id.
    RProf* Prof(const std::string& identifiant) const
    {
        const RProf* prof = Cherche(par_identifiant_, identifiant);
        return Cherche(par_id_, prof ? prof->id : -1);
    }

private:
    std::unordered_map<std::string, RProf*> par_identifiant_;
    std::unordered_map<int32_t, RProf*> par_id_;
};

// Inherits privately and re-exports only StructureModifiee, which ImporteGEP copies into the run's
// result.
class ImportGEP : EtapeImport {
public:
    ImportGEP(StructurePedagogique& s, const ContexteImportGEP& contexte) : EtapeImport(s, contexte.memo), c_(contexte)
    {
    }

    using EtapeImport::StructureModifiee;
    bool ClassesEtEleves();
    bool Disciplines();
    bool Professeurs();
    bool Services();
    bool ProfsPrincipaux();

private:
    // Adds a count to the report; "Classes importées : " with 12 gives "Classes importées : 12 ".
    void Compte(const std::string& libelle, size_t nombre) const { Memo(libelle + std::to_string(nombre) + " "); }

    // The table of that name in the export's folder (found ignoring case); none when absent.
    std::optional<TableGEP> Ouvre(const char* nom_fichier) const;
    std::optional<size_t> ElevesLus(StructurePedagogique& copie);

    const ContexteImportGEP& c_;
};

// A missing file returns nothing, and the caller treats that as a case of its own. A file that
// exists but cannot be read throws ErreurQuelmo with its path, to be caught by the step.
std::optional<TableGEP> ImportGEP::Ouvre(const char* nom_fichier) const
{
    const std::string chemin = TrouveFichierSansCasse(c_.dossier_gep, nom_fichier);
    if (chemin.empty()) return std::nullopt;
    try {
        return TableGEP(LitTableDBF(chemin), c_.champs);
    } catch (const std::exception& erreur) {
        throw ErreurQuelmo("Impossible d'ouvrir le fichier GEP \n" + chemin + "\n" + erreur.what());
    }
}

// ---- Classes and pupils: both tables are read before anything is deleted or written, and
// a source that gives no class, or classes without one pupil, leaves the school as it is.

bool ImportGEP::ClassesEtEleves()
{
    // Until ValideAvecClasses runs, every early return drops the copy, so the school keeps its
    // current classes and pupils.
    StructurePedagogique copie = s_;
    copie.ClassesEtab.clear();
    try {
        std::optional<TableGEP> table = Ouvre(NomFichierDivisionsGEP);
        if (table) {
            // Without the class code column no class can be built, so the pupils are not imported
            // either.
            if (!table->Present(GEP_CODE_CLASSE)) {
                Memo("Echec de l'importation des classes : champ " + table->Nom(GEP_CODE_CLASSE) +
                     " absent du fichier. ");
                Memo("Classes non importées : annulation de l'importation des élèves. ");
                return false;
            }
            // Codes are compared exactly. An empty code is skipped, and a repeated code keeps only
            // its first row.
            NomsPris noms(copie.ClassesEtab, NomsPris::Exacte);
            for (size_t l = 0; l < table->NombreLignes(); ++l) {
                const std::string code = ElagueImport(table->Valeur(l, GEP_CODE_CLASSE));
                if (code.empty() || !noms.Libre(code)) continue;
                noms.Ajoute(code);
                RClasse classe;
                // The code is the name, the abbreviation and the code. The number follows table
                // order, not the sorted order: rows "4B" then "3A" get 1 and 2, and after sorting
                // 3A (2) comes before 4B (1).
                classe.nom = classe.abrege = classe.code_str = code;
                classe.libelle_long = ElagueImport(table->ValeurSiPresente(l, GEP_LIBELLE_CLASSE));
                classe.numero = int32_t(copie.ClassesEtab.size() + 1);
                copie.ClassesEtab.push_back(std::move(classe));
            }
            TrieParAbrege(copie.ClassesEtab);
            copie.ClassesModifiees = true;
        }
    } catch (const std::exception& erreur) {
        // Any read error drops the copy; the box gives the cause, the report names the file to
        // check.
        Boite(std::string("Erreur dans l'importation des classes. \n") + erreur.what());
        Memo(std::string("Erreur dans l'importation des classes. Vérifiez le fichier ") + NomFichierDivisionsGEP +
             ". ");
        Compte("Classes importées : ", 0);
        return false;
    }
    // The count is reported even when zero, before the empty source is refused.
    Compte("Classes importées : ", copie.ClassesEtab.size());
    if (copie.ClassesEtab.empty()) {
        SourceVide("Aucune division lue", NomFichierDivisionsGEP);
        return false;
    }

    // ElevesLus returns nothing when the table cannot be used and 0 when no pupil was placed,
    // which includes a missing pupil file. Both cases keep the structure.
    const std::optional<size_t> eleves = ElevesLus(copie);
    if (!eleves) {
        Memo("Divisions et élèves non importés : structure conservée. ");
        return false;
    }
    if (*eleves == 0) {
        SourceVide("Aucun élève lu", NomFichierElevesGEP);
        return false;
    }
    // Service entries refer to classes by number, and the numbers were just reassigned, so the old
    // entries are cleared.
    EffaceServices(copie);
    return ValideAvecClasses(copie);
}

// Fills the pupils of the copy's classes from F_ELE.DBF (none when the file is gone) and
// returns how many were placed; none, the copy to be dropped, when the table cannot be read.
std::optional<size_t> ImportGEP::ElevesLus(StructurePedagogique& copie)
{
    // Counts the pupils placed in all classes, for the report and for the refusal of an empty
    // source.
    size_t ajoutes = 0;
    try {
        std::optional<TableGEP> table = Ouvre(NomFichierElevesGEP);
        if (table) {
            // Both missing columns are listed before giving up.
            if (!table->Present(GEP_CODE_CLASSE) || !table->Present(GEP_NOM_ELEVE)) {
                Memo("Echec de l'importation des élèves : ");
                for (size_t entree : {size_t(GEP_CODE_CLASSE), size_t(GEP_NOM_ELEVE)})
                    if (!table->Present(entree)) Memo("   champ " + table->Nom(entree) + " absent du fichier. ");
                return std::nullopt;
            }
            // The table is grouped once and each class takes its own rows. Rows whose code matches
            // no imported class are ignored.
            const LignesParValeur lignes = table->Groupe(GEP_CODE_CLASSE);
            for (RClasse& classe : copie.ClassesEtab) {
                classe.eleves.clear();
                // Names are unique only within a class: a repeated name in one class is dropped,
                // but the same name may appear in two classes.
                NomsPris noms(classe.eleves, NomsPris::Exacte);
                for (size_t l : LignesDe(lignes, classe.code_str)) {
                    std::string nom = table->Valeur(l, GEP_NOM_ELEVE);
                    // The first name is optional: without its column the surname alone is
                    // formatted.
                    if (table->Present(GEP_PRENOM_ELEVE)) nom += " " + table->Valeur(l, GEP_PRENOM_ELEVE);
                    nom = FormateNomImport(nom, c_.saisie_noms_import);
                    if (nom.empty() || !noms.Libre(nom)) continue;
                    noms.Ajoute(nom);
                    REleve eleve;
                    eleve.nom = nom;
                    eleve.id = NouvelIndexEleve(copie);
                    classe.eleves.push_back(std::move(eleve));
                    ++ajoutes;
                }
                TrieParNom(classe.eleves);
                // Every class is marked to be saved, even one left with no pupils, so its pupil
                // file matches the import.
                classe.etat_eleves = EtatEleves::AEnregistrer;
                copie.ElevesModifies = true;
            }
        }
    } catch (const std::exception& erreur) {
        Boite(std::string("Erreur dans l'importation des élèves. \n") + erreur.what());
        Memo(std::string("Erreur dans l'importation des élèves. Vérifiez le fichier ") + NomFichierElevesGEP + ". ");
        Compte("Elèves importés : ", 0);
        return std::nullopt;
    }
    Compte("Elèves importés : ", ajoutes);
    return ajoutes;
}

// ---- Subjects

bool ImportGEP::Disciplines()
{
    // Edits happen only on this copy, so on failure the current subjects stay.
    StructurePedagogique copie = s_;
    try {
        std::optional<TableGEP> table = Ouvre(NomFichierMatieresGEP);
        // Without the subjects file the step succeeds and keeps the current subjects, reporting
        // their count.
        if (!table) {
            Compte("Disciplines importées : ", s_.Disciplines.size());
            return true;
        }
        if (!table->Present(GEP_CODE_DISCIPLINE)) {
            Memo("Echec de l'importation des disciplines : ");
            Memo("     champ " + table->Nom(GEP_CODE_DISCIPLINE) + " absent du fichier " + NomFichierMatieresGEP + ". ");
            return false;
        }
        // The imported list replaces all the subjects, with names compared ignoring case.
        copie.Disciplines.clear();
        NomsPris noms(copie.Disciplines, NomsPris::SansCasse);
        int32_t n = 0;
        for (size_t l = 0; l < table->NombreLignes(); ++l) {
            const std::string code = ElagueImport(table->Valeur(l, GEP_CODE_DISCIPLINE));
            std::string nom;
            // The name is the first non-empty of the two name columns, otherwise the code. A row
            // with neither is skipped.
            for (size_t entree : {size_t(GEP_NOM_DISCIPLINE), size_t(GEP_NOM_DISCIPLINE_SECOND)})
                if (nom.empty()) nom = ElagueImport(table->ValeurSiPresente(l, entree));
            if (nom.empty()) nom = code;
            if (nom.empty()) continue;
            // On a clash the code is appended: a second "Anglais" with code "AGL2" becomes
            // "Anglais AGL2". If that name is taken too, the row is skipped with a report line.
            nom = NomDisponible(nom, code, noms);
            if (nom.empty()) continue;
            // Indexes start at 1 in read order, and skipped rows use none. With 10 subjects kept,
            // the two fixed subjects get 11 and 12.
            RDiscipline discipline(nom, code, ++n);
            discipline.libelle_long = nom;
            discipline.code_gep = code;
            discipline.code_sconet = ElagueImport(table->ValeurSiPresente(l, GEP_CODE_SCONET_DISCIPLINE));
            copie.Disciplines.push_back(std::move(discipline));
        }
        AjouteDiscipline(copie, NomProfPrincipal, "PP", n + 1);
        AjouteDiscipline(copie, NomSansDiscipline, "SD", n + 2);
        copie.DisciplinesModifiees = true;
        // Services point to subjects by index, and the indexes were renumbered, so they are
        // cleared.
        EffaceServices(copie);
    } catch (const std::exception& erreur) {
        Memo(std::string("Erreur dans l'importation des disciplines. Vérifiez le fichier ") + NomFichierMatieresGEP +
             ". ");
        Boite(std::string("Erreur dans l'importation des disciplines. \n") + erreur.what());
        Compte("Disciplines importées : ", 0);
        return false;
    }
    // After Valide, s_ is the copy, so the count includes the two fixed subjects.
    const bool ecrit = Valide(copie);
    Compte("Disciplines importées : ", ecrit ? s_.Disciplines.size() : 0);
    return ecrit;
}

// ---- Teachers

bool ImportGEP::Professeurs()
{
    // Edits happen only on this copy, so on failure the current teachers stay.
    StructurePedagogique copie = s_;
    try {
        std::optional<TableGEP> table = Ouvre(NomFichierProfsGEP);
        if (!table) {
            Compte("Enseignants importés : ", s_.Professeurs.size());
            return true;
        }
        if (!table->Present(GEP_NOM_PROF)) {
            const std::string& colonne = table->Nom(GEP_NOM_PROF);
            Memo("Echec de l'importation des professeurs : " + colonne + " absent du fichier. ");
            Memo("     champ " + colonne + " absent du fichier " + NomFichierProfsGEP + ". ");
            return false;
        }
        // The teacher list is rebuilt from scratch, and its services go with it; Services rebuilds
        // them right after this step.
        copie.Professeurs.clear();
        copie.ProfesseursModifies = true;
        NomsPris noms(copie.Professeurs, NomsPris::SansCasse);
        for (size_t l = 0; l < table->NombreLignes(); ++l) {
            std::string nom = table->Valeur(l, GEP_NOM_PROF);
            if (table->Present(GEP_PRENOM_PROF)) nom += " " + table->Valeur(l, GEP_PRENOM_PROF);
            nom = FormateNomImport(nom, c_.saisie_noms_import);
            if (nom.empty()) continue;
            const std::string identifiant = ElagueImport(table->ValeurSiPresente(l, GEP_IDENTIFIANT_PROF));
            // On a clash the identifier is appended. Two namesakes without an identifier give the
            // same trimmed name, so the second is skipped.
            nom = NomDisponible(nom, identifiant, noms);
            if (nom.empty()) continue;
            RProf prof;
            prof.nom = nom;
            // The abbreviation is taken from the start of the name by GaucheCaracteres, with 3.
            prof.abrege = GaucheCaracteres(nom, 3);
            const int civilite = CiviliteGEP(table->ValeurSiPresente(l, GEP_CIVILITE_PROF));
            // Any civility outside 0 to 2, including a negative result of CiviliteGEP, becomes 2.
            prof.civilite = civilite >= 0 && civilite <= 2 ? civilite : 2;
            // Services and ProfsPrincipaux find teachers only through id_gep, so teachers imported
            // without that column get none.
            if (table->Present(GEP_IDENTIFIANT_PROF)) prof.id_gep = identifiant;
            prof.id = NouvelIndexProf(copie);
            copie.Professeurs.push_back(std::move(prof));
        }
        // The sort comes after the ids are given, so it does not change them.
        TrieParNom(copie.Professeurs);
    } catch (const std::exception& erreur) {
        Memo(std::string("Erreur dans l'importation des enseignants. Vérifiez le fichier ") + NomFichierProfsGEP + ". ");
        Boite(std::string("Erreur dans l'importation des enseignants. \n") + erreur.what());
        Compte("Enseignants importés : ", 0);
        return false;
    }
    const bool ecrit = Valide(copie);
    Compte("Enseignants importés : ", ecrit ? s_.Professeurs.size() : 0);
    return ecrit;
}

// ---- Services

bool ImportGEP::Services()
{
    // Requires teachers, classes and subjects already in the structure, as left by earlier steps
    // or earlier runs.
    if (!ServicesImportables()) return false;
    StructurePedagogique copie = s_;
    size_t ajoutes = 0;
    try {
        // The two fixed subjects are added first, with indexes from DiscNouvelIndex, which depends
        // on whether meetings exist.
        AjouteDiscipline(copie, NomSansDiscipline, "SD", DiscNouvelIndex(copie, c_.reunions_existent));
        AjouteDiscipline(copie, NomProfPrincipal, "PP", DiscNouvelIndex(copie, c_.reunions_existent));
        copie.DisciplinesModifiees = true;
        std::optional<TableGEP> table = Ouvre(NomFichierServicesGEP);
        if (table) {
            // Service rows need all three columns; each one missing is listed before failing.
            const size_t requises[] = {GEP_IDENTIFIANT_PROF, GEP_CLASSE_SERVICE, GEP_CODE_DISCIPLINE};
            if (std::any_of(std::begin(requises), std::end(requises), [&](size_t e) { return !table->Present(e); })) {
                Memo("Echec de l'importation des services : ");
                for (size_t entree : requises)
                    if (!table->Present(entree))
                        Memo("   champ " + table->Nom(entree) + " absent du fichier " + NomFichierServicesGEP + ". ");
                return false;
            }
            const LignesParValeur lignes = table->Groupe(GEP_CLASSE_SERVICE);
            const ProfsGEP profs(copie);
            // Subjects are found by their GEP code; for a repeated code the first subject wins.
            const auto disciplines = IndexParCle(copie.Disciplines, [](const RDiscipline& d) { return d.code_gep; });
            for (const RClasse& classe : copie.ClassesEtab) {
                for (size_t l : LignesDe(lignes, classe.code_str)) {
                    const std::string identifiant = ElagueImport(table->Valeur(l, GEP_IDENTIFIANT_PROF));
                    const std::string code = ElagueImport(table->Valeur(l, GEP_CODE_DISCIPLINE));
                    // A row is skipped when its identifier or code is empty, or when its teacher
                    // or subject is unknown. Only the additions AjouteServiceProf accepts are
                    // counted.
                    if (identifiant.empty() || code.empty()) continue;
                    RProf* prof = profs.Prof(identifiant);
                    const RDiscipline* trouvee = Cherche(disciplines, code);
                    const int32_t discipline = trouvee ? trouvee->index : -1;
                    if (prof && discipline != -1 && AjouteServiceProf(*prof, classe.numero, discipline)) ++ajoutes;
                }
                copie.ProfesseursModifies = true;
            }
            TrieServicesProfs(copie);
            VerifieServices(copie);
        }
    } catch (const std::exception&) {
        Memo(std::string("Erreur dans l'importation des services. Vérifiez le fichier ") + NomFichierServicesGEP + ". ");
        Compte("Services importés : ", 0);
        return false;
    }
    // After a failed commit, the count reported is 0.
    const bool ecrit = Valide(copie);
    Compte("Services importés : ", ecrit ? ajoutes : 0);
    return ecrit;
}

// ---- Main teachers

bool ImportGEP::ProfsPrincipaux()
{
    StructurePedagogique copie = s_;
    size_t ajoutes = 0;
    try {
        // The main teachers are read from the divisions table, through its identifier column.
        std::optional<TableGEP> table = Ouvre(NomFichierDivisionsGEP);
        if (!table) {
            Compte("Professeurs principaux ajoutés : ", 0);
            return true;
        }
        if (!table->Present(GEP_IDENTIFIANT_PROF)) {
            Memo("Echec de l'importation des professeurs principaux : ");
            Memo("     champ " + table->Nom(GEP_IDENTIFIANT_PROF) + " absent du fichier " + NomFichierDivisionsGEP +
                 ". ");
            return false;
        }
        // The "Professeur principal" subject is created when missing, then its index is looked up
        // again, so pp is always valid.
        if (IndexProfPrincipal(copie) == -1) {
            AjouteDiscipline(copie, NomProfPrincipal, "PP", DiscNouvelIndex(copie, c_.reunions_existent));
            copie.DisciplinesModifiees = true;
        }
        const int32_t pp = IndexProfPrincipal(copie);
        const ProfsGEP profs(copie);
        // Classes are found by their code; for a repeated code the first class wins.
        const auto classes = IndexParCle(copie.ClassesEtab, [](const RClasse& c) { return c.code_str; });
        for (size_t l = 0; l < table->NombreLignes(); ++l) {
            const std::string code = ElagueImport(table->Valeur(l, GEP_CODE_CLASSE));
            const std::string identifiant = ElagueImport(table->Valeur(l, GEP_IDENTIFIANT_PROF));
            if (code.empty() || identifiant.empty()) continue;
            const RClasse* trouvee = Cherche(classes, code);
            const int32_t classe = trouvee ? trouvee->numero : -1;
            RProf* prof = profs.Prof(identifiant);
            // Each matched row gives the teacher a service of the main-teacher subject in that
            // class.
            if (classe != -1 && prof && AjouteServiceProf(*prof, classe, pp)) ++ajoutes;
        }
        copie.ProfesseursModifies = true;
    } catch (const std::exception& erreur) {
        Memo(std::string("Erreur dans l'importation des professeurs principaux. Vérifiez le fichier ") +
             NomFichierDivisionsGEP + ". ");
        Boite(std::string("Erreur dans l'importation des professeurs principaux. \n") + erreur.what());
        Compte("Professeurs principaux ajoutés : ", 0);
        return false;
    }
    const bool ecrit = Valide(copie);
    Compte("Professeurs principaux ajoutés : ", ecrit ? ajoutes : 0);
    return ecrit;
}

} // namespace

// One entry per expected file, in list order, found in the folder ignoring case.
std::vector<F_dbf> VerifieFichiersGEP(const std::string& dossier_gep)
{
    std::vector<F_dbf> fichiers;
    for (const char* nom : FichiersAttendusGEP)
        fichiers.push_back({nom, !TrouveFichierSansCasse(dossier_gep, nom).empty()});
    return fichiers;
}

std::vector<std::string> LignesFichiersGEP(const std::vector<F_dbf>& fichiers)
{
    std::vector<std::string> lignes;
    // Gives lines such as "F_GPD.DBF : absent".
    for (const F_dbf& fichier : fichiers) lignes.push_back(fichier.nom + (fichier.present ? " : présent" : " : absent"));
    return lignes;
}

// Classes and pupils need both tables, while main teachers need only the divisions. Services have
// no box of their own; they follow the teachers.
ChoixImport CategoriesPermises(const std::vector<F_dbf>& fichiers)
{
    ChoixImport choix;
    choix.classes_eleves = Present(fichiers, NomFichierDivisionsGEP) && Present(fichiers, NomFichierElevesGEP);
    choix.professeurs = Present(fichiers, NomFichierProfsGEP);
    choix.disciplines = Present(fichiers, NomFichierMatieresGEP);
    choix.profs_principaux = Present(fichiers, NomFichierDivisionsGEP);
    return choix;
}

// The error text is "GEP", used inside LanceImport's error sentence.
bool ImporteGEP(StructurePedagogique& s, const ContexteImportGEP& contexte, const ChoixImport& choix)
{
    const SourceImport source{TitreImportGEP, "GEP", "Procédure d'importation depuis GEP : ",
                              "Importation depuis GEP réalisée.  ", "GEP"};
    return LanceImport(source, contexte.reunions_existent, contexte.memo, [&](BilanImport& bilan) {
        ImportGEP import(s, contexte);
        bool ok = true;
        // Classes come first because Services and ProfsPrincipaux look classes up in the committed
        // structure. Each later step runs only while ok holds.
        if (choix.classes_eleves) ok = import.ClassesEtEleves();
        if (choix.disciplines) ok = ok && import.Disciplines();
        // Services runs only after the teachers were rebuilt and committed.
        if (choix.professeurs) ok = ok && import.Professeurs() && import.Services();
        if (choix.profs_principaux) ok = ok && import.ProfsPrincipaux();
        // Set even after a failure, so the error box can say whether an earlier step already wrote
        // its files.
        bilan.structure_modifiee = import.StructureModifiee();
        return ok;
    });
}

} // namespace qlm
