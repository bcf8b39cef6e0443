/*
 * Implements the lookups and upkeep over a StructurePedagogique passed in by the caller. The one
 * exception is ClasseDansReunion, which scans the global meeting list G.Reunions. Every lookup is
 * a linear search through two local helpers: Premier returns a pointer to the first match or null,
 * and Position returns its index or -1. The non-const overloads call the const ones and cast the
 * result back. VerifieServices first makes sure the "Sans discipline" subject exists, then
 * collects the existing class numbers and subject indexes into sets and rewrites every teacher's
 * services against them, raising ProfesseursModifies on any change.
 */
#include "data/records/structure.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "data/base/globales.h"
#include "data/records/reunion.h"
#include "text/casse.h"

namespace qlm {

RDiscipline::RDiscipline(std::string nom_discipline, std::string abrege_discipline, int32_t index_discipline)
    : nom(std::move(nom_discipline)), abrege(std::move(abrege_discipline)), index(index_discipline)
{
}

RSalle::RSalle(std::string nom_salle) : nom(std::move(nom_salle)) {}

// Empties every text field and clears the changed flag; the record itself is reused in place.
void InitEtabCoordonnees(REtabCoordonnees& etab)
{
    etab.telephone.clear();
    etab.fax.clear();
    etab.internet.clear();
    etab.divers.clear();
    etab.nom.clear();
    etab.adresse.clear();
    etab.modifie = false;
}

namespace {

// First element of the list that satisfies the test, or none.
template <class Liste, class Test>
auto Premier(Liste& liste, Test test) -> decltype(&*liste.begin())
{
    // The return type follows the container's constness, so a const structure yields const
    // pointers and a mutable one mutable pointers.
    const auto it = std::find_if(liste.begin(), liste.end(), test);
    return it == liste.end() ? nullptr : &*it;
}

// Index of the first match as an int, or -1 when nothing matches.
template <class T, class Test>
int Position(const std::vector<T>& liste, Test test)
{
    const auto it = std::find_if(liste.begin(), liste.end(), test);
    return it == liste.end() ? -1 : int(it - liste.begin());
}

} // namespace

const RSalle* RechercheSalle(const StructurePedagogique& s, int32_t index)
{
    return Premier(s.Salles, [&](const RSalle& x) { return x.index == index; });
}

RSalle* RechercheSalle(StructurePedagogique& s, int32_t index)
{
    // The cast is sound here because `s` is itself mutable, so the found room is too.
    return const_cast<RSalle*>(RechercheSalle(std::as_const(s), index));
}

const RDiscipline* RechercheDiscipline(const StructurePedagogique& s, int32_t index)
{
    return Premier(s.Disciplines, [&](const RDiscipline& d) { return d.index == index; });
}

RDiscipline* RechercheDiscipline(StructurePedagogique& s, int32_t index)
{
    return const_cast<RDiscipline*>(RechercheDiscipline(std::as_const(s), index));
}

int PositionDiscipline(const StructurePedagogique& s, int32_t index)
{
    const int position = Position(s.Disciplines, [&](const RDiscipline& d) { return d.index == index; });
    // Position's -1 for absence becomes -2 here, as the header states.
    return position < 0 ? -2 : position;
}

int32_t IndexDisciplineNom(const StructurePedagogique& s, const std::string& nom)
{
    // Exact, case-sensitive comparison, unlike the duplicate test of AjouteDiscipline.
    const RDiscipline* d = Premier(s.Disciplines, [&](const RDiscipline& x) { return x.nom == nom; });
    return d ? d->index : -1;
}

int32_t IndexDisciplineCodeGEP(const StructurePedagogique& s, const std::string& code)
{
    const RDiscipline* d = Premier(s.Disciplines, [&](const RDiscipline& x) { return x.code_gep == code; });
    return d ? d->index : -1;
}

int32_t IdProfIdentifiantGEP(const StructurePedagogique& s, const std::string& identifiant)
{
    const RProf* p = Premier(s.Professeurs, [&](const RProf& x) { return x.id_gep == identifiant; });
    return p ? p->id : -1;
}

int32_t NumeroClasseCode(const StructurePedagogique& s, const std::string& code_str)
{
    const RClasse* c = Premier(s.ClassesEtab, [&](const RClasse& x) { return x.code_str == code_str; });
    return c ? c->numero : -1;
}

RClasse* RechercheClasseNom(StructurePedagogique& s, const std::string& nom)
{
    return Premier(s.ClassesEtab, [&](const RClasse& c) { return c.nom == nom; });
}

RClasse* RechercheClasseEtab(StructurePedagogique& s, int32_t numero)
{
    return Premier(s.ClassesEtab, [&](const RClasse& c) { return c.numero == numero; });
}

int IndexClasseEtab(const StructurePedagogique& s, int32_t numero)
{
    return Position(s.ClassesEtab, [&](const RClasse& c) { return c.numero == numero; });
}

RProf* RechercheProfEtab(StructurePedagogique& s, int32_t id)
{
    return Premier(s.Professeurs, [&](const RProf& p) { return p.id == id; });
}

bool ClasseDansReunion(const RClasse* classe)
{
    // Stops at the first meeting that takes the class; false when the global list is empty.
    return std::any_of(G.Reunions.begin(), G.Reunions.end(),
                       [&](const RReunion& r) { return ReunionContientClasse(r, classe); });
}

void AjouteDiscipline(StructurePedagogique& s, const std::string& nom, const std::string& abrege, int32_t index)
{
    // The duplicate test ignores case: adding "Maths" when "maths" exists does nothing and leaves
    // DisciplinesModifiees untouched. The index is not checked, so two subjects may share one.
    const bool existe = std::any_of(s.Disciplines.begin(), s.Disciplines.end(),
                                    [&](const RDiscipline& d) { return EgalSansCasse(d.nom, nom); });
    if (existe) return;
    s.Disciplines.emplace_back(nom, abrege, index);
    s.DisciplinesModifiees = true;
}

namespace {

// The index of "Sans discipline", added when missing.
int32_t IndexSansDiscipline(StructurePedagogique& s)
{
    // An exact-name hit returns at once. On a miss the new subject takes one past the highest
    // index: indexes 0, 3 and 7 give 8, and an empty list gives 0. Adding it raises
    // DisciplinesModifiees, which VerifieServices' return value does not report.
    int32_t sd = IndexDisciplineNom(s, NomDisciplineSD);
    if (sd != -1) return sd;
    int32_t suivant = 0;
    if (!s.Disciplines.empty()) {
        const auto plus_haut = std::max_element(
            s.Disciplines.begin(), s.Disciplines.end(),
            [](const RDiscipline& a, const RDiscipline& b) { return a.index < b.index; });
        suivant = plus_haut->index + 1;
    }
    AjouteDiscipline(s, NomDisciplineSD, AbregeDisciplineSD, suivant);
    // A subject spelt "sans discipline" in another case blocks the addition: that one serves.
    const RDiscipline* d = Premier(s.Disciplines, [](const RDiscipline& x) {
        return EgalSansCasse(x.nom, NomDisciplineSD);
    });
    return d ? d->index : -1;
}

// The class numbers and subject indexes of a structure, gathered once for its checks.
struct NumerosExistants {
    // Sets give constant-time membership tests for each entry of each teacher's services.
    explicit NumerosExistants(const StructurePedagogique& s)
    {
        for (const RClasse& classe : s.ClassesEtab) classes.insert(classe.numero);
        for (const RDiscipline& discipline : s.Disciplines) disciplines.insert(discipline.index);
    }
    std::unordered_set<int32_t> classes;
    std::unordered_set<int32_t> disciplines;
};

// One service entry with its class checked and its subjects cleaned; false when the
// class no longer exists.
bool NettoieService(const NumerosExistants& existants, const std::vector<int32_t>& ancienne, int32_t sd,
                    std::vector<int32_t>& nouvelle)
{
    // An entry holds the class number at position 0 and subject indexes after it; the caller has
    // already removed empty entries, so position 0 exists.
    if (existants.classes.count(ancienne[0]) == 0) return false;
    nouvelle.assign(1, ancienne[0]);
    for (size_t i = 1; i < ancienne.size(); ++i)
        if (ancienne[i] != sd && existants.disciplines.count(ancienne[i]) != 0) nouvelle.push_back(ancienne[i]);
    // Example: {12, sd, 99} with 99 unknown becomes {12}, then {12, sd}; {12, 4, sd} with 4 known
    // becomes {12, 4}.
    if (nouvelle.size() == 1) nouvelle.push_back(sd);
    return true;
}

} // namespace

bool VerifieServices(StructurePedagogique& s)
{
    const int32_t sd = IndexSansDiscipline(s);
    const NumerosExistants existants(s);
    bool change = false;
    for (RProf& prof : s.Professeurs) {
        // Empty entries go first because NettoieService reads position 0 of each entry.
        const auto debut_vides = std::remove_if(prof.services.begin(), prof.services.end(),
                                                [](const std::vector<int32_t>& e) { return e.empty(); });
        if (debut_vides != prof.services.end()) {
            prof.services.erase(debut_vides, prof.services.end());
            change = true;
        }

        // Rebuilt into a fresh list so that dropped entries leave no gaps; comparing each result
        // with its old entry catches subject-only changes.
        std::vector<std::vector<int32_t>> services;
        for (const auto& ancienne : prof.services) {
            std::vector<int32_t> nouvelle;
            if (!NettoieService(existants, ancienne, sd, nouvelle)) {
                change = true;
                continue;
            }
            if (nouvelle != ancienne) change = true;
            services.push_back(std::move(nouvelle));
        }
        prof.services = std::move(services);
    }
    if (change) s.ProfesseursModifies = true;
    return change;
}

// Clears six flags; GroupesModifies and the coordinates' modifie flag are left as they are.
void RazModifications(StructurePedagogique& s)
{
    s.DisciplinesModifiees = false;
    s.ClassesModifiees = false;
    s.NiveauxModifies = false;
    s.ProfesseursModifies = false;
    s.ElevesModifies = false;
    s.SallesModifiees = false;
}

// Resets each pupil's planning, then marks the list as matching its pupil file.
void InitPlanningClasse(RClasse& classe)
{
    for (REleve& eleve : classe.eleves) InitPlanningIndividu(eleve);
    classe.etat_eleves = EtatEleves::Enregistres;
}

} // namespace qlm
