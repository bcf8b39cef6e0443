#pragma once
// What both import tabs of the structure editor show: the import folder and "Parcourir...",
// the export's files (each tab gives its own view of them), the categories to import and
// "Importer", "Sauvegarder", the report of the last run and the format of imported names.
// The tab itself chooses the files and runs its import; the editor refreshes its grids on
// ImportTermine.
#include <QWidget>
#include <string>

#include "imports/etapes_import.h"
#include "imports/noms_import.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qlm {

struct EditionStructure;

class TOngletImport : public QWidget {
    Q_OBJECT
public:
    // The object names and texts that differ between the two tabs.
    struct Noms {
        const char* repertoire;           // the folder field
        const char* conseil_repertoire;
        const char* parcourir;
        const char* conseil_parcourir;
        const char* groupe_fichiers;      // the group holding the files' view, and its title
        const char* titre_fichiers;
        const char* groupe_importer;
        const char* prefixe_cases;        // "CBImport": CBImportDisciplines, ...
        const char* importer;
        const char* sauvegarder;
        const char* info;                 // the label over the report
        const char* memo;
        const char* saisie_noms;
    };

    TOngletImport(const Noms& noms, QWidget* vue_fichiers, EditionStructure& edition, QWidget* parent);

    // The import folder, ending with '/'.
    const std::string& Dossier() const { return dossier_; }
    // The categories the files allow are enabled, the others unticked and disabled.
    void FixePermis(const ChoixImport& permis);
    ChoixImport Coches() const;
    // The option shown in the name-format group, without telling anyone.
    void MontreSaisieNoms(int option);
    // "Importer" stays disabled for good (its reason is in the report).
    void InterditImport() { import_interdit_ = true, MajImporter(); }

signals:
    // An import ran (confirmed or not): the structure may have changed.
    void ImportTermine();
    void SaisieNomsChoisie(int option);
    void SauvegardeDemandee();

protected:
    void AfficheDossier(const std::string& dossier);
    // The report memo as a receiver of lines.
    LigneMemo Memo();
    // A run's context with what both imports take from the editor: the name format, whether
    // meetings exist, the report.
    template <class Contexte>
    Contexte ContexteImport();
    // The import of this tab on the edited structure, with the ticked categories.
    void Lance(const std::function<bool(StructurePedagogique&, const ChoixImport&)>& import);
    EditionStructure& edition_;

private:
    // "Parcourir..." answered with a folder: the tab looks at its files.
    virtual void DossierChoisi() = 0;
    // "Importer": the tab's import, through Lance.
    virtual void Importe() = 0;
    void ChoisitDossier();
    void MajImporter();
    static int SaisieNomsImport();
    bool ReunionsExistent() const;

    std::string dossier_;
    QLineEdit* repertoire_ = nullptr;
    QCheckBox* cases_[5] = {};
    QPushButton* importer_ = nullptr;
    QPlainTextEdit* memo_ = nullptr;
    QButtonGroup* saisie_noms_ = nullptr;
    bool import_interdit_ = false;
};

template <class Contexte>
Contexte TOngletImport::ContexteImport()
{
    Contexte contexte;
    contexte.saisie_noms_import = SaisieNomsImport();
    contexte.reunions_existent = ReunionsExistent();
    contexte.memo = Memo();
    return contexte;
}

} // namespace qlm
