#pragma once
// The colour grid of a placed meeting: families (class by class) or teachers against the
// time slots, each cell coloured by what the slot holds, and the texts of its hint window.
// The grid keeps person ids and copies of the labels it draws, never pointers into the
// meeting; the hints look the persons up in the meeting they are given.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace qlm {

struct RIndividu;
struct RReunion;

// The legend, in the order it is shown; each entry's colour is that of its cells.
enum class Legende { Rdv, Fixe, Libre, Absent, Pause, Deplacement, Reserve };
struct EntreeLegende {
    Legende genre;
    const char* texte;
    int32_t couleur;         // 0x00BBGGRR
    int32_t couleur_texte;   // 0x00BBGGRR
};
const std::vector<EntreeLegende>& LegendeGrille();
int32_t CouleurLegende(Legende genre);

struct LigneGrilleRdv {
    int32_t id = 0;          // the pupil or teacher
    std::string classe;      // the class's abbreviation (families' grid)
    std::string nom;
};

class GrilleRdv {
public:
    // Families' grid: every pupil of the meeting's classes, class by class. Teachers' grid:
    // the meeting's teachers. Throws ErreurQuelmo when a placed appointment has no placed
    // request behind it.
    static GrilleRdv Parents(RReunion& reunion);
    static GrilleRdv Professeurs(RReunion& reunion);

    bool EstParents() const { return parents_; }
    int NbLignes() const { return int(lignes_.size()); }
    int NbCreneaux() const { return nb_creneaux_; }
    const LigneGrilleRdv& Ligne(int ligne) const { return lignes_[size_t(ligne)]; }

    // What the person's slot holds: a partner's id or a code.
    int32_t Valeur(int ligne, int creneau) const { return valeurs_[Index(ligne, creneau)]; }
    bool EstRdv(int ligne, int creneau) const;
    // The partner's label: a teacher's abbreviation (families' grid), the first three
    // characters of a pupil's name (teachers' grid); empty for a slot without appointment.
    const std::string& Texte(int ligne, int creneau) const;
    Legende Couleur(int ligne, int creneau) const;
    // The slot's start, "t", as the header shows it.
    const std::string& EnTete(int creneau) const { return en_tetes_[size_t(creneau)]; }

private:
    size_t Index(int ligne, int creneau) const { return size_t(ligne) * size_t(nb_creneaux_) + size_t(creneau); }
    void AjouteLigne(RReunion& reunion, RIndividu& personne, const std::string& classe);

    bool parents_ = true;
    int nb_creneaux_ = 0;
    std::vector<LigneGrilleRdv> lignes_;
    std::vector<int32_t> valeurs_;
    std::vector<uint8_t> fixes_;
    std::vector<std::string> en_tetes_;
    std::unordered_map<int32_t, std::string> libelles_;
};

// A hint: no title means no hint window.
struct HintGrille {
    std::string titre;
    std::vector<std::string> lignes;
};

// The hint of a cell: column 0 is the class, 1 the name, 2 and up the slots; row 0 is the
// header. Names and presence are read from the meeting by the row's id.
HintGrille HintCellule(const GrilleRdv& grille, const RReunion& reunion, int colonne, int ligne);

// "Présence des parents :" or "Présence :" and one line per presence window holding a slot;
// "Parents absents" or "Absent(e)" for an absent person.
std::string TextePresence(const RIndividu& personne, bool parents, const RReunion& reunion);

} // namespace qlm
