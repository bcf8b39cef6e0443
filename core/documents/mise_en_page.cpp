/*
 * Lays out one print job on a surface. Commence opens a job with the establishment and meeting
 * headers; it needs the constructor given a print, since those headers and M read through it.
 * CommenceListe opens a job for the structure lists. Termine or Abandonne closes the job, each
 * acting once, and the destructor drops a job still open. Line advancers never change page
 * themselves: they set a pending break that the next Ecrit carries out through NouvellePage.
 * `fonte_` remembers the current font, so footer drawing can switch fonts and restore it.
 */
#include "documents/mise_en_page.h"

#include <algorithm>

#include "data/base/erreurs.h"
#include "documents/surface_impression.h"
#include "text/texte_virgules.h"

namespace qlm {

namespace {
constexpr int32_t TaillePied = 7;
constexpr int32_t TailleTitreSuite = 11;
constexpr int32_t XDatePied = 7;
constexpr int32_t MargeMarqueSuite = 5;
} // namespace

MiseEnPage::MiseEnPage(SurfaceImpression& surface, const ImpressionReunion& impression) : MiseEnPage(surface)
{
    impression_ = &impression;
    // These are the same limits as MesureImpressionReunion: three of entry 11's lines kept clear
    // at the top and at the bottom.
    limites = {3 * M(11), hauteur_page_ - 3 * M(11)};
}

MiseEnPage::MiseEnPage(SurfaceImpression& surface)
    : surface_(surface), largeur_page_(surface.LargeurPage()), hauteur_page_(surface.HauteurPage())
{
}

// Drops a job still open, e.g. when a document's exception unwinds this page.
MiseEnPage::~MiseEnPage() { Abandonne(); }

int32_t MiseEnPage::M(int i) const { return Reunion().mesures_impression[size_t(i)]; }

int32_t MiseEnPage::Commence(const std::string& titre)
{
    if (!surface_.Commence(titre))
        throw ErreurQuelmo("L'impression « " + titre + " » n'a pas pu commencer.");
    en_cours_ = true;
    saut_en_attente_ = false;
    // The footer is drawn first with a fresh date. The meeting header continues from the
    // establishment header's last line, and its returned x is not needed here.
    PiedDePage(true, PoliceInternetEtab);
    int32_t x = 0;
    int32_t y = EnteteEtablissement();
    EnteteReunion(x, y);
    return y;
}

int32_t MiseEnPage::CommenceListe(const std::string& titre, const REtabCoordonnees& etab)
{
    const std::string travail = "Quelmo - " + titre;
    if (!surface_.Commence(travail))
        throw ErreurQuelmo("L'impression « " + travail + " » n'a pas pu commencer.");
    en_cours_ = true;
    saut_en_attente_ = false;
    // -1 keeps the current font, which is the lists' font when AppliquePoliceListes ran before.
    PiedDePage(true, -1);
    return EnteteListe(etab);
}

int32_t MiseEnPage::CommenceListing(const std::string& titre)
{
    // Set before Commence, so listings keep two heading lines at the top instead of the
    // constructor's three.
    limites.haut = 2 * M(11);
    return Commence(titre);
}

void MiseEnPage::Termine()
{
    if (!en_cours_) return;
    // Cleared before the surface call, so the destructor's Abandonne does nothing after Termine,
    // even when Termine throws.
    en_cours_ = false;
    saut_en_attente_ = false;
    if (!surface_.Termine()) throw ErreurQuelmo("L'impression n'a pas pu se terminer.");
}

void MiseEnPage::Abandonne()
{
    if (!en_cours_) return;
    en_cours_ = false;
    saut_en_attente_ = false;
    surface_.Abandonne();
}

void MiseEnPage::Applique(const Fonte& fonte)
{
    if (fonte.propre)
        surface_.ChoisitPolice(fonte.index);
    else
        surface_.ChoisitPoliceStyle(fonte.index, fonte.taille, fonte.style);
    fonte_ = fonte;
}

void MiseEnPage::Police(int index) { Applique({index, 0, true, {}}); }

void MiseEnPage::Style(StyleTexte style, int32_t ecart_taille) { Applique({fonte_.index, ecart_taille, false, style}); }

// Measured on "pl" so the height includes a tall letter and a descender.
int32_t MiseEnPage::HauteurLigne() { return surface_.Hauteur("pl"); }

int32_t MiseEnPage::Largeur(const std::string& texte) { return surface_.Largeur(texte); }

int32_t MiseEnPage::Ecrit(int32_t x, int32_t y, const std::string& texte)
{
    // Carries out a pending page break first, so the text lands on the new page.
    FaitSautEnAttente();
    surface_.EcritTexte(x, y, texte);
    // The pen's end lets NouvellePage append " (suite)" right after the title.
    pen_x_ = x + Largeur(texte);
    pen_y_ = y;
    return pen_x_;
}

void MiseEnPage::EcritADroite(int32_t y, const std::string& texte)
{
    Ecrit(largeur_page_ - Largeur(texte) - 2 * M(13), y, texte);
}

void MiseEnPage::PiedDePage(bool nouvelle_date, int police)
{
    const Fonte avant = fonte_;
    Applique({police >= 0 ? police : fonte_.index, TaillePied, false, {}});
    const int32_t y = hauteur_page_ - HauteurLigne();
    // Only a job's start renews the date, so every page of a job carries the same time.
    if (nouvelle_date) date_impression_ = Maintenant();
    Ecrit(XDatePied, y, FormateDateHeure("ddddd - t", date_impression_));
    Ecrit((largeur_page_ - Largeur(BandeauImpression)) / 2, y, BandeauImpression);
    Applique(avant);
}

int32_t MiseEnPage::NouvellePage(const std::string& titre, int police)
{
    const Fonte avant = fonte_;
    const Fonte pied{police >= 0 ? police : fonte_.index, TaillePied, false, {}};
    Applique(pied);
    const int32_t h7 = HauteurLigne();
    // Cleared before writing the mark, so that Ecrit does not start another page change.
    saut_en_attente_ = false;
    Ecrit(largeur_page_ - Largeur(MarqueSuite) - MargeMarqueSuite, hauteur_page_ - h7, MarqueSuite);
    if (!surface_.NouvellePage()) throw ErreurQuelmo("L'impression n'a pas pu passer à la page suivante.");
    PiedDePage(false, -1);
    // Without a title, the body resumes three footer lines down. With one and footer lines of 80,
    // the title sits at 240 and the body at 480.
    int32_t y = 3 * h7;
    if (!titre.empty()) {
        Applique({pied.index, TailleTitreSuite, false, {true, false, true}});
        Ecrit((largeur_page_ - Largeur(titre)) / 2, y, titre);
        Applique({pied.index, TailleTitreSuite, false, {}});
        Ecrit(pen_x_, y, " (suite)");
        y += 3 * h7;
    }
    Applique(avant);
    return y;
}

int32_t MiseEnPage::HauteurPied(int police)
{
    const Fonte avant = fonte_;
    Applique({police, TaillePied, false, {}});
    const int32_t h7 = HauteurLigne();
    Applique(avant);
    return h7;
}

void MiseEnPage::AvanceLigne(int32_t dy, int32_t limite, int32_t reprise, int32_t& y)
{
    y += dy;
    if (y <= limite) return;
    // The page is changed when something is drawn below: a document ending here leaves
    // no page with its footer alone.
    saut_en_attente_ = true;
    titre_suite_.clear();
    // Footer lines of 80 and a `reprise` of 50 give y = 290, which is NouvellePage's untitled
    // start plus `reprise`.
    y = 3 * HauteurPied(PoliceInternetEtab) + reprise;
}

void MiseEnPage::AvanceLigneListe(int32_t dy, int32_t limite, const std::string& titre, int32_t& y)
{
    y += dy;
    if (y <= limite) return;
    saut_en_attente_ = true;
    titre_suite_ = titre;
    // Measured in the current font, as NouvellePage measures with police -1, so `y` lands just
    // under the repeated title.
    const int32_t h7 = HauteurPied(fonte_.index);
    y = 3 * h7 + (titre.empty() ? 0 : 3 * h7);
}

void MiseEnPage::FaitSautEnAttente()
{
    if (!saut_en_attente_) return;
    saut_en_attente_ = false;
    // A listing continues in the footer's font 3, a structure list in its own.
    NouvellePage(titre_suite_, titre_suite_.empty() ? PoliceInternetEtab : -1);
}

int32_t MiseEnPage::EnteteEtablissement()
{
    const REtabCoordonnees& etab = impression_->structure.EtabCoordonnees;
    int32_t y = 0;
    int32_t derniere = 0;
    // Each group is written in its own font, one line per comma-separated part; `derniere` tracks
    // the last line written.
    const auto lignes = [&](int police, const std::vector<std::string>& textes) {
        Police(police);
        const int32_t h = HauteurLigne();
        for (const std::string& texte : textes) {
            Ecrit(0, y, texte);
            derniere = y;
            y += h;
        }
    };
    lignes(PoliceNomEtab, DecoupeTexteVirgules(etab.nom));
    lignes(PoliceAdresseEtab, DecoupeTexteVirgules(etab.adresse));
    lignes(PoliceTelEtab, {" Tel : " + etab.telephone, " Fax : " + etab.fax});
    lignes(PoliceInternetEtab, DecoupeTexteVirgules(etab.internet));
    // Returns the position of the last line, not the position below it; the Tel and Fax lines are
    // always written.
    return derniere;
}

int32_t MiseEnPage::EnteteListe(const REtabCoordonnees& etab)
{
    // Every line uses the current font with its style reset; the value returned is the last line's
    // position.
    Style({});
    const int32_t h = HauteurLigne();
    std::vector<std::string> lignes = DecoupeTexteVirgules(etab.nom);
    for (const std::string& ligne : DecoupeTexteVirgules(etab.adresse)) lignes.push_back(ligne);
    lignes.push_back(" Tel : " + etab.telephone);
    lignes.push_back("  Fax : " + etab.fax);
    for (const std::string& ligne : DecoupeTexteVirgules(etab.internet)) lignes.push_back(ligne);
    int32_t y = 0;
    for (const std::string& ligne : lignes) {
        Ecrit(0, y, ligne);
        y += h;
    }
    return y - h;
}

MesuresListe MiseEnPage::AppliquePoliceListes()
{
    Police(PoliceListes);
    MesuresListe m;
    m.h = HauteurLigne();
    m.largeur_w = Largeur("W");
    // Keeps two lines free at the bottom: lines of 80 on a 6000 page stop at 5840.
    m.limite = hauteur_page_ - 2 * m.h;
    return m;
}

int32_t MiseEnPage::LargeurMax(const std::vector<std::string>& textes)
{
    int32_t largeur = 0;
    for (const std::string& texte : textes) largeur = std::max(largeur, Largeur(texte));
    return largeur;
}

namespace {
template <class Enregistrement>
int32_t LargeurMaxNoms(MiseEnPage& page, const std::vector<Enregistrement>& enregistrements)
{
    int32_t largeur = 0;
    for (const Enregistrement& e : enregistrements) largeur = std::max(largeur, page.Largeur(e.nom));
    return largeur;
}
} // namespace

int32_t MiseEnPage::LargeurMaxProfs(const StructurePedagogique& s) { return LargeurMaxNoms(*this, s.Professeurs); }
int32_t MiseEnPage::LargeurMaxClasses(const StructurePedagogique& s) { return LargeurMaxNoms(*this, s.ClassesEtab); }
int32_t MiseEnPage::LargeurMaxDisciplines(const StructurePedagogique& s) { return LargeurMaxNoms(*this, s.Disciplines); }

void MiseEnPage::EnteteReunion(int32_t& x, int32_t& y)
{
    const RReunion& reunion = Reunion();
    y += 3 * M(11);
    Police(PoliceNomReunion);
    Ecrit((largeur_page_ - Largeur(reunion.nom)) / 2, y, reunion.nom);
    // A third of entry 11's line separates the name from the sessions.
    y += HauteurLigne() + M(11) / 3;
    Police(PoliceSeances);
    const int32_t h = HauteurLigne();
    const bool nommees = reunion.seances.size() >= 2;
    for (size_t i = 0; i < reunion.seances.size(); ++i) {
        const RSeance& seance = reunion.seances[i];
        std::string ligne = nommees ? seance.nom + " : " : "";
        // A session within one day gives its date once and two times; otherwise both full dates
        // and times are given.
        if (MemeJour(seance.debut, seance.fin))
            ligne += FormateDateHeure("dddd ddddd", seance.debut) + " de " + FormateDateHeure("t", seance.debut) +
                     " à " + FormateDateHeure("t", seance.fin);
        else
            ligne += FormateDateHeure("dddd ddddd - t", seance.debut) + " à " +
                     FormateDateHeure("dddd ddddd - t", seance.fin);
        // Only the first line is centred; the later lines start at its x.
        if (i == 0) x = (largeur_page_ - Largeur(ligne)) / 2;
        Ecrit(x, y, ligne);
        y += h;
    }
}

ColonnesFiche MiseEnPage::CalculColonnes(bool lignes_eleves)
{
    ColonnesFiche c;
    c.x1 = (lignes_eleves ? M(3) + M(5) : M(14) + M(4)) + 2 * M(13);
    c.x2 = c.x1 + M(7) + 3 * M(13);
    c.x3 = c.x2 + (M(8) > M(10) ? M(8) : M(10)) + 3 * M(13);
    // Centres the block from x0 to x3 plus M(9). With x3 at 2500 and M(9) at 700 on a 4800 page,
    // x0 = 800 and every column shifts by 800.
    c.x0 = (largeur_page_ - c.x3 - M(9)) / 2;
    if (c.x0 < 0) c.x0 = 0;
    c.x1 += c.x0;
    c.x2 += c.x0;
    c.x3 += c.x0;
    return c;
}

} // namespace qlm
