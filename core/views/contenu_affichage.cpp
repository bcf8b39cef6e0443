/*
 * Turns the meeting data of one pupil or teacher into display content: header texts, presence
 * lines and the rows of a four-column list. RemplitContenuAffichage finds the person and fills the
 * header in a fresh ContenuAffichage. It then passes that to RemplitDemandes for the request
 * kinds, or to RemplitRdvEffectifs for the kinds showing placed appointments.
 * DisposeGrilleAffichage and StyleCellule work apart from any data and give the column geometry
 * and the look of each cell.
 */
#include "views/contenu_affichage.h"

#include "data/base/codes.h"
#include "data/base/globales.h"
#include "data/base/textes_constants.h"
#include "data/display/libelles.h"
#include "data/meeting/demandes.h"
#include "data/records/reunion.h"

namespace qlm {

namespace {

// Colours are in the 0x00BBGGRR order that StyleCelluleAffichage uses, so the blue component is
// the high byte.
constexpr int32_t Noir = 0x000000;
constexpr int32_t Marine = 0x800000;
constexpr int32_t Bleu = 0xFF0000;
constexpr int32_t Gris = 0x808080;
constexpr int32_t Bordeaux = 0x000080;
constexpr int32_t Vert = 0x008000;

std::string NomProf(const RReunion& reunion, int32_t id)
{
    const RProf* prof = RechercheProf(reunion, id);
    return prof ? CiviliteEtNom(*prof) : std::string();
}

// The pupil's name followed by his class in brackets.
std::string NomEleveEtClasse(const RReunion& reunion, int32_t id)
{
    const REleve* eleve = RechercheEleve(reunion, id);
    if (!eleve) return {};
    const RClasse* classe = RechercheClasseEleve(reunion, id);
    // The class goes in brackets after two spaces. A pupil with no class gets empty brackets, and
    // an unknown pupil gets an empty text.
    return eleve->nom + "  (" + (classe ? classe->nom : std::string()) + ")";
}

std::string AbregeDiscipline(int32_t index)
{
    const RDiscipline* discipline = RechercheDiscipline(G.Structure, index);
    return discipline ? discipline->abrege : std::string();
}

std::string HeureCreneau(const RReunion& reunion, int32_t creneau, const char* format)
{
    // A negative or out-of-range slot gives an empty time instead of reading past debut_creneaux.
    if (creneau < 0 || size_t(creneau) >= reunion.debut_creneaux.size()) return {};
    return FormateDateHeure(format, reunion.debut_creneaux[size_t(creneau)]);
}

// Kinds 0 and 1: every request involving the person, own requests marked.
void RemplitDemandes(bool parents, const RReunion& reunion, const std::vector<RRdv_dem>& liste,
                     ContenuAffichage& contenu)
{
    const char* aucun = "Aucun rendez-vous demandé";
    // The count shown is size - 1, which leaves out one entry, so a list of one entry or none has
    // no request to show and hides the grid.
    if (liste.size() <= 1) {
        contenu.grille_visible = false;
        contenu.nb_rdv = aucun;
        return;
    }
    contenu.grille_visible = true;
    bool propres = true;
    for (const RRdv_dem& demande : liste) {
        LigneAffichage ligne;
        // The separator becomes an empty row. Entries before it are the person's own requests and
        // get RDV_PROPRE; those after it are not marked. For example, A, B, separator, C gives
        // four rows, with the first two marked, and the count "3".
        if (demande.partenaire == RDV_SEPARATEUR) {
            propres = false;
            contenu.lignes.push_back(ligne);
            continue;
        }
        if (propres) ligne.objet = RDV_PROPRE;
        if (demande.partenaire == RDV_PAUSE) {
            ligne.colonnes[0] = "Pause";
        } else {
            ligne.colonnes[0] = parents ? NomProf(reunion, demande.partenaire)
                                        : NomEleveEtClasse(reunion, demande.partenaire);
            ligne.colonnes[1] = AbregeDiscipline(demande.discipline);
            ligne.colonnes[2] = "(" + std::to_string(demande.priorite) + ")";
        }
        // Only a request fixed to a slot shows a time, in column 3.
        if (demande.creneau_fixe != RDV_LIBRE)
            ligne.colonnes[3] = HeureCreneau(reunion, demande.creneau_fixe, FormatHeureJour);
        contenu.lignes.push_back(std::move(ligne));
    }
    contenu.nb_rdv = std::to_string(liste.size() - 1) +
                     (parents ? " rendez-vous demandé(s)" : " rendez-vous demandé(s) ou pause(s)");
}

// Kinds 2 and 3: one row per slot holding an appointment (or a teacher's pause), then the
// requests that could not be placed.
void RemplitRdvEffectifs(bool parents, RReunion& reunion, RIndividu& personne,
                         bool aff_rdv_impossibles, ContenuAffichage& contenu)
{
    TDateTime derniere_date = 0;
    // The loop stops at the shorter of the person's slot list and the meeting's slots.
    for (size_t s = 0; s < personne.rdv_eff.size() && s < reunion.debut_creneaux.size(); ++s) {
        const int32_t valeur = personne.rdv_eff[s];
        LigneAffichage ligne;
        // A pause gets a row only on a teacher's display. A value that is neither such a pause nor
        // a person is skipped and takes no row.
        if (valeur == RDV_PAUSE && !parents) {
            ligne.colonnes[0] = "Pause";
        } else if (EstPersonne(valeur)) {
            if (parents) {
                RProf* prof = RechercheProf(reunion, valeur);
                // If the teacher or pupil is not found, the row is still added with only its time.
                if (prof) {
                    ligne.colonnes[0] = CiviliteEtNom(*prof);
                    // In both branches RechercheLeRdv is given the pupil first, then the teacher,
                    // then slot s.
                    ligne.colonnes[1] = AbregeDiscipline(RechercheLeRdv(personne, *prof, int32_t(s)).discipline);
                    if (const RSalle* salle = RechercheSalle(G.Structure, prof->salle))
                        ligne.colonnes[2] = salle->nom;
                }
            } else if (REleve* eleve = RechercheEleve(reunion, valeur)) {
                ligne.colonnes[0] = NomEleveEtClasse(reunion, valeur);
                ligne.colonnes[1] = AbregeDiscipline(RechercheLeRdv(*eleve, personne, int32_t(s)).discipline);
            }
        } else {
            continue;
        }
        const TDateTime debut = reunion.debut_creneaux[s];
        // derniere_date starts at 0 and is given to LibelleHeure with each start to pick the time
        // format.
        ligne.colonnes[3] = FormateDateHeure(LibelleHeure(debut, derniere_date), debut);
        contenu.lignes.push_back(std::move(ligne));
    }
    // contenu arrives empty from RemplitContenuAffichage, so this size counts only the placed
    // appointments and pauses, taken before the impossible section is added.
    const size_t rdv = contenu.lignes.size();
    if (rdv > 0) {
        contenu.grille_visible = true;
        contenu.nb_rdv = std::to_string(rdv) +
                         (parents ? " rendez-vous prévu(s)" : " rendez-vous prévu(s) ou pause(s)");
    } else {
        contenu.grille_visible = false;
        // With no row, the text tells a present person with nothing placed apart from an absent
        // one.
        if (personne.present)
            contenu.nb_rdv = "Aucun rendez-vous prévu";
        else
            contenu.nb_rdv = parents ? "Parents absents à cette réunion" : "Absent(e) à cette réunion";
    }
    if (!aff_rdv_impossibles) return;
    std::vector<RRdv_dem> impossibles;
    if (parents)
        ListeRdvEleve(static_cast<const REleve&>(personne), impossibles, reunion);
    else
        ListeRdvEnseignant(static_cast<const RProf&>(personne), impossibles, reunion);
    if (impossibles.empty()) return;
    // The section shows the grid even when nothing was placed. It adds an empty row, the title
    // marked RDV_IMPOSSIBLE, another empty row, then one row per request with its name and
    // subject.
    contenu.grille_visible = true;
    contenu.lignes.emplace_back();
    LigneAffichage titre;
    titre.colonnes[0] = "Rendez-vous impossible(s)";
    titre.objet = RDV_IMPOSSIBLE;
    contenu.lignes.push_back(std::move(titre));
    contenu.lignes.emplace_back();
    for (const RRdv_dem& demande : impossibles) {
        LigneAffichage ligne;
        ligne.colonnes[0] = parents ? NomProf(reunion, demande.partenaire)
                                    : NomEleveEtClasse(reunion, demande.partenaire);
        ligne.colonnes[1] = AbregeDiscipline(demande.discipline);
        contenu.lignes.push_back(std::move(ligne));
    }
    // The count text gets a second line, e.g. "2 rendez-vous prévu(s)\n1 rendez-vous
    // impossible(s)".
    contenu.nb_rdv += "\n" + std::to_string(impossibles.size()) + " rendez-vous impossible(s)";
}

} // namespace

const char* TitreAffichage(GenreAffichage genre)
{
    switch (genre) {
    case GenreAffichage::DemandesParents: return "Parents : rendez-vous demandés";
    case GenreAffichage::DemandesProfesseurs: return "Enseignants : rendez-vous demandés et pauses";
    case GenreAffichage::RdvParents: return "Parents : rendez-vous effectifs";
    case GenreAffichage::RdvProfesseurs: return "Enseignants : rendez-vous effectifs";
    // Aucun and any other value give an empty caption.
    default: return "";
    }
}

std::vector<std::string> LignesHoraires(const RReunion& reunion, const RIndividu& individu)
{
    // An absent person gets this single line, whatever the sessions.
    if (!individu.present) return {"Absent(e)"};
    std::vector<std::string> lignes;
    const bool plusieurs = reunion.seances.size() >= 2;
    // Bounded by both the meeting's sessions and the person's windows; windows not marked non_vide
    // are skipped.
    for (size_t i = 0; i < reunion.seances.size() && i < individu.presences.size(); ++i) {
        const RSeance& fenetre = individu.presences[i];
        if (!fenetre.non_vide) continue;
        std::string ligne = plusieurs ? reunion.seances[i].nom + " : " : std::string();
        // A session on one day shows the day once, then two hours; otherwise both ends get a long
        // date.
        if (SeanceSurUnJour(reunion.seances[i]))
            ligne += FormateDateHeure(FormatJour, fenetre.debut) + " de " + FormateDateHeure(FormatHeure, fenetre.debut) +
                     " à " + FormateDateHeure(FormatHeure, fenetre.fin);
        else
            ligne += FormateDateHeure(FormatDateLong, fenetre.debut) + " à " + FormateDateHeure(FormatDateLong, fenetre.fin);
        lignes.push_back(std::move(ligne));
    }
    return lignes;
}

bool RemplitContenuAffichage(GenreAffichage genre, RReunion& reunion, int32_t id_personne,
                             const std::string& classe_affichee, bool aff_rdv_impossibles,
                             ContenuAffichage& contenu)
{
    const bool parents = GenreParents(genre);
    // The id is looked up as a pupil for the families' kinds and as a teacher otherwise.
    RIndividu* personne = parents ? static_cast<RIndividu*>(RechercheEleve(reunion, id_personne))
                                  : static_cast<RIndividu*>(RechercheProf(reunion, id_personne));
    // The kind Aucun also gives false, even when the person exists.
    if (!personne || genre == GenreAffichage::Aucun) return false;
    ContenuAffichage nouveau;
    nouveau.nom = personne->nom;
    nouveau.horaires = LignesHoraires(reunion, *personne);
    // Bit 0 of modifs marks changed requests and bit 1 changed placed appointments; both may be
    // set.
    nouveau.modif_demandes = (personne->modifs & 1) != 0;
    nouveau.modif_rdv = (personne->modifs & 2) != 0;
    switch (genre) {
    case GenreAffichage::DemandesParents:
    case GenreAffichage::DemandesProfesseurs: {
        std::vector<RRdv_dem> liste;
        if (parents) {
            nouveau.classe_salle = classe_affichee;
            ListeDemandesRdvEleve(static_cast<const REleve&>(*personne), liste, reunion);
        } else {
            // The class or room header is hidden on a teacher's requests.
            nouveau.classe_salle_visible = false;
            ListeDemandesRdvEnseignant(static_cast<const RProf&>(*personne), liste, reunion);
        }
        RemplitDemandes(parents, reunion, liste, nouveau);
        break;
    }
    default:
        if (parents) {
            nouveau.classe_salle = classe_affichee;
        } else if (const RSalle* salle = RechercheSalle(G.Structure, personne->salle)) {
            nouveau.classe_salle = salle->nom;
        }
        RemplitRdvEffectifs(parents, reunion, *personne, aff_rdv_impossibles, nouveau);
        break;
    }
    // The content is built apart and moved in only here, so an exception thrown while filling
    // leaves the caller's content as it was.
    contenu = std::move(nouveau);
    return true;
}

DispositionAffichage DisposeGrilleAffichage(GenreAffichage genre, const BlocMesures& m)
{
    DispositionAffichage d;
    // w is the margin unit, and each width adds a multiple of it to a measure. With w = 8 and m[7]
    // = 50, column 1 is 58 wide.
    const int32_t w = m[13];
    const bool parents = GenreParents(genre);
    d.largeurs[0] = parents ? m[4] + m[14] + 3 * w : m[3] + m[5] + 3 * w;
    d.largeurs[1] = w + m[7];
    d.largeurs[2] = w + (genre == GenreAffichage::RdvParents ? m[10] : m[8]);
    d.largeurs[3] = (genre == GenreAffichage::RdvProfesseurs ? 2 * w : w) + m[9];
    // The families' kinds add one more w to the grid width beyond the four columns.
    d.largeur_grille = d.largeurs[0] + d.largeurs[1] + d.largeurs[2] + d.largeurs[3] + (parents ? w : 0);
    // Rows are two units taller than m[11], which is also the list's top edge.
    d.hauteur_ligne = m[11] + 2;
    d.gauche = 4 * w;
    d.haut = m[11];
    // Teachers' requests have no class or room gap, since that header is hidden; the other kinds
    // set both gaps.
    switch (genre) {
    case GenreAffichage::DemandesProfesseurs: d.ecart_nb_rdv = 8 * w; break;
    case GenreAffichage::RdvProfesseurs:
        d.ecart_classe_salle = 4 * w;
        d.ecart_nb_rdv = 4 * w;
        break;
    default:
        d.ecart_classe_salle = 2 * w;
        d.ecart_nb_rdv = 4 * w;
        break;
    }
    return d;
}

StyleCelluleAffichage StyleCellule(int colonne, int32_t objet)
{
    switch (colonne) {
    case 0:
        // The impossible section's title is black and underlined. Other first-column texts are
        // Marine for the person's own requests and Bleu otherwise.
        if (objet == RDV_IMPOSSIBLE) return {Noir, true, 0};
        return {objet == RDV_PROPRE ? Marine : Bleu, false, 0};
    // Column 1 is grey and two sizes smaller, column 2 is Bordeaux, and column 3 or any other
    // number is Vert.
    case 1: return {Gris, false, -2};
    case 2: return {Bordeaux, false, 0};
    default: return {Vert, false, 0};
    }
}

} // namespace qlm
