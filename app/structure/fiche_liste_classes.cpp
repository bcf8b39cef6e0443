/*
 * A modal tool dialog lists strings as checkable items. Their marks start from cochees by index,
 * and Cochees reads them back in the same order. Each change of a mark emits Clic. BitBtn2 accepts
 * the dialog and BitBtn1 rejects it.
 */
#include "structure/fiche_liste_classes.h"

#include <QListWidget>
#include <QPushButton>

#include "ui_Fiche_ListeClasses.h"

namespace qlm {

TFiche_ListeClasses::TFiche_ListeClasses(QWidget* parent, const std::string& titre, const std::string& conseil,
                                         const std::vector<std::string>& elements, const std::vector<bool>& cochees)
    : QDialog(parent), ui_(std::make_unique<Ui::Fiche_ListeClasses>())
{
    ui_->setupUi(this);
    setWindowFlag(Qt::Tool);
    setWindowTitle(QString::fromStdString(titre));
    setToolTip(QString::fromStdString(conseil));
    for (size_t i = 0; i < elements.size(); ++i) {
        auto* element = new QListWidgetItem(QString::fromStdString(elements[i]), ui_->CLBClassesMat);
        element->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // When cochees is shorter than elements, the remaining items start unchecked.
        element->setCheckState(i < cochees.size() && cochees[i] ? Qt::Checked : Qt::Unchecked);
    }
    if (ui_->CLBClassesMat->count() > 0) ui_->CLBClassesMat->setCurrentRow(0);
    // Connected after the items are filled, so the initial marks do not emit Clic.
    connect(ui_->CLBClassesMat, &QListWidget::itemChanged, this, &TFiche_ListeClasses::Clic);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
}

TFiche_ListeClasses::~TFiche_ListeClasses() = default;

QListWidget* TFiche_ListeClasses::CLBClassesMat() const { return ui_->CLBClassesMat; }

std::vector<bool> TFiche_ListeClasses::Cochees() const
{
    std::vector<bool> cochees;
    for (int i = 0; i < ui_->CLBClassesMat->count(); ++i)
        cochees.push_back(ui_->CLBClassesMat->item(i)->checkState() == Qt::Checked);
    return cochees;
}

} // namespace qlm
