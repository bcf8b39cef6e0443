#pragma once
// The table model of an editing grid: the source's rows followed by the empty trailing row.
#include <QAbstractTableModel>

namespace qlm {

class SourceGrille;

class ModeleGrille : public QAbstractTableModel {
    Q_OBJECT
public:
    ModeleGrille(SourceGrille& source, bool ligne_finale, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    bool LigneFinale(int ligne) const;
    // The source changed: rows are added or removed at the end, every cell is redrawn. The
    // current cell stays where it was when it still exists.
    void Rafraichit();

private:
    SourceGrille& source_;
    bool ligne_finale_;
    int lignes_ = 0;
    int colonnes_ = 0;
};

} // namespace qlm
