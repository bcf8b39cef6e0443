/*
 * Edits a meeting's definition (name, classes, sessions, slot length and options) and commits it.
 * Setters mark the meeting modified through ModifieReunion; those that change the slot grid also
 * reset the placement state to 0 through SupprimePlacement. AppliqueModificationsReunion rebuilds
 * slots, classes, teachers, pupils and presences in order, and restores the record if any step
 * throws. PlanningReunionGarde copies the meeting's planning into the school structure and clears
 * it when released; EnregistreDefinitionReunion takes it back when the save fails.
 */
#include "data/meeting/definition_reunion.h"

#include <algorithm>
#include <cctype>

#include "data/base/erreurs.h"
#include "data/base/globales.h"
#include "data/base/interface_utilisateur.h"
#include "data/base/journal.h"
#include "data/meeting/chargement_reunion.h"
#include "data/meeting/creneaux.h"
#include "data/meeting/verifications.h"
#include "text/casse.h"
#include "text/texte_virgules.h"

namespace qlm {

bool OrdreFrancais::operator()(const std::string& a, const std::string& b) const
{
    return CompareFrancais(a, b) < 0;
}

EnsembleClasses ClassesDeReunion(const RReunion& reunion)
{
    EnsembleClasses classes;
    for (const RClasse& classe : reunion.classes) classes.insert(classe.nom);
    return classes;
}

// --- Planning data kept in the school structure ---------------------------------------

namespace {

RProf* RechercheProfEtabNom(const std::string& nom)
{
    for (RProf& prof : G.Structure.Professeurs)
        if (prof.nom == nom) return &prof;
    return nullptr;
}

} // namespace

// Every school class is first reset to Enregistres with all pupils present, and every school
// teacher to etat 0 and present; persons copied from the meeting then differ from the rest. Pupils
// are paired by index, so a pupil count mismatch throws, with earlier classes already copied. A
// meeting class missing from the school is skipped, while a missing teacher throws.
void GardeRdVElevesProfsReu(const RReunion& reunion)
{
    for (RClasse& classe : G.Structure.ClassesEtab) {
        classe.etat_eleves = EtatEleves::Enregistres;
        for (REleve& eleve : classe.eleves) eleve.present = 1;
    }
    for (const RClasse& classe_reu : reunion.classes) {
        RClasse* classe = RechercheClasseNom(G.Structure, classe_reu.nom);
        if (!classe) continue;
        if (classe->eleves.size() != classe_reu.eleves.size())
            throw ErreurQuelmo("Erreur dans GardeRdVElevesProfsReu : incohérence du nombre d'élèves.");
        for (size_t i = 0; i < classe->eleves.size(); ++i)
            CopiePlanningIndividu(classe->eleves[i], classe_reu.eleves[i]);
        classe->etat_eleves = EtatEleves::PlanningGarde;
    }
    for (RProf& prof : G.Structure.Professeurs) {
        prof.etat = 0;
        prof.present = 1;
    }
    for (const RProf& prof_reu : reunion.profs) {
        RProf* prof = RechercheProfEtabNom(prof_reu.nom);
        if (!prof) throw ErreurQuelmo("Erreur dans GardeRdVElevesProfsReu : prof non trouvé");
        CopiePlanningIndividu(*prof, prof_reu);
        prof->etat = 1;
    }
}

void EffacePlanningStructure()
{
    for (RProf& prof : G.Structure.Professeurs) InitPlanningIndividu(prof);
    for (RClasse& classe : G.Structure.ClassesEtab) InitPlanningClasse(classe);
}

// If the copy throws, the destructor will not run, so the partial copy is cleared here before
// rethrowing.
PlanningReunionGarde::PlanningReunionGarde(const RReunion& reunion)
{
    try {
        GardeRdVElevesProfsReu(reunion);
    } catch (...) {
        EffacePlanningStructure();
        throw;
    }
}

PlanningReunionGarde::~PlanningReunionGarde() { Libere(); }

// Clearing first removes what the previous keep left on persons this copy does not reach. active_
// is set before the copy so that a throw releases through Libere.
void PlanningReunionGarde::Reprend(const RReunion& reunion)
{
    EffacePlanningStructure();
    active_ = true;
    try {
        GardeRdVElevesProfsReu(reunion);
    } catch (...) {
        Libere();
        throw;
    }
}

// active_ is reset before clearing, so a second call does nothing.
void PlanningReunionGarde::Libere()
{
    if (!active_) return;
    active_ = false;
    EffacePlanningStructure();
}

InfosClasses InfosClassesReunion(const RReunion& reunion)
{
    InfosClasses infos;
    // The first class of a name counts, as a search by name finds it.
    for (const RClasse& classe : reunion.classes) infos.emplace(classe.nom, classe.informations);
    return infos;
}

// A school class whose name is absent from infos gets an empty text.
void RangeInfosClasses(const InfosClasses& infos)
{
    for (RClasse& classe : G.Structure.ClassesEtab) {
        const auto info = infos.find(classe.nom);
        classe.informations = info != infos.end() ? info->second : std::string();
    }
}

// Example: "a\nb\n" gives the lines a and b, "a\n\nb" gives a, an empty line and b, and an empty
// memo gives no line. A carriage return before a line break stays in its line.
std::string InformationsDepuisMemo(const std::string& texte_memo)
{
    // A memo's lines: a last line break opens no new line.
    std::vector<std::string> lignes;
    size_t debut = 0;
    while (debut < texte_memo.size()) {
        const size_t fin = texte_memo.find('\n', debut);
        if (fin == std::string::npos) {
            lignes.push_back(texte_memo.substr(debut));
            break;
        }
        lignes.push_back(texte_memo.substr(debut, fin - debut));
        debut = fin + 1;
    }
    return JoinTexteVirgules(lignes);
}

std::string MemoDepuisInformations(const std::string& informations)
{
    std::string texte;
    const std::vector<std::string> lignes = DecoupeTexteVirgules(informations);
    for (size_t i = 0; i < lignes.size(); ++i) {
        if (i > 0) texte += '\n';
        texte += lignes[i];
    }
    return texte;
}

// --- Class lists -----------------------------------------------------------------------

void RepartitClasses(const std::string& niveau, const EnsembleClasses& classes_reunion,
                     std::vector<std::string>& classes_etab, std::vector<std::string>& classes_reu)
{
    // Classes without pupils are never offered. Each other class goes to classes_reu when the
    // meeting set names it, else to classes_etab.
    classes_etab.clear();
    classes_reu.clear();
    const bool tous = niveau == TousNiveaux;
    for (const RClasse& classe : G.Structure.ClassesEtab) {
        if (classe.eleves.empty() || (!tous && classe.niveau != niveau)) continue;
        (classes_reunion.count(classe.nom) ? classes_reu : classes_etab).push_back(classe.nom);
    }
    std::sort(classes_etab.begin(), classes_etab.end(), OrdreFrancais());
    std::sort(classes_reu.begin(), classes_reu.end(), OrdreFrancais());
}

// Only the name set changes here, and the meeting is marked modified even when nothing moved;
// RecupereClassesReu rebuilds the meeting's classes at commit.
void TransfereClasses(RReunion& reunion, EnsembleClasses& classes_reunion, const std::vector<std::string>& noms,
                      bool vers_reunion)
{
    for (const std::string& nom : noms) {
        if (vers_reunion) classes_reunion.insert(nom);
        else classes_reunion.erase(nom);
    }
    ModifieReunion(reunion, true);
}

// --- Sessions --------------------------------------------------------------------------

void PrepareSeancesDefinition(RReunion& reunion)
{
    // Ids become positions, and seances_initiales becomes the snapshot that RecaleHorairesSeances
    // matches edited sessions against; this must run before any session edit.
    for (size_t i = 0; i < reunion.seances.size(); ++i) {
        reunion.seances[i].horaires_modifies = false;
        reunion.seances[i].id = int32_t(i);
    }
    reunion.seances_initiales = reunion.seances;
}

// Example: 14:00 to 15:50 with duree_rdv 20 gives 110 / 20 = 5. A session that ends before its
// start gives 0.
int NombreRdvSeance(const RSeance& seance, int32_t duree_rdv)
{
    if (duree_rdv < 1) return 0;
    return std::max(0, DureeMinutes(seance.fin, seance.debut) / duree_rdv);
}

namespace {

// More slots than a meeting may hold (see NbCreneauxMaxReunion) with these sessions.
bool TropDeCreneaux(const std::vector<RSeance>& seances, int32_t duree_rdv)
{
    // Summed in long long so that the comparison with the limit cannot overflow int.
    long long total = 0;
    for (const RSeance& seance : seances) total += NombreRdvSeance(seance, duree_rdv);
    return total > NbCreneauxMaxReunion;
}

void SupprimePlacement(RReunion& reunion)
{
    ModifieReunion(reunion, true);
    FixeEtatPlacement(reunion, 0);
}

} // namespace

// An empty name changes nothing, and a name held by another row is refused. Renaming a row marks
// the meeting modified only when the name differs, and keeps the placement. Adding a row resets
// the placement.
NomSeance NommeSeance(RReunion& reunion, size_t ligne, const std::string& texte)
{
    const std::string nom = GaucheCaracteres(Elague(texte), 250);
    const bool nouvelle = ligne >= reunion.seances.size();
    if (nom.empty()) return nouvelle ? NomSeance::NouveauVide : NomSeance::Vide;
    for (size_t i = 0; i < reunion.seances.size(); ++i)
        if (i != ligne && reunion.seances[i].nom == nom) return NomSeance::DejaUtilise;

    if (!nouvelle) {
        RSeance& seance = reunion.seances[ligne];
        if (seance.nom != nom) {
            seance.nom = nom;
            ModifieReunion(reunion, true);
        }
        return NomSeance::Accepte;
    }
    // Id -1 marks the session as new, so RecaleHorairesSeances gives participants an empty window
    // on it.
    RSeance seance(nom, -1);
    if (!reunion.seances.empty()) {
        // The new session starts, empty, where the last one ends.
        seance.debut = seance.fin = reunion.seances.back().fin;
    }
    reunion.seances.push_back(seance);
    SupprimePlacement(reunion);
    return NomSeance::Ajoute;
}

// Times are cut to the minute, so a change within the same minute returns false with nothing
// touched. The value is tried on a copy of all sessions first, so a value that exceeds the slot
// limit leaves the session as it was. at() throws std::out_of_range on a bad index.
bool FixeHoraireSeance(RReunion& reunion, size_t index, bool fin, TDateTime valeur)
{
    RSeance& seance = reunion.seances.at(index);
    valeur = CoupeALaMinute(valeur);
    const TDateTime actuelle = CoupeALaMinute(fin ? seance.fin : seance.debut);
    if (DureeMinutes(valeur, actuelle) == 0) return false;
    std::vector<RSeance> essai = reunion.seances;
    if (fin) FixeFinSeance(essai[index], valeur);
    else FixeDebutSeance(essai[index], valeur);
    if (TropDeCreneaux(essai, reunion.duree_rdv)) {
        IU().Message(TitreMessage, MessageTropDeCreneaux, Icone::Erreur, Boutons::Ok);
        return false;
    }
    if (fin) FixeFinSeance(seance, valeur);
    else FixeDebutSeance(seance, valeur);
    // This flag makes NumeroteCreneaux reset the placement and RecaleHorairesSeances re-align
    // windows on this session.
    seance.horaires_modifies = true;
    SupprimePlacement(reunion);
    return true;
}

bool SupprimeSeance(RReunion& reunion, size_t index)
{
    if (reunion.seances.size() <= 1 || index >= reunion.seances.size()) return false;
    reunion.seances.erase(reunion.seances.begin() + std::ptrdiff_t(index));
    SupprimePlacement(reunion);
    return true;
}

// --- Slot length and options -----------------------------------------------------------

namespace {

// Whole number as the class library reads one: blanks before, a sign, digits.
bool LitEntier(const std::string& texte, long long& valeur)
{
    // Example: " -12" gives -12, while "12 ", "" and "-" are refused. The value is checked against
    // 1000000000 after each digit, so a long digit string is refused before it can overflow.
    size_t i = 0;
    while (i < texte.size() && texte[i] == ' ') ++i;
    bool negatif = false;
    if (i < texte.size() && (texte[i] == '+' || texte[i] == '-')) negatif = texte[i++] == '-';
    if (i == texte.size()) return false;
    valeur = 0;
    for (; i < texte.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(texte[i]))) return false;
        valeur = valeur * 10 + (texte[i] - '0');
        if (valeur > 1000000000LL) return false;
    }
    if (negatif) valeur = -valeur;
    return true;
}

} // namespace

// Checks run in this order: not a number, outside 1 to 999, unchanged, too many slots. Only after
// all pass are the length changed and the placement reset. For example, "0" gives HorsLimites and
// "abc" gives PasUnNombre.
SaisieDuree ChangeDureeRdv(RReunion& reunion, const std::string& texte)
{
    long long minutes = 0;
    if (!LitEntier(texte, minutes)) return SaisieDuree::PasUnNombre;
    if (minutes < 1 || minutes > 999) return SaisieDuree::HorsLimites;
    if (minutes == reunion.duree_rdv) return SaisieDuree::Inchangee;
    if (TropDeCreneaux(reunion.seances, int32_t(minutes))) return SaisieDuree::TropDeCreneaux;
    FixeDureeRdv(reunion, int32_t(minutes));
    SupprimePlacement(reunion);
    return SaisieDuree::Modifiee;
}

std::string MessageValeurEntiereIncorrecte(const std::string& texte)
{
    return "'" + texte + "' n'est pas une valeur entière correcte";
}

void ChangeIntervalle(RReunion& reunion, bool avec_intervalle)
{
    const int32_t valeur = avec_intervalle ? 1 : 0;
    if (reunion.intervalle == valeur) return;
    reunion.intervalle = valeur;
    SupprimePlacement(reunion);
}

// Both overloads mark the meeting modified only on an actual change, and leave the placement
// alone.
void ChangeOptionReunion(RReunion& reunion, bool& option, bool valeur)
{
    if (option == valeur) return;
    option = valeur;
    ModifieReunion(reunion, true);
}

void ChangeOptionReunion(RReunion& reunion, int32_t& option, int32_t valeur)
{
    if (option == valeur) return;
    option = valeur;
    ModifieReunion(reunion, true);
}

// --- Validation and commit -------------------------------------------------------------

bool NomReunionLibre(const std::string& nom, int32_t numero)
{
    return std::none_of(G.Reunions.begin(), G.Reunions.end(),
                        [&](const RReunion& r) { return r.numero != numero && r.nom == nom; });
}

// On a taken name, the meeting keeps its former name. An empty name passes here and is reported by
// ValideDefinitionReunion. An accepted new name is written to the record at once.
bool VerifieNomReunion(RReunion& reunion, const std::string& nom_saisi, std::string& nom_elague)
{
    nom_elague = Elague(nom_saisi);
    if (nom_elague == reunion.nom) return true;
    if (!NomReunionLibre(nom_elague, reunion.numero)) return false;
    reunion.nom = nom_elague;
    ModifieReunion(reunion, true);
    return true;
}

bool HorairesCoherents(const RReunion& reunion)
{
    // Each session needs at least one slot and must start strictly after the previous one ends, so
    // a start at 16:00 right after an end at 16:00 fails.
    for (size_t i = 0; i < reunion.seances.size(); ++i) {
        const RSeance& seance = reunion.seances[i];
        if (NombreRdvSeance(seance, reunion.duree_rdv) == 0) return false;
        if (i > 0 && DureeMinutes(seance.debut, reunion.seances[i - 1].fin) <= 0) return false;
    }
    return true;
}

// Every fault is gathered into one message, and an empty message means valid. The name check can
// rename the meeting as a side effect.
ValidationReunion ValideDefinitionReunion(RReunion& reunion, const std::string& nom_saisi,
                                          const EnsembleClasses& classes)
{
    ValidationReunion resultat;
    std::string fautes;
    if (!VerifieNomReunion(reunion, nom_saisi, resultat.nom_elague)) {
        resultat.nom_refuse = true;
        fautes += "\n  - une réunion ayant le même nom existe déjà. ";
    } else if (reunion.nom.empty()) {
        fautes += "\n  - la réunion n'a pas de nom. ";
    }
    if (classes.empty()) fautes += "\n  - aucune classe n'est inscrite à la réunion. ";
    if (!HorairesCoherents(reunion)) fautes += "\n  - incohérence des horaires ou de la durée d'un rendez-vous.";
    if (!fautes.empty())
        resultat.message = "Certains paramètres de cette réunion sont incorrects : " + fautes + "\n\nCorrigez ces paramètres.";
    return resultat;
}

// Names are compared after sorting, so order does not matter but a repeated name counts each time.
bool ClassesIdentiques(const std::vector<RClasse>& a, const std::vector<RClasse>& b)
{
    if (a.size() != b.size()) return false;
    std::vector<std::string> noms_a, noms_b;
    for (const RClasse& classe : a) noms_a.push_back(classe.nom);
    for (const RClasse& classe : b) noms_b.push_back(classe.nom);
    std::sort(noms_a.begin(), noms_a.end());
    std::sort(noms_b.begin(), noms_b.end());
    return noms_a == noms_b;
}

// Each class is copied whole, pupils included, from the school. A class without pupils is dropped,
// and an unknown name throws before the record changes. The placement is reset only when the name
// set differs.
void RecupereClassesReu(RReunion& reunion, const EnsembleClasses& classes)
{
    std::vector<RClasse> nouvelles;
    for (const std::string& nom : classes) {
        const RClasse* classe = RechercheClasseNom(G.Structure, nom);
        if (!classe) throw ErreurQuelmo("Erreur dans RecupereClassesReu : classe non trouvée");
        if (!classe->eleves.empty()) nouvelles.push_back(*classe);
    }
    if (!ClassesIdentiques(nouvelles, reunion.classes)) SupprimePlacement(reunion);
    reunion.classes = std::move(nouvelles);
    reunion.nb_classes = int32_t(reunion.classes.size());
    reunion.num_classes.clear();
    for (const RClasse& classe : reunion.classes) reunion.num_classes.push_back(classe.numero);
}

// An unmodified meeting returns 0 untouched. Slots are numbered before any window becomes slots,
// and participants are rebuilt before presences. ReinitialisePresences still needs the pre-edit
// ids and snapshot. NumeroteCreneaux may reset the placement state, so the branch below reads it
// afterwards.
int AppliqueModificationsReunion(RReunion& reunion, const EnsembleClasses& classes, bool reinit_horaires)
{
    if (!reunion.modifiee) return 0;
    RReunion avant = reunion;
    int sans_presence = 0;
    try {
        NumeroteCreneaux(reunion);
        RecupereClassesReu(reunion, classes);
        SynchroniseProfsReunion(reunion);
        ConstruitListeEleves(reunion);
        sans_presence = ReinitialisePresences(reunion);
        if (reinit_horaires) {
            AjustePresencesSeances(reunion);
            // With every window reset to its whole session, no participant is left without time.
            sans_presence = 0;
        }
        VerifieDemandesRdv(reunion);
        // A placed meeting keeps its appointments where presence still allows them; otherwise each
        // table is rebuilt from presence alone.
        if (reunion.etat_placement != 0) {
            AppliquePresenceProfs(reunion);
            AppliquePresenceEleves(reunion);
            VerifieRdvEffectifs(reunion);
        } else {
            for (RProf& prof : reunion.profs) ConstruitTableCreneaux(prof, reunion);
            for (RClasse& classe : reunion.classes)
                for (REleve& eleve : classe.eleves) ConstruitTableCreneaux(eleve, reunion);
        }
    } catch (...) {
        reunion = std::move(avant);
        throw;
    }
    return sans_presence;
}

std::string MessageParticipantsSansPresence(int nombre)
{
    if (nombre <= 0) return {};
    const std::string qui = nombre == 1 ? "1 participant n'a plus aucun horaire de présence sur une séance où il était"
                                        : std::to_string(nombre) +
                                              " participants n'ont plus aucun horaire de présence sur une séance où ils étaient";
    return "Avec les nouveaux horaires des séances, " + qui + " présent" + (nombre == 1 ? "" : "s") +
           ". \nPour que chaque participant soit présent à toute la réunion, cochez l'option "
           "\"Ré-initialiser tous les horaires de présence\" dans la définition de la réunion.";
}

// If applying the changes throws, the record is restored and the exception propagates. The count
// is reported before the save, so it is set even when saving fails. On a failed save, the guard
// copies the record's planning into the school structure again.
bool EnregistreDefinitionReunion(RReunion& reunion, const EnsembleClasses& classes, bool reinit_horaires,
                                 PlanningReunionGarde& garde, int* sans_presence)
{
    EcritJournal("Création/Modification de la réunion : " + reunion.nom);
    const int nombre = AppliqueModificationsReunion(reunion, classes, reinit_horaires);
    if (sans_presence) *sans_presence = nombre;
    if (SauvegardeReunion(reunion, true)) return true;
    garde.Reprend(reunion);
    return false;
}

} // namespace qlm
