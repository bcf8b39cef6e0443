/*
 * Reads and writes Etab.cfg and each class's pupil file as lists of lines, one value to a line.
 * The reader moves one shared line position through a fixed header and then through counted
 * sections: disciplines, levels, classes, groups, teachers and rooms. Each section is a count line
 * followed by records of a known number of lines. LignesStructure writes the same sections in the
 * same order, so a saved file reads back. Each section reader clears its flag, and VerifieServices
 * may set flags again; EnregistreStructureLue checks those flags to decide whether to keep the old
 * bytes and rewrite the file.
 */
#include "data/files/fichier_structure.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "data/base/globales.h"
#include "data/base/interface_utilisateur.h"
#include "data/base/utilitaires.h"
#include "data/files/avant_correction.h"
#include "data/files/fichier_lignes.h"
#include "text/casse.h"

namespace qlm {

namespace {

// The header holds this many integer lines whose values the reader drops; the writer fills them
// with LigneReservee.
constexpr int NombreLignesReservees = 10;
constexpr const char* LigneReservee = "3333";

// Room for `nombre` records of at least `lignes_par_element` lines each, never more than
// the lines left in the file can hold: a garbage count cannot ask for a huge block.
template <class T>
void ReserveAuPlus(std::vector<T>& conteneur, int32_t nombre, const ListeLignes& lignes,
                   size_t position, size_t lignes_par_element)
{
    // A zero or negative count reserves nothing; LitSection has already refused a negative one.
    if (nombre <= 0) return;
    // This is the number of lines left after the count; it is 0 when the position is already past
    // the end, so the subtraction cannot wrap.
    const size_t restantes = position < lignes.lignes.size() ? lignes.lignes.size() - position : 0;
    // Example: a count of 1000000 with 60 lines left and 6 lines per discipline reserves 10
    // records; push_back still grows the vector past that if the records are really there.
    conteneur.reserve(std::min(size_t(nombre), restantes / lignes_par_element));
}

// One section: the count, then the container emptied and the records appended in order.
template <class T, class LitElement>
void LitSection(const ListeLignes& lignes, size_t& position, std::vector<T>& conteneur,
                size_t lignes_par_element, LitElement lit_element)
{
    // The count's own line is kept before LitEntier moves the position, so a negative count is
    // reported on the line that holds it.
    const size_t ligne_nombre = position;
    const int32_t nombre = lignes.LitEntier(position);
    if (nombre < 0) lignes.Endommage("nombre négatif " + std::to_string(nombre), ligne_nombre);
    // Whatever the container held before is dropped because the section replaces it, and a count
    // of 0 leaves it empty.
    conteneur.clear();
    ReserveAuPlus(conteneur, nombre, lignes, position, lignes_par_element);
    // Each record reader moves `position` past its own lines, so the records are read back to back
    // in file order.
    for (int32_t i = 0; i < nombre; ++i) conteneur.push_back(lit_element(lignes, position));
}

// Six lines: five texts, then the index, in the order AddDisciplineToStringList writes them.
RDiscipline LitDiscipline(const ListeLignes& lignes, size_t& position)
{
    RDiscipline discipline;
    discipline.nom = lignes.LitTexte(position);
    discipline.abrege = lignes.LitTexte(position);
    discipline.libelle_long = lignes.LitTexte(position);
    discipline.code_sconet = lignes.LitTexte(position);
    discipline.code_gep = lignes.LitTexte(position);
    discipline.index = lignes.LitEntier(position);
    return discipline;
}

// Seven lines, used for both classes and groups; AddClasseToStringList writes them in this order.
RClasse LitClasse(const ListeLignes& lignes, size_t& position)
{
    RClasse classe;
    classe.nom = lignes.LitTexte(position);
    classe.niveau = lignes.LitTexte(position);
    classe.abrege = lignes.LitTexte(position);
    classe.libelle_long = lignes.LitTexte(position);
    classe.code_str = lignes.LitTexte(position);
    classe.texte_reserve = lignes.LitTexte(position);
    classe.numero = lignes.LitEntier(position);
    return classe;
}

// A service entry is itself a counted list: a count line, then one integer per line.
std::vector<int32_t> LitEntreeService(const ListeLignes& lignes, size_t& position)
{
    std::vector<int32_t> entree;
    LitSection(lignes, position, entree, 1, [](const ListeLignes& l, size_t& p) { return l.LitEntier(p); });
    return entree;
}

RProf LitProfesseur(StructurePedagogique& structure, const ListeLignes& lignes, size_t& position)
{
    std::string nom = lignes.LitTexte(position);
    std::string abrege = lignes.LitTexte(position);
    const int32_t civilite = lignes.LitEntier(position);
    std::string id_gep = lignes.LitTexte(position);
    std::string id_sconet = lignes.LitTexte(position);
    std::string reserve_1 = lignes.LitTexte(position);
    std::string reserve_2 = lignes.LitTexte(position);
    const int32_t id = lignes.LitEntier(position);
    // An empty abbreviation is rebuilt from the name through GaucheCaracteres(nom, 3) rather than
    // left blank.
    if (abrege.empty()) abrege = GaucheCaracteres(nom, 3);

    RProf prof(std::move(nom), std::move(abrege), std::move(id_gep), std::move(reserve_1),
               std::move(reserve_2), id, 0, 1);
    // A civility outside 0 to 2 is replaced by 2, so a damaged value never reaches the record.
    prof.civilite = (civilite >= 0 && civilite <= 2) ? civilite : 2;
    prof.id_sconet = std::move(id_sconet);
    // IdProfMax is raised to the largest id read, so it is never below an existing teacher's id,
    // even when the header gave a smaller value.
    if (structure.IdProfMax < id) structure.IdProfMax = id;

    // The services follow the eight fixed lines. With no entries they take only the count line,
    // which gives the minimum of 9 lines per teacher.
    LitSection(lignes, position, prof.services, 1, LitEntreeService);
    return prof;
}

RSalle LitSalle(const ListeLignes& lignes, size_t& position)
{
    RSalle salle(lignes.LitTexte(position));
    salle.index = lignes.LitEntier(position);
    return salle;
}

// Every text written goes through TexteSurUneLigne, so each value stays on its own line and the
// reader's positions line up.
void AjouteTexte(ListeLignes& lignes, const std::string& texte) { lignes.Ajoute(TexteSurUneLigne(texte)); }

} // namespace

// Example: "a", CR, LF, "b" gives "a  b" with two blanks, since CR and LF are each replaced on
// their own and nothing is removed.
std::string TexteSurUneLigne(const std::string& texte)
{
    std::string ligne = texte;
    std::replace(ligne.begin(), ligne.end(), '\r', ' ');
    std::replace(ligne.begin(), ligne.end(), '\n', ' ');
    return ligne;
}

// ---- Etab.cfg: reading

void LitDisciplines(StructurePedagogique& structure, const ListeLignes& lignes, size_t& position)
{
    LitSection(lignes, position, structure.Disciplines, 6, LitDiscipline);
    // Each section's flag is cleared as it is read; a later step such as VerifieServices may set
    // flags again.
    structure.DisciplinesModifiees = false;
}

void LitNiveaux(StructurePedagogique& structure, const ListeLignes& lignes, size_t& position)
{
    LitSection(lignes, position, structure.Niveaux, 1,
               [](const ListeLignes& l, size_t& p) { return l.LitTexte(p); });
    structure.NiveauxModifies = false;
}

void LitClasses(StructurePedagogique& structure, const ListeLignes& lignes, size_t& position)
{
    LitSection(lignes, position, structure.ClassesEtab, 7, LitClasse);
    structure.ClassesModifiees = false;
}

void LitGroupes(StructurePedagogique& structure, const ListeLignes& lignes, size_t& position)
{
    LitSection(lignes, position, structure.Groupes, 7, LitClasse);
    structure.GroupesModifies = false;
}

void LitProfesseurs(StructurePedagogique& structure, const ListeLignes& lignes, size_t& position)
{
    LitSection(lignes, position, structure.Professeurs, 9,
               [&](const ListeLignes& l, size_t& p) { return LitProfesseur(structure, l, p); });
    // VerifieServices runs once all teachers are read. ProfesseursModifies is set only when it
    // returns true, and is not cleared here.
    if (VerifieServices(structure)) structure.ProfesseursModifies = true;
}

void LitSalles(StructurePedagogique& structure, const ListeLignes& lignes, size_t& position)
{
    LitSection(lignes, position, structure.Salles, 2, LitSalle);
    structure.SallesModifiees = false;
}

bool LitStructurePedagogique(StructurePedagogique& structure)
{
    const std::string& chemin = G.PrefQlm.fichier_etab;
    ListeLignes lignes;
    // A missing file is not an error: the user is told, and the structure stays as the caller
    // passed it.
    if (!lignes.ChargeSiPresent(chemin)) {
        G.TexteMessage = "Fichier de la structure pédagogique de l'établissement absent\n (première "
                         "utilisation ou fichier effacé). \nCréation du fichier par défaut (" +
                         chemin + "). ";
        IU().Message(TitreMessage, G.TexteMessage, Icone::Avertissement, Boutons::Ok);
        // The default file is written as its first reading would leave it ("Sans
        // discipline" present), so that the next start reads it without rewriting it.
        VerifieServices(structure);
        // False tells EnregistreStructureLue to write this default structure as a new Etab.cfg.
        return false;
    }

    size_t position = 0;
    // The text of the first line decides below whether a groups section is present.
    const std::string version = lignes.LitTexte(position);
    ++position;  // the warning line
    REtabCoordonnees& etab = structure.EtabCoordonnees;
    etab.telephone = lignes.LitTexte(position);
    etab.fax = lignes.LitTexte(position);
    etab.internet = lignes.LitTexte(position);
    etab.divers = lignes.LitTexte(position);
    // These are the id maxima from the header; LitProfesseur and ChargeElevesClasses may raise
    // them further.
    structure.IdEleveMax = lignes.LitEntier(position);
    structure.IdProfMax = lignes.LitEntier(position);
    // Each reserved line must still read as an integer, but its value is dropped.
    for (int i = 0; i < NombreLignesReservees; ++i) lignes.LitEntier(position);

    LitDisciplines(structure, lignes, position);
    LitNiveaux(structure, lignes, position);
    LitClasses(structure, lignes, position);
    // Only a file tagged with the current VersionEtab has groups; any other first line is read
    // with the older layout.
    if (version == VersionEtab) {
        LitGroupes(structure, lignes, position);
    } else {
        // An older file has no groups.
        structure.Groupes.clear();
        structure.GroupesModifies = false;
    }
    LitProfesseurs(structure, lignes, position);
    LitSalles(structure, lignes, position);
    // Lines left after the rooms mark the file as damaged instead of being ignored.
    lignes.VerifieFin(position, "les salles");
    return true;
}

bool EnregistreStructureLue(bool fichier_present)
{
    // When there is no file, the default structure is written as it stands.
    if (!fichier_present) return SauveStructurePedagogique();
    const StructurePedagogique& s = G.Structure;
    // Only these five flags cause a rewrite; when none is set, the file on disk is left as it is
    // and nothing is written.
    if (!(s.DisciplinesModifiees || s.ClassesModifiees || s.NiveauxModifies || s.ProfesseursModifies ||
          s.ElevesModifies))
        return true;
    // The previous bytes are kept before the corrected file replaces them. If they cannot be kept,
    // the file is not rewritten and false is returned.
    return ConserveAvantCorrection(G.PrefQlm.fichier_etab) && SauveStructurePedagogique();
}

bool ChargeStructurePedagogique()
{
    // Reading into a copy leaves G.Structure untouched if the read throws halfway.
    StructurePedagogique lue;
    // The coordinates are carried over so that a missing file, which reads none, keeps the current
    // ones; a present file overwrites them.
    lue.EtabCoordonnees = G.Structure.EtabCoordonnees;
    const bool present = LitStructurePedagogique(lue);
    G.Structure = std::move(lue);
    // Its result is not passed on, so the return value only says whether the file was there.
    EnregistreStructureLue(present);
    return present;
}

// ---- Etab.cfg: writing

void AddDisciplineToStringList(ListeLignes& lignes, const RDiscipline& discipline)
{
    AjouteTexte(lignes, discipline.nom);
    AjouteTexte(lignes, discipline.abrege);
    AjouteTexte(lignes, discipline.libelle_long);
    AjouteTexte(lignes, discipline.code_sconet);
    AjouteTexte(lignes, discipline.code_gep);
    lignes.AjouteEntier(discipline.index);
}

void AddNiveauToStringList(ListeLignes& lignes, const std::string& niveau) { AjouteTexte(lignes, niveau); }

void AddClasseToStringList(ListeLignes& lignes, const RClasse& classe)
{
    AjouteTexte(lignes, classe.nom);
    AjouteTexte(lignes, classe.niveau);
    AjouteTexte(lignes, classe.abrege);
    AjouteTexte(lignes, classe.libelle_long);
    AjouteTexte(lignes, classe.code_str);
    AjouteTexte(lignes, classe.texte_reserve);
    lignes.AjouteEntier(classe.numero);
}

void AddProfToStringList(ListeLignes& lignes, const RProf& prof)
{
    AjouteTexte(lignes, prof.nom);
    AjouteTexte(lignes, prof.abrege);
    lignes.AjouteEntier(prof.civilite);
    AjouteTexte(lignes, prof.id_gep);
    AjouteTexte(lignes, prof.id_sconet);
    AjouteTexte(lignes, prof.reserve_1);
    AjouteTexte(lignes, prof.reserve_2);
    lignes.AjouteEntier(prof.id);
    // The services are written as the entry count, then each entry's own count and its values one
    // per line, the shape LitEntreeService reads.
    lignes.AjouteEntier(static_cast<long long>(prof.services.size()));
    for (const std::vector<int32_t>& entree : prof.services) {
        lignes.AjouteEntier(static_cast<long long>(entree.size()));
        for (int32_t valeur : entree) lignes.AjouteEntier(valeur);
    }
}

void AddSalleToStringList(ListeLignes& lignes, const RSalle& salle)
{
    AjouteTexte(lignes, salle.nom);
    lignes.AjouteEntier(salle.index);
}

namespace {
template <class T, class Ecrit>
void AjouteSection(ListeLignes& lignes, const std::vector<T>& conteneur, Ecrit ecrit)
{
    // The count line comes first, the shape LitSection reads.
    lignes.AjouteEntier(static_cast<long long>(conteneur.size()));
    for (const T& element : conteneur) ecrit(lignes, element);
}
} // namespace

ListeLignes LignesStructure(const StructurePedagogique& s)
{
    ListeLignes lignes;
    // The current tag is always written, and so is the groups section, so a file saved from an
    // older one reads back with its groups.
    lignes.Ajoute(VersionEtab);
    lignes.Ajoute(LigneAvertissement);
    const REtabCoordonnees& etab = s.EtabCoordonnees;
    AjouteTexte(lignes, etab.telephone);
    AjouteTexte(lignes, etab.fax);
    AjouteTexte(lignes, etab.internet);
    AjouteTexte(lignes, etab.divers);
    lignes.AjouteEntier(s.IdEleveMax);
    lignes.AjouteEntier(s.IdProfMax);
    for (int i = 0; i < NombreLignesReservees; ++i) lignes.Ajoute(LigneReservee);

    AjouteSection(lignes, s.Disciplines, AddDisciplineToStringList);
    AjouteSection(lignes, s.Niveaux, AddNiveauToStringList);
    AjouteSection(lignes, s.ClassesEtab, AddClasseToStringList);
    AjouteSection(lignes, s.Groupes, AddClasseToStringList);
    AjouteSection(lignes, s.Professeurs, AddProfToStringList);
    AjouteSection(lignes, s.Salles, AddSalleToStringList);
    return lignes;
}

bool SauveStructurePedagogique(StructurePedagogique& s)
{
    // RazModifications runs only after a successful write, so a failed save leaves the flags set
    // for the next try.
    if (!EnregistreLignes(LignesStructure(s), G.PrefQlm.fichier_etab)) return false;
    RazModifications(s);
    return true;
}

bool SauveStructurePedagogique() { return SauveStructurePedagogique(G.Structure); }

// ---- Pupil files

std::string CheminClasse(int32_t numero)
{
    const std::string& dossier = G.PrefQlm.dossier_donnees;
    // The buffer holds the folder's length plus 32 bytes for the rest of the formatted name.
    // snprintf cuts a longer result and always ends it with a NUL, where the returned string
    // stops.
    std::vector<char> tampon(dossier.size() + 32);
    std::snprintf(tampon.data(), tampon.size(), FormatCheminClasse, dossier.c_str(), int(numero));
    return tampon.data();
}

void ChargeElevesClasses(StructurePedagogique& structure)
{
    for (RClasse& classe : structure.ClassesEtab) {
        const std::string chemin = CheminClasse(classe.numero);
        ListeLignes lignes;
        // A missing pupil file is reported and skipped: the class keeps the pupils it already had,
        // and the other classes are still read.
        if (!lignes.ChargeSiPresent(chemin)) {
            IU().Message(TitreMessage, "Classe " + classe.nom + " : fichier non trouvé.\n(" + chemin + ")",
                         Icone::Avertissement, Boutons::Ok);
            continue;
        }
        size_t position = 2;  // after the tag and the warning line
        // Each pupil takes two lines, the name and then the id. The container is emptied first, so
        // the file's list replaces the class's list.
        LitSection(lignes, position, classe.eleves, 2, [&](const ListeLignes& l, size_t& p) {
            REleve eleve("", "", -1, 0, 1);
            eleve.nom = l.LitTexte(p);
            eleve.id = l.LitEntier(p);
            // IdEleveMax follows the largest pupil id read, as IdProfMax does for teachers.
            if (structure.IdEleveMax < eleve.id) structure.IdEleveMax = eleve.id;
            return eleve;
        });
        lignes.VerifieFin(position, "le dernier élève");
    }
}

ListeLignes LignesClasse(const RClasse& classe)
{
    ListeLignes lignes;
    lignes.Ajoute(VersionFichiers);
    lignes.Ajoute(LigneAvertissement);
    lignes.AjouteEntier(static_cast<long long>(classe.eleves.size()));
    for (const REleve& eleve : classe.eleves) {
        AjouteTexte(lignes, eleve.nom);
        lignes.AjouteEntier(eleve.id);
    }
    return lignes;
}

bool SauvegardeFichierClasse(RClasse& classe)
{
    // etat_eleves changes only when the file was written, so SauvegardeClassesModifiees tries a
    // failed write again.
    if (!EnregistreLignes(LignesClasse(classe), CheminClasse(classe.numero))) return false;
    classe.etat_eleves = EtatEleves::Enregistres;
    return true;
}

void SupprimeFichierClasse(const RClasse& classe)
{
    std::error_code ignoree;
    // The error_code overload reports a failure there instead of throwing, so a missing file is
    // not an error.
    std::filesystem::remove(CheminClasse(classe.numero), ignoree);
}

bool SauvegardeClassesModifiees()
{
    bool tout_ecrit = true;
    for (RClasse& classe : G.Structure.ClassesEtab)
        if (classe.etat_eleves == EtatEleves::AEnregistrer && !SauvegardeFichierClasse(classe)) tout_ecrit = false;
    return tout_ecrit;
}

} // namespace qlm
