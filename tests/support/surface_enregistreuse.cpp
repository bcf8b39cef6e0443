/*
 * Implements the recording print surface. Each drawing or query call appends one text line to
 * appels, and the font calls also set police, which drives Largeur and Hauteur. Textes and Appels
 * read the recorded lines back by prefix, so tests check the order and content of the output
 * without a printer.
 */
#include "support/surface_enregistreuse.h"

#include "text/casse.h"

namespace qlm::test {

namespace {
// Each number is preceded by a space: {10, 20} gives " 10 20".
std::string Nombres(std::initializer_list<int32_t> nombres)
{
    std::string texte;
    for (int32_t n : nombres) texte += " " + std::to_string(n);
    return texte;
}
} // namespace

bool SurfaceEnregistreuse::Commence(const std::string& titre)
{
    appels.push_back("Commence " + titre);
    // The call is recorded even when it is refused.
    return !refuse_travail;
}

bool SurfaceEnregistreuse::Termine()
{
    appels.push_back("Termine");
    return true;
}

void SurfaceEnregistreuse::Abandonne() { appels.push_back("Abandonne"); }

void SurfaceEnregistreuse::ChoisitPoliceTaille(int index, int32_t taille, bool gras_souligne)
{
    appels.push_back("ChoisitPoliceTaille " + std::to_string(index) + " " + std::to_string(taille) +
                     (gras_souligne ? " gras_souligne" : " normale"));
    police = index;
}

void SurfaceEnregistreuse::ChoisitPoliceStyle(int index, int32_t taille, StyleTexte style)
{
    std::string styles;
    if (style.gras) styles += " gras";
    if (style.italique) styles += " italique";
    if (style.souligne) styles += " souligne";
    // With no style flag set, the label is " normale", as in ChoisitPoliceTaille.
    appels.push_back("ChoisitPoliceStyle " + std::to_string(index) + " " + std::to_string(taille) +
                     (styles.empty() ? " normale" : styles));
    police = index;
}

void SurfaceEnregistreuse::ChoisitPolice(int index)
{
    appels.push_back("ChoisitPolice " + std::to_string(index));
    police = index;
}

int32_t SurfaceEnregistreuse::Largeur(const std::string& texte)
{
    appels.push_back("Largeur " + texte);
    // The width is LongueurCaracteres of the text times police + 1, so "Nom" in font 6 measures 3
    // * 7 = 21.
    return int32_t(LongueurCaracteres(texte)) * (police + 1);
}

int32_t SurfaceEnregistreuse::Hauteur(const std::string& texte)
{
    appels.push_back("Hauteur " + texte);
    const auto h = hauteurs.find(police);
    // A font missing from hauteurs measures 16; font 6 measures 10.
    return h == hauteurs.end() ? 16 : h->second;
}

void SurfaceEnregistreuse::EcritTexte(int32_t x, int32_t y, const std::string& texte)
{
    appels.push_back("EcritTexte" + Nombres({x, y}) + " " + texte);
}

void SurfaceEnregistreuse::Cadre(int32_t gauche, int32_t haut, int32_t droite, int32_t bas)
{
    appels.push_back("Cadre" + Nombres({gauche, haut, droite, bas}));
}

void SurfaceEnregistreuse::Trait(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    appels.push_back("Trait" + Nombres({x1, y1, x2, y2}));
}

bool SurfaceEnregistreuse::NouvellePage()
{
    appels.push_back("NouvellePage");
    return true;
}

int32_t SurfaceEnregistreuse::LargeurPage()
{
    appels.push_back("LargeurPage");
    return largeur_page;
}

int32_t SurfaceEnregistreuse::HauteurPage()
{
    appels.push_back("HauteurPage");
    return hauteur_page;
}

std::vector<std::string> SurfaceEnregistreuse::Textes() const
{
    std::vector<std::string> textes;
    // Only EcritTexte lines are kept. The text starts after the third space, so spaces inside it
    // survive: "EcritTexte 10 20 Jean Paul" gives "Jean Paul".
    for (const std::string& appel : Appels("EcritTexte ")) {
        // "EcritTexte x y texte"
        const size_t x = appel.find(' ');
        const size_t y = appel.find(' ', x + 1);
        textes.push_back(appel.substr(appel.find(' ', y + 1) + 1));
    }
    return textes;
}

std::vector<std::string> SurfaceEnregistreuse::Appels(const std::string& debut) const
{
    std::vector<std::string> choisis;
    for (const std::string& appel : appels)
        if (appel.compare(0, debut.size(), debut) == 0) choisis.push_back(appel);
    return choisis;
}

} // namespace qlm::test
