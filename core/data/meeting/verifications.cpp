/*
 * Runs a meeting's consistency checks and writes each verdict as a journal line. The request
 * checks hand each teacher and each pupil to the per-person validators and then recount the
 * requests. The appointment checks compare each person's slot table (`rdv_eff`) with their
 * presence, with their partners' tables, with the travel gap and with the fixed-time requests.
 * `VerifieRdvEffectifs` cancels and recounts. The presence, travel and fixed checks only read the
 * slots.
 */
#include "data/meeting/verifications.h"

#include <algorithm>
#include <string>

#include "data/base/codes.h"
#include "data/base/journal.h"
#include "data/meeting/creneaux.h"
#include "data/meeting/demandes.h"

namespace qlm {

namespace {

// Check lines carry no time of day.
void Ligne(const std::string& texte) { EcritJournal(texte, true, false); }

// Indexed by a bool: false gives entry 0, the correction text, and true gives "OK".
const char* const VerdictDemandes[2] = {"erreur ou réunion modifée - correction", "OK"};

template <class Traitement>
void PourChaqueEleve(RReunion& reunion, Traitement traitement)
{
    // Classes are taken in order and pupils within each class. Both are passed by non-const
    // reference, so the treatment may change them.
    for (RClasse& classe : reunion.classes)
        for (REleve& eleve : classe.eleves) traitement(eleve, classe);
}

} // namespace

void VerifieDemandesRdvEnseignants(RReunion& reunion)
{
    bool ok = true;
    // `&=` does not short-circuit, so every teacher is verified and corrected even after one has
    // failed.
    for (RProf& prof : reunion.profs) ok &= VerifieDemandesProf(prof, reunion);
    Ligne(std::string("    Vérification des demandes de rendez-vous des enseignants : ") +
          VerdictDemandes[ok]);
}

void VerifieDemandesRdvParents(RReunion& reunion)
{
    bool ok = true;
    PourChaqueEleve(reunion, [&](REleve& eleve, const RClasse& classe) {
        ok &= VerifieDemandesEleve(eleve, reunion, classe);
    });
    Ligne(std::string("    Vérification des demandes de rendez-vous des parents : ") +
          VerdictDemandes[ok]);
}

void VerifieDemandesRdv(RReunion& reunion)
{
    VerifieDemandesRdvEnseignants(reunion);
    VerifieDemandesRdvParents(reunion);
    // The count comes last because the two checks above may drop or rewrite requests.
    CompteRdvDemandes(reunion);
}

bool VerifieCoherenceReunion(RReunion& reunion)
{
    // All four run, whatever the first ones found.
    const bool presence = VerifieRdvPresence(reunion);
    const bool effectifs = VerifieRdvEffectifs(reunion);
    const bool deplacement = VerifieTempsDeplacement(reunion);
    const bool fixes = VerifieRdvFixes(reunion);
    return presence && effectifs && deplacement && fixes;
}

namespace {

// The slot index is the slot number. The result is true at the first slot that holds something
// other than CRENEAU_ABSENT where the person is not present.
bool HorsPresenceOccupe(const RIndividu& individu)
{
    for (size_t s = 0; s < individu.rdv_eff.size(); ++s)
        if (individu.rdv_eff[s] != CRENEAU_ABSENT && !PresentAuCreneau(individu, int32_t(s)))
            return true;
    return false;
}

} // namespace

bool VerifieRdvPresence(RReunion& reunion)
{
    if (reunion.etat_placement == 0) return true;
    // Pupils are checked first, and the first faulty pupil returns at once. In that case the
    // teachers are neither checked nor reported.
    for (const RClasse& classe : reunion.classes)
        for (const REleve& eleve : classe.eleves)
            if (HorsPresenceOccupe(eleve)) {
                Ligne("    Cohérence des rendez-vous et des créneaux de présence élèves : Erreur");
                return false;
            }
    Ligne("    Cohérence des rendez-vous et des créneaux de présence élèves : OK");
    for (const RProf& prof : reunion.profs)
        if (HorsPresenceOccupe(prof)) {
            Ligne("    Cohérence des rendez-vous et des créneaux de présence professeurs : Erreur");
            return false;
        }
    Ligne("    Cohérence des rendez-vous et des créneaux de présence professeurs : OK");
    return true;
}

namespace {

bool Tient(const RIndividu& individu, int32_t creneau, int32_t id)
{
    // A negative slot turns into a huge size_t, so it fails the bound and gives false. For
    // example, slot -1 holds nothing.
    return size_t(creneau) < individu.rdv_eff.size() && individu.rdv_eff[size_t(creneau)] == id;
}

// A slot freed outside the person's presence is absent, not free.
void RemetAbsentHorsPresence(RIndividu& individu, int32_t creneau)
{
    // There is no bounds check: the callers pass loop indices within `rdv_eff`.
    if (!PresentAuCreneau(individu, creneau) && individu.rdv_eff[size_t(creneau)] == RDV_LIBRE)
        individu.rdv_eff[size_t(creneau)] = CRENEAU_ABSENT;
}

} // namespace

bool VerifieRdvEffectifs(RReunion& reunion)
{
    if (reunion.etat_placement == 0) return true;
    int erreurs = 0;

    PourChaqueEleve(reunion, [&](REleve& eleve, const RClasse&) {
        // The count is rebuilt from scratch: each slot naming a person adds one before it is
        // checked.
        eleve.nb_rdv_places = 0;
        for (int32_t s = 0; s < int32_t(eleve.rdv_eff.size()); ++s) {
            const int32_t valeur = eleve.rdv_eff[size_t(s)];
            if (!EstPersonne(valeur)) continue;
            ++eleve.nb_rdv_places;
            const RProf* prof = RechercheProf(reunion, valeur);
            // A partner id matching no teacher is cancelled and marked absent outside presence,
            // but it is not counted as an error.
            if (!prof) {
                AnnuleRdvEffectif(eleve, reunion, s);
                RemetAbsentHorsPresence(eleve, s);
                continue;
            }
            // The teacher's half goes too only when it names this pupil.
            if (!PresentAuCreneau(eleve, s) || !Tient(*prof, s, eleve.id)) {
                AnnuleRdvEffectif(eleve, reunion, s);
                RemetAbsentHorsPresence(eleve, s);
                ++erreurs;
            }
        }
    });

    for (RProf& prof : reunion.profs) {
        prof.nb_rdv_places = 0;
        for (int32_t s = 0; s < int32_t(prof.rdv_eff.size()); ++s) {
            const int32_t valeur = prof.rdv_eff[size_t(s)];
            // Teacher pauses count as placed slots but have no partner to check.
            if (valeur == RDV_PAUSE) {
                ++prof.nb_rdv_places;
                continue;
            }
            if (!EstPersonne(valeur)) continue;
            ++prof.nb_rdv_places;
            REleve* eleve = RechercheEleve(reunion, valeur);
            if (!eleve) {
                // A pupil id that matches no pupil frees only the teacher's slot, and no error is
                // counted.
                LibereCreneauProf(prof, reunion, s);
                RemetAbsentHorsPresence(prof, s);
                continue;
            }
            if (!Tient(*eleve, s, prof.id)) {
                // The pupil holds nothing here, or another teacher: only this half is freed.
                LibereCreneauProf(prof, reunion, s);
                RemetAbsentHorsPresence(prof, s);
                // Set here because `LibereCreneauProf` leaves the meeting's modified flag
                // untouched.
                ModifieReunion(reunion, true);
                ++erreurs;
            } else if (!PresentAuCreneau(prof, s)) {
                AnnuleRdvEffectif(*eleve, reunion, s);
                RemetAbsentHorsPresence(prof, s);
                ++erreurs;
            }
        }
    }

    Ligne(std::string("    Vérification des rendez-vous effectifs des parents et enseignants : ") +
          (erreurs ? "erreur, correction" : "OK"));
    return erreurs == 0;
}

// Out-of-range slots pass. Example: with `intervalle` 2 and the appointment at slot 5 of 10, slots
// 3 to 7 are scanned, skipping 5. If the placed request starts at 4 with length 3, slots 4 and 6
// holding the same teacher are skipped as its own. Any other slot must be travel, free or absent.
bool TempsDeplacementRespecte(const REleve& eleve, const RReunion& reunion, int32_t creneau)
{
    const std::vector<int32_t>& table = eleve.rdv_eff;
    const int32_t t = reunion.intervalle;
    const int32_t n = int32_t(table.size());
    if (creneau < 0 || creneau >= n) return true;
    const int32_t partenaire = table[size_t(creneau)];

    // The appointment's own block: the slots of the placed request behind it.
    int32_t debut_bloc = creneau, fin_bloc = creneau;
    const RProf* prof = RechercheProf(reunion, partenaire);
    const RRdv_dem* demande = prof ? DemandePlaceeAuCreneau(eleve, *prof, creneau) : nullptr;
    if (demande) {
        debut_bloc = demande->creneau;
        // A length below 1 is taken as 1. Without a placed request found, the block is the slot
        // alone, so a neighbour holding the same teacher fails.
        fin_bloc = demande->creneau + std::max(demande->duree, 1) - 1;
    }

    // The window is clamped to the table's ends.
    for (int32_t k = std::max(creneau - t, 0); k <= std::min(creneau + t, n - 1); ++k) {
        if (k == creneau) continue;
        const int32_t valeur = table[size_t(k)];
        if (valeur == partenaire && k >= debut_bloc && k <= fin_bloc) continue;
        if (valeur != CRENEAU_DEPLACEMENT && valeur != RDV_LIBRE && valeur != CRENEAU_ABSENT)
            return false;
    }
    return true;
}

bool VerifieTempsDeplacement(RReunion& reunion)
{
    // An `intervalle` of 0 means there is no gap to check.
    if (reunion.etat_placement == 0 || reunion.intervalle == 0) return true;
    bool ok = true;
    // Every pupil is scanned with no early exit. A failure leaves no per-pupil line, only the
    // final verdict.
    PourChaqueEleve(reunion, [&](REleve& eleve, const RClasse&) {
        for (int32_t s = 0; s < int32_t(eleve.rdv_eff.size()); ++s)
            if (EstPersonne(eleve.rdv_eff[size_t(s)]) && !TempsDeplacementRespecte(eleve, reunion, s))
                ok = false;
    });
    Ligne(std::string("    Vérification du temps de déplacement des parents : ") +
          (ok ? "OK" : "erreur"));
    return ok;
}

namespace {

// A placed fixed-time request must sit at its fixed slot, and the slot must name its partner.
bool RdvFixesCorrects(const RIndividu& individu)
{
    for (const RRdv_dem& demande : individu.rdv_dem) {
        if (demande.partenaire == RDV_PAUSE) continue;
        // Pauses, requests without a fixed slot (`creneau_fixe` RDV_LIBRE) and requests not placed
        // are not checked.
        if (demande.creneau_fixe == RDV_LIBRE || demande.statut != RDV_PLACE) continue;
        if (demande.creneau != demande.creneau_fixe) return false;
        if (demande.creneau_fixe < 0 || !Tient(individu, demande.creneau_fixe, demande.partenaire))
            return false;
    }
    return true;
}

} // namespace

bool VerifieRdvFixes(RReunion& reunion)
{
    if (reunion.etat_placement == 0) return true;
    bool eleves_ok = true;
    // Unlike the presence check, both lines are always written, even when the pupils fail.
    PourChaqueEleve(reunion, [&](REleve& eleve, const RClasse&) { eleves_ok &= RdvFixesCorrects(eleve); });
    Ligne(std::string("    Vérification des rendez-vous fixes éléves : ") + (eleves_ok ? "OK" : "Erreur"));
    bool profs_ok = true;
    for (const RProf& prof : reunion.profs) profs_ok &= RdvFixesCorrects(prof);
    Ligne(std::string("    Vérification des rendez-vous fixes profs : ") + (profs_ok ? "OK" : "Erreur"));
    return eleves_ok && profs_ok;
}

} // namespace qlm
