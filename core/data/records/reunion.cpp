/*
 * Sets up meetings and their derived values: slot count, placement state and the change flag. It
 * also finds free meeting numbers and file paths, rebuilds a meeting's teacher and pupil lists
 * from the school structure, and looks up persons and classes. Person lookups go through the
 * meeting's index_personnes, so they stay correct after the lists change.
 */
#include "data/records/reunion.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <unordered_set>
#include <utility>

#include "data/base/erreurs.h"
#include "data/base/globales.h"

namespace qlm {

RReunion::RReunion()
{
    // The session must exist before FixeDureeRdv, which counts slots over the sessions.
    seances.emplace_back("Séance 1", 0);
    FixeDureeRdv(*this, 5);
    ModifieReunion(*this, true);
    // ModifieReunion may set this flag, depending on the placement state; the new meeting starts
    // with it cleared.
    modifiee_depuis_placement = false;
    // The number is taken only after the other fields are set, and depends on the meetings already
    // in the global list.
    numero = NumeroReunionLibre();
    nb_creneaux = 0;
    FixeLongueurMaxRdv(*this, 4);
}

RReunion::RReunion(Vide)
    : prof_absent_prio0(false), priorite_auto(false), intervalle(0), impression_feuilles(false),
      placement_complet(false), mode_etendu(false), duree_rdv(0), duree_max_dem(0)
{
}

void FixeDureeRdv(RReunion& reunion, int32_t minutes)
{
    // Minutes below 1 are refused, which also rules out a division by zero in the loop.
    if (minutes < 1) throw ErreurQuelmo("Erreur FixeDureeRdv() : durée de rendez-vous invalide");
    reunion.duree_rdv = minutes;
    int32_t total = 0;
    for (const RSeance& seance : reunion.seances) {
        // A session read with its end before its start holds no slot.
        const int duree = DureeMinutes(seance.fin, seance.debut);
        // Integer division drops a partial slot: 92 minutes with 5-minute appointments add 18.
        if (duree > 0) total += duree / minutes;
    }
    reunion.nb_creneaux = total;
}

void FixeLongueurMaxRdv(RReunion& reunion, int32_t n)
{
    // Example: 0 gives 1, 7 gives 4.
    reunion.duree_max_dem = std::clamp(n, 1, 4);
}

void FixeEtatPlacement(RReunion& reunion, int32_t etat)
{
    reunion.etat_placement = etat;
    // Going back to state 0 also clears every count, date and rate of the last placement.
    if (etat == 0) {
        reunion.nb_rdv_places = 0;
        reunion.nb_rdv_impossibles = 0;
        reunion.compteurs_reserves = {};
        reunion.date_placement_complet = 0;
        reunion.date_placement_partiel = 0;
        reunion.date_impr_profs = 0;
        reunion.date_impr_parents = 0;
        reunion.taux_reussite = 0;
    }
    reunion.modifiee_depuis_placement = false;
}

void ModifieReunion(RReunion& reunion, bool modifiee)
{
    reunion.modifiee = modifiee;
    // A change only counts as "since placement" while a placement state is set.
    if (modifiee && reunion.etat_placement != 0) reunion.modifiee_depuis_placement = true;
}

void ChangeOptionPlacement(RReunion& reunion, int32_t bits, bool actif)
{
    if (actif) reunion.options_presence |= bits;
    else reunion.options_presence &= ~bits;
}

std::string CheminReunion(int32_t numero)
{
    const std::string& dossier = G.PrefQlm.dossier_donnees;
    // The first call only measures the length. The buffer gets one more byte for the terminator
    // written by the second call, and the resize then drops that byte.
    const int longueur = std::snprintf(nullptr, 0, FormatCheminReunion, dossier.c_str(), int(numero));
    std::string chemin(size_t(longueur) + 1, '\0');
    std::snprintf(chemin.data(), chemin.size(), FormatCheminReunion, dossier.c_str(), int(numero));
    chemin.resize(size_t(longueur));
    return chemin;
}

namespace {

// A meeting file with that number lies in the data folder (listed or not).
bool FichierReunionExiste(int32_t numero)
{
    // Without a data folder, no file can collide, so only the listed meetings count.
    if (G.PrefQlm.dossier_donnees.empty()) return false;
    std::error_code ec;
    return std::filesystem::exists(CheminReunion(numero), ec);
}

} // namespace

// The smallest number from 1 that no meeting uses and whose file is not in the data folder.
int32_t NumeroReunionLibre()
{
    std::set<int32_t> pris;
    for (const RReunion& r : G.Reunions) pris.insert(r.numero);
    int32_t numero = 1;
    while (pris.count(numero) || FichierReunionExiste(numero)) ++numero;
    return numero;
}

bool SupprimeFichierReunion(const RReunion& reunion)
{
    std::error_code ec;
    // False both when the file was absent and when removal failed.
    return std::filesystem::remove(CheminReunion(reunion.numero), ec) && !ec;
}

bool ReunionContientClasse(const RReunion& reunion, const RClasse* classe)
{
    if (!classe) return false;
    return std::find(reunion.num_classes.begin(), reunion.num_classes.end(), classe->numero) !=
           reunion.num_classes.end();
}

void SynchroniseProfsReunion(RReunion& reunion)
{
    // The lists are rebuilt from scratch. The copies go through RProf's copy constructor, so their
    // run fields start empty, and the index is refreshed at the next lookup.
    reunion.profs.clear();
    reunion.id_profs.clear();
    // The meeting's class numbers that a class of the school still bears, gathered once.
    const std::unordered_set<int32_t> de_la_reunion(reunion.num_classes.begin(), reunion.num_classes.end());
    std::unordered_set<int32_t> classes;
    for (const RClasse& classe : G.Structure.ClassesEtab)
        if (de_la_reunion.count(classe.numero) != 0) classes.insert(classe.numero);
    for (const RProf& prof : G.Structure.Professeurs) {
        const bool participe =
            std::any_of(prof.services.begin(), prof.services.end(), [&](const std::vector<int32_t>& service) {
                // A teacher takes part when any service's class number (its first element) is both
                // in the meeting and still a class of the school.
                return !service.empty() && classes.count(service[0]) != 0;
            });
        if (!participe) continue;
        reunion.profs.push_back(prof);
        reunion.id_profs.push_back(prof.id);
    }
    reunion.nb_profs = int32_t(reunion.id_profs.size());
}

void ConstruitListeEleves(RReunion& reunion)
{
    reunion.id_eleves.clear();
    for (const RClasse& classe : reunion.classes)
        for (const REleve& eleve : classe.eleves) reunion.id_eleves.push_back(eleve.id);
    // The ids follow the classes' order, then each class's pupils.
    reunion.nb_eleves = int32_t(reunion.id_eleves.size());
}

void VideReunion(RReunion& reunion)
{
    reunion.profs.clear();
    reunion.id_eleves.clear();
    reunion.id_profs.clear();
}

namespace {

// One body serves both constness overloads: decltype makes the return RClasse* or const RClasse*
// from the meeting passed in.
template <class Reunion>
auto ClasseEleve(Reunion& reunion, int32_t id_eleve) -> decltype(&reunion.classes[0])
{
    size_t classe = 0, rang = 0;
    // A false result, from an id that no pupil of the meeting has, gives a null pointer.
    if (!reunion.index_personnes.PlaceEleve(reunion, id_eleve, classe, rang)) return nullptr;
    return &reunion.classes[classe];
}

template <class Reunion>
auto Eleve(Reunion& reunion, int32_t id) -> decltype(&reunion.classes[0].eleves[0])
{
    size_t classe = 0, rang = 0;
    if (!reunion.index_personnes.PlaceEleve(reunion, id, classe, rang)) return nullptr;
    return &reunion.classes[classe].eleves[rang];
}

template <class Reunion>
auto Prof(Reunion& reunion, int32_t id) -> decltype(&reunion.profs[0])
{
    size_t rang = 0;
    if (!reunion.index_personnes.RangProf(reunion, id, rang)) return nullptr;
    return &reunion.profs[rang];
}

} // namespace

REleve* RechercheEleve(RReunion& reunion, int32_t id) { return Eleve(reunion, id); }
const REleve* RechercheEleve(const RReunion& reunion, int32_t id) { return Eleve(reunion, id); }
RProf* RechercheProf(RReunion& reunion, int32_t id) { return Prof(reunion, id); }
const RProf* RechercheProf(const RReunion& reunion, int32_t id) { return Prof(reunion, id); }
RClasse* RechercheClasseEleve(RReunion& reunion, int32_t id_eleve) { return ClasseEleve(reunion, id_eleve); }
const RClasse* RechercheClasseEleve(const RReunion& reunion, int32_t id_eleve)
{
    return ClasseEleve(reunion, id_eleve);
}

RClasse* RechercheClasseReunion(RReunion& reunion, int32_t numero)
{
    // The const lookup is reused. Casting back is allowed because the meeting passed in here is
    // not const.
    return const_cast<RClasse*>(RechercheClasseReunion(std::as_const(reunion), numero));
}

const RClasse* RechercheClasseReunion(const RReunion& reunion, int32_t numero)
{
    // A linear search; the first class with that number is returned.
    for (const RClasse& classe : reunion.classes)
        if (classe.numero == numero) return &classe;
    return nullptr;
}

} // namespace qlm
