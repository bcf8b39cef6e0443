#pragma once
// Records of the school structure and the lookups over the global containers.
#include <cstdint>
#include <string>
#include <vector>

#include "data/records/individu.h"

namespace qlm {

struct RReunion;

// The state of a class's pupil list.
enum class EtatEleves : int32_t {
    Enregistres = 0,     // as its pupil file holds them
    PlanningGarde = 1,   // the school's class holds the planning of a meeting's pupils
    PlanningRecale = 2,  // a meeting's class whose kept planning was fitted to its sessions
    EnSaisie = 3,        // the pupils tab's grid holds edits not yet gathered into the class
    Rejointe = 3,        // a meeting's class new to it: its pupils present in every session
    AEnregistrer = 4,    // gathered into the class: its pupil file is to be written
};

// A class, or a teaching group of the Sconet import.
struct RClasse {
    std::string nom;
    std::string niveau;
    std::string abrege;
    std::string libelle_long;
    std::string code_str;
    std::string texte_reserve;
    int32_t numero = -1;
    EtatEleves etat_eleves = EtatEleves::Enregistres;
    int32_t valeur_reunion = 0;
    std::string informations;
    std::vector<REleve> eleves;

    bool operator==(const RClasse& autre) const { return nom == autre.nom; }
};

struct RDiscipline {
    std::string nom;
    std::string abrege;
    std::string libelle_long;
    std::string code_gep;
    std::string code_sconet;
    int32_t index = -1;

    RDiscipline() = default;
    RDiscipline(std::string nom, std::string abrege, int32_t index);
};

struct RSalle {
    std::string nom;
    int32_t index = -1;

    RSalle() = default;
    explicit RSalle(std::string nom);
};

struct REtabCoordonnees {
    std::string telephone;
    std::string fax;
    std::string internet;
    std::string divers;
    bool modifie = false;
    std::string nom;
    std::string adresse;
};

void InitEtabCoordonnees(REtabCoordonnees& etab);

// The school's structure as one value: what Etab.cfg holds, with the pupils of the class
// files and the flags that say which parts changed since the last save. An editor copies
// it, edits the copy and commits it with one assignment; so does an import.
// Copying it copies the persons by their copy rule (run fields dropped, see individu.h);
// a move keeps everything.
struct StructurePedagogique {
    REtabCoordonnees EtabCoordonnees;
    std::vector<RDiscipline> Disciplines;
    std::vector<std::string> Niveaux;
    std::vector<RClasse> ClassesEtab;
    std::vector<RClasse> Groupes;
    std::vector<RProf> Professeurs;
    std::vector<RSalle> Salles;
    int32_t IdEleveMax = 0;
    int32_t IdProfMax = 0;
    bool DisciplinesModifiees = false;
    bool ClassesModifiees = false;
    bool GroupesModifies = false;
    bool NiveauxModifies = false;
    bool ProfesseursModifies = false;
    bool ElevesModifies = false;
    bool SallesModifiees = false;
};

// Lookups over a structure: exact comparisons, first match in container order.
RSalle* RechercheSalle(StructurePedagogique& s, int32_t index);
const RSalle* RechercheSalle(const StructurePedagogique& s, int32_t index);
RDiscipline* RechercheDiscipline(StructurePedagogique& s, int32_t index);
const RDiscipline* RechercheDiscipline(const StructurePedagogique& s, int32_t index);
int PositionDiscipline(const StructurePedagogique& s, int32_t index);                 // -2 when absent
int32_t IndexDisciplineNom(const StructurePedagogique& s, const std::string& nom);    // -1 when absent
int32_t IndexDisciplineCodeGEP(const StructurePedagogique& s, const std::string& code);  // -1 when absent
int32_t IdProfIdentifiantGEP(const StructurePedagogique& s, const std::string& identifiant);  // -1 when absent
int32_t NumeroClasseCode(const StructurePedagogique& s, const std::string& code_str);  // -1 when absent
RClasse* RechercheClasseNom(StructurePedagogique& s, const std::string& nom);
RClasse* RechercheClasseEtab(StructurePedagogique& s, int32_t numero);
int IndexClasseEtab(const StructurePedagogique& s, int32_t numero);                   // -1 when absent
RProf* RechercheProfEtab(StructurePedagogique& s, int32_t id);
// True when one of the data folder's meetings takes this class.
bool ClasseDansReunion(const RClasse* classe);

// Adds the subject unless one of that name (ignoring case) exists.
void AjouteDiscipline(StructurePedagogique& s, const std::string& nom, const std::string& abrege, int32_t index);
// Services cleaned: empty entries and classes that no longer exist dropped, unknown subjects
// removed, "Sans discipline" where no subject is left (added when missing). True on a change.
bool VerifieServices(StructurePedagogique& s);
void RazModifications(StructurePedagogique& s);
void InitPlanningClasse(RClasse& classe);

} // namespace qlm
