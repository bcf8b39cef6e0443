/*
 * Checks a finished placement against the rules every run must keep and returns one French message
 * per broken rule, empty when all hold. ReglesEnfreintes first walks every pupil's and then every
 * teacher's requests once. That pass counts placed, failed and non-duplicate requests and gathers
 * the placed pairs as (pupil, teacher) entries. The later passes check the meeting counters, each
 * placed request's slots in both tables, the pupils' and teachers' slot tables, and finally the
 * mirror pairs of requests. DeplacementsOrphelins serves the pupils' pass and is also exported.
 * Nothing in the meeting is written.
 */
#include "invariants_placement.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "data/meeting/creneaux.h"
#include "data/meeting/demandes.h"

namespace qlm::test {

namespace {

// These five statuses are the failures counted against nb_rdv_impossibles; RDV_DOUBLON, RDV_PLACE
// and RDV_NON_PLACE are not among them.
bool Echec(int32_t statut)
{
    return statut == RDV_IMPOSSIBLE || statut == RDV_PROF_ABSENT || statut == RDV_PARENTS_ABSENTS ||
           statut == RDV_PROF_SANS_CRENEAU || statut == RDV_PARENTS_SANS_CRENEAU;
}

// Joins the pieces of one message; numbers are turned into text by N before they are passed in.
std::string Texte(std::initializer_list<std::string> morceaux)
{
    std::ostringstream flux;
    for (const std::string& morceau : morceaux) flux << morceau;
    return flux.str();
}

std::string N(long long n) { return std::to_string(n); }

// One placed request of the pair (pupil id, teacher id): its first slot and length.
struct RdvPlace {
    // duree is never below 1, because lit_demandes stores max(d.duree, 1); a zero length still
    // covers its first slot.
    int32_t eleve, prof, creneau, duree;
};

} // namespace

// A travel slot at k is explained by any person or hold within t slots on either side, clipped to
// the table. With t = 1, {D, p, L} has no orphan because slot 1 explains slot 0, while {L, D, L}
// reports slot 1. With t = 0 the window is k alone, which holds D, so every travel slot is
// reported.
std::vector<int> DeplacementsOrphelins(const REleve& eleve, const RReunion& reunion)
{
    std::vector<int> orphelins;
    const int n = int(eleve.rdv_eff.size());
    const int t = reunion.intervalle;
    for (int k = 0; k < n; ++k) {
        if (eleve.rdv_eff[size_t(k)] != CRENEAU_DEPLACEMENT) continue;
        bool explique = false;
        // The scan stops at the first slot that explains k.
        for (int j = std::max(k - t, 0); j <= std::min(k + t, n - 1) && !explique; ++j)
            explique = EstPersonne(eleve.rdv_eff[size_t(j)]) || eleve.rdv_eff[size_t(j)] == CRENEAU_RESERVE;
        if (!explique) orphelins.push_back(k);
    }
    return orphelins;
}

std::vector<std::string> ReglesEnfreintes(const RReunion& reunion, const AttentesPlacement& attentes)
{
    std::vector<std::string> regles;
    auto enfreinte = [&](std::string texte) { regles.push_back(std::move(texte)); };
    const int n = reunion.nb_creneaux;
    const int t = reunion.intervalle;

    // Pointers into the const meeting let the later passes walk all pupils of all classes as one
    // list without copying them.
    std::vector<const REleve*> eleves;
    for (const RClasse& classe : reunion.classes)
        for (const REleve& eleve : classe.eleves) eleves.push_back(&eleve);

    // Requests: statuses, counters, placed ones.
    int places = 0, echecs = 0, non_doublons = 0;
    std::vector<RdvPlace> rdvs;
    // Duplicates are skipped before any counting, so they count neither as placed, failed nor
    // treated. A placed pause does count in places, but it is checked apart and never enters rdvs.
    auto lit_demandes = [&](const RIndividu& individu, bool est_prof) {
        for (const RRdv_dem& d : individu.rdv_dem) {
            if (d.statut == RDV_DOUBLON) continue;
            ++non_doublons;
            if (d.statut == RDV_PLACE) ++places;
            else if (Echec(d.statut)) ++echecs;
            else if (d.statut == RDV_NON_PLACE && attentes.tout_traite)
                enfreinte(Texte({individu.nom, " : demande jamais traitée"}));
            // Only a placed request may carry a slot; every other status must keep creneau at
            // RDV_NON_PLACE.
            if (d.statut != RDV_PLACE && d.creneau != RDV_NON_PLACE)
                enfreinte(Texte({individu.nom, " : demande non placée avec un créneau"}));
            if (d.partenaire == RDV_PAUSE) {
                // A placed pause must sit on its own fixed slot, and the owner's table must show
                // RDV_PAUSE there.
                if (d.statut == RDV_PLACE &&
                    (d.creneau != d.creneau_fixe || individu.rdv_eff.at(size_t(d.creneau)) != RDV_PAUSE))
                    enfreinte(Texte({individu.nom, " : pause hors de son créneau ", N(d.creneau)}));
                continue;
            }
            if (d.creneau_fixe != RDV_LIBRE && d.statut == RDV_PLACE && d.creneau != d.creneau_fixe)
                enfreinte(Texte({individu.nom, " : rendez-vous fixe déplacé en ", N(d.creneau)}));
            // Requests of both sides are stored as (pupil, teacher), so a pair looks the same
            // whichever side asked.
            if (d.statut == RDV_PLACE)
                rdvs.push_back(est_prof ? RdvPlace{d.partenaire, individu.id, d.creneau, std::max(d.duree, 1)}
                                        : RdvPlace{individu.id, d.partenaire, d.creneau, std::max(d.duree, 1)});
        }
    };
    for (const REleve* eleve : eleves) lit_demandes(*eleve, false);
    for (const RProf& prof : reunion.profs) lit_demandes(prof, true);

    // The stored counters must equal the counts just taken from the requests of both sides.
    if (reunion.nb_rdv_places != places)
        enfreinte(Texte({"nb_rdv_places ", N(reunion.nb_rdv_places), " pour ", N(places), " demandes placées"}));
    if (reunion.nb_rdv_impossibles != echecs)
        enfreinte(Texte({"nb_rdv_impossibles ", N(reunion.nb_rdv_impossibles), " pour ", N(echecs), " échecs"}));
    // Any status that is neither placed nor a failure, such as RDV_NON_PLACE, leaves a gap here.
    if (attentes.tout_traite && places + echecs != non_doublons)
        enfreinte("des demandes ne sont ni placées ni refusées");

    // Each placed request: its first slot (or its whole block) holds the pair in both tables;
    // no two placed requests of a pair start at the same slot.
    std::set<std::tuple<int32_t, int32_t, int32_t>> debuts;
    for (const RdvPlace& rdv : rdvs) {
        const REleve* eleve = RechercheEleve(reunion, rdv.eleve);
        const RProf* prof = RechercheProf(reunion, rdv.prof);
        // An entry with an unknown person or a start outside 0..n-1 is reported and skipped, so
        // the indexing below stays in range.
        if (!eleve || !prof || rdv.creneau < 0 || rdv.creneau >= n) {
            enfreinte(Texte({"rendez-vous placé hors réunion : élève ", N(rdv.eleve), " prof ", N(rdv.prof)}));
            continue;
        }
        // The set key is (pupil, teacher, start); a second request of the pair at the same start
        // fails the insert.
        if (!debuts.insert({rdv.eleve, rdv.prof, rdv.creneau}).second)
            enfreinte(Texte({"deux demandes placées au même créneau ", N(rdv.creneau)}));
        // Whole blocks are checked only when asked. Start 1 with length 2 checks slots 1 and 2;
        // otherwise only slot 1 is checked. The k >= n test comes first so a block running past
        // the end is reported, not indexed.
        const int fin = attentes.blocs_entiers ? rdv.creneau + rdv.duree - 1 : rdv.creneau;
        for (int k = rdv.creneau; k <= fin; ++k)
            if (k >= n || eleve->rdv_eff[size_t(k)] != prof->id || prof->rdv_eff[size_t(k)] != eleve->id)
                enfreinte(Texte({"demande placée sans son rendez-vous au créneau ", N(k), " : ", eleve->nom,
                                 " / ", prof->nom}));
    }
    // Slot s is backed when some placed request of the pair covers it: start 1 with length 2 backs
    // slots 1 and 2, not 3.
    auto justifie = [&](int32_t id_eleve, int32_t id_prof, int s) {
        return std::any_of(rdvs.begin(), rdvs.end(), [&](const RdvPlace& rdv) {
            return rdv.eleve == id_eleve && rdv.prof == id_prof && s >= rdv.creneau && s < rdv.creneau + rdv.duree;
        });
    };

    // Pupils' tables: agreement, presence, backing, travel gap, no hold left.
    for (const REleve* eleve : eleves) {
        for (int s = 0; s < n; ++s) {
            const int32_t v = eleve->rdv_eff[size_t(s)];
            // Holds and pause codes must not be left in a pupil's table once a run ends.
            if (v == CRENEAU_RESERVE || v == RDV_PAUSE)
                enfreinte(Texte({eleve->nom, " : code inattendu au créneau ", N(s)}));
            if (!EstPersonne(v)) continue;
            const RProf* prof = RechercheProf(reunion, v);
            // A missing teacher is reported here; the presence test below only looks at the
            // teacher when one was found.
            if (!prof || prof->rdv_eff[size_t(s)] != eleve->id)
                enfreinte(Texte({eleve->nom, " : tables en désaccord au créneau ", N(s)}));
            if (!PresentAuCreneau(*eleve, s) || (prof && !PresentAuCreneau(*prof, s)))
                enfreinte(Texte({eleve->nom, " : rendez-vous hors présence au créneau ", N(s)}));
            if (!justifie(eleve->id, v, s))
                enfreinte(Texte({eleve->nom, " : rendez-vous sans demande au créneau ", N(s)}));
            // Any other appointment within t slots of s breaks the travel gap, unless it is the
            // same pair inside one placed block. With t = 1, slots 1 and 2 held by one request of
            // length 2 pass. The same slots held by two requests of length 1 are reported.
            for (int k = std::max(s - t, 0); k <= std::min(s + t, n - 1); ++k) {
                if (k == s) continue;
                const int32_t w = eleve->rdv_eff[size_t(k)];
                const bool meme_bloc = w == v && std::any_of(rdvs.begin(), rdvs.end(), [&](const RdvPlace& rdv) {
                                           return rdv.eleve == eleve->id && rdv.prof == v && s >= rdv.creneau &&
                                                  k >= rdv.creneau && s < rdv.creneau + rdv.duree &&
                                                  k < rdv.creneau + rdv.duree;
                                       });
                if (EstPersonne(w) && !meme_bloc)
                    enfreinte(Texte({eleve->nom, " : temps de déplacement non respecté entre ", N(s), " et ", N(k)}));
            }
        }
        // Each slot of a block counts, so a two-slot appointment counts 2 toward the pupil's
        // count.
        const auto tenus = std::count_if(eleve->rdv_eff.begin(), eleve->rdv_eff.end(), EstPersonne);
        if (eleve->nb_rdv_places != tenus)
            enfreinte(Texte({eleve->nom, " : compte ", N(eleve->nb_rdv_places), " pour ", N(tenus), " créneaux tenus"}));
        for (int k : DeplacementsOrphelins(*eleve, reunion))
            enfreinte(Texte({eleve->nom, " : créneau de déplacement orphelin ", N(k)}));
    }

    // Teachers' tables: agreement, presence, pauses, no travel slot, no hold left.
    for (const RProf& prof : reunion.profs) {
        // Unlike a pupil's count, a teacher's count includes pause slots.
        const auto tenus = std::count_if(prof.rdv_eff.begin(), prof.rdv_eff.end(),
                                         [](int32_t v) { return EstPersonne(v) || v == RDV_PAUSE; });
        if (prof.nb_rdv_places != tenus)
            enfreinte(Texte({prof.nom, " : compte ", N(prof.nb_rdv_places), " pour ", N(tenus), " créneaux tenus"}));
        for (int s = 0; s < n; ++s) {
            const int32_t v = prof.rdv_eff[size_t(s)];
            // Travel and hold codes are never valid in a teacher's table.
            if (v == CRENEAU_DEPLACEMENT || v == CRENEAU_RESERVE)
                enfreinte(Texte({prof.nom, " : code inattendu au créneau ", N(s)}));
            if (v == RDV_PAUSE) {
                // A pause slot must be backed by a placed pause request of this teacher that
                // starts at that slot.
                const bool pause = std::any_of(prof.rdv_dem.begin(), prof.rdv_dem.end(), [&](const RRdv_dem& d) {
                    return d.partenaire == RDV_PAUSE && d.statut == RDV_PLACE && d.creneau == s;
                });
                if (!pause) enfreinte(Texte({prof.nom, " : pause sans demande au créneau ", N(s)}));
            }
            if (!EstPersonne(v)) continue;
            const REleve* eleve = RechercheEleve(reunion, v);
            if (!eleve || eleve->rdv_eff[size_t(s)] != prof.id)
                enfreinte(Texte({prof.nom, " : tables en désaccord au créneau ", N(s)}));
            if (!PresentAuCreneau(prof, s))
                enfreinte(Texte({prof.nom, " : rendez-vous hors présence au créneau ", N(s)}));
        }
    }

    // Mirror pairs: exactly one side yields, and a yielding side has its mirror.
    for (const RProf& prof : reunion.profs)
        for (const RRdv_dem& d : prof.rdv_dem) {
            if (d.partenaire == RDV_PAUSE) continue;
            const REleve* eleve = RechercheEleve(reunion, d.partenaire);
            RRdv_dem cle;
            cle.partenaire = prof.id;
            cle.discipline = d.discipline;
            // Without a pupil a default iterator stands in; a_miroir is false then, so it is never
            // dereferenced.
            const auto miroir = eleve ? RechercheDemande(eleve->rdv_dem.begin(), eleve->rdv_dem.end(), cle)
                                      : std::vector<RRdv_dem>::const_iterator();
            const bool a_miroir = eleve && miroir != eleve->rdv_dem.end();
            // A teacher's request without a mirror is fine unless it is itself a duplicate.
            if (!a_miroir) {
                if (d.statut == RDV_DOUBLON) enfreinte(Texte({prof.nom, " : doublon sans miroir"}));
                continue;
            }
            // Of a mirrored pair exactly one side is RDV_DOUBLON; both or neither are reported.
            if ((d.statut == RDV_DOUBLON) == (miroir->statut == RDV_DOUBLON))
                enfreinte(Texte({prof.nom, " / ", eleve->nom, " : paire miroir sans exactement un doublon"}));
        }
    // From the pupil side only duplicates are checked: each needs a teacher request naming this
    // pupil with the same discipline.
    for (const REleve* eleve : eleves)
        for (const RRdv_dem& d : eleve->rdv_dem) {
            if (d.statut != RDV_DOUBLON) continue;
            const RProf* prof = RechercheProf(reunion, d.partenaire);
            RRdv_dem cle;
            cle.partenaire = eleve->id;
            cle.discipline = d.discipline;
            if (!prof || RechercheDemande(prof->rdv_dem.begin(), prof->rdv_dem.end(), cle) == prof->rdv_dem.end())
                enfreinte(Texte({eleve->nom, " : doublon sans miroir"}));
        }
    return regles;
}

} // namespace qlm::test
