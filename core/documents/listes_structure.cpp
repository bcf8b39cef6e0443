/*
 * Prints the structure lists. ImprimeListe opens one job in the lists' font, writes the compact
 * establishment header and the centred title, then hands a CorpsListe to the list's body. The body
 * writes a line and calls Ligne to move down; past the page limit, the page change waits for the
 * next write and repeats the title. Each body centres its columns from the widest texts measured
 * in the lists' font. An exception thrown by a body unwinds past the local MiseEnPage, whose
 * destructor drops the job.
 */
#include "documents/listes_structure.h"

#include <algorithm>
#include <functional>
#include <string>

#include "data/base/erreurs.h"
#include "documents/mise_en_page.h"
#include "documents/surface_impression.h"

namespace qlm {

namespace {

// Where the body of a list writes: its page, measures and title, and the line position.
struct CorpsListe {
    MiseEnPage& page;
    MesuresListe m;
    const std::string& titre;
    int32_t y = 0;

    // Moves `y` one list line down; beyond `m.limite` it resets `y` to just under the repeated
    // title of the next page.
    void Ligne() { page.AvanceLigneListe(m.h, m.limite, titre, y); }
};

constexpr StyleTexte Normal{};
constexpr StyleTexte Italique{false, true, false};
constexpr StyleTexte Souligne{false, false, true};

// The frame of every list: the job, the title, the body from 3 lines below it. `apres_titre`
// is the style the body starts in.
void ImprimeListe(SurfaceImpression& surface, const StructurePedagogique& s, const std::string& titre,
                  StyleTexte apres_titre, const std::function<void(CorpsListe&)>& corps)
{
    MiseEnPage page(surface);
    const MesuresListe m = page.AppliquePoliceListes();
    // CommenceListe returns the position of the header's last line; the title goes three lines
    // below it, and the body three lines below the title.
    int32_t y = page.CommenceListe(titre, s.EtabCoordonnees) + 3 * m.h;
    page.Style({true, false, true});
    page.Ecrit((page.LargeurPage() - page.Largeur(titre)) / 2, y, titre);
    page.Style(apres_titre);
    CorpsListe c{page, m, titre, y + 3 * m.h};
    corps(c);
    page.Termine();
}

// For example "Mathématiques" with "MATH" gives "Mathématiques  (MATH)"; an empty abbreviation
// gives the name alone.
std::string NomAbrege(const std::string& nom, const std::string& abrege)
{
    return abrege.empty() ? nom : nom + "  (" + abrege + ")";
}

template <class Enregistrement, class Champ>
int32_t LargeurMaxChamp(MiseEnPage& page, const std::vector<Enregistrement>& enregistrements, Champ champ)
{
    std::vector<std::string> textes;
    for (const Enregistrement& e : enregistrements) textes.push_back(e.*champ);
    return page.LargeurMax(textes);
}

} // namespace

void ImprimerDisciplines(SurfaceImpression& surface, const StructurePedagogique& s)
{
    ImprimeListe(surface, s, "Liste des disciplines", Normal, [&s](CorpsListe& c) {
        const int32_t w_nom = c.page.LargeurMaxDisciplines(s);
        const int32_t w_abr = LargeurMaxChamp(c.page, s.Disciplines, &RDiscipline::abrege);
        // Centres the name and abbreviation columns plus four W widths. A 4800 page, names 1200,
        // abbreviations 400 and W 100 give x = 1400; a block wider than the page starts at 0.
        const int32_t x = std::max(0, (c.page.LargeurPage() - (w_nom + w_abr + 4 * c.m.largeur_w)) / 2);
        for (const RDiscipline& d : s.Disciplines) {
            c.page.Ecrit(x, c.y, NomAbrege(d.nom, d.abrege));
            c.Ligne();
        }
    });
}

void ImprimerClasses(SurfaceImpression& surface, const StructurePedagogique& s)
{
    ImprimeListe(surface, s, "Liste des classes", Normal, [&s](CorpsListe& c) {
        const int32_t w_nom = c.page.LargeurMaxClasses(s);
        const int32_t w_niv = LargeurMaxChamp(c.page, s.ClassesEtab, &RClasse::niveau);
        const int32_t w_abr = LargeurMaxChamp(c.page, s.ClassesEtab, &RClasse::abrege);
        int32_t x = (c.page.LargeurPage() - (w_nom + w_abr + w_niv + 4 * c.m.largeur_w)) / 2;
        // Mirrors the name column on the right, taken before the clamp. Page 4800, names 1200,
        // abbreviations 400, levels 600 and W 100 give x = 1100 and levels at 3000.
        const int32_t x_niv = c.page.LargeurPage() - x - w_niv - c.m.largeur_w;
        x = std::max(0, x);
        for (const RClasse& classe : s.ClassesEtab) {
            c.page.Ecrit(x, c.y, NomAbrege(classe.nom, classe.abrege));
            if (!classe.niveau.empty()) {
                c.page.Style(Italique, -1);
                c.page.Ecrit(x_niv, c.y, classe.niveau);
                c.page.Style(Normal);
            }
            c.Ligne();
        }
    });
}

void ImprimerProfsClassesMatieres(SurfaceImpression& surface, const StructurePedagogique& s)
{
    ImprimeListe(surface, s, "Liste des enseignants, classes et disciplines", Souligne, [&s](CorpsListe& c) {
        const int32_t w = c.m.largeur_w;
        const int32_t c0 = c.page.LargeurMaxProfs(s);
        // Widths measured from `x`: `c1` reaches the end of the indented class column, and `c2`
        // the end of the subject column plus two W. The block is centred on the largest of the
        // three.
        const int32_t c1 = c.page.LargeurMaxClasses(s) + 2 * w;
        const int32_t c2 = c.page.LargeurMaxDisciplines(s) + c1 + 4 * w;
        const int32_t x = std::max(0, (c.page.LargeurPage() - std::max({c0, c1, c2})) / 2);
        for (const RProf& prof : s.Professeurs) {
            // Teacher names use the underlined style set at the start and restored after each
            // teacher; services are written in normal style.
            c.page.Ecrit(x, c.y, prof.nom);
            c.Ligne();
            c.page.Style(Normal);
            // A service holds the class number first, then subject numbers; an empty service is
            // skipped.
            for (const std::vector<int32_t>& service : prof.services) {
                if (service.empty()) continue;
                const int classe = IndexClasseEtab(s, service[0]);
                // The throw ends the whole list, and the job is dropped by the page's destructor.
                if (classe < 0) throw ErreurQuelmo("ERREUR dans ImprimerProfsClassesMatieres : classe inexistante");
                c.page.Ecrit(x + 2 * w, c.y, s.ClassesEtab[size_t(classe)].nom);
                // The first subject shares the class's line.
                bool ligne_de_classe = true;
                c.page.Style(Italique);
                for (size_t j = 1; j < service.size(); ++j) {
                    const int discipline = PositionDiscipline(s, service[j]);
                    if (discipline < 0) continue;
                    c.page.Ecrit(x + c1 + 2 * w, c.y, s.Disciplines[size_t(discipline)].nom);
                    c.Ligne();
                    ligne_de_classe = false;
                }
                // No subject was written, so the class line still needs its own advance.
                if (ligne_de_classe) c.Ligne();
                c.page.Style(Normal);
            }
            // A blank line separates the teachers; the style is set back to underlined for the
            // next name.
            c.page.Style(Souligne);
            c.Ligne();
        }
    });
}

void ImprimerElevesClasse(SurfaceImpression& surface, const StructurePedagogique& s, int32_t numero)
{
    const int index = IndexClasseEtab(s, numero);
    // An unknown class number opens no job.
    if (index < 0) return;
    const RClasse& classe = s.ClassesEtab[size_t(index)];
    ImprimeListe(surface, s, "Eleves de " + classe.nom, Normal, [&classe](CorpsListe& c) {
        std::vector<std::string> noms;
        for (const REleve& eleve : classe.eleves) noms.push_back(eleve.nom);
        const int32_t x = std::max(0, (c.page.LargeurPage() - c.page.LargeurMax(noms)) / 2);
        for (const std::string& nom : noms) {
            c.page.Ecrit(x, c.y, nom);
            c.Ligne();
        }
    });
}

} // namespace qlm
