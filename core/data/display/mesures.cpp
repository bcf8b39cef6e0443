/*
 * Fills a block of fifteen measures (text widths and line heights) for a meeting's names and for
 * fixed sample texts, once for print and once for screen. Each width is the largest over a list of
 * names or one sample text. The print block switches fonts in a fixed sequence, so every measure
 * is taken in the font chosen last before it, and the two height entries keep the maximum over
 * several fonts.
 */
#include "data/display/mesures.h"

#include <algorithm>
#include <vector>

#include "data/base/globales.h"
#include "data/records/reunion.h"

namespace qlm {
namespace {

// Indexes of the block's entries.
enum : size_t {
    NomEleve = 0, NomProf = 1, NomClasse = 2,
    NomEleveCorps = 3, NomProfCorps = 4, NomClasseCorps = 5,
    LargeurNbRdv = 6, AbregeDiscipline = 7, NombreParentheses = 8, LargeurHeureDate = 9,
    NomSalle = 10, HauteurEntete = 11, HauteurCorps = 12, LargeurW = 13, Civilite = 14,
};

// Every height is measured on this text: "p" reaches below the line and "l" above it.
constexpr const char* TexteHauteur = "pl";

// The widest text of the list, in the measurer's current font; 0 for an empty list.
template <class Liste, class Texte>
int32_t PlusLarge(MesureurTexte& m, const Liste& liste, Texte texte)
{
    int32_t largeur = 0;
    for (const auto& element : liste) largeur = std::max(largeur, m.Largeur(texte(element)));
    return largeur;
}

// Pupils of every class of the meeting; a meeting with no class or no pupil gives 0.
int32_t ElevePlusLarge(MesureurTexte& m, const RReunion& r)
{
    int32_t largeur = 0;
    for (const RClasse& classe : r.classes)
        largeur = std::max(largeur, PlusLarge(m, classe.eleves, [](const REleve& e) { return e.nom; }));
    return largeur;
}

int32_t ProfPlusLarge(MesureurTexte& m, const RReunion& r)
{
    return PlusLarge(m, r.profs, [](const RProf& p) { return p.nom; });
}

int32_t ClassePlusLarge(MesureurTexte& m, const RReunion& r)
{
    return PlusLarge(m, r.classes, [](const RClasse& c) { return c.nom; });
}

int32_t AbregePlusLarge(MesureurTexte& m)
{
    return PlusLarge(m, G.Structure.Disciplines, [](const RDiscipline& d) { return d.abrege; });
}

int32_t SallePlusLarge(MesureurTexte& m)
{
    return PlusLarge(m, G.Structure.Salles, [](const RSalle& s) { return s.nom; });
}

int32_t CivilitePlusLarge(MesureurTexte& m)
{
    // Civilites is copied into a vector of strings so that PlusLarge can walk it like the other
    // lists.
    return PlusLarge(m, std::vector<std::string>(std::begin(Civilites), std::end(Civilites)),
                     [](const std::string& c) { return c; });
}

// Lets one height entry grow across several fonts without ever shrinking.
void Maximum(int32_t& entree, int32_t valeur) { entree = std::max(entree, valeur); }

} // namespace

void MesureBlocImpression(const RReunion& r, MesureurTexte& m, BlocMesures& bloc)
{
    // Font order is 6, 7, 8, 9, 11, then 10. The header height ends as the tallest "pl" of fonts
    // 6, 7, 8 and 11, and the body height as the tallest of fonts 9, 11 and 10.
    m.ChoisitPolice(6);
    bloc[NomEleve] = ElevePlusLarge(m, r);
    bloc[NomProf] = ProfPlusLarge(m, r);
    bloc[HauteurEntete] = m.Hauteur(TexteHauteur);
    bloc[LargeurW] = m.Largeur("W");
    bloc[Civilite] = CivilitePlusLarge(m);

    m.ChoisitPolice(7);
    bloc[NomClasse] = ClassePlusLarge(m, r);
    Maximum(bloc[HauteurEntete], m.Hauteur(TexteHauteur));

    m.ChoisitPolice(8);
    bloc[LargeurNbRdv] = m.Largeur("9999 rendez-vous");
    Maximum(bloc[HauteurEntete], m.Hauteur(TexteHauteur));

    m.ChoisitPolice(9);
    bloc[NomEleveCorps] = ElevePlusLarge(m, r);
    bloc[NomClasseCorps] = ClassePlusLarge(m, r);
    bloc[NomProfCorps] = ProfPlusLarge(m, r);
    bloc[HauteurCorps] = m.Hauteur(TexteHauteur);

    m.ChoisitPolice(11);
    bloc[AbregeDiscipline] = AbregePlusLarge(m);
    Maximum(bloc[HauteurCorps], m.Hauteur(TexteHauteur));
    bloc[NomSalle] = SallePlusLarge(m);
    // A single measure in font 11 feeds both heights.
    const int32_t h = m.Hauteur(TexteHauteur);
    Maximum(bloc[HauteurEntete], h);
    Maximum(bloc[HauteurCorps], h);
    // The print font's own width of "(0)". The screen block instead adds a W to "()".
    bloc[NombreParentheses] = m.Largeur("(0)");

    m.ChoisitPolice(10);
    bloc[LargeurHeureDate] = m.Largeur("00:00 - 00/00");
    Maximum(bloc[HauteurCorps], m.Hauteur(TexteHauteur));
}

void MesureBlocAffichage(const RReunion& r, MesureurTexte& m, BlocMesures& bloc)
{
    // No font is chosen here, since the screen measurer works in one font. LargeurNbRdv and
    // HauteurCorps are never written and keep what the caller left in them.
    bloc[NomEleve] = ElevePlusLarge(m, r);
    bloc[NomProf] = ProfPlusLarge(m, r);
    bloc[NomClasse] = ClassePlusLarge(m, r);
    bloc[AbregeDiscipline] = AbregePlusLarge(m);
    bloc[NomSalle] = SallePlusLarge(m);
    // In one font, the body name widths equal the header ones, so they are copied rather than
    // measured again.
    bloc[NomEleveCorps] = bloc[NomEleve];
    bloc[NomClasseCorps] = bloc[NomClasse];
    bloc[NomProfCorps] = bloc[NomProf];
    bloc[HauteurEntete] = m.Hauteur(TexteHauteur);
    bloc[LargeurW] = m.Largeur("W");
    bloc[Civilite] = CivilitePlusLarge(m);
    bloc[NombreParentheses] = m.Largeur("()") + bloc[LargeurW];
    bloc[LargeurHeureDate] = m.Largeur("00:00 - 00/00");
}

} // namespace qlm
