/*
 * Adapts a SourceGrille to Qt's flat table model. The row count is the source's rows plus, when
 * asked for, one empty trailing row, and the column count is the number of headers. Both counts
 * are cached in lignes_ and colonnes_, so Rafraichit must be called after the source changes to
 * bring the row count back in line and have views redraw. Texts, check states, backgrounds,
 * alignment and selectability are fetched from the source on demand; for the trailing row only
 * alignment and selectability are asked.
 */
#include "widgets/modele_grille.h"

#include "widgets/source_grille.h"

namespace qlm {

ModeleGrille::ModeleGrille(SourceGrille& source, bool ligne_finale, QObject* parent)
    : QAbstractTableModel(parent), source_(source), ligne_finale_(ligne_finale)
{
    // With 5 record rows and a trailing row, lignes_ is 6 and the trailing row is row 5.
    lignes_ = source_.NombreLignes() + (ligne_finale_ ? 1 : 0);
    // The column count is fixed here: Rafraichit never rereads the headers.
    colonnes_ = int(source_.Entetes().size());
}

// Flat table: a valid parent has no children.
int ModeleGrille::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : lignes_; }
int ModeleGrille::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : colonnes_; }

// Only the last row, and only when the model was built with a trailing row; with ligne_finale_
// false this is false for every row.
bool ModeleGrille::LigneFinale(int ligne) const { return ligne_finale_ && ligne == lignes_ - 1; }

QVariant ModeleGrille::data(const QModelIndex& index, int role) const
{
    // Indices outside the cached counts get an empty value, so the source is only asked about rows
    // and columns the model has announced.
    if (!index.isValid() || index.row() >= lignes_ || index.column() >= colonnes_) return {};
    const int ligne = index.row();
    const int colonne = index.column();
    const bool finale = LigneFinale(ligne);
    switch (role) {
    case Qt::DisplayRole:
        // Check-box cells show only their check state, no text; the trailing row shows nothing.
        if (finale || source_.Type(ligne, colonne) == TypeCellule::Case) return QString();
        return QString::fromStdString(source_.Texte(ligne, colonne));
    case Qt::CheckStateRole:
        // An empty value rather than Unchecked keeps views from drawing a check box on cells of
        // other kinds.
        if (finale || source_.Type(ligne, colonne) != TypeCellule::Case) return {};
        return source_.Coche(ligne, colonne) ? Qt::Checked : Qt::Unchecked;
    case Qt::BackgroundRole:
        if (finale) return {};
        // The colour covers the whole row, since Fond takes no column.
        if (const std::optional<QColor> fond = source_.Fond(ligne)) return *fond;
        return {};
    case Qt::TextAlignmentRole:
        // Asked even for the trailing row, so alignment depends on the column alone.
        return QVariant::fromValue(source_.Alignement(colonne));
    default:
        return {};
    }
}

QVariant ModeleGrille::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal display labels come from here; vertical headers get none.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    // Headers are fetched anew on each call; a section outside them gives an empty value.
    const std::vector<std::string> entetes = source_.Entetes();
    return section >= 0 && size_t(section) < entetes.size() ? QString::fromStdString(entetes[size_t(section)])
                                                             : QVariant();
}

Qt::ItemFlags ModeleGrille::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    // A cell the source declares unselectable stays enabled but cannot be selected; this is asked
    // for the trailing row too.
    if (!source_.Selectionnable(index.row(), index.column())) return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void ModeleGrille::Rafraichit()
{
    // Computed the same way as in the constructor.
    const int lignes = source_.NombreLignes() + (ligne_finale_ ? 1 : 0);
    if (lignes > lignes_) {
        // Rows are only appended or dropped at the end: going from 6 to 8 rows inserts rows 6 and
        // 7, going from 8 to 6 removes them.
        beginInsertRows({}, lignes_, lignes - 1);
        // lignes_ changes between the begin and end calls, so rowCount gives the new count only
        // once views have been told.
        lignes_ = lignes;
        endInsertRows();
    } else if (lignes < lignes_) {
        beginRemoveRows({}, lignes, lignes_ - 1);
        lignes_ = lignes;
        endRemoveRows();
    }
    // The whole table is reported changed; skipped when it has no cells, since index() would then
    // give invalid corners.
    if (lignes_ > 0 && colonnes_ > 0) emit dataChanged(index(0, 0), index(lignes_ - 1, colonnes_ - 1));
}

} // namespace qlm
