#pragma once
// What a display window shows for one person of the meeting: the header texts, the
// presence lines, the change marks and the rows of its four-column list, with the column
// layout and the colours of its cells. The window only draws them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/display/genre_affichage.h"
#include "data/display/mesures.h"

namespace qlm {

struct RIndividu;
struct RReunion;

// Captions of the four kinds, in kind order.
const char* TitreAffichage(GenreAffichage genre);

// One row of the list. `objet` marks a row: RDV_PROPRE for one of the person's own
// requests, RDV_IMPOSSIBLE for the title of the impossible section, 0 otherwise.
struct LigneAffichage {
    std::array<std::string, 4> colonnes;
    int32_t objet = 0;
};

struct ContenuAffichage {
    std::string nom;
    std::string classe_salle;  // class (families) or room (placed appointments of a teacher)
    bool classe_salle_visible = true;
    std::string nb_rdv;        // the count text, may hold "\n"
    std::vector<std::string> horaires;  // the presence lines
    bool modif_demandes = false;  // requests changed since the last complete placement
    bool modif_rdv = false;       // placed appointments changed since then
    bool grille_visible = false;
    std::vector<LigneAffichage> lignes;
};

// The content for the person with this id (a pupil for the families' kinds, a teacher
// otherwise). False when there is no such person: the window then keeps what it shows.
// `classe_affichee` is the class shown in the families' header. Throws ErreurQuelmo when a
// placed appointment has no placed request behind it.
bool RemplitContenuAffichage(GenreAffichage genre, RReunion& reunion, int32_t id_personne,
                             const std::string& classe_affichee, bool aff_rdv_impossibles,
                             ContenuAffichage& contenu);

// The presence lines of the person: one per session window holding a slot, prefixed with
// the session's name when the meeting has several; "Absent(e)" for an absent person.
std::vector<std::string> LignesHoraires(const RReunion& reunion, const RIndividu& individu);

// Column widths and header gaps of a kind, from the screen measures of the window's font.
struct DispositionAffichage {
    std::array<int32_t, 4> largeurs{};
    int32_t largeur_grille = 0;
    int32_t hauteur_ligne = 0;  // rows
    int32_t gauche = 0;         // the list's left edge
    int32_t haut = 0;           // its top edge
    int32_t ecart_classe_salle = 0;  // from the name's right edge to the class or room
    int32_t ecart_nb_rdv = 0;        // from the last header text to the count text
};
DispositionAffichage DisposeGrilleAffichage(GenreAffichage genre, const BlocMesures& m);

// How a cell is drawn: its colour (0x00BBGGRR), underlined or not, and its font size
// relative to the window's font.
struct StyleCelluleAffichage {
    int32_t couleur = 0;
    bool souligne = false;
    int ecart_taille = 0;
};
StyleCelluleAffichage StyleCellule(int colonne, int32_t objet);

} // namespace qlm
