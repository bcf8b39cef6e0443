#pragma once
// The page machinery shared by the printed documents: the job start with its headers, the
// page footer, the meeting block, the columns of an appointment table, the line advance
// with its page break and the continuation of a document on a new page. Every position
// derives from the page size and from texts measured on the surface in the print fonts.
#include <cstdint>
#include <string>
#include <vector>

#include "data/display/mesures.h"
#include "documents/impression_reunion.h"
#include "documents/mesures_impression.h"
#include "documents/surface_impression.h"
#include "temps/date_heure.h"

namespace qlm {

// The one-line banner centred in every page footer.
inline constexpr const char* BandeauImpression = "Quelmo - Rencontres parents-professeurs";
// Bottom right of a page that a document continues on the next one.
inline constexpr const char* MarqueSuite = "--\u203A";

// The print fonts by their use.
enum PoliceDocument {
    PoliceNomEtab = 0,
    PoliceAdresseEtab = 1,
    PoliceTelEtab = 2,
    PoliceInternetEtab = 3,  // also the footer and the continuation mark, at other sizes
    PoliceNomReunion = 4,
    PoliceSeances = 5,       // also the information texts for the parents
    PoliceParticipant = 6,
    PoliceClasse = 7,
    PoliceComptes = 8,
    PolicePartenaire = 9,
    PoliceHeure = 10,
    PoliceDiscipline = 11,
    PoliceListes = 12,       // every text of the structure lists
};

// The layout values of a structure list in its font: the line height, the width of "W"
// and the lowest line position.
struct MesuresListe {
    int32_t h = 0;
    int32_t largeur_w = 0;
    int32_t limite = 0;
};

// The four columns of an appointment table: partner, subject, priority or room, time.
struct ColonnesFiche {
    int32_t x0 = 0, x1 = 0, x2 = 0, x3 = 0;
};

// One print job being drawn on a surface, for a meeting's print or, for the structure
// lists, without one. It follows the font on the surface and the pen (the end of the last
// text written), holds the limits of the listings and the time of its footers. A page break
// asked by a line advance is made only when something is drawn next, so that no page ever
// holds the footer alone.
class MiseEnPage {
public:
    // The meeting's print measures are taken on this surface beforehand; the limits of the
    // listings start as they give them.
    MiseEnPage(SurfaceImpression& surface, const ImpressionReunion& impression);
    MiseEnPage(SurfaceImpression& surface, const ImpressionReunion&& impression) = delete;
    // A job without meeting (the structure lists): no meeting block, no print measures.
    explicit MiseEnPage(SurfaceImpression& surface);
    ~MiseEnPage();
    MiseEnPage(const MiseEnPage&) = delete;
    MiseEnPage& operator=(const MiseEnPage&) = delete;

    SurfaceImpression& Surface() { return surface_; }
    const ImpressionReunion& Impression() const { return *impression_; }
    const RReunion& Reunion() const { return impression_->reunion; }
    // Entry i of the meeting's print measures.
    int32_t M(int i) const;
    // The gap unit and the bottom limit of the listings.
    LimitesImpression limites;

    // Starts the job under this title: the footer with a new date, the establishment
    // header and the meeting block. Returns the first free y below the meeting block.
    // Throws ErreurQuelmo when the job cannot start.
    int32_t Commence(const std::string& titre);
    // The job of a listing: as Commence, the gap unit being two participant lines.
    int32_t CommenceListing(const std::string& titre);
    // The job of a structure list: "Quelmo - " + the title as the job's title, the footer
    // with a new date in the current font, the compact establishment header. Returns the y
    // of the header's last line.
    int32_t CommenceListe(const std::string& titre, const REtabCoordonnees& etab);
    // Ends the job (throws ErreurQuelmo when the device fails), or drops it when the
    // print was stopped. A job still open when the object dies is dropped.
    void Termine();
    void Abandonne();
    bool EnCours() const { return en_cours_; }

    // The print font of this index.
    void Police(int index);
    // The current font with exactly this style, at its own size plus `ecart_taille` points.
    void Style(StyleTexte style, int32_t ecart_taille = 0);
    // Writes the text at (x, y) and returns the pen's x, the end of the text.
    int32_t Ecrit(int32_t x, int32_t y, const std::string& texte);
    // Writes the text right-aligned: its end two "W" widths before the page's right edge.
    void EcritADroite(int32_t y, const std::string& texte);
    // Height of "pl" and width of a text in the current font.
    int32_t HauteurLigne();
    int32_t Largeur(const std::string& texte);
    int32_t LargeurPage() const { return largeur_page_; }
    int32_t HauteurPage() const { return hauteur_page_; }

    // The footer: the job's time at the left, the banner centred. `police`: the font whose
    // name and colour it takes (-1: the current one), drawn at size 7 without style.
    // `nouvelle_date`: the job's time becomes now.
    void PiedDePage(bool nouvelle_date, int police);
    TDateTime DateImpression() const { return date_impression_; }
    // Closes the page with the continuation mark, starts the next with its footer and,
    // when given, the title followed by " (suite)"; returns the first free y.
    int32_t NouvellePage(const std::string& titre, int police);
    // y moves down by dy; past `limite` the document continues on a new page, without
    // title, `reprise` below its top.
    void AvanceLigne(int32_t dy, int32_t limite, int32_t reprise, int32_t& y);
    // The listing's advance: continues `limites.haut` below the top of a new page.
    void AvanceLigneListing(int32_t dy, int32_t limite, int32_t& y) { AvanceLigne(dy, limite, limites.haut, y); }
    // A structure list's advance: past `limite` the list continues on a new page under its
    // title followed by " (suite)", in the current font.
    void AvanceLigneListe(int32_t dy, int32_t limite, const std::string& titre, int32_t& y);

    // The establishment's name, address, phone and fax, internet lines from the top left
    // (the meeting's print only); returns the y of the last line.
    int32_t EnteteEtablissement();
    // The compact header of the structure lists, in the current font without style: the
    // lines of the name and the address, " Tel : ", "  Fax : ", the internet lines, from
    // the top left. Returns the y of the last line.
    int32_t EnteteListe(const REtabCoordonnees& etab);
    // Puts the structure lists' font on the surface and measures the list in it.
    MesuresListe AppliquePoliceListes();
    // The widest name of these texts in the current font (0 for none).
    int32_t LargeurMax(const std::vector<std::string>& textes);
    int32_t LargeurMaxProfs(const StructurePedagogique& s);
    int32_t LargeurMaxClasses(const StructurePedagogique& s);
    int32_t LargeurMaxDisciplines(const StructurePedagogique& s);

    // The meeting's name centred `3 x M[11]` below `y`, then its sessions' lines left-aligned
    // under the first, which is centred. `x` receives their left edge, `y` the first free y.
    void EnteteReunion(int32_t& x, int32_t& y);
    // The columns of an appointment table, centred on the page; `lignes_eleves` on a
    // teacher's documents (rows name pupils with their class).
    ColonnesFiche CalculColonnes(bool lignes_eleves);

private:
    struct Fonte {
        int index = 0;
        int32_t taille = 0;  // above 0: points; else added to the font's own size
        bool propre = true;  // the font as stored, its own size and style
        StyleTexte style;
    };
    void Applique(const Fonte& fonte);
    void FaitSautEnAttente();
    int32_t HauteurPied(int police);

    SurfaceImpression& surface_;
    const ImpressionReunion* impression_ = nullptr;
    int32_t largeur_page_;
    int32_t hauteur_page_;
    Fonte fonte_;
    bool en_cours_ = false;
    bool saut_en_attente_ = false;
    std::string titre_suite_;  // the title of the pending page break
    TDateTime date_impression_ = 0;
    int32_t pen_x_ = 0;
    int32_t pen_y_ = 0;
};

} // namespace qlm
