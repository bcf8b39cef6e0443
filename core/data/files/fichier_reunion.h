#pragma once
// The meeting file "Qlm%05d.reu": Windows-1252 text with CR LF line ends. A header of text
// and number lines, the sessions, the classes with their per-meeting values, then one block
// per teacher and per pupil (presence, requests, reserved list, slot table).
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/records/individu.h"
#include "data/records/reunion.h"

namespace qlm {

// Above this many slots a meeting is refused (a file as damaged, sessions where they are
// defined): every participant holds one integer per slot, so a garbage session must not
// make the load allocate without bound. Five evenings of twelve hours in 5-minute slots
// make 720.
inline constexpr long long NbCreneauxMaxReunion = 5000;
inline constexpr const char* MessageTropDeCreneaux = "La réunion compte trop de créneaux (plus de 5000).";

// Reads a meeting file: white-space separated number tokens and whole text lines, the text
// converted to UTF-8. The bytes end at the first Ctrl-Z. Any value that cannot be read, or
// that the records cannot hold, throws ErreurFichier naming the file and the line; the
// reader never reads past the end.
class LecteurReunion {
public:
    // The file's bytes, read beforehand.
    LecteurReunion(std::string octets, std::string chemin);
    // The file open in `source`, read a block at a time as the reads reach the end of what
    // was read: a reader that stops early (the header of the meeting list) leaves the rest
    // of the file unread. A block that cannot be read throws ErreurFichier.
    LecteurReunion(std::unique_ptr<std::istream> source, std::string chemin);
    ~LecteurReunion();
    LecteurReunion(const LecteurReunion&) = delete;
    LecteurReunion& operator=(const LecteurReunion&) = delete;

    // The rest of the current line, its line end consumed (CR LF, or a lone LF or CR).
    std::string LitLigne();
    // Blanks up to the line end, then the line end itself: what follows a number line that
    // precedes a text line. Anything else on the line is an error.
    void FinDeLigne();

    // The next token as a whole number in int32; the bounds, when given, are checked too.
    int32_t LitEntier();
    int32_t LitEntier(int32_t minimum, int32_t maximum, const char* quoi);
    // A count: 0 or more.
    int32_t LitNombre(const char* quoi);
    bool LitBooleen();
    // A date-time between year 1 and year 9999.
    double LitDateHeure();
    // A finite number.
    double LitReel();

    // True when anything but blanks and line ends is left.
    bool ResteDesDonnees();
    // True when every byte has been read (an empty file, say).
    bool FinDeFichier() { return !Contient(position_); }
    // 1-based line of the current position.
    int Ligne() const { return ligne_; }
    const std::string& Chemin() const { return chemin_; }
    [[noreturn]] void Erreur(const std::string& detail) const;

private:
    std::string_view Jeton();
    void SauteBlancs();
    void AvanceFinDeLigne();
    // The byte at `index` has been read, reading the next blocks of the source if need be.
    bool Contient(size_t index) { return index < octets_.size() || LitBlocsJusqua(index); }
    bool LitBlocsJusqua(size_t index);
    // Ends the bytes at the first Ctrl-Z from `debut` on, the source with them.
    void CoupeAuCtrlZ(size_t debut);

    std::string octets_;
    std::unique_ptr<std::istream> source_;  // null once read to its end or to a Ctrl-Z
    std::string chemin_;
    size_t position_ = 0;
    int ligne_ = 1;
};

// Number formats of the file, independent of the user's locale.
std::string FormateEntierFichier(long long valeur);
// General notation, 30 significant digits: the value reads back exactly (39722.75).
std::string FormateDateHeureFichier(TDateTime valeur);
// General notation, 6 significant digits.
std::string FormateTauxFichier(double valeur);

// The writers append Windows-1252 bytes with CR LF line ends. A text line is written whole;
// a line break or a Ctrl-Z inside a text becomes a blank so that the file always reads back.
void EcritLigneTexte(std::string& sortie, const std::string& texte);
// The session's name line, then its start and end separated by a blank, without line end.
void EcritSeance(std::string& sortie, const RSeance& seance);
void EcritPlanningIndividu(std::string& sortie, const RIndividu& individu);

// Reads the session's name line, then its start and end through the two setters.
void LitSeance(LecteurReunion& lecteur, RSeance& seance);
// Reads one person block into the person, whose planning part is reset first. The block
// must fit the meeting: one presence window per session, a slot table of nb_creneaux
// entries, placed and fixed slots inside the table.
void LitPlanningIndividu(RIndividu& individu, LecteurReunion& lecteur, const RReunion& reunion);

// The version tag and the header (lines 1 to 16), the sessions, the classes.
void EcritEnteteReunion(std::string& sortie, const RReunion& reunion);
void EcritSeancesReunion(std::string& sortie, const RReunion& reunion);
void EcritClassesReunion(std::string& sortie, const RReunion& reunion);
// The whole file: header, sessions, classes, the teachers' then the pupils' blocks.
std::string EcritFichierReunion(const RReunion& reunion);

// Lines 2 to 16 (the version tag has been read and checked by the caller).
void LitEnteteReunion(RReunion& reunion, LecteurReunion& lecteur);
// The session count and the sessions; a meeting of more than NbCreneauxMaxReunion slots is
// refused.
void LitSeancesReunion(RReunion& reunion, LecteurReunion& lecteur);
// One class line of a meeting file: the class number, its per-meeting value and its
// information text for the parents.
struct ClasseReunionLue {
    int32_t numero = 0;
    int32_t valeur = 0;
    std::string informations;
};
// The class count and the classes as the file gives them, in its order; a class given twice
// is refused. The school is not looked at: the load attaches them (RattacheClassesReunion).
std::vector<ClasseReunionLue> LitClassesReunion(LecteurReunion& lecteur);

} // namespace qlm
