#pragma once
// A print surface for tests: records every call as one line of text and measures with
// fixed metrics (each character as wide as the font's number + 1, a height per font).
#include <map>
#include <string>
#include <vector>

#include "documents/surface_impression.h"

namespace qlm::test {

class SurfaceEnregistreuse : public SurfaceImpression {
public:
    // Each call, in order: "ChoisitPolice 6", "Largeur W", "Hauteur pl", "EcritTexte 10 20 Nom",
    // "Cadre 0 0 100 50", "Trait 0 5 100 5", "NouvellePage", "LargeurPage", "HauteurPage",
    // "Commence Titre", "Termine", "Abandonne", "ChoisitPoliceTaille 3 7 normale",
    // "ChoisitPoliceStyle 12 -1 italique" (styles among "gras italique souligne", or "normale").
    std::vector<std::string> appels;
    int32_t largeur_page = 4800;
    int32_t hauteur_page = 6800;
    std::map<int, int32_t> hauteurs = {{6, 10}, {7, 14}, {8, 12}, {9, 20}, {10, 25}, {11, 18}};
    int police = 0;
    bool refuse_travail = false;  // Commence fails (a printer that refuses the job)

    bool Commence(const std::string& titre) override;
    bool Termine() override;
    void Abandonne() override;
    void ChoisitPolice(int index) override;
    void ChoisitPoliceTaille(int index, int32_t taille, bool gras_souligne) override;
    void ChoisitPoliceStyle(int index, int32_t taille, StyleTexte style) override;
    int32_t Largeur(const std::string& texte) override;
    int32_t Hauteur(const std::string& texte) override;
    void EcritTexte(int32_t x, int32_t y, const std::string& texte) override;
    void Cadre(int32_t gauche, int32_t haut, int32_t droite, int32_t bas) override;
    void Trait(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    bool NouvellePage() override;
    int32_t LargeurPage() override;
    int32_t HauteurPage() override;

    // The texts written, in order, without their positions.
    std::vector<std::string> Textes() const;
    // The recorded calls that start with `debut`.
    std::vector<std::string> Appels(const std::string& debut) const;
};

} // namespace qlm::test
