#pragma once
// The placement engine: complete and partial runs of the placement of a meeting's
// appointments, the deletion of a placement, and the working state of a run (persons by run
// number, processing orders). The placement window owns one; qlm-batch drives one too.
//
// Between ConstruitIndexCalc and VideEtatCalcul every partner below RDV_LIBRE, in requests
// and slot tables, is a run number (indexcalc) instead of a person id.
#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/records/individu.h"
#include "data/records/reunion.h"
#include "placement/options_placement.h"
#include "placement/suivi_placement.h"

namespace qlm {

enum class FinPlacement {
    Terminee,     // the run went to its end; the meeting holds the result
    Interrompue,  // stopped by the user; the meeting was reloaded from its file (or closed)
    Echouee,      // an error ended it; the meeting was reloaded (or closed), the window closes
    Refusee,      // nothing ran: locked meeting, no request, or a run already going on
};

struct ResultatPlacement {
    FinPlacement fin = FinPlacement::Refusee;
    bool verification_ok = false;  // the checks after the run found nothing to correct
    std::string verdict;           // the verdict line shown at the end
    // Stopped or failed, the meeting could not be read back and was closed: the caller no
    // longer uses it.
    bool reunion_fermee = false;
};

// Slots [debut, fin] of the meeting; empty when debut > fin.
struct PlageCreneaux {
    int32_t debut = 0;
    int32_t fin = -1;
};

// The person's presence windows as merged slot ranges inside the meeting, in increasing order.
std::vector<PlageCreneaux> PlagesDePresence(const RIndividu& individu, int32_t nb_creneaux);

// A set of the meeting's slots, one bit a slot (slot s: bit s % 64 of word s / 64).
using MasqueCreneaux = std::vector<uint64_t>;
inline size_t MotsMasque(int32_t nb_creneaux) { return nb_creneaux > 0 ? (size_t(nb_creneaux) + 63) / 64 : 0; }
// The slots of the ranges, as a set over `nb_creneaux` slots.
MasqueCreneaux MasqueDePlages(const std::vector<PlageCreneaux>& plages, int32_t nb_creneaux);

// A block of a partial run: the request's slots and the family's travel buffer around them.
struct BlocRdv {
    PlageCreneaux creneaux;
    PlageCreneaux tampon;
};

// Texts of the lock test and of the deletion of a placement.
inline constexpr const char* MessageVerrouTotal =
    "Placement refusé.\nCette réunion est verrouillée pour éviter toute modification. \n"
    "Aucun placement des rendez-vous n'est autorisé. ";
inline constexpr const char* MessageVerrouPartiel =
    "Placement refusé.\nCette réunion est partiellement verrouillée pour éviter la modification "
    "\ndes rendez-vous déjà placés. \nSeul un placement partiel est autorisé. ";
inline constexpr const char* MessageAucuneDemande =
    "Il n'y a aucune demande de rendez-vous pour cette réunion.";
inline constexpr const char* QuestionSuppressionPlacement =
    "Suppression des rendez-vous effectifs de la réunion. \nCette suppression sera définitive. "
    "\nTous les rendez-vous effectifs des parents et des enseignants seront supprimés. \n"
    "Etes-vous sûr de vouloir continuer ? ";
inline constexpr const char* MessageSuppressionVerrouillee =
    "Suppression impossible.\nCette réunion est verrouillée pour éviter toute modification. \n"
    "Les rendez-vous ne peuvent être supprimés. ";
inline constexpr const char* MessageArretPlacement = "Arrêt du placement par l'utilisateur";
inline constexpr const char* VerdictInterrompu = "Placement interrompu";

// Deletes every appointment of the meeting: slot tables rebuilt from presence, requests not
// placed, change flags cleared, placement state 0.
void SupprimePlacement(RReunion& reunion);

// The lock test of the "&Placement" button, from the two lock boxes as they stand; shows the
// refusal and returns false when the run is not allowed.
bool VerifieVerrouillage(bool verrou_total, bool verrou_partiel, bool placement_complet);

class MoteurPlacement {
public:
    // Nested displacements of the extended mode before a level gives up.
    static constexpr int ProfondeurMaxParDefaut = 4;

    MoteurPlacement(RReunion& reunion, SuiviPlacement& suivi);
    MoteurPlacement(const MoteurPlacement&) = delete;
    MoteurPlacement& operator=(const MoteurPlacement&) = delete;

    RReunion& Reunion() { return reunion_; }

    // ---- Settings
    void FixeProfondeurMax(int profondeur) { profondeur_max_ = profondeur < 0 ? 0 : profondeur; }
    int ProfondeurMax() const { return profondeur_max_; }
    // The pause between the end of the search and the checks (one second in the window).
    void FixePauseFinale(std::chrono::milliseconds pause) { pause_finale_ = pause; }

    // ---- Control
    bool EnCours() const { return en_cours_; }
    // The stop button: every later search fails at once and the run is discarded.
    void DemandeArret() { arret_ = true; }
    bool ArretDemande() const { return arret_; }

    // The "&Placement" button: lock test, request count, then the run the meeting's type
    // asks for (complete when `placement_complet`, else partial). Refused during a run.
    ResultatPlacement LancePlacement(bool verrou_total, bool verrou_partiel);
    ResultatPlacement LancePlacement(Verrouillage verrou);
    // The "Supprimer le placement" button: refused when a lock box is checked, else asks,
    // and on Yes deletes the placement. False when nothing was deleted.
    bool DemandeSuppressionPlacement(bool verrouillee);
    bool DemandeSuppressionPlacement(Verrouillage verrou)
    {
        return DemandeSuppressionPlacement(verrou != Verrouillage::Aucun);
    }

    // ---- The runs (refused during a run)
    ResultatPlacement PlacementComplet();
    ResultatPlacement PlacementPartiel();
    bool SupprimePlacement();

    // ---- Preparation
    void PreparePlacementComplet();
    void PreparePlacementPartiel();
    void TerminePlacementComplet();
    void TerminePlacementPartiel();
    void TraiteRdvReciproques(bool complet);
    void ConstruitIndexCalc();
    void RemplaceIndexParIndexCalc();
    void RemplaceIndexCalcParIndex();
    // The end of a run's working state: with `rendre_ids` the run numbers in requests and
    // slot tables become person ids again; then the persons by run number, the presence
    // caches and the processing orders are emptied. A failed run passes false: its meeting
    // is reloaded.
    void VideEtatCalcul(bool rendre_ids);
    void ConstruireOrdrePlacement(bool premier_passage);
    void CalculePlagesPresence();
    void RestreintPlagePresence(RIndividu& individu);

    // ---- Complete run
    void PlacePauses();
    void PlaceRdvFixes();
    void PlaceRdvFixe(REleve& eleve, RProf& prof, RRdv_dem& demande);
    void PlaceRdvParPriorite();
    // 1 when the two can meet at all, else the refusal code.
    int32_t VerifieCompatibilite(const REleve& eleve, const RProf& prof) const;
    bool PlaceRdv(REleve& eleve, RProf& prof, RRdv_dem& demande);
    bool PlaceRdvDirect(REleve& eleve, RProf& prof, RRdv_dem& demande);
    bool PlaceRdvEchange(REleve& eleve, RProf& prof, RRdv_dem& demande);
    bool PlaceRdvDeplacement(REleve& eleve, RProf& prof, RRdv_dem& demande);

    // ---- Slot-table primitives (the travel window is that of the slot)
    PlageCreneaux FenetreDeplacement(int32_t premier, int32_t dernier) const;
    PlageCreneaux FenetreDeplacement(int32_t creneau) const { return FenetreDeplacement(creneau, creneau); }
    // No appointment and no hold of the family in the window, the slots of the block aside.
    bool DeplacementLibre(const REleve& eleve, PlageCreneaux bloc, PlageCreneaux fenetre) const;
    bool DeplacementLibre(const REleve& eleve, int32_t creneau, PlageCreneaux fenetre) const
    {
        return DeplacementLibre(eleve, PlageCreneaux{creneau, creneau}, fenetre);
    }
    int32_t InscritRdv(REleve& eleve, RProf& prof, PlageCreneaux fenetre, int32_t creneau);
    void ReserveCreneau(REleve& eleve, RProf& prof, PlageCreneaux fenetre, int32_t creneau);
    void LibereCreneau(REleve& eleve, RProf& prof, PlageCreneaux fenetre, int32_t creneau);
    // The placed request behind the appointment of A and B at the slot, by run numbers.
    static RRdv_dem& RechercheLeRdvCalcul(RIndividu& a, RIndividu& b, int32_t creneau);

    // ---- Partial run
    void PlaceRdvPartielParPriorite();
    bool PlaceRdvPartiel(REleve& eleve, RProf& prof, RRdv_dem& demande);
    // The block of the request starting at `debut`, false when it would end past `borne`.
    bool BlocCreneaux(const RRdv_dem& demande, BlocRdv& bloc, int32_t borne, int32_t debut) const;
    bool InscritRdvPartiel(REleve& eleve, RProf& prof, const BlocRdv& bloc, RRdv_dem& demande);

    // ---- Run state, for the window and the tests
    const std::vector<REleve*>& ElevesParNumero() const { return eleves_calc_; }
    const std::vector<RProf*>& ProfsParNumero() const { return profs_calc_; }
    const std::vector<int>& OrdreEleves() const { return ordre_eleves_; }
    const std::vector<int>& OrdreProfs() const { return ordre_profs_; }
    // Changes made by the partial run: appointments placed, change of the impossible ones.
    int PlacesPartiel() const { return places_partiel_; }
    int VariationImpossiblesPartiel() const { return variation_impossibles_; }

private:
    // The end of a run of either type: its placement state and date, indices restored.
    void TerminePlacement(int32_t etat, TDateTime& date_placement);

    ResultatPlacement ExecutePlacement(bool complet);
    void Deroule(bool complet, ResultatPlacement& resultat);
    // The meeting read back from its file; false when it could not be and was closed.
    bool RechargeReunion();
    void Signale(RechercheCreneau recherche);
    void CompteResultat(bool place);
    // The full search at a level; `direct_impossible` when the direct search is known to fail
    // on the tables as they are.
    bool PlaceRdvNiveau(REleve& eleve, RProf& prof, RRdv_dem& demande, int niveau, bool direct_impossible = false);
    // The exchange, or with `recursif` the displacement: one appointment in the way is moved
    // and re-placed directly, resp. with the full search one level deeper. `apres_echange`
    // when the exchange has just failed on the same tables.
    bool Deplace(REleve& eleve, RProf& prof, RRdv_dem& demande, int niveau, bool recursif,
                 bool apres_echange = false);
    bool ReplaceDeplace(REleve& eleve, RProf& prof, RRdv_dem& demande, int niveau, bool recursif,
                        bool apres_echange);
    bool ReplacementPossible(const REleve& deplace, int32_t quitte) const;
    bool DernierNiveauPossible(const REleve& deplace, const RProf& prof, int32_t quitte);
    bool AvantDernierNiveauPossible(const REleve& deplace, const RProf& prof);
    void ListesAJour(const RProf& prof);
    bool HorsListes(const REleve& famille);
    void ListeAtteints(const RProf& prof);
    // Whether the family of that run number is known, on the tables as they are, to meet
    // neither of the teacher's lists: the last level could not place it again.
    bool HorsListesConnue(const RProf& prof, int32_t numero) const
    {
        return libres_de_ == &prof && changements_ == changements_vus_ && numero >= 0 &&
               size_t(numero) < hors_listes_.size() && hors_listes_[size_t(numero)] == (version_listes_ << 1 | 1);
    }
    const uint64_t* PresenceGardee(const REleve& eleve, MasqueCreneaux& copie) const;
    bool ReplacementPossible(const REleve& eleve, const RProf& prof_deplace, int32_t quitte);
    void ListeLibresProf(const RProf& prof);
    void ListeUtilesProf(const RProf& prof);
    bool FamilleUtile(int32_t occupant) const;
    template <class Action>
    bool FamillesUtilesPartent(const REleve& eleve, const RProf& prof, Action&& famille_part);
    // After a write to the teacher's slot: his free slots kept in step when they are listed.
    void SuitLibresProf(const RProf& prof, int32_t creneau);
    bool Echange(REleve& eleve, RProf& prof, RRdv_dem& demande);
    void ListeOuvertsEleve(const REleve& eleve);
    void InscritBloc(REleve& eleve, RProf& prof, PlageCreneaux fenetre, PlageCreneaux bloc);
    bool PlaceRdvDeplacementNiveau(REleve& eleve, RProf& prof, RRdv_dem& demande, int niveau, bool apres_echange);
    // The searches ask for these all the time: the checks stay, inline.
    REleve& EleveNumero(int32_t numero) { return PersonneNumero(eleves_calc_, numero); }
    RProf& ProfNumero(int32_t numero) { return PersonneNumero(profs_calc_, numero); }
    template <class Personne>
    static Personne& PersonneNumero(const std::vector<Personne*>& par_numero, int32_t numero)
    {
        if (numero < 0 || size_t(numero) >= par_numero.size() || !par_numero[size_t(numero)])
            throw std::out_of_range("vector");
        return *par_numero[size_t(numero)];
    }
    // Calls `action` on each slot where both are present, in increasing order, until it
    // returns true; true when it did.
    template <class Action>
    bool PourChaqueCreneauCommun(const REleve& eleve, const RProf& prof, Action&& action) const;
    // The person's presence ranges, from the run's cache when the person is one of the run's,
    // else computed into `secours`.
    const std::vector<PlageCreneaux>& PlagesPresence(const REleve& eleve, std::vector<PlageCreneaux>& secours) const
    {
        return PlagesEnCache(eleve, eleves_calc_, plages_eleves_, secours);
    }
    const std::vector<PlageCreneaux>& PlagesPresence(const RProf& prof, std::vector<PlageCreneaux>& secours) const
    {
        return PlagesEnCache(prof, profs_calc_, plages_profs_, secours);
    }
    template <class Personne>
    const std::vector<PlageCreneaux>& PlagesEnCache(const Personne& personne, const std::vector<Personne*>& par_numero,
                                                    const std::vector<std::vector<PlageCreneaux>>& cache,
                                                    std::vector<PlageCreneaux>& secours) const
    {
        const size_t numero = size_t(personne.indexcalc);
        if (numero < cache.size() && numero < par_numero.size() && par_numero[numero] == &personne)
            return cache[numero];
        secours = PlagesDePresence(personne, reunion_.nb_creneaux);
        return secours;
    }
    // The same presence as a set of slots: MotsMasque(nb_creneaux) words, valid until the
    // next call for a person outside the run.
    const uint64_t* MasquePresence(const REleve& eleve) const
    {
        return MasqueEnCache(eleve, eleves_calc_, presence_eleves_);
    }
    const uint64_t* MasquePresence(const RProf& prof) const { return MasqueEnCache(prof, profs_calc_, presence_profs_); }
    template <class Personne>
    const uint64_t* MasqueEnCache(const Personne& personne, const std::vector<Personne*>& par_numero,
                                  const MasqueCreneaux& cache) const
    {
        const size_t numero = size_t(personne.indexcalc);
        if (numero < par_numero.size() && par_numero[numero] == &personne && !cache.empty())
            return cache.data() + numero * mots_presence_;
        std::vector<PlageCreneaux> plages;
        masque_secours_ = MasqueDePlages(PlagesPresence(personne, plages), reunion_.nb_creneaux);
        return masque_secours_.data();
    }
    void TraiteDemandePriorite(REleve& eleve, RProf& prof, RRdv_dem& demande);
    void TraiteDemandePartielle(REleve& eleve, RProf& prof, RRdv_dem& demande);

    RReunion& reunion_;
    // The meeting was closed after a reload that failed: the engine does nothing more.
    bool reunion_fermee_ = false;
    SuiviPlacement& suivi_;
    int profondeur_max_ = ProfondeurMaxParDefaut;
    std::chrono::milliseconds pause_finale_{1000};

    bool en_cours_ = false;
    bool arret_ = false;
    bool signale_[3] = {false, false, false};

    std::vector<REleve*> eleves_calc_;  // by run number, entry 0 unused
    std::vector<RProf*> profs_calc_;
    std::vector<int> ordre_eleves_;     // position i: run number of the i-th served
    std::vector<int> ordre_profs_;
    std::vector<int> marques_;          // run numbers met in the pupils' order
    // Presence of each person as merged slot ranges, by run number: it does not change while
    // a run searches, and the searches ask for it all the time.
    std::vector<std::vector<PlageCreneaux>> plages_eleves_;
    std::vector<std::vector<PlageCreneaux>> plages_profs_;
    // The same as sets, mots_presence_ words a run number (empty with no run number).
    size_t mots_presence_ = 0;
    MasqueCreneaux presence_eleves_;
    MasqueCreneaux presence_profs_;
    mutable MasqueCreneaux masque_secours_;

    // The free slots of the teacher `libres_de_`, kept within a search; during an exchange
    // (which does not recurse), the family's slots free or kept by travel, before any move,
    // listed when first needed.
    MasqueCreneaux libres_prof_;
    const RProf* libres_de_ = nullptr;
    // The slots of `libres_de_` held by a family present at one of the free slots
    // `libres_utiles_`, when listed.
    MasqueCreneaux utiles_prof_;
    MasqueCreneaux libres_utiles_;
    bool utiles_listes_ = false;
    // The writes of the slot-table primitives and the listings of the teacher's slots, counted;
    // their count when ListesAJour last brought the lists up to date: with none
    // since, they still are.
    uint64_t changements_ = 0;
    uint64_t changements_vus_ = 0;
    // The lists as ListesAJour last saw them, and their version: a new value each
    // time it sees them otherwise.
    MasqueCreneaux libres_vus_;
    MasqueCreneaux utiles_vus_;
    uint64_t version_listes_ = 0;
    // By run number: twice the value of `version_listes_` when the family's presence was last
    // met against the lists, plus one when it met neither (the last level could not place it
    // again).
    std::vector<uint64_t> hors_listes_;
    // The slots of `libres_de_` held by a family that meets one of his lists, listed when
    // `changements_` had the value `atteints_changements_`.
    MasqueCreneaux atteints_;
    uint64_t atteints_changements_ = 0;
    MasqueCreneaux ouverts_eleve_;
    bool ouverts_eleve_listes_ = false;

    int places_partiel_ = 0;
    int variation_impossibles_ = 0;
};

} // namespace qlm
