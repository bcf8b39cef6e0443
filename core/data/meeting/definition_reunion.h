#pragma once
// What the meeting definition window decides, without the window: the meeting's planning
// data kept in the school structure while the window is open, the edits of the sessions,
// the slot length and the options, the validation, and the commit that rebuilds the
// participants and saves the meeting.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/files/fichier_reunion.h"
#include "data/records/reunion.h"
#include "temps/date_heure.h"

namespace qlm {

// Class names in the French case- and accent-insensitive order of the class lists.
struct OrdreFrancais {
    bool operator()(const std::string& a, const std::string& b) const;
};
using EnsembleClasses = std::set<std::string, OrdreFrancais>;

// The names of the meeting's classes.
EnsembleClasses ClassesDeReunion(const RReunion& reunion);

// --- Planning data kept in the school structure ---------------------------------------

// Copies the planning part of the meeting's pupils and teachers onto the school's records
// of the same name: a kept class gets `etat_eleves` PlanningGarde, a kept teacher `etat` 1,
// every other class Enregistres (its pupils present), every other teacher 0 and present.
// Throws ErreurQuelmo when a class holds another number of pupils or a teacher is missing
// from the school.
void GardeRdVElevesProfsReu(const RReunion& reunion);
// Resets the planning part of every school teacher and of every school class.
void EffacePlanningStructure();

// Holds the meeting's planning data in the school structure for its own lifetime: a failure
// while it is kept, or any way out of the scope, resets the structure.
class PlanningReunionGarde {
public:
    explicit PlanningReunionGarde(const RReunion& reunion);
    ~PlanningReunionGarde();
    PlanningReunionGarde(const PlanningReunionGarde&) = delete;
    PlanningReunionGarde& operator=(const PlanningReunionGarde&) = delete;

    // The structure again mirrors the meeting as it now stands (after a commit whose save
    // failed, so that the next commit starts from the committed data).
    void Reprend(const RReunion& reunion);
    // Resets the structure now; later calls and the destructor do nothing more.
    void Libere();

private:
    bool active_ = true;
};

// The information texts for the parents of each class, by class name, as the definition
// window edits them: the meeting's classes give theirs, a class absent from the map has an
// empty one.
using InfosClasses = std::map<std::string, std::string>;
InfosClasses InfosClassesReunion(const RReunion& reunion);
// Every school class takes the text of its name in `infos`, or an empty one: the commit
// carries them into the meeting with the classes.
void RangeInfosClasses(const InfosClasses& infos);

// Information texts: the memo's lines as comma text, and back.
std::string InformationsDepuisMemo(const std::string& texte_memo);
std::string MemoDepuisInformations(const std::string& informations);

// --- Class lists -----------------------------------------------------------------------

// The school's classes that have pupils and belong to the level shown ("Tous niveaux":
// every level), split into those outside the meeting and those in it, in list order.
void RepartitClasses(const std::string& niveau, const EnsembleClasses& classes_reunion,
                     std::vector<std::string>& classes_etab, std::vector<std::string>& classes_reu);

// Moves classes into the meeting's set (or out of it, with `vers_reunion` false); the
// meeting is marked modified.
void TransfereClasses(RReunion& reunion, EnsembleClasses& classes_reunion, const std::vector<std::string>& noms,
                      bool vers_reunion);

// --- Sessions --------------------------------------------------------------------------

// Sessions numbered by position, no time marked as edited, and the reference copy that
// presence windows follow when the window commits.
void PrepareSeancesDefinition(RReunion& reunion);

// Appointments a session holds: its whole minutes divided by the slot length.
int NombreRdvSeance(const RSeance& seance, int32_t duree_rdv);

enum class NomSeance {
    Accepte,      // a session renamed (or its name kept)
    Ajoute,       // a new session appended after the last one
    Vide,         // an empty name for a session
    NouveauVide,  // nothing typed in the empty row: refused without a word
    DejaUtilise,  // the name of another session
};
// The name typed in row `ligne` of the sessions grid (row `seances.size()` is the empty row
// that adds a session), trimmed and cut to 250 characters.
NomSeance NommeSeance(RReunion& reunion, size_t ligne, const std::string& texte);

// Sets the start (or, with `fin`, the end) of a session, to the minute. False when that
// changes nothing, or when the meeting would then hold more slots than it may (refused after
// the message MessageTropDeCreneaux); otherwise the session's times are marked edited, the meeting modified and
// its placement deleted.
bool FixeHoraireSeance(RReunion& reunion, size_t index, bool fin, TDateTime valeur);

// Erases a session; refused (false) for the only one. The placement is deleted.
bool SupprimeSeance(RReunion& reunion, size_t index);

// --- Slot length and options -----------------------------------------------------------

enum class SaisieDuree { Inchangee, Modifiee, HorsLimites, PasUnNombre, TropDeCreneaux };
// The slot length typed: 1 to 999 minutes, and no more slots than a meeting may hold. A new
// value sets the slot length and deletes the placement; an invalid text changes nothing.
SaisieDuree ChangeDureeRdv(RReunion& reunion, const std::string& texte);
inline constexpr const char* MessageDureeRdvInvalide =
    "La durée d'un rendez-vous doit être comprise entre 1 et 999 mn. \nRecommencez la saisie.";
std::string MessageValeurEntiereIncorrecte(const std::string& texte);

// The parents' travel gap: a change deletes the placement.
void ChangeIntervalle(RReunion& reunion, bool avec_intervalle);
// An option that leaves the placement as it is.
void ChangeOptionReunion(RReunion& reunion, bool& option, bool valeur);
void ChangeOptionReunion(RReunion& reunion, int32_t& option, int32_t valeur);

// --- Validation and commit -------------------------------------------------------------

// No other meeting of Reunions (another number) has exactly that name.
bool NomReunionLibre(const std::string& nom, int32_t numero);
// The typed name, trimmed (`nom_elague` receives it for the field): accepted when it is the
// meeting's name or free; then it becomes the meeting's name.
bool VerifieNomReunion(RReunion& reunion, const std::string& nom_saisi, std::string& nom_elague);
// Every session holds at least one appointment and starts after the end of the one before.
bool HorairesCoherents(const RReunion& reunion);

struct ValidationReunion {
    std::string message;      // empty when the meeting may be saved
    bool nom_refuse = false;  // the name is another meeting's
    std::string nom_elague;
};
// Checks the meeting as the window closes (the name is taken on the way) and gathers every
// fault in one message.
ValidationReunion ValideDefinitionReunion(RReunion& reunion, const std::string& nom_saisi,
                                          const EnsembleClasses& classes);

// Same classes, whatever their order.
bool ClassesIdentiques(const std::vector<RClasse>& a, const std::vector<RClasse>& b);
// The meeting's classes rebuilt from the school, in list order, with the planning data the
// structure holds; a different set of classes deletes the placement.
void RecupereClassesReu(RReunion& reunion, const EnsembleClasses& classes);

// On a modified meeting: slots numbered, classes, teachers and pupils rebuilt from the
// structure, presence re-aligned (or reset to the whole sessions), requests checked, and
// presence re-applied to the placed tables or every table rebuilt. A failure leaves the
// meeting as it was. Returns the number of participants the new session times leave with no
// time on a session where they had some (0 when every presence is reset).
int AppliqueModificationsReunion(RReunion& reunion, const EnsembleClasses& classes, bool reinit_horaires);

// The warning that names that number and the option that gives everyone the whole meeting
// back; empty for 0.
std::string MessageParticipantsSansPresence(int nombre);

// The commit of the window's OK on a modified meeting: journal line, changes applied, file
// saved. False when the save failed (the user was told): the structure then mirrors the
// committed meeting, which stays modified.
// `sans_presence`, when given, receives the number above.
bool EnregistreDefinitionReunion(RReunion& reunion, const EnsembleClasses& classes, bool reinit_horaires,
                                 PlanningReunionGarde& garde, int* sans_presence = nullptr);

} // namespace qlm
