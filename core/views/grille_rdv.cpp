/*
 * Builds the colour grid of a placed meeting and the texts shown over its cells. The families'
 * grid has one row per pupil, class by class, and the teachers' grid has one row per teacher;
 * there is one column per slot. Parents and Professeurs fill the partner label map first, then
 * AjouteLigne appends each row's slot values and fixed flags to flat arrays addressed by row times
 * slot count. Texte and Couleur read those arrays back. HintCellule maps a displayed column and
 * row to a grid cell and looks persons up again by id in the meeting it is given.
 */
#include "views/grille_rdv.h"

#include "data/base/codes.h"
#include "data/base/textes_constants.h"
#include "data/meeting/demandes.h"
#include "data/records/reunion.h"
#include "text/casse.h"
#include "views/contenu_affichage.h"

namespace qlm {

namespace {

// A static empty string, so that Texte can return a reference that is still valid after the call.
const std::string Vide;

// The hint line of an appointment between the row's person and the partner.
std::string LigneRdv(const GrilleRdv& grille, const RReunion& reunion, int ligne, int creneau)
{
    const int32_t id = grille.Ligne(ligne).id;
    const int32_t partenaire = grille.Valeur(ligne, creneau);
    // The families' grid has the pupil as the row and the teacher as the value, and the teachers'
    // grid has the reverse, so the two lookups swap roles.
    const REleve* eleve = RechercheEleve(reunion, grille.EstParents() ? id : partenaire);
    const RProf* prof = RechercheProf(reunion, grille.EstParents() ? partenaire : id);
    // A pupil or teacher that cannot be found gives an empty name rather than an error.
    const std::string nom_eleve = eleve ? eleve->nom : std::string();
    const std::string nom_prof = prof ? CiviliteEtNom(*prof) : std::string();
    // The row's own person comes first: "pupil - teacher" in the families' grid and "teacher -
    // pupil" in the teachers' grid.
    return grille.EstParents() ? nom_eleve + " - " + nom_prof : nom_prof + " - " + nom_eleve;
}

} // namespace

const std::vector<EntreeLegende>& LegendeGrille()
{
    // This is a function-local static, so it is built once on the first call and shared
    // afterwards. Its order is the order in which the legend is shown.
    static const std::vector<EntreeLegende> legende = {
        {Legende::Rdv, " Rdv ", 0xF3D1B6, 0x000000},
        {Legende::Fixe, " Fixe ", 0x62B0FF, 0x000000},
        {Legende::Libre, " Libre ", 0xCCFFD2, 0x000000},
        {Legende::Absent, " Absent ", 0x808080, 0xFFFFFF},
        {Legende::Pause, " Pause ", 0x00FFFF, 0x000000},
        {Legende::Deplacement, " Deplac. ", 0xF0FBFF, 0x000000},
        {Legende::Reserve, " Rés.", 0x0000FF, 0x000000},
    };
    return legende;
}

int32_t CouleurLegende(Legende genre)
{
    // This is a linear search of the legend table, and the first matching kind gives its cell
    // colour; 0 is returned when no entry matches.
    for (const EntreeLegende& entree : LegendeGrille())
        if (entree.genre == genre) return entree.couleur;
    return 0;
}

GrilleRdv GrilleRdv::Parents(RReunion& reunion)
{
    GrilleRdv grille;
    grille.parents_ = true;
    // nb_creneaux_ must be set before any AjouteLigne, because it sets the size of every row added
    // to valeurs_ and fixes_.
    grille.nb_creneaux_ = int(reunion.debut_creneaux.size());
    // In the families' grid the cells name teachers, so the map goes from teacher id to the
    // teacher's abbreviation.
    for (const RProf& prof : reunion.profs) grille.libelles_[prof.id] = prof.abrege;
    for (RClasse& classe : reunion.classes)
        for (REleve& eleve : classe.eleves) grille.AjouteLigne(reunion, eleve, classe.abrege);
    return grille;
}

GrilleRdv GrilleRdv::Professeurs(RReunion& reunion)
{
    GrilleRdv grille;
    grille.parents_ = false;
    grille.nb_creneaux_ = int(reunion.debut_creneaux.size());
    for (const RClasse& classe : reunion.classes)
        for (const REleve& eleve : classe.eleves) grille.libelles_[eleve.id] = GaucheCaracteres(eleve.nom, 3);
    for (RProf& prof : reunion.profs) grille.AjouteLigne(reunion, prof, {});
    return grille;
}

void GrilleRdv::AjouteLigne(RReunion& reunion, RIndividu& personne, const std::string& classe)
{
    // The slot headers are formatted only when the first row is added, from the meeting's slot
    // starts.
    if (en_tetes_.empty())
        for (TDateTime debut : reunion.debut_creneaux) en_tetes_.push_back(FormateDateHeure(FormatHeure, debut));
    const int ligne = NbLignes();
    lignes_.push_back({personne.id, classe, personne.nom});
    // Every cell of the new row starts as CRENEAU_ABSENT, so slots beyond the person's rdv_eff
    // stay absent. For example, with 10 slots and 8 stored values, slots 8 and 9 read as absent.
    valeurs_.resize(valeurs_.size() + size_t(nb_creneaux_), CRENEAU_ABSENT);
    // fixes_ is kept exactly as long as valeurs_, so the same Index addresses both arrays.
    fixes_.resize(valeurs_.size(), 0);
    for (int s = 0; s < nb_creneaux_ && size_t(s) < personne.rdv_eff.size(); ++s) {
        const int32_t valeur = personne.rdv_eff[size_t(s)];
        valeurs_[Index(ligne, s)] = valeur;
        // Codes such as free, pause or absent have no partner and keep the fixed flag at 0.
        if (!EstPersonne(valeur)) continue;
        // The partner is a teacher in the families' grid and a pupil in the teachers' grid.
        RIndividu* partenaire = parents_ ? static_cast<RIndividu*>(RechercheProf(reunion, valeur))
                                         : static_cast<RIndividu*>(RechercheEleve(reunion, valeur));
        // If the partner id is not found, the cell keeps its value and shows as a non-fixed
        // appointment.
        if (!partenaire) continue;
        // Both branches pass the pupil first and the teacher second, whichever of them owns the
        // row.
        const RRdv_dem& demande =
            parents_ ? RechercheLeRdv(personne, *partenaire, s) : RechercheLeRdv(*partenaire, personne, s);
        // An appointment counts as fixed when its request holds a slot other than RDV_LIBRE.
        fixes_[Index(ligne, s)] = demande.creneau_fixe != RDV_LIBRE;
    }
}

bool GrilleRdv::EstRdv(int ligne, int creneau) const { return EstPersonne(Valeur(ligne, creneau)); }

// The result is empty for a slot that holds a code, and also for a partner id that has no label in
// the map.
const std::string& GrilleRdv::Texte(int ligne, int creneau) const
{
    if (!EstRdv(ligne, creneau)) return Vide;
    const auto trouve = libelles_.find(Valeur(ligne, creneau));
    return trouve == libelles_.end() ? Vide : trouve->second;
}

Legende GrilleRdv::Couleur(int ligne, int creneau) const
{
    const int32_t valeur = Valeur(ligne, creneau);
    // A partner id gives Fixe or Rdv according to the flag set in AjouteLigne. Each listed code
    // has its own kind, and any other code falls to Reserve.
    if (EstPersonne(valeur)) return fixes_[Index(ligne, creneau)] ? Legende::Fixe : Legende::Rdv;
    switch (valeur) {
    case RDV_LIBRE: return Legende::Libre;
    case CRENEAU_ABSENT: return Legende::Absent;
    case RDV_PAUSE: return Legende::Pause;
    case CRENEAU_DEPLACEMENT: return Legende::Deplacement;
    default: return Legende::Reserve;
    }
}

std::string TextePresence(const RIndividu& personne, bool parents, const RReunion& /*reunion*/)
{
    // An absent person gets a single line and no presence windows.
    if (!personne.present) return parents ? "Parents absents" : "Absent(e)";
    std::string texte = parents ? "Présence des parents :" : "Présence :";
    for (const RSeance& fenetre : personne.presences) {
        // Windows whose non_vide flag is false are left out.
        if (!fenetre.non_vide) continue;
        // A window within one day shows its start as a time and its end with the "t - dd/mm/yy"
        // format. A window spanning days shows both ends with FormatHeureJour.
        if (SeanceSurUnJour(fenetre))
            texte += "\n" + FormateDateHeure(FormatHeure, fenetre.debut) + " à " +
                     FormateDateHeure("t - dd/mm/yy", fenetre.fin);
        else
            texte += "\n" + FormateDateHeure(FormatHeureJour, fenetre.debut) + " à " +
                     FormateDateHeure(FormatHeureJour, fenetre.fin);
    }
    return texte;
}

HintGrille HintCellule(const GrilleRdv& grille, const RReunion& reunion, int colonne, int ligne)
{
    HintGrille hint;
    // Columns 0 and 1 are the class and the name, so the slot is the column minus 2. For example,
    // column 5 is slot 3, and columns 0 and 1 give negative slots.
    const int creneau = colonne - 2;
    // ligne may equal NbLignes because display row 0 is the header, so display row N is grid row
    // N-1. Anything out of range returns a hint with no title, which means no window.
    if (ligne < 0 || ligne > grille.NbLignes() || colonne < 0 || creneau >= grille.NbCreneaux()) return hint;
    if (ligne == 0) {
        // The header cells over the class and name columns have no hint.
        if (creneau < 0) return hint;
        // The header hint lists every appointment in that slot across all rows, and its title
        // gives their count.
        for (int r = 0; r < grille.NbLignes(); ++r)
            if (grille.EstRdv(r, creneau)) hint.lignes.push_back(LigneRdv(grille, reunion, r, creneau));
        hint.titre = grille.EnTete(creneau) + (grille.EstParents() ? " :  " : " : ") +
                     std::to_string(hint.lignes.size()) + " rendez-vous";
        return hint;
    }
    // The header row is skipped, so grid rows count from display row 1.
    const int r = ligne - 1;
    if (colonne == 1) {
        const int32_t id = grille.Ligne(r).id;
        // The row id is a pupil in the families' grid and a teacher otherwise.
        const RIndividu* personne = grille.EstParents() ? static_cast<const RIndividu*>(RechercheEleve(reunion, id))
                                                        : static_cast<const RIndividu*>(RechercheProf(reunion, id));
        if (!personne) return hint;
        hint.titre = personne->nom;
        const std::string presence = TextePresence(*personne, grille.EstParents(), reunion);
        size_t debut = 0;
        // This splits the presence text at each '\n' into hint lines. The piece after the last
        // newline is pushed separately, so text without a newline, such as "Absent(e)", gives one
        // line.
        for (size_t fin; (fin = presence.find('\n', debut)) != std::string::npos; debut = fin + 1)
            hint.lignes.push_back(presence.substr(debut, fin - debut));
        hint.lignes.push_back(presence.substr(debut));
        return hint;
    }
    // Column 0, slots holding a code, and slots beyond the meeting's slot list give no hint.
    if (creneau < 0 || !grille.EstRdv(r, creneau) || size_t(creneau) >= reunion.debut_creneaux.size()) return hint;
    // The title is the slot's start as a date, and the single line names the two people.
    hint.titre = FormateDateHeure("t - dd/mm/yy", reunion.debut_creneaux[size_t(creneau)]);
    hint.lignes.push_back(LigneRdv(grille, reunion, r, creneau));
    return hint;
}

} // namespace qlm
