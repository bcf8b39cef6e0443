#include "data/meeting/chargement_reunion.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "data/base/erreurs.h"
#include "data/base/globales.h"
#include "data/base/interface_utilisateur.h"
#include "data/base/journal.h"
#include "data/files/avant_correction.h"
#include "data/files/changement_dossier.h"
#include "data/files/fichier_lignes.h"
#include "data/files/lecture_fichier.h"
#include "data/files/fichier_structure.h"
#include "data/meeting/creneaux.h"
#include "data/meeting/liste_reunions.h"
#include "data/meeting/verifications.h"
#include "text/casse.h"

namespace qlm {

namespace {

void MessageErreur(const std::string& texte)
{
    IU().Message(TitreMessage, texte, Icone::Erreur, Boutons::Ok);
}

// Why the file does not load when it was not read: what it is when it is no regular file,
// else that it could not be opened.
std::string TexteNonLu(const std::string& chemin, LectureFichier lecture)
{
    if (lecture == LectureFichier::NonOrdinaire || lecture == LectureFichier::TropGrand)
        return TexteLectureRefusee(chemin, lecture) + " \nLa réunion ne peut être chargée. ";
    return "Le fichier \"" + chemin +
           "\" n'a pu être ouvert. \nLa réunion ne peut être chargée. \nVérifiez la présence de ce fichier. ";
}

// The whole file, for a full load; "" once read, else why not.
std::string LitFichier(const std::string& chemin, std::string& octets)
{
    const LectureFichier lecture = LitFichierEntier(chemin, octets);
    return lecture == LectureFichier::Lue ? std::string() : TexteNonLu(chemin, lecture);
}

// False after the message when the load said why it failed.
bool ChargeeSinonSignale(const std::string& echec)
{
    if (!echec.empty()) MessageErreur(echec);
    return echec.empty();
}

// The merge shared by teachers and pupils: `travail` receives each block in turn.
template <class Recherche>
void FusionneDonnees(RReunion& reunion, LecteurReunion& lecteur, const std::vector<RIndividu*>& participants,
                     RIndividu& travail, Recherche recherche, const char* texte, const char* texte_modifies)
{
    G.TexteMessage = texte;
    bool change = false;
    for (RIndividu* participant : participants) participant->etat = 1;

    const int32_t nb_blocs = lecteur.LitNombre("nombre de participants");
    for (int32_t i = 0; i < nb_blocs; ++i) {
        LitPlanningIndividu(travail, lecteur, reunion);
        if (RIndividu* participant = recherche(travail.id)) {
            CopiePlanningIndividu(*participant, travail);
            participant->etat = 2;
        } else {
            change = true;  // no longer in the meeting: the block is dropped
        }
    }

    for (RIndividu* participant : participants) {
        if (participant->etat == 1) {
            participant->presences = reunion.seances;
            participant->presences_partiel = reunion.seances;
            participant->present = 1;
            CalculCreneauxPresence(*participant, reunion);
            ConstruitTableCreneaux(*participant, reunion);
            participant->modifs = 0;
            change = true;
        } else if (participant->etat == 2) {
            if (BornePresencesAuxSeances(*participant, reunion)) {
                EcritJournal("    Présence de " + participant->nom + " ramenée dans les horaires de la séance", true,
                             false);
                change = true;
            }
            CalculCreneauxPresence(*participant, reunion);
        }
    }

    if (change) ModifieReunion(reunion, true);
    G.TexteMessage += change ? texte_modifies : "OK";
    EcritJournal(G.TexteMessage, true, false);
}

// The full part of a load: participants rebuilt from the school, blocks merged, checks.
void ChargeParticipants(RReunion& reunion, LecteurReunion& lecteur, bool attente)
{
    EcritJournal("Chargement de la réunion : " + reunion.nom);
    std::optional<AttenteAffichee> notice;
    if (attente) notice.emplace(TitreMessage, "Chargement de la réunion");

    for (RProf& prof : G.Structure.Professeurs) InitPlanningIndividu(prof);
    for (RClasse& classe : G.Structure.ClassesEtab) InitPlanningClasse(classe);

    NumeroteCreneaux(reunion);
    SynchroniseProfsReunion(reunion);
    ConstruitListeEleves(reunion);

    ChargeDonneesProfesseurs(reunion, lecteur);
    ChargeDonneesEleves(reunion, lecteur);
    if (lecteur.ResteDesDonnees()) lecteur.Erreur("données en trop après le dernier élève");

    VerifieDemandesRdv(reunion);
    VerifieCoherenceReunion(reunion);
}

} // namespace

namespace {

// The read behind every load, into `lue`: why the file does not load, as its message says
// it, or "" once read.
std::string LitReunion(RReunion& lue, LecteurReunion& lecteur, bool complet, bool attente)
{
    try {
        // An empty file has no version tag; a block that cannot be read is said as such.
        if (lecteur.FinDeFichier() || lecteur.LitLigne() != VersionFichiers)
            return "Erreur dans la version du fichier. \nLa réunion ne peut être chargée. ";
        LitEnteteReunion(lue, lecteur);
        LitSeancesReunion(lue, lecteur);
        RattacheClassesReunion(lue, LitClassesReunion(lecteur));
        if (complet) ChargeParticipants(lue, lecteur, attente);
    } catch (const ErreurFichier& erreur) {
        return std::string(erreur.what()) + " \nLa réunion ne peut être chargée. ";
    }
    return {};
}

// ChargeReunion, which says why the file does not load instead of showing it ("" once loaded).
std::string ChargeReunionSansMessage(RReunion& reunion, LecteurReunion& lecteur, bool complet, bool attente)
{
    // Read into a copy, so that a damaged file leaves the record as it was.
    RReunion lue = reunion;
    const std::string echec = LitReunion(lue, lecteur, complet, attente);
    if (!echec.empty()) return echec;
    reunion = std::move(lue);
    // What the merge and the checks corrected is written back, the previous file kept.
    if (complet && reunion.modifiee && ConserveAvantCorrection(CheminReunion(reunion.numero)))
        SauvegardeReunion(reunion, false);
    return {};
}

// OuvreFichierReunion, likewise.
std::string OuvreFichierReunionSansMessage(RReunion& reunion, const std::string& chemin)
{
    // The header is read as far as it goes: the person blocks that follow are not read.
    AnnonceOperation("open", chemin);
    auto flux = std::make_unique<FluxFichierOrdinaire>();
    const LectureFichier ouverture = flux->Ouvre(chemin);
    if (ouverture != LectureFichier::Lue) return TexteNonLu(chemin, ouverture);
    LecteurReunion lecteur(std::move(flux), chemin);
    return ChargeReunionSansMessage(reunion, lecteur, false, false);
}

} // namespace

bool OuvreFichierReunion(RReunion& reunion, const std::string& chemin)
{
    return ChargeeSinonSignale(OuvreFichierReunionSansMessage(reunion, chemin));
}

bool OuvreEtChargeReunion(RReunion& reunion, bool attente)
{
    SablierActif sablier;
    const std::string chemin = CheminReunion(reunion.numero);
    std::string octets;
    if (const std::string echec = LitFichier(chemin, octets); !echec.empty()) return ChargeeSinonSignale(echec);
    ModifieReunion(reunion, false);
    LecteurReunion lecteur(std::move(octets), chemin);
    return ChargeReunion(reunion, lecteur, true, attente);
}

bool ChargeReunion(RReunion& reunion, LecteurReunion& lecteur, bool complet, bool attente)
{
    return ChargeeSinonSignale(ChargeReunionSansMessage(reunion, lecteur, complet, attente));
}

void RattacheClassesReunion(RReunion& reunion, const std::vector<ClasseReunionLue>& classes)
{
    reunion.classes.clear();
    reunion.num_classes.clear();
    for (const ClasseReunionLue& lue : classes) {
        RClasse* classe = RechercheClasseEtab(G.Structure, lue.numero);
        if (!classe) continue;  // the class no longer exists: it takes no part any more
        classe->valeur_reunion = lue.valeur;
        classe->informations = lue.informations;
        reunion.classes.push_back(*classe);
        reunion.num_classes.push_back(lue.numero);
    }
    reunion.nb_classes = int32_t(reunion.classes.size());
}

bool VerifieReunionComplete(const std::string& chemin)
{
    std::string octets;
    if (const std::string echec = LitFichier(chemin, octets); !echec.empty()) return ChargeeSinonSignale(echec);
    LecteurReunion lecteur(std::move(octets), chemin);
    RReunion lue = NouvelleReunion();
    return ChargeeSinonSignale(LitReunion(lue, lecteur, true, false));
}

void ChargeDonneesProfesseurs(RReunion& reunion, LecteurReunion& lecteur)
{
    std::vector<RIndividu*> participants;
    for (RProf& prof : reunion.profs) participants.push_back(&prof);
    RProf travail("", "", "-", "-", "-", -1, 0, 1);
    FusionneDonnees(
        reunion, lecteur, participants, travail, [&](int32_t id) -> RIndividu* { return RechercheProf(reunion, id); },
        "    Chargement des données professeurs : ", "professeurs modifiés");
}

void ChargeDonneesEleves(RReunion& reunion, LecteurReunion& lecteur)
{
    std::vector<RIndividu*> participants;
    for (RClasse& classe : reunion.classes)
        for (REleve& eleve : classe.eleves) participants.push_back(&eleve);
    REleve travail("", "", -1, 0, 1);
    FusionneDonnees(
        reunion, lecteur, participants, travail,
        [&](int32_t id) -> RIndividu* { return RechercheEleve(reunion, id); }, "    Chargement des données élèves : ",
        "élèves modifiés");
}

bool SauvegardeReunion(RReunion& reunion, bool attente)
{
    const std::string chemin = CheminReunion(reunion.numero);
    bool ecrit = false;
    {
        std::optional<AttenteAffichee> notice;
        if (attente) notice.emplace(TitreMessage, "Sauvegarde de la réunion");
        ecrit = EcritFichierAtomique(chemin, EcritFichierReunion(reunion));
        if (ecrit) EcritJournal("Sauvegarde de la réunion : " + reunion.nom);
    }
    if (!ecrit) {
        MessageErreur("Le fichier \"" + chemin + "\" n'a pu être écrit. \nLa réunion n'a pas été sauvegardée. ");
        return false;
    }
    ModifieReunion(reunion, false);
    ActualiseListeReunions(reunion);
    return true;
}

std::vector<std::string> FichiersReunions(const std::string& dossier)
{
    std::vector<std::string> noms;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dossier, ec), fin; !ec && it != fin; it.increment(ec)) {
        std::error_code ec_type;
        if (it->is_directory(ec_type)) continue;
        const std::filesystem::path& chemin = it->path();
        if (EgalSansCasse(chemin.extension().string(), ".reu")) noms.push_back(chemin.filename().string());
    }
    // Name order, so that the list does not depend on how the file system returns entries.
    std::sort(noms.begin(), noms.end());
    return noms;
}

void ChargeListeReunions(const std::vector<std::string>& deja_signales)
{
    RReunion travail = NouvelleReunion();
    G.Reunions.clear();
    G.ReunionsIllisibles.clear();
    const std::string& dossier = G.PrefQlm.dossier_donnees;
    for (const std::string& nom : FichiersReunions(dossier)) {
        const std::string chemin = dossier + nom;
        const std::string echec = OuvreFichierReunionSansMessage(travail, chemin);
        if (echec.empty()) {
            G.Reunions.push_back(travail);
            continue;
        }
        // The other meetings stay usable: a warning, and the file left as it is.
        G.ReunionsIllisibles.push_back(chemin);
        if (std::find(deja_signales.begin(), deja_signales.end(), chemin) == deja_signales.end())
            IU().Message(TitreMessage,
                         "Le fichier \"" + chemin + "\" est laissé hors de la liste des réunions : \n" + echec,
                         Icone::Avertissement, Boutons::Ok);
    }
}

} // namespace qlm
