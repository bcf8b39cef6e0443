/*
 * Writes a meeting's file as one string and reads it back token by token. The writers append to
 * one string in the order header, sessions, classes, teachers' plannings, pupils' plannings. Each
 * number line ends with CR LF and each text has a line of its own. The readers take the parts in
 * the same order and check counts and ranges as they go. LecteurReunion holds the bytes, whole or
 * loaded from a stream in blocks as reading reaches them, cut at the first Ctrl-Z. It keeps the
 * line number beside the position so every ErreurFichier names the line.
 */
#include "data/files/fichier_reunion.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <istream>
#include <set>
#include <system_error>

#include "data/base/erreurs.h"
#include "data/base/textes_constants.h"
#include "data/files/fichier_lignes.h"
#include "data/passwords/mot_de_passe.h"
#include "data/records/structure.h"
#include "text/encodage.h"

namespace qlm {

namespace {

constexpr const char* FinLigne = "\r\n";
constexpr int32_t Marqueur = 333;  // the two fixed markers of a person block's first line
constexpr const char* Separateur = "---";

bool EstBlanc(char c) { return c == ' ' || c == '\t'; }
bool EstFinLigne(char c) { return c == '\r' || c == '\n'; }

// A token quoted in a message: converted to UTF-8 and cut when it is long (one byte is one
// character here).
std::string Cite(std::string_view jeton) { return CiteValeur(Cp1252VersUtf8(jeton.substr(0, 41))); }

// Whole minutes from `debut` to `fin`, without the int range limit.
long long MinutesEntre(TDateTime debut, TDateTime fin)
{
    long long jd = 0, md = 0, jf = 0, mf = 0;
    JourEtMillisecondes(debut, jd, md);
    JourEtMillisecondes(fin, jf, mf);
    // Example: from day 10 at 08:00 (28800000 ms) to day 10 at 12:00 (43200000 ms) gives 14400000
    // / 60000 = 240; seconds left over are dropped.
    return ((jf - jd) * 86400000LL + (mf - md)) / 60000LL;
}

// Example: {1, 0, 5} gives "1 0 5" then CR LF: single blanks between the numbers, none at the end.
void AjouteNombres(std::string& sortie, std::initializer_list<long long> valeurs)
{
    bool premier = true;
    for (long long valeur : valeurs) {
        if (!premier) sortie += ' ';
        sortie += FormateEntierFichier(valeur);
        premier = false;
    }
    sortie += FinLigne;
}

// A count then the values, every value followed by a blank.
template <class Liste>
void AjouteListeAvecBlancs(std::string& sortie, const Liste& valeurs)
{
    // Example: {7, 8} gives "2 7 8 " then CR LF; the trailing blank does no harm, since the reader
    // splits on blanks.
    sortie += FormateEntierFichier((long long)valeurs.size());
    sortie += ' ';
    for (int32_t valeur : valeurs) {
        sortie += FormateEntierFichier(valeur);
        sortie += ' ';
    }
    sortie += FinLigne;
}

std::string FormateReel(double valeur, int precision)
{
    char tampon[64];
    // General format works like printf's %g, with at most `precision` significant digits and no
    // trailing zeros; 64 bytes hold any result for the precisions used here.
    const auto resultat =
        std::to_chars(tampon, tampon + sizeof tampon, valeur, std::chars_format::general, precision);
    return std::string(tampon, resultat.ptr);
}

} // namespace

// ---- Reader ----

LecteurReunion::LecteurReunion(std::string octets, std::string chemin)
    : octets_(std::move(octets)), chemin_(std::move(chemin))
{
    // The whole text is already here, so cutting at the first Ctrl-Z now leaves nothing after it
    // to read.
    CoupeAuCtrlZ(0);
}

// Nothing is read yet: LitBlocsJusqua loads blocks when a position past the buffer is asked for.
LecteurReunion::LecteurReunion(std::unique_ptr<std::istream> source, std::string chemin)
    : source_(std::move(source)), chemin_(std::move(chemin))
{
}

LecteurReunion::~LecteurReunion() = default;

// Searches only from `debut`, the start of the newest block, since earlier bytes were already
// searched; a Ctrl-Z ends the data, and dropping the source stops further reads.
void LecteurReunion::CoupeAuCtrlZ(size_t debut)
{
    const size_t ctrl_z = octets_.find('\x1A', debut);
    if (ctrl_z == std::string::npos) return;
    octets_.resize(ctrl_z);
    source_.reset();
}

bool LecteurReunion::LitBlocsJusqua(size_t index)
{
    // Example: with 16384 bytes loaded, asking for index 20000 reads one block; if the stream
    // gives only 3000 bytes, 19384 remain, the source is dropped at its end and false is returned.
    constexpr size_t TailleBloc = 16384;
    while (source_ && index >= octets_.size()) {
        const size_t debut = octets_.size();
        octets_.resize(debut + TailleBloc);
        source_->read(octets_.data() + debut, std::streamsize(TailleBloc));
        octets_.resize(debut + size_t(source_->gcount()));
        // Tested before the end test below, so a failing stream is reported, not taken as the end
        // of the data.
        if (source_->bad()) throw ErreurFichier("Impossible de lire le fichier " + chemin_, chemin_, ligne_);
        if (!*source_) source_.reset();  // its end
        CoupeAuCtrlZ(debut);
    }
    return index < octets_.size();
}

void LecteurReunion::Erreur(const std::string& detail) const
{
    // A final full stop is added unless the detail already ends with one.
    throw ErreurFichier("Le fichier \"" + chemin_ + "\" est endommagé (ligne " + std::to_string(ligne_) +
                            ") : " + detail + (detail.ends_with('.') ? "" : "."),
                        chemin_, ligne_);
}

// CR LF, a lone CR and a lone LF each count as one line end; at any other byte nothing moves.
void LecteurReunion::AvanceFinDeLigne()
{
    if (Contient(position_) && octets_[position_] == '\r') {
        ++position_;
        if (Contient(position_) && octets_[position_] == '\n') ++position_;
        ++ligne_;
    } else if (Contient(position_) && octets_[position_] == '\n') {
        ++position_;
        ++ligne_;
    }
}

void LecteurReunion::SauteBlancs()
{
    // Line ends count as blanks here, so the numbers read through Jeton may be split over lines in
    // any way; only FinDeLigne ties values to a line.
    while (Contient(position_)) {
        const char c = octets_[position_];
        if (EstBlanc(c)) ++position_;
        else if (EstFinLigne(c)) AvanceFinDeLigne();
        else break;
    }
}

std::string LecteurReunion::LitLigne()
{
    // Takes the rest of the current line from the position, blanks included: after numbers,
    // FinDeLigne must first move to the next line. At a line end it returns an empty text.
    if (!Contient(position_)) Erreur("fin de fichier inattendue");
    const size_t debut = position_;
    while (Contient(position_) && !EstFinLigne(octets_[position_])) ++position_;
    std::string texte = Cp1252VersUtf8(std::string_view(octets_).substr(debut, position_ - debut));
    AvanceFinDeLigne();
    return texte;
}

void LecteurReunion::FinDeLigne()
{
    while (Contient(position_) && EstBlanc(octets_[position_])) ++position_;
    if (!Contient(position_)) return;  // the next read reports the end of the file
    // Example: after 3 is read from "3  x", the token x is reported as a value too many.
    if (!EstFinLigne(octets_[position_])) {
        const size_t debut = position_;
        size_t fin = debut;
        while (Contient(fin) && !EstFinLigne(octets_[fin]) && !EstBlanc(octets_[fin])) ++fin;
        Erreur("valeur en trop en fin de ligne " + Cite(std::string_view(octets_).substr(debut, fin - debut)));
    }
    AvanceFinDeLigne();
}

// The view points into octets_, which the next read may enlarge and move, so callers use it before
// reading again.
std::string_view LecteurReunion::Jeton()
{
    SauteBlancs();
    if (!Contient(position_)) Erreur("fin de fichier inattendue");
    const size_t debut = position_;
    while (Contient(position_) && !EstBlanc(octets_[position_]) && !EstFinLigne(octets_[position_]))
        ++position_;
    return std::string_view(octets_).substr(debut, position_ - debut);
}

int32_t LecteurReunion::LitEntier()
{
    const std::string_view jeton = Jeton();
    int32_t valeur = 0;
    // from_chars takes an optional minus only, no plus or blanks, and the whole token must be
    // used: "12a" and "+5" are refused, "3000000000" is reported as out of range.
    const auto [fin, erreur] = std::from_chars(jeton.data(), jeton.data() + jeton.size(), valeur);
    if (erreur == std::errc::result_out_of_range)
        Erreur("valeur " + Cite(jeton) + " hors des limites d'un entier");
    if (erreur != std::errc() || fin != jeton.data() + jeton.size())
        Erreur(Cite(jeton) + " n'est pas une valeur entière correcte");
    return valeur;
}

int32_t LecteurReunion::LitEntier(int32_t minimum, int32_t maximum, const char* quoi)
{
    const int32_t valeur = LitEntier();
    if (valeur < minimum || valeur > maximum) {
        // Example: 3 windows read where the meeting has 2 sessions gives "nombre de fenêtres de
        // présence : 3 au lieu de 2". Erreur throws, so the general message below is reached only
        // when the bounds differ.
        if (minimum == maximum)
            Erreur(std::string(quoi) + " : " + std::to_string(valeur) + " au lieu de " + std::to_string(minimum));
        Erreur(std::string(quoi) + " : valeur " + std::to_string(valeur) + " hors des limites (" +
               std::to_string(minimum) + " à " + std::to_string(maximum) + ")");
    }
    return valeur;
}

// Counts are whole numbers from 0 up.
int32_t LecteurReunion::LitNombre(const char* quoi) { return LitEntier(0, INT32_MAX, quoi); }

// Only 0 and 1 pass; any other value is an error, not true.
bool LecteurReunion::LitBooleen() { return LitEntier(0, 1, "valeur booléenne") != 0; }

double LecteurReunion::LitReel()
{
    const std::string_view jeton = Jeton();
    double valeur = 0;
    const auto [fin, erreur] =
        std::from_chars(jeton.data(), jeton.data() + jeton.size(), valeur, std::chars_format::general);
    // from_chars also parses inf and nan; isfinite refuses them.
    if (erreur != std::errc() || fin != jeton.data() + jeton.size() || !std::isfinite(valeur))
        Erreur(Cite(jeton) + " n'est pas un nombre correct");
    return valeur;
}

double LecteurReunion::LitDateHeure()
{
    const double valeur = LitReel();
    // The value is quoted in the writers' format, so it can be found in the file.
    if (!DateHeureValide(valeur))
        Erreur("date " + FormateDateHeureFichier(valeur) + " hors des limites");
    return valeur;
}

bool LecteurReunion::ResteDesDonnees()
{
    // True when anything other than blanks and line ends remains.
    SauteBlancs();
    return Contient(position_);
}

// ---- Number formats ----

std::string FormateEntierFichier(long long valeur)
{
    char tampon[24];
    // Plain decimal with a minus for negatives, the form LitEntier reads back for values within 32
    // bits.
    const auto resultat = std::to_chars(tampon, tampon + sizeof tampon, valeur);
    return std::string(tampon, resultat.ptr);
}

// 30 significant digits, more than the 17 a double needs, so a date reads back to the same value.
std::string FormateDateHeureFichier(TDateTime valeur) { return FormateReel(valeur, 30); }

// 6 significant digits: 0.123456789 is written 0.123457.
std::string FormateTauxFichier(double valeur) { return FormateReel(valeur, 6); }

// ---- Writers ----

void EcritLigneTexte(std::string& sortie, const std::string& texte)
{
    std::string ligne = Utf8VersCp1252(texte);
    // Line ends become blanks so the text stays on one line, and Ctrl-Z too, since the reader
    // stops at the first Ctrl-Z.
    for (char& c : ligne)
        if (EstFinLigne(c) || c == '\x1A') c = ' ';
    sortie += ligne;
    sortie += FinLigne;
}

// No line end after the two dates: EcritSeancesReunion adds it, and LitSeancesReunion consumes it
// with FinDeLigne.
void EcritSeance(std::string& sortie, const RSeance& seance)
{
    EcritLigneTexte(sortie, seance.nom);
    sortie += FormateDateHeureFichier(seance.debut);
    sortie += ' ';
    sortie += FormateDateHeureFichier(seance.fin);
}

void EcritPlanningIndividu(std::string& sortie, const RIndividu& individu)
{
    // The markers fill the fourth and sixth places; LitPlanningIndividu reads past them without
    // keeping them.
    AjouteNombres(sortie, {individu.id, individu.present, individu.salle, Marqueur, individu.modifs, Marqueur});
    // LitPlanningIndividu accepts this count only when it equals the meeting's number of sessions.
    AjouteNombres(sortie, {(long long)individu.presences.size()});
    for (size_t i = 0; i < individu.presences.size(); ++i) {
        const RSeance& presence = individu.presences[i];
        // Both lists have one window per session; a missing partial window repeats the full one.
        const RSeance& partiel =
            i < individu.presences_partiel.size() ? individu.presences_partiel[i] : presence;
        sortie += FormateDateHeureFichier(presence.debut) + ' ' + FormateDateHeureFichier(presence.fin) + ' ' +
                  FormateDateHeureFichier(partiel.debut) + ' ' + FormateDateHeureFichier(partiel.fin);
        sortie += FinLigne;
    }
    // All demands on one line, seven values each in the order LitPlanningIndividu reads them, each
    // value followed by a blank.
    sortie += FormateEntierFichier((long long)individu.rdv_dem.size());
    sortie += ' ';
    for (const RRdv_dem& d : individu.rdv_dem) {
        for (int32_t valeur : {d.partenaire, d.duree, d.priorite, d.creneau_fixe, d.discipline, d.statut, d.creneau}) {
            sortie += FormateEntierFichier(valeur);
            sortie += ' ';
        }
    }
    sortie += FinLigne;
    AjouteListeAvecBlancs(sortie, individu.entiers_reserves);
    // The reader requires this list's length to equal the meeting's nb_creneaux.
    AjouteListeAvecBlancs(sortie, individu.rdv_eff);
}

void EcritEnteteReunion(std::string& sortie, const RReunion& r)
{
    EcritLigneTexte(sortie, VersionFichiers);
    EcritLigneTexte(sortie, LigneAvertissement);
    EcritLigneTexte(sortie, r.nom);
    EcritLigneTexte(sortie, LigneMotDePasse(r.mot_de_passe));
    EcritLigneTexte(sortie, r.informations);
    for (const std::string& texte : r.textes_reserves) EcritLigneTexte(sortie, texte);
    // The two separator lines are read back and discarded.
    EcritLigneTexte(sortie, Separateur);
    EcritLigneTexte(sortie, Separateur);
    AjouteNombres(sortie, {r.numero, r.etat_placement, r.duree_rdv, r.duree_max_dem, r.intervalle,
                           r.modifiee_depuis_placement});
    AjouteNombres(sortie, {r.nb_classes, r.nb_profs, r.nb_eleves, r.nb_rdv_places, r.nb_rdv_impossibles,
                           r.nb_rdv_demandes, r.compteurs_reserves[0], r.compteurs_reserves[1]});
    AjouteNombres(sortie, {r.valeurs_reservees[0], r.valeurs_reservees[1], r.valeurs_reservees[2],
                           r.valeurs_reservees[3]});
    // verrou is written as its number; the reader accepts 0 to 2.
    sortie += FormateEntierFichier(r.placement_complet) + ' ' + FormateEntierFichier(r.mode_etendu) + ' ' +
              FormateEntierFichier(r.options_presence) + ' ' + FormateEntierFichier(int32_t(r.verrou)) + ' ' +
              FormateEntierFichier(r.impression_feuilles) + ' ' + FormateEntierFichier(r.impression_infos) +
              ' ' + FormateTauxFichier(r.taux_reussite) + FinLigne;
    sortie += FormateDateHeureFichier(r.date_placement_complet) + ' ' +
              FormateDateHeureFichier(r.date_placement_partiel) + ' ' + FormateDateHeureFichier(r.date_impr_profs) +
              ' ' + FormateDateHeureFichier(r.date_impr_parents) + FinLigne;
    // The last value is a reserved 0, read and discarded.
    AjouteNombres(sortie, {r.prof_absent_prio0, r.priorite_auto, r.affichage_dates, 0});
}

void EcritSeancesReunion(std::string& sortie, const RReunion& reunion)
{
    AjouteNombres(sortie, {(long long)reunion.seances.size()});
    for (const RSeance& seance : reunion.seances) {
        EcritSeance(sortie, seance);
        sortie += FinLigne;
    }
}

void EcritClassesReunion(std::string& sortie, const RReunion& reunion)
{
    AjouteNombres(sortie, {(long long)reunion.classes.size()});
    for (const RClasse& classe : reunion.classes) {
        // Number and value on one line, the information on the next; LitClassesReunion refuses a
        // number met twice.
        AjouteNombres(sortie, {classe.numero, classe.valeur_reunion});
        EcritLigneTexte(sortie, classe.informations);
    }
}

std::string EcritFichierReunion(const RReunion& reunion)
{
    std::string sortie;
    EcritEnteteReunion(sortie, reunion);
    EcritSeancesReunion(sortie, reunion);
    EcritClassesReunion(sortie, reunion);
    // Teachers first, then pupils class by class in class order, each as one block from
    // EcritPlanningIndividu.
    AjouteNombres(sortie, {(long long)reunion.profs.size()});
    for (const RProf& prof : reunion.profs) EcritPlanningIndividu(sortie, prof);
    // The count is that of the blocks written, so that the file always reads back.
    long long nb_eleves = 0;
    for (const RClasse& classe : reunion.classes) nb_eleves += (long long)classe.eleves.size();
    AjouteNombres(sortie, {nb_eleves});
    for (const RClasse& classe : reunion.classes)
        for (const REleve& eleve : classe.eleves) EcritPlanningIndividu(sortie, eleve);
    return sortie;
}

// ---- Readers ----

void LitSeance(LecteurReunion& lecteur, RSeance& seance)
{
    // The name is the whole line; the dates are the two tokens of the next line, whose end the
    // caller consumes.
    seance.nom = lecteur.LitLigne();
    FixeDebutSeance(seance, lecteur.LitDateHeure());
    FixeFinSeance(seance, lecteur.LitDateHeure());
}

void LitPlanningIndividu(RIndividu& individu, LecteurReunion& lecteur, const RReunion& reunion)
{
    InitPlanningIndividu(individu);
    individu.id = lecteur.LitEntier();
    individu.present = lecteur.LitEntier();
    individu.salle = lecteur.LitEntier();
    lecteur.LitEntier();
    individu.modifs = lecteur.LitEntier();
    lecteur.LitEntier();

    // reunion.seances, nb_creneaux and duree_max_dem must already be filled: the window count, the
    // slot table length and the placed demands are checked against them.
    const int32_t nb_seances = int32_t(reunion.seances.size());
    const int32_t nb_fenetres = lecteur.LitEntier(nb_seances, nb_seances, "nombre de fenêtres de présence");
    individu.presences.reserve(size_t(nb_fenetres));
    individu.presences_partiel.reserve(size_t(nb_fenetres));
    RSeance fenetre(std::string(), 0);
    // Full window then partial window per session, the order EcritPlanningIndividu writes them;
    // one RSeance is reused for both.
    for (int32_t i = 0; i < nb_fenetres; ++i) {
        FixeDebutSeance(fenetre, lecteur.LitDateHeure());
        FixeFinSeance(fenetre, lecteur.LitDateHeure());
        individu.presences.push_back(fenetre);
        FixeDebutSeance(fenetre, lecteur.LitDateHeure());
        FixeFinSeance(fenetre, lecteur.LitDateHeure());
        individu.presences_partiel.push_back(fenetre);
    }

    const int32_t nb_creneaux = reunion.nb_creneaux;
    const int32_t nb_demandes = lecteur.LitNombre("nombre de demandes de rendez-vous");
    for (int32_t i = 0; i < nb_demandes; ++i) {
        RRdv_dem d;
        d.partenaire = lecteur.LitEntier();
        d.duree = lecteur.LitEntier();
        d.priorite = lecteur.LitEntier();
        d.creneau_fixe = lecteur.LitEntier();
        d.discipline = lecteur.LitEntier();
        d.statut = lecteur.LitEntier();
        d.creneau = lecteur.LitEntier();
        // A fixed slot is either RDV_LIBRE or a slot index from 0 to nb_creneaux - 1.
        if (d.creneau_fixe != RDV_LIBRE && (d.creneau_fixe < 0 || d.creneau_fixe >= nb_creneaux))
            lecteur.Erreur("créneau fixe " + std::to_string(d.creneau_fixe) + " hors de la réunion");
        if (d.statut == RDV_PLACE) {
            // A duration outside 1 to duree_max_dem counts as one slot. Example: with 12 slots, a
            // two-slot demand placed at 11 is refused, since 2 > 12 - 11; the creneau bounds are
            // tested first, so the subtraction cannot overflow.
            const int32_t longueur = d.duree >= 1 && d.duree <= reunion.duree_max_dem ? d.duree : 1;
            if (d.creneau < 0 || d.creneau >= nb_creneaux || longueur > nb_creneaux - d.creneau)
                lecteur.Erreur("rendez-vous placé au créneau " + std::to_string(d.creneau) +
                               " hors de la réunion");
        }
        individu.rdv_dem.push_back(d);
    }

    // Any length; each value is kept as read.
    const int32_t nb_reserves = lecteur.LitNombre("longueur de la liste réservée");
    for (int32_t i = 0; i < nb_reserves; ++i) individu.entiers_reserves.push_back(lecteur.LitEntier());

    // Must equal nb_creneaux; the count itself is not kept.
    lecteur.LitEntier(nb_creneaux, nb_creneaux, "longueur de la table des créneaux");
    individu.rdv_eff.reserve(size_t(nb_creneaux));
    for (int32_t i = 0; i < nb_creneaux; ++i) individu.rdv_eff.push_back(lecteur.LitEntier());
}

void LitEnteteReunion(RReunion& r, LecteurReunion& lecteur)
{
    // Starts at the warning line: the tag line before it is read by the caller.
    lecteur.LitLigne();  // the warning line
    r.nom = lecteur.LitLigne();
    r.mot_de_passe = lecteur.LitLigne();
    r.informations = lecteur.LitLigne();
    for (std::string& texte : r.textes_reserves) texte = lecteur.LitLigne();
    lecteur.LitLigne();
    lecteur.LitLigne();

    // duree_rdv of at least 1 also keeps LitSeancesReunion's division by it away from zero.
    r.numero = lecteur.LitEntier(1, INT32_MAX, "numéro de la réunion");
    r.etat_placement = lecteur.LitEntier(0, 2, "état du placement");
    r.duree_rdv = lecteur.LitEntier(1, 999, "durée d'un rendez-vous");
    r.duree_max_dem = lecteur.LitEntier(1, 4, "longueur maximale d'une demande");
    r.intervalle = lecteur.LitEntier(0, 1, "intervalle entre deux rendez-vous");
    r.modifiee_depuis_placement = lecteur.LitBooleen();

    // The header's stored counts; the block counts later in the file are read on their own.
    r.nb_classes = lecteur.LitNombre("nombre de classes");
    r.nb_profs = lecteur.LitNombre("nombre d'enseignants");
    r.nb_eleves = lecteur.LitNombre("nombre d'élèves");
    r.nb_rdv_places = lecteur.LitNombre("nombre de rendez-vous placés");
    r.nb_rdv_impossibles = lecteur.LitNombre("nombre de rendez-vous impossibles");
    r.nb_rdv_demandes = lecteur.LitNombre("nombre de rendez-vous demandés");
    for (int32_t& valeur : r.compteurs_reserves) valeur = lecteur.LitEntier();
    for (int32_t& valeur : r.valeurs_reservees) valeur = lecteur.LitEntier();

    r.placement_complet = lecteur.LitBooleen();
    r.mode_etendu = lecteur.LitBooleen();
    r.options_presence = lecteur.LitEntier(0, 3, "options de présence");
    // Range-checked before the cast, so the enumeration takes only 0, 1 or 2.
    r.verrou = Verrouillage(lecteur.LitEntier(0, 2, "verrouillage"));
    r.impression_feuilles = lecteur.LitBooleen();
    r.impression_infos = lecteur.LitEntier(0, 1, "impression des informations");
    r.taux_reussite = lecteur.LitReel();

    r.date_placement_complet = lecteur.LitDateHeure();
    r.date_placement_partiel = lecteur.LitDateHeure();
    r.date_impr_profs = lecteur.LitDateHeure();
    r.date_impr_parents = lecteur.LitDateHeure();

    r.prof_absent_prio0 = lecteur.LitBooleen();
    r.priorite_auto = lecteur.LitBooleen();
    r.affichage_dates = lecteur.LitEntier(0, 2, "affichage des dates");
    lecteur.LitEntier();  // reserved
}

void LitSeancesReunion(RReunion& reunion, LecteurReunion& lecteur)
{
    const int32_t nb_seances = lecteur.LitNombre("nombre de séances");
    // Moves to the next line, so the first session's name is read from its own line and not from
    // the rest of the count's line.
    lecteur.FinDeLigne();
    reunion.seances.clear();
    RSeance seance(std::string(), 0);
    long long nb_creneaux = 0;
    for (int32_t i = 0; i < nb_seances; ++i) {
        LitSeance(lecteur, seance);
        // Example: 08:00 to 12:00 with 15-minute slots adds 240 / 15 = 16, a remainder shorter
        // than a slot being dropped; the long long total is checked after each session.
        nb_creneaux += MinutesEntre(seance.debut, seance.fin) / reunion.duree_rdv;
        if (nb_creneaux > NbCreneauxMaxReunion)
            lecteur.Erreur(MessageTropDeCreneaux);
        reunion.seances.push_back(seance);
        // Consumes the end of the dates' line before the next session's name.
        lecteur.FinDeLigne();
    }
}

std::vector<ClasseReunionLue> LitClassesReunion(LecteurReunion& lecteur)
{
    const int32_t nb_classes = lecteur.LitNombre("nombre de classes");
    lecteur.FinDeLigne();
    std::vector<ClasseReunionLue> classes;
    std::set<int32_t> lues;
    for (int32_t i = 0; i < nb_classes; ++i) {
        ClasseReunionLue classe;
        classe.numero = lecteur.LitEntier();
        classe.valeur = lecteur.LitEntier();
        // Example: classes 3, 5, 3 stop at the third with "classe 3 présente deux fois".
        if (!lues.insert(classe.numero).second)
            lecteur.Erreur("classe " + std::to_string(classe.numero) + " présente deux fois");
        // Moves past the numbers' line so the information is read from the next one.
        lecteur.FinDeLigne();
        classe.informations = lecteur.LitLigne();
        classes.push_back(std::move(classe));
    }
    return classes;
}

} // namespace qlm
