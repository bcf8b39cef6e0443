/*
 * Builds one meeting from the global school with a seeded random source: sessions and slots,
 * participants, presence windows, family and teacher requests, pauses, fixed times, then sorted
 * requests and slot tables. GenereReunion runs the steps of Construction in a fixed order.
 * Participants sizes pris_prof_ from the meeting's slot count and so follows Seances. Requests
 * follow presence. Pauses and HorairesFixes share pris_prof_, so a fixed time never takes a
 * teacher's pause slot. Every draw comes from the one Alea, so reordering steps or draws changes
 * the meeting a seed gives.
 */
#include "generateur_reunion.h"

#include <algorithm>
#include <cstdlib>
#include <cstddef>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "data/base/codes.h"
#include "data/base/globales.h"
#include "data/meeting/creneaux.h"
#include "data/meeting/definition_reunion.h"
#include "data/meeting/demandes.h"
#include "noms_francais.h"
#include "temps/date_heure.h"

namespace qlm::gen {

namespace {

// The meeting's evenings: from the first Tuesday of December, every other day, at 16:30.
constexpr int AnneeReunion = 2024, MoisReunion = 12, JourReunion = 3;
constexpr int HeureDebut = 16, MinuteDebut = 30;
// Presence hours move by steps of five minutes.
constexpr int Pas = 5;

RSeance Fenetre(TDateTime debut, TDateTime fin)
{
    // The window has an empty name and number 0, and only its bounds matter. Both bounds are cut
    // to the minute.
    RSeance fenetre("", 0);
    fenetre.debut = CoupeALaMinute(debut);
    fenetre.fin = CoupeALaMinute(fin);
    return fenetre;
}

RRdv_dem Demande(int32_t partenaire, int32_t priorite, int32_t discipline)
{
    RRdv_dem demande;
    demande.partenaire = partenaire;
    demande.priorite = priorite;
    demande.discipline = discipline;
    return demande;
}

// The person holds a request naming that partner for that subject.
bool DemandeExiste(const RIndividu& personne, int32_t partenaire, int32_t discipline)
{
    // The key carries only the partner and subject being looked for; priority 0 fills the
    // remaining parameter.
    const RRdv_dem cle = Demande(partenaire, 0, discipline);
    return RechercheDemande(personne.rdv_dem.begin(), personne.rdv_dem.end(), cle) != personne.rdv_dem.end();
}

// The meeting being built, with quick access to its participants.
class Construction {
public:
    Construction(Alea& alea, const TailleInstance& taille, RReunion& reunion)
        : alea_(alea), taille_(taille), reunion_(reunion)
    {
    }

    void Seances();
    void Participants();
    void Presences();
    void DemandesFamilles();
    void DemandesProfesseurs();
    void Pauses();
    void HorairesFixes();
    void Finitions();

private:
    struct Choix {
        size_t prof;
        int32_t discipline;
        double poids;
    };

    RSeance FenetreProfesseur(const RSeance& seance);
    RSeance FenetreFamille(const RSeance& seance);
    const std::vector<Choix>& ChoixClasse(int32_t numero);
    double PoidsDiscipline(int32_t index) const;
    bool PoseHoraireFixe(RProf& prof, REleve& eleve, RRdv_dem& demande);

    Alea& alea_;
    const TailleInstance& taille_;
    RReunion& reunion_;
    // These are pointers to the pupils inside reunion_.classes. They stay valid as long as that
    // vector is not reassigned after Participants.
    std::vector<REleve*> eleves_;
    std::vector<int32_t> classe_eleve_;  // class number of each pupil of eleves_
    // Maps a pupil id to its position in eleves_, classe_eleve_ and fixes_eleve_.
    std::unordered_map<int32_t, size_t> index_eleve_;
    // Maps a teacher id to his position in reunion_.profs and pris_prof_.
    std::unordered_map<int32_t, size_t> index_prof_;
    // Caches the choices of each class, keyed by class number, once built.
    std::unordered_map<int32_t, std::vector<Choix>> choix_classes_;
    std::vector<std::vector<char>> pris_prof_;        // per teacher and slot: pause or fixed time
    std::vector<std::vector<int32_t>> fixes_eleve_;   // per pupil: his fixed slots
};

void Construction::Seances()
{
    reunion_.seances.clear();
    // Sessions all last the same time: 12 slots of 10 minutes give 120 minutes, so 16:30 to 18:30.
    const int minutes = taille_.creneaux_par_seance * taille_.duree_rdv;
    for (int s = 0; s < taille_.seances; ++s) {
        // Session s falls on day 3 + 2s of the month: days 3, 5, 7 for three sessions.
        const TDateTime debut = EncodeDateHeure(AnneeReunion, MoisReunion, JourReunion + 2 * s,
                                                HeureDebut, MinuteDebut);
        RSeance seance("Séance du " + FormateDateHeure("dddd d mmmm", debut), s);
        seance.debut = debut;
        seance.fin = AjouteMinutes(debut, minutes);
        reunion_.seances.push_back(seance);
    }
    FixeDureeRdv(reunion_, taille_.duree_rdv);
    NumeroteCreneaux(reunion_);
}

void Construction::Participants()
{
    // The meeting gets its own copy of the classes and their pupils, and the pointers below point
    // into that copy.
    reunion_.classes = G.Structure.ClassesEtab;
    reunion_.num_classes.clear();
    for (const RClasse& classe : reunion_.classes) reunion_.num_classes.push_back(classe.numero);
    reunion_.nb_classes = int32_t(reunion_.classes.size());
    SynchroniseProfsReunion(reunion_);
    ConstruitListeEleves(reunion_);

    for (RClasse& classe : reunion_.classes)
        for (REleve& eleve : classe.eleves) {
            // Pupils are numbered class after class, and classe_eleve_ grows alongside eleves_ at
            // the same index.
            index_eleve_[eleve.id] = eleves_.size();
            eleves_.push_back(&eleve);
            classe_eleve_.push_back(classe.numero);
        }
    for (size_t p = 0; p < reunion_.profs.size(); ++p) index_prof_[reunion_.profs[p].id] = p;
    // Each teacher gets one row with one cell per slot, all free.
    pris_prof_.assign(reunion_.profs.size(), std::vector<char>(size_t(reunion_.nb_creneaux), 0));
    fixes_eleve_.assign(eleves_.size(), {});
}

// The whole session, or a late arrival, an early departure or both.
RSeance Construction::FenetreProfesseur(const RSeance& seance)
{
    if (!alea_.Chance(taille_.part_profs_presence_reduite)) return Fenetre(seance.debut, seance.fin);
    // The largest shift is one sixth of the session in 5-minute steps, and at least one step. A
    // 120-minute session gives 4 steps, so up to 20 minutes late or early.
    const int pas_max = std::max(1, DureeMinutes(seance.fin, seance.debut) / (6 * Pas));
    // Form 0 gives a late arrival only, form 1 an early departure only, and form 2 both.
    const int forme = alea_.Entier(3);
    const int retard = forme != 1 ? Pas * alea_.Entre(1, pas_max) : 0;
    const int avance = forme != 0 ? Pas * alea_.Entre(1, pas_max) : 0;
    return Fenetre(AjouteMinutes(seance.debut, retard), AjouteMinutes(seance.fin, -avance));
}

// The whole session, or a stretch of at least a third of it.
RSeance Construction::FenetreFamille(const RSeance& seance)
{
    if (!alea_.Chance(taille_.part_familles_presence_reduite)) return Fenetre(seance.debut, seance.fin);
    // A 120-minute session has 24 steps. The stay then lasts 8 to 24 steps, and its start runs
    // from 0 to 24 minus the length, so the window stays inside the session.
    const int pas = DureeMinutes(seance.fin, seance.debut) / Pas;
    const int longueur = alea_.Entre(std::max(1, pas / 3), pas);
    const int depart = alea_.Entre(0, pas - longueur);
    return Fenetre(AjouteMinutes(seance.debut, Pas * depart),
                   AjouteMinutes(seance.debut, Pas * (depart + longueur)));
}

void Construction::Presences()
{
    for (RProf& prof : reunion_.profs) {
        prof.present = 1;
        // A room from 1 to the number of rooms is drawn with chance 0.8, otherwise 0. With no
        // rooms, the short-circuit skips the draw altogether.
        prof.salle = (!G.Structure.Salles.empty() && alea_.Chance(0.8)) ? alea_.Entre(1, int(G.Structure.Salles.size())) : 0;
        prof.presences.clear();
        for (const RSeance& seance : reunion_.seances) prof.presences.push_back(FenetreProfesseur(seance));
        prof.presences_partiel = prof.presences;
        CalculCreneauxPresence(prof, reunion_);
    }
    for (REleve* eleve : eleves_) {
        // An absent family still gets a full window for each session.
        eleve->present = alea_.Chance(taille_.part_familles_absentes) ? 0 : 1;
        eleve->presences.clear();
        // A family comes to one evening, sometimes to all of them.
        const bool toutes = reunion_.seances.size() == 1 || alea_.Chance(taille_.part_familles_toutes_seances);
        // choisie is drawn even when toutes is set, where it goes unused.
        const size_t choisie = size_t(alea_.Entier(int(reunion_.seances.size())));
        for (size_t s = 0; s < reunion_.seances.size(); ++s) {
            const RSeance& seance = reunion_.seances[s];
            if (!eleve->present) eleve->presences.push_back(Fenetre(seance.debut, seance.fin));
            else if (toutes || s == choisie) eleve->presences.push_back(FenetreFamille(seance));
            else eleve->presences.push_back(Fenetre(seance.debut, seance.debut));
        }
        eleve->presences_partiel = eleve->presences;
        CalculCreneauxPresence(*eleve, reunion_);
    }
}

double Construction::PoidsDiscipline(int32_t index) const
{
    // An unknown subject weighs 1, the main-teacher pseudo-subject weighs
    // AttraitProfesseurPrincipal, a college subject found by name weighs its attrait, and any
    // other subject weighs 1.
    const RDiscipline* discipline = RechercheDiscipline(G.Structure, index);
    if (!discipline) return 1;
    if (discipline->nom == NomDisciplinePP) return AttraitProfesseurPrincipal;
    for (const MatiereCollege& matiere : MatieresCollege())
        if (matiere.nom == discipline->nom) return matiere.attrait;
    return 1;
}

// Every (teacher, subject) a family of the class may ask for, weighted by how often families
// ask for the subject.
const std::vector<Construction::Choix>& Construction::ChoixClasse(int32_t numero)
{
    auto trouve = choix_classes_.find(numero);
    // unordered_map keeps its elements in place when it grows, so references returned earlier stay
    // valid.
    if (trouve != choix_classes_.end()) return trouve->second;
    std::vector<Choix> choix;
    for (size_t p = 0; p < reunion_.profs.size(); ++p) {
        // A negative index means the teacher has no service in this class.
        const int service = IndexServiceClasse(reunion_.profs[p], numero);
        if (service < 0) continue;
        const std::vector<int32_t>& entree = reunion_.profs[p].services[size_t(service)];
        // Element 0 of a service entry is the class number and the rest are subject indexes, hence
        // d starts at 1.
        for (size_t d = 1; d < entree.size(); ++d) choix.push_back({p, entree[d], PoidsDiscipline(entree[d])});
    }
    return choix_classes_.emplace(numero, std::move(choix)).first->second;
}

void Construction::DemandesFamilles()
{
    // A priority is an index drawn with these weights, so priorities 3, 4 and 5 are three times as
    // likely as 0 and 1.
    static const std::vector<double> poids_priorites = {1, 1, 2, 3, 3, 3, 2, 2};
    for (size_t e = 0; e < eleves_.size(); ++e) {
        REleve& eleve = *eleves_[e];
        eleve.rdv_dem.clear();
        if (!eleve.present) continue;
        const std::vector<Choix>& choix = ChoixClasse(classe_eleve_[e]);
        std::vector<double> poids;
        for (const Choix& c : choix) poids.push_back(c.poids);
        const int nombre = alea_.AutourDe(taille_.demandes_par_famille);
        for (int n = 0; n < nombre; ++n) {
            // The loop stops early once every teacher of the class has been asked, even if fewer
            // than nombre requests were made.
            if (std::none_of(poids.begin(), poids.end(), [](double p) { return p > 0; })) break;
            const Choix& pris = choix[size_t(alea_.Pondere(poids))];
            // One request per teacher.
            for (size_t i = 0; i < choix.size(); ++i)
                if (choix[i].prof == pris.prof) poids[i] = 0;
            eleve.rdv_dem.push_back(Demande(reunion_.profs[pris.prof].id, alea_.Pondere(poids_priorites),
                                            pris.discipline));
        }
    }
}

void Construction::DemandesProfesseurs()
{
    // The families' requests to each teacher, which the teacher may ask for too.
    std::vector<std::vector<std::pair<int32_t, int32_t>>> demandes_recues(reunion_.profs.size());
    // Every family request names a teacher taken from ChoixClasse, so at() finds its index.
    for (const REleve* eleve : eleves_)
        for (const RRdv_dem& demande : eleve->rdv_dem)
            demandes_recues[index_prof_.at(demande.partenaire)].push_back({eleve->id, demande.discipline});

    for (size_t p = 0; p < reunion_.profs.size(); ++p) {
        RProf& prof = reunion_.profs[p];
        prof.rdv_dem.clear();
        if (prof.services.empty()) continue;
        std::vector<std::pair<int32_t, int32_t>>& miroirs = demandes_recues[p];
        std::set<int32_t> eleves_demandes;
        const int nombre = alea_.AutourDe(taille_.demandes_par_professeur);
        for (int n = 0; n < nombre; ++n) {
            int32_t id_eleve = -1, discipline = -2;
            // A mirror request asks back a pupil whose family asked this teacher. It is removed so
            // it cannot be picked twice.
            if (!miroirs.empty() && alea_.Chance(taille_.part_miroirs)) {
                const size_t i = size_t(alea_.Entier(int(miroirs.size())));
                std::tie(id_eleve, discipline) = miroirs[i];
                miroirs.erase(miroirs.begin() + std::ptrdiff_t(i));
            } else {
                // Up to five tries look for a pupil of one of the teacher's classes who has not
                // been asked yet. A try that hits a missing class, an empty class or an entry
                // without subjects draws nothing.
                for (int essai = 0; essai < 5 && (id_eleve < 0 || eleves_demandes.count(id_eleve)); ++essai) {
                    const std::vector<int32_t>& entree = prof.services[size_t(alea_.Entier(int(prof.services.size())))];
                    const RClasse* classe = nullptr;
                    for (const RClasse& c : reunion_.classes)
                        if (c.numero == entree.front()) classe = &c;
                    if (!classe || classe->eleves.empty() || entree.size() < 2) continue;
                    id_eleve = classe->eleves[size_t(alea_.Entier(int(classe->eleves.size())))].id;
                    discipline = entree[1 + size_t(alea_.Entier(int(entree.size() - 1)))];
                }
            }
            // A request is dropped when no pupil was found or the pupil was already asked, so a
            // teacher can end up with fewer than nombre requests.
            if (id_eleve < 0 || !eleves_demandes.insert(id_eleve).second) continue;
            // Priority 7 with chance 0.6, otherwise 3 to 6.
            prof.rdv_dem.push_back(Demande(id_eleve, alea_.Chance(0.6) ? 7 : alea_.Entre(3, 6), discipline));
        }
    }
}

void Construction::Pauses()
{
    for (size_t p = 0; p < reunion_.profs.size(); ++p) {
        RProf& prof = reunion_.profs[p];
        for (const RSeance& fenetre : prof.presences) {
            // Windows under 6 slots never get a pause, and the short-circuit then skips the draw.
            if (fenetre.nb_creneaux < 6 || !alea_.Chance(taille_.part_pauses)) continue;
            // The pause falls in the middle third of the window: 12 slots starting at slot 24 give
            // slot 28 to 32.
            const int32_t creneau =
                fenetre.premier_creneau + alea_.Entre(fenetre.nb_creneaux / 3, 2 * fenetre.nb_creneaux / 3);
            // A pause is a request to RDV_PAUSE with priority 9 and subject -2, pinned to its
            // slot.
            RRdv_dem pause = Demande(RDV_PAUSE, 9, -2);
            pause.creneau_fixe = creneau;
            prof.rdv_dem.push_back(pause);
            pris_prof_[p][size_t(creneau)] = 1;
        }
    }
}

// A slot where both are present and that neither has promised elsewhere; the family keeps
// its travel gap between two fixed times.
bool Construction::PoseHoraireFixe(RProf& prof, REleve& eleve, RRdv_dem& demande)
{
    if (!eleve.present) return false;
    const size_t p = index_prof_.at(prof.id), e = index_eleve_.at(eleve.id);
    std::vector<int32_t> possibles;
    for (int32_t creneau = 0; creneau < reunion_.nb_creneaux; ++creneau) {
        // A slot qualifies only if the teacher has not promised it and both people are present at
        // it.
        if (pris_prof_[p][size_t(creneau)] || !PresentAuCreneau(prof, creneau) || !PresentAuCreneau(eleve, creneau))
            continue;
        const bool trop_pres = std::any_of(fixes_eleve_[e].begin(), fixes_eleve_[e].end(), [&](int32_t autre) {
            // With intervalle 2 and a fixed time at slot 10, slots 8 to 12 are refused for the
            // same family.
            return std::abs(autre - creneau) <= reunion_.intervalle;
        });
        if (!trop_pres) possibles.push_back(creneau);
    }
    if (possibles.empty()) return false;
    const int32_t creneau = possibles[size_t(alea_.Entier(int(possibles.size())))];
    demande.creneau_fixe = creneau;
    // A fixed time lifts the request to priority 8, and both tables record the slot.
    demande.priorite = 8;
    pris_prof_[p][size_t(creneau)] = 1;
    fixes_eleve_[e].push_back(creneau);
    return true;
}

void Construction::HorairesFixes()
{
    // A request whose mirror exists is left free: the pair makes one appointment.
    for (REleve* eleve : eleves_)
        for (RRdv_dem& demande : eleve->rdv_dem) {
            // The chance is drawn for every request, before the mirror check.
            if (!alea_.Chance(taille_.part_fixes)) continue;
            RProf& prof = reunion_.profs[index_prof_.at(demande.partenaire)];
            if (!DemandeExiste(prof, eleve->id, demande.discipline)) PoseHoraireFixe(prof, *eleve, demande);
        }
    for (RProf& prof : reunion_.profs)
        for (RRdv_dem& demande : prof.rdv_dem) {
            // Pauses are skipped before any draw and keep their own pinned slot.
            if (demande.partenaire == RDV_PAUSE || !alea_.Chance(taille_.part_fixes)) continue;
            // Every non-pause teacher request names a pupil id, since DemandesProfesseurs takes
            // partners only from pupils.
            REleve& eleve = *eleves_[index_eleve_.at(demande.partenaire)];
            if (!DemandeExiste(eleve, prof.id, demande.discipline)) PoseHoraireFixe(prof, eleve, demande);
        }
}

// Requests in the order the request windows leave them, slot tables from presence.
void Construction::Finitions()
{
    for (RProf& prof : reunion_.profs) {
        // Each teacher's requests are sorted before his slot table is built.
        TrieDemandesProf(prof, reunion_);
        ConstruitTableCreneaux(prof, reunion_);
    }
    for (REleve* eleve : eleves_) {
        TrieDemandesEleve(*eleve, reunion_);
        ConstruitTableCreneaux(*eleve, reunion_);
    }
    // The requests are counted once all the lists are final.
    CompteRdvDemandes(reunion_);
}

} // namespace

RReunion GenereReunion(Alea& alea, const TailleInstance& taille, int32_t numero)
{
    RReunion reunion;
    reunion.nom = taille.nom_reunion;
    reunion.numero = numero;
    // Written as the definition window writes its memo: one comma-text line per sentence.
    reunion.informations = InformationsDepuisMemo("Chaque rendez-vous dure " + std::to_string(taille.duree_rdv) +
                                                  " minutes.\nMerci de vous présenter quelques minutes avant "
                                                  "l'heure indiquée.");
    // PoseHoraireFixe reads this gap, so it must be set before the construction runs.
    reunion.intervalle = taille.intervalle;

    // The construction fills reunion in place, and the steps below must run in this order.
    Construction construction(alea, taille, reunion);
    construction.Seances();
    construction.Participants();
    construction.Presences();
    construction.DemandesFamilles();
    construction.DemandesProfesseurs();
    construction.Pauses();
    construction.HorairesFixes();
    construction.Finitions();
    return reunion;
}

} // namespace qlm::gen
