/*
 * Converts the stored font and colour records to and from Qt's fonts and colours, and picks a
 * print font by index, falling back to defaults.
 */
#include "printing/polices.h"

#include "data/files/copie_preferences.h"
#include "documents/mise_en_page.h"

namespace qlm {

QFont PoliceQt(const RPolice& police)
{
    QFont resultat(QString::fromStdString(police.nom));
    // A stored size of zero or less becomes 8 points.
    resultat.setPointSize(police.taille > 0 ? police.taille : 8);
    resultat.setBold(police.gras);
    resultat.setItalic(police.italique);
    resultat.setUnderline(police.souligne);
    resultat.setStrikeOut(police.barre);
    return resultat;
}

void PrendPoliceQt(RPolice& police, const QFont& choisie)
{
    police.nom = choisie.family().toStdString();
    if (choisie.pointSize() > 0) police.taille = choisie.pointSize();
    police.gras = choisie.bold();
    police.italique = choisie.italic();
    police.souligne = choisie.underline();
    police.barre = choisie.strikeOut();
}

QColor CouleurQt(int32_t couleur, const QColor& systeme)
{
    if (couleur < 0) return systeme;
    // Red sits in the low byte: 0x0000FF gives red and 0xFF0000 gives blue.
    return QColor(couleur & 0xFF, (couleur >> 8) & 0xFF, (couleur >> 16) & 0xFF);
}

RPolice PoliceImpression(int index)
{
    const std::vector<RPolice>& polices = PolicesImpression();
    // The index is checked against both ends before the list is read.
    if (index >= 0 && size_t(index) < polices.size()) return polices[size_t(index)];
    RPolice police;
    // Outside the stored list, only the lists' font gets values here; any other index returns a
    // default-built record.
    if (index == PoliceListes) {
        police.nom = "Times New Roman";
        police.taille = 11;
        police.couleur = 0;
    }
    return police;
}

} // namespace qlm
