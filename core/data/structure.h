#pragma once
// Records of the school structure and the lookups over the global containers.
#include <cstdint>
#include <string>
#include <vector>

#include "data/individu.h"

namespace qlm {

struct RReunion;

// A class, or a teaching group of the Sconet import.
struct RClasse {
    std::string nom;
    std::string niveau;
    std::string abrege;
    std::string libelle_long;
    std::string code_str;
    std::string texte_reserve;
    int32_t numero = -1;
    int32_t etat_eleves = 0;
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

// Lookups over the school's containers: exact comparisons, first match in container order.
RSalle* RechercheSalle(int32_t index);
RDiscipline* RechercheDiscipline(int32_t index);
int PositionDiscipline(int32_t index);                         // -2 when absent
int32_t IndexDisciplineNom(const std::string& nom);            // -1 when absent
int32_t IndexDisciplineCodeGEP(const std::string& code);       // -1 when absent
int32_t IdProfIdentifiantGEP(const std::string& identifiant);  // -1 when absent
int32_t NumeroClasseCode(const std::string& code_str);         // -1 when absent
RClasse* RechercheClasseNom(const std::string& nom);
RClasse* RechercheClasseEtab(int32_t numero);
int IndexClasseEtab(int32_t numero);                           // -1 when absent
RProf* RechercheProfEtab(int32_t id);
bool ClasseDansReunion(const RClasse* classe);

void AjouteDiscipline(const std::string& nom, const std::string& abrege, int32_t index);
bool VerifieServices();
void RazModifications();
void InitPlanningClasse(RClasse& classe);

} // namespace qlm
