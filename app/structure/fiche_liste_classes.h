#pragma once
// The small check list through which the structure editor changes a teacher's classes, the
// subjects of one of his classes, or the subjects of all his classes.
#include <QDialog>
#include <memory>
#include <string>
#include <vector>

class QListWidget;
namespace Ui { class Fiche_ListeClasses; }

namespace qlm {

class TFiche_ListeClasses : public QDialog {
    Q_OBJECT
public:
    TFiche_ListeClasses(QWidget* parent, const std::string& titre, const std::string& conseil,
                        const std::vector<std::string>& elements, const std::vector<bool>& cochees);
    ~TFiche_ListeClasses() override;

    QListWidget* CLBClassesMat() const;
    std::vector<bool> Cochees() const;

signals:
    // The user changed a mark (confirmed or not).
    void Clic();

private:
    std::unique_ptr<Ui::Fiche_ListeClasses> ui_;
};

} // namespace qlm
