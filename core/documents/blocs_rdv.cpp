/*
 * Prints one participant's block of a sheet or listing: a name line, then a table of either the
 * requested or the effective appointments. ImprimeParticipant writes the person line, then builds
 * a Tableau bound to the page, the meeting, the school structure and the caller's `y`. It picks
 * the columns and hands over to DemandesParticipant or RdvParticipant. Each Tableau cell method
 * sets a font and writes at the shared `y`, which moves only through Avance and the page's
 * AvanceLigne. For families the partner is a teacher and for teachers it is a pupil, so one table
 * serves both sides.
 */
#include "documents/blocs_rdv.h"

#include <string>
#include <vector>

#include "data/display/libelles.h"
#include "data/meeting/demandes.h"
#include "documents/mise_en_page.h"
#include "temps/date_heure.h"
#include "text/texte_virgules.h"

namespace qlm {

namespace {

bool Famille(GenreAffichage genre) { return GenreParents(genre); }
// The request kinds; every other kind prints the effective appointments.
bool Demandes(GenreAffichage genre)
{
    return genre == GenreAffichage::DemandesParents || genre == GenreAffichage::DemandesProfesseurs;
}

// The table of one participant, row by row.
class Tableau {
public:
    // `y` is held by reference, so the caller sees every advance once printing is done; the
    // spacing is copied.
    Tableau(MiseEnPage& page, int32_t& y, const EcartsParticipant& ecarts)
        : page_(page), reunion_(page.Reunion()), structure_(page.Impression().structure), y_(y), ecarts_(ecarts)
    {
    }

    // The flag asks for the layout with pupil rows, which teachers' tables use.
    void Colonnes(bool lignes_eleves) { c_ = page_.CalculColonnes(lignes_eleves); }
    // AvanceLigne receives the bottom limit and the restart gap, so rows that pass the limit carry
    // on at the top of a continued page.
    void Avance(int32_t dy) { page_.AvanceLigne(dy, ecarts_.limite, ecarts_.reprise, y_); }
    void AvanceRangee() { Avance(page_.M(12)); }
    void AvanceApresCompte() { Avance(ecarts_.apres_compte); }

    void ADroite(const std::string& texte)
    {
        page_.Police(PoliceComptes);
        page_.EcritADroite(y_, texte);
    }

    void Prof(int32_t id)
    {
        const RProf* prof = RechercheProf(reunion_, id);
        // A teacher unknown to the meeting writes nothing and leaves the cell blank.
        if (!prof) return;
        page_.Police(PolicePartenaire);
        page_.Ecrit(c_.x0, y_, CiviliteEtNom(*prof));
    }

    void Eleve(int32_t id)
    {
        const REleve* eleve = RechercheEleve(reunion_, id);
        if (!eleve) return;
        const RClasse* classe = RechercheClasseEleve(reunion_, id);
        page_.Police(PolicePartenaire);
        // A pupil without a class still gets the parentheses, empty: the name followed by "  ()".
        page_.Ecrit(c_.x0, y_, eleve->nom + "  (" + (classe ? classe->nom : "") + ")");
    }

    void Partenaire(bool famille, int32_t id) { famille ? Prof(id) : Eleve(id); }

    void Pause()
    {
        page_.Police(PolicePartenaire);
        page_.Ecrit(c_.x0, y_, " Pause");
    }

    void Discipline(int32_t index)
    {
        const RDiscipline* discipline = RechercheDiscipline(structure_, index);
        if (!discipline) return;
        page_.Police(PoliceDiscipline);
        page_.Ecrit(c_.x1, y_, discipline->abrege);
    }

    void Priorite(int32_t priorite)
    {
        page_.Police(PoliceDiscipline);
        page_.Ecrit(c_.x2, y_, "(" + std::to_string(priorite) + ")");
    }

    void Salle(int32_t id_prof)
    {
        const RProf* prof = RechercheProf(reunion_, id_prof);
        // The room is the teacher's `salle` index looked up in the school structure, not in the
        // meeting.
        const RSalle* salle = prof ? RechercheSalle(structure_, prof->salle) : nullptr;
        if (!salle) return;
        page_.Police(PoliceDiscipline);
        page_.Ecrit(c_.x2, y_, salle->nom);
    }

    void HeureFixe(int32_t creneau)
    {
        // RDV_LIBRE and any value outside the slot list print no time, so a request without a
        // fixed slot leaves the column empty.
        if (creneau == RDV_LIBRE || creneau < 0 || size_t(creneau) >= reunion_.debut_creneaux.size()) return;
        page_.Police(PoliceHeure);
        page_.Ecrit(c_.x3, y_, FormateDateHeure("t - dd/mm", reunion_.debut_creneaux[size_t(creneau)]));
    }

    void HeureRdv(size_t creneau)
    {
        if (creneau >= reunion_.debut_creneaux.size()) return;
        const TDateTime debut = reunion_.debut_creneaux[creneau];
        page_.Police(PoliceHeure);
        page_.Ecrit(c_.x3, y_, FormateDateHeure(LibelleHeure(debut, derniere_date_), debut));
    }

    // The requests of the person left unplaced, when the preferences ask for them.
    void Impossibles(bool famille, const std::vector<RRdv_dem>& liste)
    {
        // Prints nothing unless the print options ask for unplaced requests and at least one
        // exists. The count covers the whole list, including entries the loop below skips.
        if (!page_.Impression().options.rdv_impossibles || liste.empty()) return;
        Avance(ecarts_.avant_impossibles);
        page_.Police(PoliceComptes);
        page_.Ecrit(10 * page_.M(13), y_, "Rendez-vous impossible(s) : " + std::to_string(liste.size()));
        AvanceApresCompte();
        for (const RRdv_dem& demande : liste) {
            if (demande.statut == RDV_PLACE || demande.statut == RDV_DOUBLON || !EstPersonne(demande.partenaire))
                continue;
            Partenaire(famille, demande.partenaire);
            Discipline(demande.discipline);
            AvanceRangee();
        }
    }

    void Informations(const RClasse* classe)
    {
        // Needs both the document's flag and the meeting's `impression_infos` setting.
        if (!ecarts_.informations || !reunion_.impression_infos) return;
        const std::string& de_la_classe = classe ? classe->informations : std::string();
        if (reunion_.informations.empty() && de_la_classe.empty()) return;
        page_.Police(PoliceSeances);
        // Measured after selecting PoliceSeances, so the step matches the font of the information
        // lines.
        const int32_t h5 = page_.HauteurLigne();
        Avance(5 * page_.M(11));
        // The meeting's text prints first, then the class's; DecoupeTexteVirgules splits each into
        // lines, and each line advances by one line height.
        for (const std::string* texte : {&reunion_.informations, &de_la_classe})
            for (const std::string& ligne : DecoupeTexteVirgules(*texte)) {
                page_.Police(PoliceSeances);
                page_.Ecrit(2 * page_.M(13), y_, ligne);
                Avance(h5);
            }
    }

    const RReunion& Reunion() const { return reunion_; }

private:
    MiseEnPage& page_;
    const RReunion& reunion_;
    const StructurePedagogique& structure_;
    int32_t& y_;
    EcartsParticipant ecarts_;
    ColonnesFiche c_;
    TDateTime derniere_date_ = 0;
};

// Writes at `y` without advancing it. Ecrit returns where the name ends, and the class or room is
// placed one margin further on.
void LignePersonne(MiseEnPage& page, GenreAffichage genre, const RIndividu& personne, int32_t y)
{
    const int32_t marge = 2 * page.M(13);
    page.Police(PoliceParticipant);
    const int32_t fin_nom = page.Ecrit(marge, y, personne.nom);
    // A family's class, or a teacher's room on his appointments, after the name.
    if (Famille(genre)) {
        if (const RClasse* classe = RechercheClasseEleve(page.Reunion(), personne.id)) {
            page.Police(PoliceClasse);
            page.Ecrit(fin_nom + marge, y, classe->nom);
        }
    } else if (genre == GenreAffichage::RdvProfesseurs) {
        if (const RSalle* salle = RechercheSalle(page.Impression().structure, personne.salle)) {
            page.Police(PoliceDiscipline);
            page.Ecrit(fin_nom + marge, y, salle->nom);
        }
    }
}

void DemandesParticipant(Tableau& t, bool famille, const RIndividu& personne)
{
    std::vector<RRdv_dem> liste;
    if (famille)
        ListeDemandesRdvEleve(static_cast<const REleve&>(personne), liste, t.Reunion());
    else
        ListeDemandesRdvEnseignant(static_cast<const RProf&>(personne), liste, t.Reunion());
    // The printed count is one less than the list size: fewer than 2 entries means no request, and
    // 5 entries print "4 rendez-vous demandé(s).".
    if (liste.size() < 2) {
        t.ADroite("Aucun rendez-vous demandé.");
        return;
    }
    t.ADroite(std::to_string(liste.size() - 1) + " rendez-vous demandé(s).");
    t.AvanceApresCompte();
    for (const RRdv_dem& demande : liste) {
        if (demande.partenaire == RDV_SEPARATEUR) {
            // Separators open a new row only on families' tables; pauses show only on teachers'
            // tables.
            if (famille) t.AvanceRangee();
            continue;
        }
        if (demande.partenaire == RDV_PAUSE) {
            if (famille) continue;
            t.Pause();
        } else {
            t.Partenaire(famille, demande.partenaire);
            t.Discipline(demande.discipline);
            t.Priorite(demande.priorite);
        }
        // Every printed row, pauses included, shows its fixed slot when it has one.
        t.HeureFixe(demande.creneau_fixe);
        t.AvanceRangee();
    }
}

void RdvParticipant(Tableau& t, bool famille, const RIndividu& personne)
{
    const RReunion& reunion = t.Reunion();
    // An empty schedule reads as absence only when the person is not marked present.
    if (personne.rdv_eff.empty()) {
        if (personne.present)
            t.ADroite("Aucun rendez-vous");
        else
            t.ADroite(famille ? "Parents absents à cette réunion" : "Absent(e) à cette réunion");
    } else {
        t.ADroite(std::to_string(personne.nb_rdv_places) + (famille ? " rendez-vous" : " rendez-vous ou pause(s)."));
        t.AvanceApresCompte();
        // `rdv_eff` holds one value per slot, and the index is the slot number. Only person
        // values, and pauses on teachers' tables, make rows, so free slots leave no gap.
        for (size_t s = 0; s < personne.rdv_eff.size(); ++s) {
            const int32_t valeur = personne.rdv_eff[s];
            if (!famille && valeur == RDV_PAUSE) {
                t.Pause();
            } else if (EstPersonne(valeur)) {
                const RIndividu* autre = famille ? static_cast<const RIndividu*>(RechercheProf(reunion, valeur))
                                                 : RechercheEleve(reunion, valeur);
                t.Partenaire(famille, valeur);
                // The subject is that of the request placed at this slot between the two persons;
                // a row without such a request shows no subject.
                if (autre)
                    if (const RRdv_dem* demande = DemandePlaceeAuCreneau(personne, *autre, int32_t(s)))
                        t.Discipline(demande->discipline);
                // Only families' rows show the teacher's room.
                if (famille) t.Salle(valeur);
            } else {
                continue;
            }
            t.HeureRdv(s);
            t.AvanceRangee();
        }
    }
    // Unplaced requests and, for families, the information texts follow whether or not any
    // appointments were printed.
    std::vector<RRdv_dem> impossibles;
    if (famille)
        ListeRdvEleve(static_cast<const REleve&>(personne), impossibles, reunion);
    else
        ListeRdvEnseignant(static_cast<const RProf&>(personne), impossibles, reunion);
    t.Impossibles(famille, impossibles);
    if (famille) t.Informations(RechercheClasseEleve(reunion, personne.id));
}

} // namespace

// 1 for the request kinds, 2 for every other kind, matching the bits of `modifs`.
int BitModification(GenreAffichage genre) { return Demandes(genre) ? 1 : 2; }

void ImprimeParticipant(MiseEnPage& page, GenreAffichage genre, const RIndividu& personne, int32_t& y,
                        const EcartsParticipant& ecarts)
{
    LignePersonne(page, genre, personne, y);
    // Nothing advances `y` between the name and the table, so the right-aligned count shares the
    // name's line.
    Tableau t(page, y, ecarts);
    const bool famille = Famille(genre);
    // Teachers' tables list pupils as partners, so they ask for the pupil-row columns.
    t.Colonnes(!famille);
    if (Demandes(genre))
        DemandesParticipant(t, famille, personne);
    else
        RdvParticipant(t, famille, personne);
}

} // namespace qlm
